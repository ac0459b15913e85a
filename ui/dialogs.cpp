/*
 * Two implementations of the dialogs interface. QtDialogs opens real Qt message boxes and file
 * dialogs, parented to the active window and titled with the application's name when no title is
 * given. RecordingDialogs records each text and takes answers and file names from its queues
 * without blocking. Each RecordingDialogs call ends by running afterModal when it is set, which is
 * where a window test re-activates its window.
 */
#include "ui/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QFileDialog>
#include <QMessageBox>

#include "ui/window.h"

namespace ui {

void QtDialogs::message(const QString& text, const QString& title) {
    QMessageBox::information(QApplication::activeWindow(), title.isEmpty() ? QApplication::applicationName() : title,
                             text);
}

void QtDialogs::error(const QString& text, const QString& title) {
    QMessageBox::warning(QApplication::activeWindow(), title.isEmpty() ? QApplication::applicationName() : title,
                         text);
}

Answer QtDialogs::question(const QString& text, const QString& title, bool withCancel) {
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel) buttons |= QMessageBox::Cancel;
    auto r = QMessageBox::question(QApplication::activeWindow(),
                                   title.isEmpty() ? QApplication::applicationName() : title, text, buttons);
    if (r == QMessageBox::Yes) return Answer::Yes;
    if (r == QMessageBox::No) return Answer::No;
    // Anything other than Yes or No counts as Cancel.
    return Answer::Cancel;
}

QString QtDialogs::openFileName(const QString& title, const QString& filter, const QString& directory) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, directory, filter);
}

QString QtDialogs::saveFileName(const QString& title, const QString& filter, const QString& directory) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, directory, filter);
}

// exec blocks until the window is closed, as the interface promises.
void QtDialogs::openModal(QDialog& window) { window.exec(); }

void RecordingDialogs::openModal(QDialog& window) {
    opened << window.objectName();
    // Only a window of the kit has an opening handler to run; any other QDialog is only recorded.
    if (auto* w = qobject_cast<Window*>(&window)) {
        w->beginOpening();
        w->activate();
    }
    if (afterModal) afterModal();
}

void RecordingDialogs::message(const QString& text, const QString&) {
    shown << text;
    if (afterModal) afterModal();
}

void RecordingDialogs::error(const QString& text, const QString&) {
    shown << text;
    errors << text;
    if (afterModal) afterModal();
}

Answer RecordingDialogs::question(const QString& text, const QString&, bool) {
    shown << text;
    Answer a = Answer::Yes;
    // With an empty queue the answer is Yes, so a test queues only the answers that differ.
    if (!answers.empty()) {
        a = answers.front();
        answers.pop_front();
    }
    if (afterModal) afterModal();
    return a;
}

QString RecordingDialogs::openFileName(const QString&, const QString& filter, const QString&) {
    // The filter is recorded before the queue is read, so it is kept even when no file name is
    // queued.
    filters.push_back(filter);
    QString f;
    if (!fileNames.empty()) {
        f = fileNames.front();
        fileNames.pop_front();
    }
    if (afterModal) afterModal();
    return f;
}

QString RecordingDialogs::saveFileName(const QString& title, const QString& filter, const QString& directory) {
    // Saving shares the open chooser's queue and filter list, so a test queues open and save names
    // in the one order they are asked for.
    return openFileName(title, filter, directory);
}

}  // namespace ui
