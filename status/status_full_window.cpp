/*
 * Arranges the six shared status-byte groups in a grid, with the Refresh and Close buttons
 * right-aligned beneath it.
 */
#include "status/status_full_window.h"

#include <QGridLayout>
#include <QHBoxLayout>

TForm5::TForm5(AppContext& context) : StatusBytesWindow(context, "TForm5") {
    auto* grid = new QGridLayout;
    // Row n / 3 and column n % 3 put bytes 0..2 on top and 3..5 below.
    for (int n = 0; n < 6; ++n) grid->addWidget(byteGroup(n), n / 3, n % 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}
