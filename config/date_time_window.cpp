/*
 * Reads and sets the registrar's clock. Button3 first checks the time and the password locally,
 * then calls setRegistrarClock with the date as DDMMYY. Button2 calls readRegistrarClock and
 * copies the reply into the date and time fields. Each outcome kind gets its own dialog. The
 * status-window button is enabled only after the registrar has replied, and closing the window
 * disables it again.
 */
#include "config/date_time_window.h"

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>

#include "config/registrar_clock.h"
#include "shell/registrar_session.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

TForm27::TForm27(AppContext& context) : ui::Window(context, "TForm27", tr("Дата и время")) {
    DateEdit1 = new QDateEdit(this);
    DateEdit1->setDisplayFormat("dd.MM.yy");
    DateEdit1->setCalendarPopup(true);
    // The two-digit year is read back as 2000 plus the year, so only this century can be shown.
    DateEdit1->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
    Edit2 = new QLineEdit(this);
    // Four characters, exactly HHMM.
    Edit2->setMaxLength(4);
    Edit3 = new QLineEdit(ui::defaultPassword(), this);
    Button1 = new QPushButton(tr("Закрыть"), this);
    Button2 = new QPushButton(tr("Прочитать дату и время"), this);
    Button3 = new QPushButton(tr("Установить дату и время"), this);
    Button4 = new QPushButton(tr("Состояние регистратора"), this);
    Button4->setEnabled(false);
    auto* form = new QFormLayout(this);
    form->addRow(tr("Дата (DDMMYY): "), DateEdit1);
    form->addRow(tr("Время (HHMM):"), Edit2);
    form->addRow(tr("Пароль:"), Edit3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button3, Button2, Button4, Button1}) buttons->addWidget(b);
    form->addRow(buttons);
    connect(Button1, &QPushButton::clicked, this, &TForm27::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm27::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm27::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm27::Button4Click);
}

// The computer's date and time, once per opening: a time read from the registrar stays shown.
void TForm27::FormActivate() {
    // The current time comes from the context's clock and is converted to a QDateTime through
    // milliseconds since the epoch.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(ctx_.clock.now().time_since_epoch()).count();
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(ms);
    DateEdit1->setDate(now.date());
    Edit2->setText(now.time().toString("HHmm"));
}

void TForm27::Button3Click() {
    QString date = DateEdit1->text();  // dd.mm.yy: the dots go
    // Index 5 is removed before index 2 so the second position does not shift. "05.03.24" becomes
    // "05.0324", then "050324" (DDMMYY).
    date.remove(5, 1);
    date.remove(2, 1);
    const std::string time = Edit2->text().trimmed().toStdString();
    // A bad time is reported before the password is read, and nothing is sent.
    if (!kasmon::validHhmm(time)) {
        ctx_.dialogs.error(tr("«Время»: «%1» - нужно время HHMM (часы 00-23, минуты 00-59).").arg(Edit2->text()));
        return;
    }
    auto password = field(Edit3, tr("Пароль"));
    if (!password) return;
    const kasmon::OperationOutcome o = kasmon::setRegistrarClock(ctx_.session, *password, date.toStdString(), time);
    using Kind = kasmon::OperationOutcome::Kind;
    // Refused and NotSent carry their own message. A missing reply gets the timeout text, and any
    // other failure gets the generic one.
    if (o.kind == Kind::Refused || o.kind == Kind::NotSent) return ctx_.dialogs.error(QString::fromStdString(o.message));
    if (o.kind == Kind::NoReply) return ctx_.dialogs.error(tr("Таймаут устройства! Ошибка!"));
    if (!o.ok()) return ctx_.dialogs.error(tr("Ошибка установки времени!"));
    // A reply came back, so the status window now has something to show.
    Button4->setEnabled(true);
    ctx_.dialogs.message(tr("Успешно!"));
}

void TForm27::Button2Click() {
    auto password = field(Edit3, tr("Пароль"));
    if (!password) return;
    const kasmon::ClockRead r = kasmon::readRegistrarClock(ctx_.session, *password);
    using Kind = kasmon::OperationOutcome::Kind;
    if (r.outcome.kind == Kind::NotSent) return ctx_.dialogs.error(QString::fromStdString(r.outcome.message));
    if (r.outcome.kind == Kind::NoReply) return ctx_.dialogs.error(tr("Таймаут устройства! Ошибка!"));
    if (r.outcome.kind == Kind::InvalidData) {
        // The registrar did answer here, so the status button is enabled even though its date or
        // time could not be used.
        Button4->setEnabled(true);
        return ctx_.dialogs.error(tr("Ошибка чтения времени!\n  %1").arg(QString::fromStdString(r.outcome.message)));
    }
    if (!r.outcome.ok()) return ctx_.dialogs.error(tr("Ошибка чтения времени!"));
    Button4->setEnabled(true);
    const QString d = QString::fromStdString(r.date);
    // r.date is DDMMYY: "050324" gives 5 March 2024.
    DateEdit1->setDate(QDate(2000 + d.mid(4, 2).toInt(), d.mid(2, 2).toInt(), d.mid(0, 2).toInt()));
    Edit2->setText(QString::fromStdString(r.time));
    ctx_.dialogs.message(tr("Успешно!"));
}

void TForm27::Button1Click() {
    // The next opening starts with the status button off until another reply arrives.
    Button4->setEnabled(false);
    close();
}

void TForm27::Button4Click() {
    ctx_.windows.openStatusWindow();
    // The session is marked as having a reply to show only after the status window has been
    // opened.
    ctx_.session.setReplyAvailable(true);
}
