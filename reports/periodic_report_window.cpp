/*
 * Builds the periodic report window. One radio group chooses a range of dates or of report
 * numbers, and the other chooses the short or full kind. Switching the first group swaps which of
 * two group boxes is shown, both sitting in one shared grid cell. The report button checks the
 * password and, for numbers, both bounds. It then runs the by-dates or by-numbers report inside a
 * non-fiscal receipt and tells each step. The status button opens the status window and marks a
 * reply as available on the session.
 */
#include "reports/periodic_report_window.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QVBoxLayout>

#include "reports/report_inputs.h"
#include "reports/report_operations.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace rep = kasmon::reports;

TForm25::TForm25(AppContext& context) : ui::Window(context, "TForm25", tr("Печать периодического отчета ")) {
    // Both groups start at index 0, which means by date and short.
    RadioGroup1 = new ui::RadioGroup(tr("По дате/номеру"), {tr("По дате"), tr("По номеру")}, this);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setItemIndex(0);
    RadioGroup2 = new ui::RadioGroup(tr("Полный/сокращенный"), {tr("Сокращенный"), tr("Полный")}, this);
    RadioGroup2->setObjectName("RadioGroup2");
    RadioGroup2->setItemIndex(0);
    GroupBox2 = new QGroupBox(tr("Дата"), this);
    DateEdit1 = new ui::DateEdit(GroupBox2);
    DateEdit2 = new ui::DateEdit(GroupBox2);
    auto* dates = new QFormLayout(GroupBox2);
    dates->addRow(tr("Дата первого отчета:"), DateEdit1);
    dates->addRow(tr("Дата последнего отчета:"), DateEdit2);
    GroupBox3 = new QGroupBox(tr("Номер"), this);
    Edit1 = new QLineEdit(GroupBox3);
    Edit2 = new QLineEdit(GroupBox3);
    auto* numbers = new QFormLayout(GroupBox3);
    numbers->addRow(tr("Номер первого отчета:"), Edit1);
    numbers->addRow(tr("Номер последнего отчета:"), Edit2);
    // The number box starts hidden to match the by-date default. After that, RadioGroup1Click
    // keeps the two boxes in step.
    GroupBox3->setVisible(false);
    Edit3 = new QLineEdit(ui::defaultPassword(), this);
    Edit8 = new QLineEdit(this);
    Edit8->setReadOnly(true);
    Button2 = new QPushButton(tr("Сделать отчет"), this);
    Button3 = new QPushButton(tr("Состояние регистратора"), this);
    Button1 = new QPushButton(tr("Закрыть"), this);
    auto* form = new QFormLayout;
    form->addRow(tr("Пароль:"), Edit3);
    form->addRow(tr("Код ошибки:"), Edit8);
    bindReplyBoxes(Edit8);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    layout->addWidget(RadioGroup2);
    // The date and the number boxes take turns in one place as large as either, so the controls
    // below stay where they are when the kind of range changes.
    auto* range = new QGridLayout;
    range->setContentsMargins(0, 0, 0, 0);
    for (QGroupBox* g : {GroupBox2, GroupBox3}) {
        QSizePolicy keep = g->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        g->setSizePolicy(keep);
        // Both boxes go into cell 0,0. Because a hidden box keeps its size, the cell always takes
        // the larger of the two sizes.
        range->addWidget(g, 0, 0);
    }
    layout->addLayout(range);
    layout->addLayout(form);
    for (QPushButton* b : {Button2, Button3, Button1}) layout->addWidget(b);
    connect(RadioGroup1, &ui::RadioGroup::itemIndexChanged, this, &TForm25::RadioGroup1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm25::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm25::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm25::Button3Click);
}

// Dates reset to today on each activation, and status stays disabled until a report is tried.
void TForm25::FormActivate() {
    DateEdit1->setDay(ctx_.clock.now());
    DateEdit2->setDay(ctx_.clock.now());
    Button3->setEnabled(false);
}

void TForm25::RadioGroup1Click() {
    // Index 1 is by number; any other index shows the dates.
    const bool byNumber = RadioGroup1->itemIndex() == 1;
    GroupBox2->setVisible(!byNumber);
    GroupBox3->setVisible(byNumber);
}

void TForm25::Button2Click() {
    // Every input is checked before the receipt is opened.
    const auto password = field(Edit3, tr("Пароль"));
    if (!password) return;
    const bool byNumber = RadioGroup1->itemIndex() == 1;
    std::optional<long long> first, last;
    // Number bounds are read only for a range by number; for a range by date nothing more is
    // checked here.
    if (byNumber) {
        if (!(first = integer(Edit1, tr("Номер первого отчета"), 0, rep::kLargestNumber))) return;
        if (!(last = integer(Edit2, tr("Номер последнего отчета"), 0, rep::kLargestNumber))) return;
    }
    // Index 1 of RadioGroup2 sends kind 1 (full); any other index sends kind 0 (short).
    const int kind = RadioGroup2->itemIndex() == 1 ? 1 : 0;
    Button3->setEnabled(true);
    Edit8->clear();
    const QString title = tr("Печать периодического отчета ");
    // Every step is told as it ends: the code box follows each reply, a failure shows its message.
    auto ended = [&](const kasmon::OperationOutcome& step) { tell(step, title); };
    // The casts follow bounds of 0 to INT_MAX checked above; first and last are set only on this
    // branch.
    if (byNumber)
        rep::periodicReportByNumbers(ctx_.session, *password, static_cast<int>(*first), static_cast<int>(*last), kind,
                                     ended);
    else
        rep::periodicReportByDates(ctx_.session, *password, DateEdit1->registrarDate(), DateEdit2->registrarDate(),
                                   kind, ended);
}

// Status is enabled only after a report has been attempted, and it also sets the session's
// reply-available flag.
void TForm25::Button3Click() {
    ctx_.windows.openStatusWindow();
    ctx_.session.setReplyAvailable(true);
}

void TForm25::Button1Click() { close(); }
