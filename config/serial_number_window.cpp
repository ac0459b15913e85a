/*
 * TForm15 sets the registrar's clock first and then its serial number. FormActivate fills the date
 * and time from the program's clock. Button3Click checks them and the password, calls
 * setRegistrarClockAndRestart, and only on success shows the wait notice and enables the serial
 * number field. Button2Click then sends the serial number and treats any error code other than
 * "0000" as failure.
 */
#include "config/serial_number_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <ctime>

#include "config/registrar_clock.h"
#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "shell/operation.h"
#include "shell/registrar_session.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace {
// An empty string counts as all digits; validTime's length check keeps that from passing.
bool digitsOnly(const QString& s) {
    for (QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
// DDMMYY of a day that exists (years 2000-2099).
bool validDate(const QString& s) { return kasmon::validDdmmyy(s.toStdString()); }
// "0930" passes, "930" fails the length check and "2360" fails the minutes.
bool validTime(const QString& s) {
    return s.size() == 4 && digitsOnly(s) && s.left(2).toInt() <= 23 && s.right(2).toInt() <= 59;
}
}  // namespace

TForm15::TForm15(AppContext& context) : ui::Window(context, "TForm15", tr("Установить заводской номер")) {
    auto* layout = new QVBoxLayout(this);
    auto edit = [this](const char* name, const QString& text = {}) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        return e;
    };
    Edit1 = edit("Edit1");
    // The length limits fit the forms: 6 for DDMMYY, 4 for HHMM and 11 for the serial number.
    Edit1->setMaxLength(6);
    Edit2 = edit("Edit2");
    Edit2->setMaxLength(4);
    Edit3 = edit("Edit3", ui::defaultPassword());
    Edit4 = edit("Edit4");
    Edit4->setMaxLength(11);
    // Stays disabled until Button3Click has set the clock.
    Edit4->setEnabled(false);
    auto* form = new QFormLayout;
    form->addRow(tr("Дата (DDMMYY): "), Edit1);
    form->addRow(tr("Время (HHMM):"), Edit2);
    form->addRow(tr("Пароль:"), Edit3);
    Button3 = new QPushButton(tr("Установить дату и время"), this);
    Button3->setObjectName("Button3");
    form->addRow(Button3);
    // The notice keeps its place while hidden (in a place of its own, as a form row drops a hidden
    // widget): nothing below it moves when it comes or goes, so a click aimed at "Установить" never
    // lands on "Закрыть".
    auto* notice = new QWidget(this);
    auto* noticeLayout = new QVBoxLayout(notice);
    noticeLayout->setContentsMargins(0, 0, 0, 0);
    Label6 = new QLabel(tr("Подождите пока ККМ перезагрузиться, затем продолжайте"), notice);
    Label6->setObjectName("Label6");
    // Keeping the size while hidden is what holds the layout still when Label6 is shown or hidden.
    QSizePolicy keep = Label6->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Label6->setSizePolicy(keep);
    Label6->setVisible(false);
    noticeLayout->addWidget(Label6);
    form->addRow(notice);
    form->addRow(tr("Заводской номер:"), Edit4);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    Button2 = new QPushButton(tr("Установить"), this);
    Button2->setObjectName("Button2");
    Button1 = new QPushButton(tr("Закрыть"), this);
    Button1->setObjectName("Button1");
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->showMessage(tr("Установка текущего времени и заводского номера"));
    StatusBar1->setSizeGripEnabled(false);
    setMinimumWidth(440);
    layout->addWidget(StatusBar1);
    connect(Button3, &QPushButton::clicked, this, &TForm15::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TForm15::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
}

void TForm15::FormActivate() {
    // Time comes from ctx_.clock and is formatted as in localDdmmyyHhmm.
    const std::time_t t = std::chrono::system_clock::to_time_t(ctx_.clock.now());
    std::tm tm{};
    localtime_r(&t, &tm);
    // 5 March 2024 at 09:07 becomes "050324" and "0907".
    Edit1->setText(QString::asprintf("%02d%02d%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year % 100));
    Edit2->setText(QString::asprintf("%02d%02d", tm.tm_hour, tm.tm_min));
}

void TForm15::Button3Click() {
    const auto password = field(Edit3, tr("Пароль"));
    if (!password) return;
    // The password is checked first, then the date, then the time; the first failure shows a
    // message and nothing is sent.
    if (!validDate(Edit1->text())) {
        ctx_.dialogs.error(tr("«Дата (DDMMYY)»: нет такой даты: %1").arg(Edit1->text()));
        return;
    }
    if (!validTime(Edit2->text())) {
        ctx_.dialogs.error(tr("«Время (HHMM)»: неверное время: %1").arg(Edit2->text()));
        return;
    }
    const std::string date = Edit1->text().toStdString(), time = Edit2->text().toStdString();
    const kasmon::OperationOutcome o = kasmon::setRegistrarClockAndRestart(ctx_.session, *password, date, time);
    // Any code from the registrar other than "0000" leaves the clock as it was, in one sentence.
    if (o.kind == kasmon::OperationOutcome::Kind::DeviceError) {
        ctx_.dialogs.error(ui::fromUtf8(tx(kasmon::kClockNotSet.data())));
        return;
    }
    if (!tell(o, windowTitle())) return;
    // Nothing in this window disables Edit4 again once it is enabled here.
    Label6->setVisible(true);
    Edit4->setEnabled(true);
}

void TForm15::Button2Click() {
    // The notice is hidden on every attempt, including one that fails.
    Label6->setVisible(false);
    const auto password = field(Edit3, tr("Пароль"));
    if (!password) return;
    const auto serial = field(Edit4, tr("Заводской номер"));
    if (!serial) return;
    // Six characters or fewer are rejected; with the field's limit of 11, accepted numbers have 7
    // to 11 characters.
    if (serial->size() <= 6) {
        ctx_.dialogs.error(tr("Неверное количество символов в номере! \n Заводской номер не установлен!"));
        return;
    }
    const kasmon::CommandReply* reply =
        ctx_.session.run([&](kasmon::DeviceCommandSet& c) { return c.SetSerialNumber(*password, *serial); });
    const kasmon::OperationOutcome o = kasmon::judgeStep(ctx_.session, kasmon::cmd::SetSerialNumber, reply);
    // The registrar's own code is judged here: anything but "0000" leaves the number unset.
    if (o.kind != kasmon::OperationOutcome::Kind::DeviceError && !tell(o, windowTitle())) return;
    // Reached for an ok outcome or for DeviceError; either way only "0000" counts as the number
    // being set.
    if (reply->errorCode != "0000") {
        ctx_.dialogs.error(tr("Заводской номер не установлен!"));
        return;
    }
    ctx_.dialogs.message(tr("Успешно. Заводской номер установлен!"));
}
