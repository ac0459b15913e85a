/*
 * Builds the payment types window: a read-only grid with one row per payment type and a form that
 * defines one type. The row count comes from the registrar's identity, and the terminal column and
 * check box apply only to the model named in terminalModel. FormActivate lays the grid out for the
 * connected model until a read has filled it (read_). Button3Click fills the rows by reading each
 * type in turn. Button2Click builds a permission mask from the check boxes and writes one type
 * with the factory password. fitGridWidth runs after every layout change, so the grid only ever
 * grows.
 */
#include "config/payment_types_window.h"
#include "config/reply_fields.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "config/operators_payment_types.h"
#include "config/registrar_parameters.h"
#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/protocol.h"
#include "shell/operation.h"
#include "shell/registrar_session.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace {
// The same bit values as kPaymentSale, kPaymentReturn, kPaymentTerminal and kPaymentChange in the
// shared header.
constexpr uint8_t kSale = 0x01, kReturn = 0x02, kTerminal = 0x10, kChange = 0x80;
QString allowed(bool on) {
    return on ? QCoreApplication::translate("TForm34", "Разрешено") : QCoreApplication::translate("TForm34", "Запрещено");
}
}  // namespace

TForm34::TForm34(AppContext& context) : ui::Window(context, "TForm34", tr("Параметры оплаты")) {
    StringGrid1 = new QTableWidget(this);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    auto* g = new QGroupBox(tr("Добавить форму оплаты"), this);
    Edit1 = new QLineEdit(g);
    Edit1->setMaxLength(20);
    Edit2 = new QLineEdit(g);
    // One character allows only numbers 0-9 to be typed; Button2Click then bounds the number by
    // the type count.
    Edit2->setMaxLength(1);
    CheckBox1 = new QCheckBox(tr("Разрешение использования при продаже"), g);
    CheckBox2 = new QCheckBox(tr("Разрешение использования при возврате"), g);
    CheckBox3 = new QCheckBox(tr("Разрешение начисления сдачи наличными"), g);
    CheckBox4 = new QCheckBox(tr("Работа с терминалом"), g);
    Button2 = new QPushButton(tr("Добавить"), g);
    // Add stays disabled until both the name and the number hold text (Edit1Change).
    Button2->setEnabled(false);
    auto* f = new QFormLayout(g);
    f->addRow(tr("Наименование:"), Edit1);
    f->addRow(tr("Номер:"), Edit2);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) f->addRow(c);
    f->addRow(Button2);
    Button3 = new QPushButton(tr("Прочитать"), this);
    Button1 = new QPushButton(tr("Закрыть"), this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(StringGrid1);
    v->addWidget(g);
    auto* b = new QHBoxLayout;
    b->addWidget(Button3);
    b->addWidget(Button1);
    v->addLayout(b);
    // The grid is as wide as the columns of the terminal model from the start, so the window opens at
    // one size whatever model is connected.
    StringGrid1->setColumnCount(static_cast<int>(columnTitles().size()));
    StringGrid1->setHorizontalHeaderLabels(columnTitles());
    fitGridWidth();
    connect(Button1, &QPushButton::clicked, this, &TForm34::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm34::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm34::Button3Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm34::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm34::Edit1Change);
}

bool TForm34::terminalModel() const {
    // A substring test, so any model name that contains this text counts as the terminal model.
    return ctx_.session.identity().modelName.find("Voltra RG-431") != std::string::npos;
}

int TForm34::paymentTypes() const {
    const int p = ctx_.session.identity().paymentTypeCount;
    // An identity that reports no count (0 or less) gives 10 rows.
    return p > 0 ? p : 10;
}

void TForm34::Edit1Change() { Button2->setEnabled(!Edit1->text().isEmpty() && !Edit2->text().isEmpty()); }

// Until a read, each opening lays the grid out anew for the connected model.
void TForm34::FormActivate() {
    // The terminal box follows the model on every activation, even after a read has frozen the
    // grid.
    CheckBox4->setEnabled(terminalModel());
    if (read_) return;
    QStringList headers = columnTitles();
    // Without the terminal model the last title, the terminal column, is dropped, which leaves 5
    // columns; Button3Click tests columns > 5 for this.
    if (!terminalModel()) headers.removeLast();
    StringGrid1->clear();
    StringGrid1->setColumnCount(static_cast<int>(headers.size()));
    StringGrid1->setHorizontalHeaderLabels(headers);
    StringGrid1->setRowCount(paymentTypes());
    // Column 0 holds the number of each type; Button3Click fills only columns from 1.
    for (int r = 0; r < paymentTypes(); ++r) StringGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(r)));
    Edit1->clear();
    Edit2->clear();
    // Edit1Change runs by hand because clear() on boxes that are already empty emits no
    // textChanged, and Add must be re-disabled.
    Edit1Change();
    fitGridWidth();
}

