/*
 * Builds the maintenance reminder window and runs three exchanges with the registrar through svc
 * calls on the shared session. Setting the reminder checks the old and new passwords, the days of
 * warning and each message line before anything is sent. It then packs the five event boxes into a
 * bit mask and passes a failure callback that picks each step's title by its command. Reading
 * fills the date, days and boxes back from the registrar's reminder, using the same bit order. The
 * report runs the reminder printout and, when it fails, offers to close the non-fiscal receipt it
 * may have left open.
 */
#include "service/maintenance_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "link/command_codes.h"
#include "link/parameter_field.h"
#include "link/protocol.h"
#include "reports/report_inputs.h"
#include "service/maintenance_operations.h"
#include "ui/document_left_open.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace svc = kasmon::service;

namespace {
// Marked for translation under the window's own context, so tr(kTimeout) inside TForm38 finds its
// translated text when it is shown.
const char* const kTimeout = QT_TRANSLATE_NOOP("TForm38", "Ошибка! Таймаут устройства!");
}

TForm38::TForm38(AppContext& context) : ui::Window(context, "TForm38", tr("Техническое обслуживание")) {
    GroupBox1 = new QGroupBox(tr("Установить сообщение о техническом обслуживании"), this);
    Memo1 = new QPlainTextEdit(GroupBox1);
    Memo1->setToolTip(tr("Введенное сообщение будет использовано при напоминании о ТО, если \r\nВы не ввели текст, "
                         "то сообщения не будет перезаписано в РРО."));
    (new QVBoxLayout(GroupBox1))->addWidget(Memo1);
    GroupBox2 = new QGroupBox(tr("Напоминание о техническом обслуживании"), this);
    Edit2 = new QLineEdit(GroupBox2);
    Edit3 = new QLineEdit(GroupBox2);
    Edit4 = new QLineEdit(GroupBox2);
    for (QLineEdit* e : {Edit2, Edit3, Edit4}) {
        // Each password box takes at most six characters and hides what is typed.
        e->setMaxLength(6);
        e->setEchoMode(QLineEdit::Password);
    }
    DateEdit1 = new ui::DateEdit(GroupBox2);
    // Starts at 0, which lies inside the 0 to 365 range that the set button accepts.
    Edit5 = new QLineEdit("0", GroupBox2);
    GroupBox3 = new QGroupBox(tr("Маска события"), GroupBox2);
    CheckBox2 = new QCheckBox(tr("напоминание сделается один раз после включения регистратора"), GroupBox3);
    CheckBox3 = new QCheckBox(tr("вывести сообщение на дисплей "), GroupBox3);
    CheckBox4 = new QCheckBox(tr("вывести сообщение на принтер"), GroupBox3);
    CheckBox5 = new QCheckBox(tr("дождаться нажатия клавиши регистратора"), GroupBox3);
    CheckBox6 = new QCheckBox(tr("звуковой сигнал"), GroupBox3);
    auto* mask = new QVBoxLayout(GroupBox3);
    for (QCheckBox* c : {CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6}) mask->addWidget(c);
    Button3 = new QPushButton(tr("Установить"), GroupBox2);
    Button4 = new QPushButton(tr("Прочитать"), GroupBox2);
    Button1 = new QPushButton(tr("Отчет"), GroupBox2);
    auto* g2 = new QFormLayout(GroupBox2);
    g2->addRow(tr("Старый пароль:"), Edit2);
    g2->addRow(tr("Новый пароль:"), Edit3);
    g2->addRow(tr("Повторить новый пароль:"), Edit4);
    g2->addRow(tr("Дата события:"), DateEdit1);
    auto* days = new QHBoxLayout;
    days->addWidget(new QLabel(tr("Напоминать за "), GroupBox2));
    days->addWidget(Edit5);
    days->addWidget(new QLabel(tr("дней."), GroupBox2));
    g2->addRow(days);
    g2->addRow(GroupBox3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button3, Button4, Button1}) buttons->addWidget(b);
    g2->addRow(buttons);
    Edit1 = new QLineEdit(this);
    Edit1->setReadOnly(true);
    Button2 = new QPushButton(tr("Закрыть"), this);
    auto* form = new QFormLayout;
    form->addRow(tr("Код ошибки:"), Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(form);
    layout->addWidget(Button2);
    bindReplyBoxes(Edit1);
    connect(Button1, &QPushButton::clicked, this, &TForm38::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm38::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm38::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm38::Button4Click);
}

// Runs on each activation, so returning to the window puts the clock's current date back into the
// event date, replacing any date read earlier.
void TForm38::FormActivate() { DateEdit1->setDay(ctx_.clock.now()); }

// A catalogue error with the step's title; a passing code other than "0000" with the maintenance
// error; no reply with the timeout text (or, for setting the reminder, the catalogue's words).
void TForm38::showFailure(const kasmon::OperationOutcome& step, const QString& title, bool timeoutAsCatalogue) {
    // Matched by message text: only a device error that carries exactly the catalogue's
    // maintenance error is told untitled; any other refusal takes the titled path below.
    if (step.kind == kasmon::OperationOutcome::Kind::DeviceError && step.message == tx(svc::kMaintenanceError)) {
        tell(step, {});
        return;
    }
    tell(step, title, timeoutAsCatalogue ? ui::failureText(title, step.message) : tr(kTimeout));
}

