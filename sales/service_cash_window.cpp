/*
 * Builds the service cash window and carries out a service deposit or withdrawal from it. Both
 * buttons go through move. It checks the password, then the amount, then the operator number, and
 * stops at the first bad field. It then picks the direct way or the receipt way from the session's
 * identity and the priority setting, and calls serviceCash. On failure it shows the outcome's
 * message, wrapped in the operation's title unless the failure is plain, and offers to close a
 * receipt the receipt way left open. On success it writes the drawer's cash into the read-only
 * box.
 */
#include "sales/service_cash_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "link/command_codes.h"
#include "link/fixed_decimal.h"
#include "sales/sales_operations.h"
#include "shell/registrar_session.h"
#include "shell/settings_keys.h"
#include "ui/dialogs.h"
#include "ui/document_left_open.h"
#include "ui/text.h"
#include "ui/window_context.h"

TForm9::TForm9(AppContext& context) : ui::Window(context, "TForm9", tr("Служебное внесение и изъятие денег")) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto edit = [this](const char* name, const QString& text) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        return e;
    };
    Edit5 = edit("Edit5", ui::defaultPassword());
    Edit1 = edit("Edit1", "1.00");
    Edit3 = edit("Edit3", "1");
    Edit2 = edit("Edit2", "");
    // Edit2 only displays the drawer total returned by the last successful operation; move writes
    // it and nothing else does.
    Edit2->setReadOnly(true);
    form->addRow(tr("Пароль:"), Edit5);
    form->addRow(tr("Сумма:"), Edit1);
    form->addRow(tr("Номер оператора:"), Edit3);
    form->addRow(tr("Денег в кассе:"), Edit2);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    Button3 = new QPushButton(tr("Служебный внос"), this);
    Button2 = new QPushButton(tr("Служебное изъятие"), this);
    Button1 = new QPushButton(tr("Закрыть"), this);
    Button3->setObjectName("Button3");
    Button2->setObjectName("Button2");
    Button1->setObjectName("Button1");
    for (QPushButton* b : {Button3, Button2, Button1}) row->addWidget(b);
    layout->addLayout(row);
    connect(Button3, &QPushButton::clicked, this, &TForm9::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TForm9::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TForm9::Button1Click);
}

void TForm9::move(bool withdrawal) {
    const QString told = withdrawal ? tr("Служебное изъятие денег:\n  %1") : tr("Служебный внос денег:\n  %1");
    auto password = field(Edit5, tr("Пароль"));
    if (!password) return;
    // An amount too large for Cents is told here and stops before parseCents sees it, so it gets
    // its own message rather than the not-a-number one.
    if (ui::tellIfTooLarge(tr("Сумма"), Edit1->text(), kasmon::Cents::kDecimals, ctx_.dialogs)) return;
    const auto amount = kasmon::parseCents(Edit1->text().toStdString());
    if (!amount) {
        ctx_.dialogs.error(ui::notANumberMessage(Edit1->text()));
        return;
    }
    // A negative amount would turn a deposit into a withdrawal and the other way round.
    if (*amount < 0) {
        ctx_.dialogs.error(tr("«Сумма»: сумма не может быть отрицательной."));
        return;
    }
    // The operator number must lie from 0 to 15; integer returns nothing otherwise, and move stops
    // without sending anything.
    const auto operatorNumber = integer(Edit3, tr("Номер оператора"), 0, 15);
    if (!operatorNumber) return;
    const bool direct = kasmon::directCashWay(ctx_.session.identity(),
                                              kasmon::settings::read(ctx_.settings, kasmon::settings::PriorityLevel));
    const kasmon::CashOutcome r =
        kasmon::serviceCash(ctx_.session, *password, static_cast<int>(*operatorNumber), *amount, withdrawal, direct);
    if (!r.outcome.ok()) {
        const QString message = QString::fromStdString(r.outcome.message);
        // A failure is plain when nothing was sent, the device refused, or on the receipt way the
        // receipt never opened or closing it failed. Such messages are shown as they are; the
        // others are set into the operation's title.
        const bool plain = r.outcome.kind == kasmon::OperationOutcome::Kind::NotSent ||
                           r.outcome.kind == kasmon::OperationOutcome::Kind::Refused ||
                           (!direct && (!r.opened || r.outcome.command == kasmon::cmd::CloseReceipt));
        ctx_.dialogs.error(plain ? message : told.arg(message));
        // The receipt way's receipt stays open after a refused step: the user decides whether it is
        // voided here.
        if (r.opened)
            ui::offerToCloseDocument(ctx_, kasmon::documentLeftOpen(r.outcome, kasmon::cmd::OpenFiscalReceipt,
                                                                    kasmon::OpenedDocument::Fiscal, *password));
        return;
    }
    // r.drawer arrives in CP1251 and is decoded for display.
    Edit2->setText(ui::fromCp1251(r.drawer));
    ctx_.dialogs.message(withdrawal ? tr("Служебное изъятие денег - Успешно!") : tr("Служебный внос денег - Успешно!"));
}
