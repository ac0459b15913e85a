/*
 * Prints copies of Z reports and of service cash in/out for a range of report numbers. The
 * constructor builds the form and binds the read-only error-code and status boxes to the
 * registrar's replies. Button2Click checks the two numbers and the chosen kind before anything
 * goes out, then runs rep::zReportCopies. It then reports the outcome: a timeout in the
 * catalogue's words, a success with a confirmation.
 */
#include "reports/z_report_copy_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "link/parameter_field.h"
#include "reports/report_inputs.h"
#include "reports/report_operations.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace rep = kasmon::reports;

TForm63::TForm63(AppContext& context)
    : ui::Window(context, "TForm63", tr("Печать копии Z-отчетов и служебных вносов/выносов ")) {
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({tr("на печать выводятся только отчеты"), tr("на печать выводятся только служебные вносы и выносы"),
                         tr("на печать выводятся и отчеты, и служебные вносы и выносы")});
    // No item starts chosen, so Button2Click refuses until one is picked. The items' order (0, 1,
    // 2) is the kind that is sent.
    ComboBox1->setCurrentIndex(-1);
    Edit3 = new QLineEdit(this);
    Edit3->setReadOnly(true);
    Edit5 = new QLineEdit(this);
    Edit5->setReadOnly(true);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setText("?");
    Button2 = new QPushButton(tr("Выполнить"), this);
    Button1 = new QPushButton(tr("Закрыть"), this);
    auto* form = new QFormLayout;
    form->addRow(tr("Номер первого Z-отчета диапазона:"), Edit1);
    form->addRow(tr("Номер последнего Z-отчета диапазона:"), Edit2);
    form->addRow(ComboBox1);
    form->addRow(tr("Код ошибки:"), Edit3);
    bindReplyBoxes(Edit3, Edit5);
    auto* status = new QHBoxLayout;
    status->addWidget(Edit5);
    status->addWidget(SpeedButton2);
    form->addRow(tr("Статус регистратора:"), status);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Button2);
    layout->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &TForm63::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm63::Button2Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm63::SpeedButton2Click);
}

void TForm63::Button2Click() {
    // parseInteger gives nothing for text that is not a number or lies outside 0..kLargestNumber.
    // Either box failing shows the one message below.
    const auto first = kasmon::parseInteger(Edit1->text().trimmed().toStdString(), 0, rep::kLargestNumber);
    const auto last = kasmon::parseInteger(Edit2->text().trimmed().toStdString(), 0, rep::kLargestNumber);
    if (!first || !last) {
        ctx_.dialogs.error(tr("Неправильный номер отчета. Ошибка!"));
        return;
    }
    // Without a chosen kind the registrar would be asked for kind -1: nothing is sent.
    const int kind = ComboBox1->currentIndex();
    if (kind < 0) {
        ctx_.dialogs.error(tr("Выберите, что выводить на печать."));
        return;
    }
    const kasmon::OperationOutcome o =
        rep::zReportCopies(ctx_.session, static_cast<int>(*first), static_cast<int>(*last), kind);
    // The boxes show the latest answer, a success as well as a failure; a command that got none
    // leaves them as they were. A timeout is told in the catalogue's words under the same title.
    const QString title = tr("Печать копии очетов");
    const QString timeoutText = ui::failureText(title, o.message);
    // A timed-out reply is told through ui::tell and ends the handler here, so the success message
    // can never follow it.
    if (o.reply && o.reply->noReply()) {
        ui::tell(ctx_, o, title, timeoutText);
        return;
    }
    // The window's tell returns true only for a passed command; only then is "Успешно!" shown.
    if (tell(o, title, timeoutText)) ctx_.dialogs.message(tr("Успешно!"));
}

// The status button opens the shared status window and sends nothing itself.
void TForm63::SpeedButton2Click() { ctx_.windows.openStatusWindow(); }

void TForm63::Button1Click() { close(); }
