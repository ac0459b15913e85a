/*
 * Shows the date and time of the last successful session with the acquirer. Button2Click reads the
 * password, clears both display boxes and calls lastAcquirerSession. Only when the registrar
 * answered does it fill the boxes and report the outcome; otherwise it reports the failure alone.
 */
#include "service/acquirer_session_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "service/diagnostics.h"
#include "service/modem_state.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace svc = kasmon::service;

TForm53::TForm53(AppContext& context)
    : ui::Window(context, "TForm53", tr("Последний успешный сеанс связи с эквайером")) {
    Edit3 = new QLineEdit(ui::defaultPassword(), this);
    Edit1 = new QLineEdit(this);
    // The date and time boxes are disabled because they only display what the registrar returned.
    Edit1->setEnabled(false);
    Edit2 = new QLineEdit(this);
    Edit2->setEnabled(false);
    Edit7 = new QLineEdit("0000", this);
    Edit7->setReadOnly(true);
    Button2 = new QPushButton(tr("Выполнить"), this);
    Button1 = new QPushButton(tr("Закрыть"), this);
    auto* form = new QFormLayout;
    form->addRow(tr("Пароль:"), Edit3);
    form->addRow(tr("Дата:"), Edit1);
    form->addRow(tr("Время:"), Edit2);
    form->addRow(tr("Код ошибки:"), Edit7);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // bindReplyBoxes ties Edit7 to the replies, so it shows the error code of the latest one.
    bindReplyBoxes(Edit7);
    connect(Button1, &QPushButton::clicked, this, &TForm53::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm53::Button2Click);
}

void TForm53::Button2Click() {
    const auto password = field(Edit3, tr("Пароль"));
    if (!password) return;
    // Clearing first keeps an earlier date and time from standing beside a failed read.
    Edit1->clear();
    Edit2->clear();
    const svc::AcquirerSession a = svc::lastAcquirerSession(ctx_.session, *password);
    if (!a.answered) {
        // No reply, a refused or damaged frame: nothing of it reaches the date and time boxes.
        tell(a.outcome, tr("Последний успешный сеанс связи с эквайером"));
        return;
    }
    // A sound answer fills the boxes whatever its code; a code other than "0000" is told in the
    // window's own words.
    Edit1->setText(ui::fromCp1251(a.date));
    Edit2->setText(ui::fromCp1251(a.time));
    tell(kasmon::refusalToldAs(a.outcome, tx(kasmon::service::kModemStateError)), {});
}

void TForm53::Button1Click() { close(); }