void TForm38::Button3Click() {
    // Every input is checked before the first line goes out.
    const auto oldPassword = field(Edit2, tr("Старый пароль"));
    if (!oldPassword) return;
    const auto newPassword = field(Edit3, tr("Новый пароль"));
    if (!newPassword) return;
    // Compares the raw texts, so the repeat must match the new password character for character.
    if (Edit3->text() != Edit4->text()) {
        ctx_.dialogs.error(tr("Неверный пароль. Попробуйте ещё раз!"));
        return;
    }
    // Both ends are accepted: 0 and 365 pass, 366 stops here.
    const auto days = integer(Edit5, tr("Напоминать за"), 0, 365);
    if (!days) return;
    std::vector<std::string> lines;
    // An empty memo sends no lines at all.
    if (!Memo1->toPlainText().isEmpty()) {
        // Split on '\n' alone, so a trailing newline adds an empty last line: "A\nB\n" gives three
        // lines, the third one empty, and each of them goes through the checks below.
        const QStringList memo = Memo1->toPlainText().split('\n');
        for (int i = 0; i < memo.size(); ++i) {
            const QString box = tr("Сообщение, строка %1").arg(i + 1);
            const kasmon::FieldCheck c = kasmon::checkField(memo[i].toStdString());
            if (!c.value) {
                ctx_.dialogs.error(QString::fromStdString(kasmon::fieldMessage(box.toStdString(), c)));
                return;
            }
            // The limit applies to the size of the checked value, not to the length of the memo
            // text.
            if (c.value->size() > svc::kReminderLineLength) {
                ctx_.dialogs.error(
                    tr("«%1»: строка длиннее %n символов.", nullptr, static_cast<int>(svc::kReminderLineLength)).arg(box));
                return;
            }
            lines.push_back(*c.value);
        }
    }
    uint8_t mask = 0;
    const QCheckBox* boxes[] = {CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6};
    for (int bit = 0; bit < 5; ++bit)
        if (boxes[bit]->isChecked()) mask |= static_cast<uint8_t>(1u << bit);
    const svc::Reminder reminder{DateEdit1->registrarDate(), static_cast<int>(*days), mask};
    const kasmon::OperationOutcome o = svc::setReminder(
        ctx_.session, lines, *oldPassword, *newPassword, reminder, [this](const kasmon::OperationOutcome& step) {
            if (step.command == kasmon::cmd::SetReminderTextLine)
                showFailure(step, tr("Добавить строку во временный буфер"));
            else
                showFailure(step, tr("Установить информацию о сервисном обслуживании"), true);
        });
    // A failing outcome gets nothing more here; the success dialog appears only when the whole
    // setting passed.
    if (!o.ok()) return;
    tell(o, {});
    ctx_.dialogs.message(tr("Успешно!"));
}

void TForm38::Button4Click() {
    const svc::ReadReminder r = svc::getReminder(ctx_.session);
    if (!r.outcome.ok()) {
        // An invalid answer is said, never shown: the date edit keeps its date.
        showFailure(r.outcome, tr("Чтение информации о напоминании сервисного обслуживания"));
        return;
    }
    tell(r.outcome, {});
    DateEdit1->setRegistrarDate(r.reminder.date);
    Edit5->setText(QString::number(r.reminder.days));
    QCheckBox* boxes[] = {CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6};
    // Uses the same bit order as the set button: a mask of 0x12 checks CheckBox3 and CheckBox6 and
    // clears the other three.
    for (int bit = 0; bit < 5; ++bit) boxes[bit]->setChecked((r.reminder.mask >> bit) & 1);
    ctx_.dialogs.message(tr("Успешно!"));
}

// The report's receipt stays open after a failed printout; the user is asked whether to close it now.
void TForm38::Button1Click() {
    const kasmon::OperationOutcome o =
        svc::reminderReport(ctx_.session, false, [this](const kasmon::OperationOutcome& step) {
            // Only the printout step carries a title; a failure of any other step is told with an
            // empty one.
            showFailure(step, step.command == kasmon::cmd::InformationPrintout ? tr("Отчет об напоминании ТО") : QString());
        });
    if (o.ok()) {
        tell(o, {});
        return;
    }
    // The left-open document is described as a non-fiscal receipt opened with OpenNonFiscalReceipt
    // under the protocol's default password; the closing result is told with the timeout text the
    // offer supplies.
    ui::offerToCloseDocument(
        ctx_,
        kasmon::documentLeftOpen(o, kasmon::cmd::OpenNonFiscalReceipt, kasmon::OpenedDocument::NonFiscal,
                                 kasmon::protocol::kDefaultPassword),
        [this](const kasmon::OperationOutcome& closing, const QString& timeoutText) { tell(closing, {}, timeoutText); });
}

void TForm38::Button2Click() { close(); }