QStringList TForm34::columnTitles() {
    return {tr("Номер"), tr("Название"), tr("Продажа"), tr("Возврат"), tr("Сдача наличными"), tr("Работа с терминалом")};
}

// Every column as wide as its title and its cells, and the grid at least as wide as its columns, so
// that no column is cut or out of sight; the grid never narrows, so nothing jumps.
void TForm34::fitGridWidth() {
    StringGrid1->resizeColumnsToContents();
    const QAbstractItemView* view = StringGrid1;
    // The width adds the frame on both sides, room for a vertical scroll bar, and for each column
    // the wider of its header hint and its content hint.
    int width = 2 * StringGrid1->frameWidth() + StringGrid1->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
        width += std::max(StringGrid1->horizontalHeader()->sectionSizeHint(c), view->sizeHintForColumn(c));
    // Taking the maximum with the current minimum is what keeps the grid from narrowing after a
    // read with shorter names.
    StringGrid1->setMinimumWidth(std::max(width, StringGrid1->minimumWidth()));
}

void TForm34::Button2Click() {
    auto name = field(Edit1, tr("Наименование"));
    if (!name) return;
    const int last = paymentTypes() - 1;
    // The number is bounded by the row count: with 10 types, 0-9 are taken.
    auto n = integer(Edit2, tr("Номер"), 0, last);
    if (!n) return;
    uint8_t mask = 0;
    if (CheckBox1->isChecked()) mask |= kSale;
    if (CheckBox2->isChecked()) mask |= kReturn;
    if (CheckBox3->isChecked()) mask |= kChange;
    // The terminal bit is set only on the terminal model and never for type 0, whatever CheckBox4
    // shows. Sale, change and terminal on type 2 give 0x01 | 0x80 | 0x10 = 0x91.
    if (terminalModel() && CheckBox4->isChecked() && *n != 0) mask |= kTerminal;
    const std::string pw(kasmon::protocol::kDefaultPassword);
    const auto* r = ctx_.session.run(
        [&](kasmon::DeviceCommandSet& c) { return c.SetPaymentParams(pw, static_cast<int>(*n), mask, *name); });
    if (tell(kasmon::judgeStep(ctx_.session, kasmon::cmd::SetPaymentParams, r), tr("Добавление формы оплаты")))
        ctx_.dialogs.message(tr("Успешно!"));
}

void TForm34::Button3Click() {
    // Both buttons are off while the reads run. Read comes back on at the end, and Add follows
    // Edit1Change.
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    const int columns = StringGrid1->columnCount();
    // Columns from 1 get fresh empty items, so old values vanish and item(n, c) below has an item
    // to set.
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        for (int c = 1; c < columns; ++c) StringGrid1->setItem(r, c, new QTableWidgetItem);
    for (int n = 0; n < paymentTypes(); ++n) {
        const kasmon::PaymentTypeRead r = kasmon::readPaymentType(ctx_.session, n);
        // A bad mask ends the loop with its own message; rows read before it stay filled.
        if (r.outcome.kind == kasmon::OperationOutcome::Kind::InvalidData) {
            ctx_.dialogs.error(QString::fromUtf8(tx(kasmon::kInvalidPaymentMask.data())));
            break;
        }
        // Any other failure is shown by tell under the reading title and also ends the loop.
        if (!tell(r.outcome, tr("Чтение форм оплаты"))) break;
        const uint8_t mask = r.value.mask;
        // read_ is set after the first good row, so later activations keep what was read.
        read_ = true;
        StringGrid1->item(n, 1)->setText(ui::fromCp1251(r.value.name));
        StringGrid1->item(n, 2)->setText(allowed(mask & kSale));
        StringGrid1->item(n, 3)->setText(allowed(mask & kReturn));
        StringGrid1->item(n, 4)->setText(allowed(mask & kChange));
        // The terminal column is filled only when FormActivate laid it out for the terminal model.
        if (columns > 5) StringGrid1->item(n, 5)->setText(allowed(mask & kTerminal));
    }
    Button3->setEnabled(true);
    Edit1Change();
    fitGridWidth();
}

void TForm34::Button1Click() { close(); }
