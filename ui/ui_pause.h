// "Wait, repaint, let pending input through": the one place that runs the event loop from inside a
// long operation, so that a stop button works and the window shows its progress.
#pragma once

#include <cstdint>

#include "link/clock.h"

class QWidget;

namespace ui {

class UiPause {
public:
    explicit UiPause(kasmon::Clock& clock) : clock_(clock) {}
    virtual ~UiPause() = default;
    // Waits ms through the clock, repaints the widget (when given) and processes pending events.
    virtual void pause(int64_t ms, QWidget* repaint = nullptr);
    // Processes pending events without waiting.
    void processPending();

private:
    kasmon::Clock& clock_;
};

}  // namespace ui
