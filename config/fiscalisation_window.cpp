/*
 * Window that fiscalises a registrar once the inspector's password is entered twice alike and the
 * user confirms after seeing the registrar's current fiscal, identification and tax numbers.
 * kasmon::fiscalise does the work. WaitProgress bridges its progress calls to the window, so
 * Cancel, Esc or closing can end the wait for the restart. Afterwards the result's stage picks
 * which messages the user sees.
 */
#include "config/fiscalisation_window.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/fiscalisation.h"
#include "link/command_codes.h"
#include "shell/operation.h"
#include "shell/registrar_session.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/ui_pause.h"
#include "ui/window_context.h"

TForm19::TForm19(AppContext& context) : ui::Window(context, "TForm19", tr("Фискализация")) {
    auto* layout = new QVBoxLayout(this);
    // Builds a named line edit; a length of 0 leaves the maximum length unset.
    auto edit = [this](const char* name, int length, const QString& text = {}) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        if (length) e->setMaxLength(length);
        return e;
    };
    Edit4 = edit("Edit4", 11);
    Edit1 = edit("Edit1", 6);
    Edit1->setEchoMode(QLineEdit::Password);
    Edit2 = edit("Edit2", 6);
    Edit2->setEchoMode(QLineEdit::Password);
    Edit3 = edit("Edit3", 0, ui::defaultPassword());
    Edit5 = edit("Edit5", 0);
    Edit5->setReadOnly(true);
    auto* form = new QFormLayout;
    form->addRow(tr("Заводской номер ККМ:"), Edit4);
    form->addRow(tr("Пароль налогового инспектора:"), Edit1);
    form->addRow(tr("Повторите ввод пароля:"), Edit2);
    form->addRow(tr("Пароль:"), Edit3);
    form->addRow(tr("Код ошибки:"), Edit5);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    Button2 = new QPushButton(tr("Фискализация"), this);
    Button2->setObjectName("Button2");
    ButtonCancel = new QPushButton(tr("Отмена"), this);
    ButtonCancel->setObjectName("ButtonCancel");
    // Enabled only while fiscalise runs, see Button2Click.
    ButtonCancel->setEnabled(false);
    Button1 = new QPushButton(tr("Закрыть"), this);
    Button1->setObjectName("Button1");
    buttons->addWidget(Button2);
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);
    connect(Button2, &QPushButton::clicked, this, &TForm19::Button2Click);
    connect(ButtonCancel, &QPushButton::clicked, this, &TForm19::ButtonCancelClick);
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (!busy()) close();
    });
    bindReplyBoxes(Edit5);
}

namespace {
// The wait for the registrar: the window repaints and lets input through at every step of the
// pause between two tries, so that its Cancel button (and Esc, and closing) ends the wait at once.
class WaitProgress : public kasmon::Progress {
public:
    WaitProgress(TForm19& w, ui::UiPause& pause) : w_(w), pause_(pause) {}
    // The try counts are ignored; each call only pauses for zero time on this window, which is
    // when it repaints and takes input.
    void advance(long, long) override { pause_.pause(0, &w_); }
    bool stopRequested() override { return w_.stopRequested(); }

private:
    TForm19& w_;
    ui::UiPause& pause_;
};

QString text(const std::string& s) { return QString::fromStdString(s); }

QString kTitle() { return QCoreApplication::translate("TForm19", "Фіскаліз. реєстратора"); }
}  // namespace

void TForm19::Button2Click() {
    if (busy()) return;
    // Both password boxes hold at most 6 characters, so together these tests demand exactly 6 in
    // each.
    if (Edit1->text().size() < 6 || Edit2->text().size() != 6) {
        ctx_.dialogs.error(tr("Довжина пароля - 6!"));
        return;
    }
    if (Edit1->text() != Edit2->text()) {
        ctx_.dialogs.error(tr("Повторно зроби ввод паролей та фіскалізацію"));
        return;
    }
    // When a field yields nothing, the click stops before any command is sent.
    const auto serial = field(Edit4, tr("Заводской номер ККМ"));
    if (!serial) return;
    const auto inspector = field(Edit1, tr("Пароль налогового инспектора"));
    if (!inspector) return;
    const auto password = field(Edit3, tr("Пароль"));
    if (!password) return;

    // Fiscalisation cannot be undone: show what the registrar will be fiscalised with first.
    const kasmon::CommandReply* r =
        ctx_.session.run([&](kasmon::DeviceCommandSet& c) { return c.GetFiscalNumber(*password); });
    // Both reads use the entered password; a failure is told under the window title and nothing is
    // fiscalised.
    if (!tell(kasmon::judgeStep(ctx_.session, kasmon::cmd::GetFiscalNumber, r), kTitle())) return;
    const QString fiscal = ui::fromCp1251(r->field(0));
    r = ctx_.session.run([&](kasmon::DeviceCommandSet& c) { return c.GetTaxIdNumber(*password); });
    if (!tell(kasmon::judgeStep(ctx_.session, kasmon::cmd::GetTaxIdNumber, r), kTitle())) return;
    const QString id = ui::fromCp1251(r->field(0)), tax = ui::fromCp1251(r->field(1));
    // An empty number is shown as not set instead of a blank.
    auto shown = [](const QString& s) { return s.isEmpty() ? QString(tr("не задан")) : s; };
    const QString question = tr("Фискализация необратима. Фискализировать регистратор?\n\n"
                                "Заводской номер: %1\nФискальный номер: %2\nИдентификационный номер: %3\nНалоговый номер: %4")
                                 .arg(Edit4->text(), shown(fiscal), shown(id), shown(tax));
    // Only an explicit Yes continues.
    if (ctx_.dialogs.question(question, tr("Фискализация")) != ui::Answer::Yes) return;

    LongOperation fiscalisation(*this);
    // Close and Fiscalise stay disabled and Cancel enabled for the whole call, then are restored
    // whatever the stage.
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    ButtonCancel->setEnabled(true);
    WaitProgress progress(*this, ctx_.pause);
    const kasmon::FiscalisationResult result =
        kasmon::fiscalise(ctx_.session, ctx_.clock, *password, *serial, *inspector, &progress);
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    ButtonCancel->setEnabled(false);

    using Stage = kasmon::FiscalisationResult::Stage;
    const kasmon::OperationOutcome& o = result.outcome;
    // A failed information printout is reported on its own first, whatever stage the sequence
    // reached.
    if (result.printoutFailure) ctx_.dialogs.error(tr("Фискализация регистратора:\n  %1").arg(text(result.printoutFailure->message)));
    if (result.stage == Stage::Done) {
        tell(o, kTitle());
        ctx_.dialogs.message(tr("Фіскаліз. реєстратора - Успішно!"));
        return;
    }
    if (result.stage == Stage::Wait) {
        // The registrar took the fiscalisation but did not come back: its own words, whatever ended the wait.
        tell(o, QString(), text(o.message));
        return;
    }
    // Command 64 itself failed, so the registrar is not fiscalised; only the outcome under the
    // window title is shown.
    if (result.stage == Stage::Fiscalise) {
        tell(o, kTitle());
        return;
    }
    // Fiscalised, but the confirmation receipt failed: the failure and what it leaves behind.
    const QString confirmationLost = tr("\n\nРегистратор фискализирован; подтверждение не напечатано.");
    // The note goes both into the outcome's message and into the timeout text, so whichever text
    // tell shows carries it.
    kasmon::OperationOutcome told = o;
    told.message += confirmationLost.toStdString();
    tell(told, kTitle(), tr("Таймаут устройства! Ошибка!") + confirmationLost);
}
