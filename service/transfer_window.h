// What the fiscal memory window, the firmware reader and the internal log read of "Галс" share
// while a transfer runs: only the stop button is usable, Esc and closing the window stop the
// transfer (the window base's long operation), pending input goes through at most every few tens
// of milliseconds between blocks.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <optional>

#include "service/block_transfer.h"
#include "ui/window.h"

class QPushButton;

class TransferWindow : public ui::Window {
    Q_OBJECT
public:
    using ui::Window::Window;
    bool transferring() const { return longOperationRunning(); }

protected:
    // Disables every control but stop for the length of a transfer, and enables them again; a close
    // asked during the transfer closes the window at its end.
    void beginTransfer(QPushButton* stop);
    void endTransfer();
    // Lets pending input through (the stop button, Esc, a close) and repaints, at most every
    // kInputIntervalMs of real time.
    void letInputThrough();

private:
    static constexpr int kInputIntervalMs = 40;
    std::optional<LongOperation> transfer_;
    QElapsedTimer inputTimer_;
    QList<QPointer<QWidget>> disabled_;
};
