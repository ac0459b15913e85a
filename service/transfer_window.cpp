#include "service/transfer_window.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include "ui/window_context.h"

void TransferWindow::beginTransfer(QPushButton* stop) {
    stop_ = false;
    running_ = true;
    closeAfter_ = false;
    inputTimer_.invalidate();
    disabled_.clear();
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w == stop || w->isAncestorOf(stop) || !w->isEnabled()) continue;
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w)) {
            w->setEnabled(false);
            disabled_.append(w);
        }
    }
    stop->setEnabled(true);
}

void TransferWindow::endTransfer() {
    running_ = false;
    for (const QPointer<QWidget>& w : disabled_)
        if (w) w->setEnabled(true);
    disabled_.clear();
    if (closeAfter_) {
        closeAfter_ = false;
        close();
    }
}

void TransferWindow::letInputThrough() {
    if (inputTimer_.isValid() && inputTimer_.elapsed() < kInputIntervalMs) return;
    inputTimer_.start();
    ctx_.pause.processPending();
}

void TransferWindow::reject() {
    if (running_) {
        stop_ = true;  // Esc stops the transfer; the window stays open
        return;
    }
    ui::Window::reject();
}

void TransferWindow::closeEvent(QCloseEvent* e) {
    if (running_) {
        stop_ = true;
        closeAfter_ = true;  // closes once the transfer has ended cleanly
        e->ignore();
        return;
    }
    ui::Window::closeEvent(e);
}
