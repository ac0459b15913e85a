#include "console/variables_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "console/monitor_window.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

TForm40::TForm40(AppContext& context) : ui::Window(context, "TForm40", tr("Переменные")) {
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* layout = new QVBoxLayout(this);

    StringGrid1 = new QTableWidget(1, kColumns, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setColumnWidth(0, 40);
    StringGrid1->setColumnWidth(1, 160);
    StringGrid1->setColumnWidth(2, 160);
    StringGrid1->setColumnWidth(3, 30);
    StringGrid1->setMinimumSize(420, 240);
    setHeaders();
    layout->addWidget(StringGrid1, 1);

    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(tr("Закрыть"), this);
    Button1->setObjectName("Button1");
    Button1->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TForm40::Button1Click);
}

void TForm40::setHeaders() {
    const QStringList headers = {QString(), tr("Переменные"), tr("Значения"), QString()};
    for (int c = 0; c < kColumns; ++c) {
        auto* item = StringGrid1->horizontalHeaderItem(c);
        if (!item) {
            item = new QTableWidgetItem;
            StringGrid1->setHorizontalHeaderItem(c, item);
        }
        item->setText(headers[c]);
    }
}

void TForm40::setCell(int row, int column, const QString& text) {
    if (row < 1 || row > StringGrid1->rowCount() || column < 0 || column >= kColumns) return;
    auto* item = StringGrid1->item(row - 1, column);
    if (!item) {
        item = new QTableWidgetItem;
        StringGrid1->setItem(row - 1, column, item);
    }
    item->setText(text);
}

QString TForm40::cell(int row, int column) const {
    if (row < 1 || row > StringGrid1->rowCount()) return {};
    const auto* item = StringGrid1->item(row - 1, column);
    return item ? item->text() : QString();
}

void TForm40::addVariableRow(int number, const QString& name) {
    // One row more for every declaration, whatever the run: rows of an earlier run are overwritten
    // from row 1 on, the grid never shrinks.
    StringGrid1->setRowCount(std::max(StringGrid1->rowCount() + 1, number));
    setCell(number, 0, QString::number(number));
    setCell(number, 1, name);
    setCell(number, 2, QString());
}

void TForm40::setVariableValue(int number, const QString& value) {
    setCell(number, 2, value);
    StringGrid1->viewport()->update();
}

void TForm40::numberRows(int count) {
    setHeaders();
    if (StringGrid1->rowCount() < count + 1) StringGrid1->setRowCount(count + 1);
    for (int row = 1; row <= count + 1; ++row) setCell(row, 0, QString::number(row));
}

// On the first activation after being shown the window stands at the right edge of the monitor
// window, level with its top; later activations leave it where the user moved it. It stays whole on
// the monitor's screen: with no room at the monitor's right it stands at its left, and with no room
// there either at the screen's right edge, over the monitor.
void TForm40::FormActivate() {
    const TForm28& monitor = ctx_.windows.get<TForm28>();
    const QRect frame = monitor.frameGeometry();
    QRect mine = frameGeometry();
    mine.moveTopLeft(QPoint(frame.x() + frame.width(), frame.y()));
    if (const QScreen* screen = monitor.screen()) {
        const QRect room = screen->availableGeometry();
        if (mine.right() > room.right()) mine.moveRight(frame.left() - 1);
        if (mine.left() < room.left()) mine.moveRight(room.right());
        if (mine.left() < room.left()) mine.moveLeft(room.left());
        if (mine.bottom() > room.bottom()) mine.moveBottom(room.bottom());
        if (mine.top() < room.top()) mine.moveTop(room.top());
    }
    move(mine.topLeft());
}
