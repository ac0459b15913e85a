/*
 * Brackets a transfer: beginTransfer records the controls it disables, and endTransfer enables
 * just those again.
 */
#include "service/transfer_window.h"

#include <QLineEdit>
#include <QPushButton>

#include "ui/window_context.h"

void TransferWindow::beginTransfer(QPushButton* stop) {
    transfer_.emplace(*this);
    inputTimer_.invalidate();
    disabled_.clear();
    for (QWidget* w : findChildren<QWidget*>()) {
        // Skipping disabled controls keeps endTransfer from enabling them; skipping stop's
        // ancestors keeps stop usable.
        if (w == stop || w->isAncestorOf(stop) || !w->isEnabled()) continue;
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w)) {
            w->setEnabled(false);
            disabled_.append(w);
        }
    }
    stop->setEnabled(true);
}

void TransferWindow::endTransfer() {
    for (const QPointer<QWidget>& w : disabled_)
        if (w) w->setEnabled(true);
    disabled_.clear();
    transfer_.reset();
}

void TransferWindow::letInputThrough() {
    // The timer is invalidated in beginTransfer, so the first call handles input at once.
    if (inputTimer_.isValid() && inputTimer_.elapsed() < kInputIntervalMs) return;
    inputTimer_.start();
    ctx_.pause.processPending();
}
