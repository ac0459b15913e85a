// What the fiscal memory window, the firmware reader and the internal log read of "Галс" share
// while a transfer runs: only the stop button is usable, Esc and closing the window stop the
// transfer, pending input goes through at most every few tens of milliseconds between blocks.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointer>

#include "service/block_transfer.h"
#include "ui/window.h"

class QCloseEvent;
class QPushButton;

class TransferWindow : public ui::Window {
    Q_OBJECT
public:
    using ui::Window::Window;
    bool transferring() const { return running_; }
    bool stopRequested() const { return stop_; }

public slots:
    // The stop button: the transfer ends cleanly after the block in progress.
    void requestStop() { stop_ = true; }

protected:
    // Disables every control but stop for the length of a transfer, and enables them again.
    void beginTransfer(QPushButton* stop);
    void endTransfer();
    // Lets pending input through (the stop button, Esc, a close) and repaints, at most every
    // kInputIntervalMs of real time.
    void letInputThrough();
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

    bool stop_ = false;

private:
    static constexpr int kInputIntervalMs = 40;
    bool running_ = false;
    bool closeAfter_ = false;
    QElapsedTimer inputTimer_;
    QList<QPointer<QWidget>> disabled_;
};
