/*
 * Sets and reads how many places the decimal point stands from the right in money amounts. The
 * combo box item index is the position sent to setDecimalPoint and the position applied from
 * readDecimalPoint. Every outcome goes through tell, with the timeout text placed under this
 * window's title.
 */
#include "config/decimal_point_window.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>

#include "config/registrar_clock.h"
#include "shell/operation.h"
#include "shell/registrar_session.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace {
// Translated in the TForm32 context, so the title matches that window's translations.
QString kTitle() { return QCoreApplication::translate("TForm32", "Позиция десятичной точки"); }
// A missing reply is one of the catalogue's failures: it is shown under the window's title too.
QString timeoutText(const kasmon::OperationOutcome& o) { return ui::failureText(kTitle(), o.message); }
}  // namespace

TForm32::TForm32(AppContext& context)
    : ui::Window(context, "TForm32", tr("Позиция десятичной точки (гривны/копейки)")) {
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({"0", "1", "2", "3"});
    Edit1 = new QLineEdit(ui::defaultPassword(), this);
    Edit3 = new QLineEdit(this);
    Edit3->setReadOnly(true);
    // Edit3 is read-only and is bound as the box that shows the reply's error code.
    bindReplyBoxes(Edit3);
    Button1 = new QPushButton(tr("Закрыть"), this);
    Button2 = new QPushButton(tr("Установить"), this);
    Button3 = new QPushButton(tr("Прочитать"), this);
    Button4 = new QPushButton(tr("Состояние регистратора"), this);
    auto* form = new QFormLayout(this);
    form->addRow(tr("Позиция десятичной точки:"), ComboBox1);
    form->addRow(tr("Пароль:"), Edit1);
    form->addRow(tr("Код ошибки:"), Edit3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button2, Button3, Button4, Button1}) buttons->addWidget(b);
    form->addRow(buttons);
    connect(Button1, &QPushButton::clicked, this, &TForm32::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm32::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm32::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm32::Button4Click);
}

// Every activation resets the choice to item 2, so a value read earlier does not carry over.
void TForm32::FormActivate() { ComboBox1->setCurrentIndex(2); }

void TForm32::Button2Click() {
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    // The item index is sent as the position, so the items must stay in the order 0 to 3.
    const kasmon::OperationOutcome o = kasmon::setDecimalPoint(ctx_.session, *password, ComboBox1->currentIndex());
    tell(o, kTitle(), timeoutText(o));
}

void TForm32::Button3Click() {
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    const kasmon::DecimalPointRead r = kasmon::readDecimalPoint(ctx_.session, *password);
    // The combo box changes only when tell reports success. r.position is used directly as the
    // item index.
    if (!tell(r.outcome, kTitle(), timeoutText(r.outcome))) return;
    ComboBox1->setCurrentIndex(r.position);
}

void TForm32::Button4Click() {
    ctx_.windows.openStatusWindow();
    ctx_.session.setReplyAvailable(true);
}

void TForm32::Button1Click() { close(); }
