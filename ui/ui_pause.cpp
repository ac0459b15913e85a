/*
 * Sleeps through the given clock, repaints the widget at once when one is given, then runs pending
 * events so input gets through.
 */
#include "ui/ui_pause.h"

#include <QCoreApplication>
#include <QWidget>

namespace ui {

void UiPause::pause(int64_t ms, QWidget* repaint) {
    clock_.sleepMs(ms);
    if (repaint) repaint->repaint();
    processPending();
}

void UiPause::processPending() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace ui
