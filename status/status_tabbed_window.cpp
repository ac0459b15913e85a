#include "status/status_tabbed_window.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

TForm60::TForm60(AppContext& context) : StatusBytesWindow(context, "TForm60") {
    PageControl1 = new QTabWidget(this);
    // All six tabs in sight at once: the window is made wide enough for the whole tab row rather
    // than hiding tabs behind scroll arrows or shortening their titles.
    PageControl1->tabBar()->setUsesScrollButtons(false);
    PageControl1->setElideMode(Qt::ElideNone);
    for (int n = 0; n < 6; ++n) {
        auto* page = new QWidget(PageControl1);
        auto* l = new QVBoxLayout(page);
        l->addWidget(byteGroup(n));
        PageControl1->addTab(page, tr("Статус байт %1").arg(n));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
}
