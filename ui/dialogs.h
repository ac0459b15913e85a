// Message boxes and file choosers, behind an interface so that tests answer them.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class QDialog;
class QWidget;

namespace ui {

enum class Answer { Yes, No, Cancel, Ok };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An information message with an OK button.
    virtual void message(const QString& text, const QString& title = QString()) = 0;
    // An error (a refusal, a failed exchange, a wrong input) with an OK button and the warning icon.
    virtual void error(const QString& text, const QString& title = QString()) = 0;
    // A question with the given buttons (Yes/No, or Yes/No/Cancel when withCancel).
    virtual Answer question(const QString& text, const QString& title = QString(), bool withCancel = false) = 0;
    // A file to open or to save; an empty text when the user cancelled.
    virtual QString openFileName(const QString& title, const QString& filter, const QString& directory = QString()) = 0;
    virtual QString saveFileName(const QString& title, const QString& filter, const QString& directory = QString()) = 0;
    // Shows a window modally and returns when it is closed.
    virtual void openModal(QDialog& window) = 0;
};

// The application's dialogs: Qt message boxes and file dialogs, parented to the active window.
class QtDialogs final : public Dialogs {
public:
    void message(const QString& text, const QString& title = QString()) override;
    void error(const QString& text, const QString& title = QString()) override;
    Answer question(const QString& text, const QString& title = QString(), bool withCancel = false) override;
    QString openFileName(const QString& title, const QString& filter, const QString& directory = QString()) override;
    QString saveFileName(const QString& title, const QString& filter, const QString& directory = QString()) override;
    void openModal(QDialog& window) override;
};

// Dialogs for tests: records every text and answers from queues; never blocks.
class RecordingDialogs final : public Dialogs {
public:
    void message(const QString& text, const QString& title = QString()) override;
    // Records an error as a message (in shown) and in errors.
    void error(const QString& text, const QString& title = QString()) override;
    Answer question(const QString& text, const QString& title = QString(), bool withCancel = false) override;
    QString openFileName(const QString& title, const QString& filter, const QString& directory = QString()) override;
    QString saveFileName(const QString& title, const QString& filter, const QString& directory = QString()) override;
    // Records the window's object name and opens it: a window of the kit runs its opening handler.
    // Returns at once, as if the user closed it again.
    void openModal(QDialog& window) override;

    // The object names of the windows opened modally, in order.
    QStringList opened;
    // Every message, error and question text, in order.
    QStringList shown;
    // The texts shown as errors, in order.
    QStringList errors;
    // Answers for the next questions (Yes when the queue is empty), and file names for the next choosers
    // (an empty name, a cancel, when the queue is empty).
    std::deque<Answer> answers;
    std::deque<QString> fileNames;
    // The filter of every file chooser, in order.
    QStringList filters;
    // Called after every message box, question, file dialog and modal window closes, as a desktop
    // re-activates the window that showed it.
    std::function<void()> afterModal;
};

}  // namespace ui
