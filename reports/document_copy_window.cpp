/*
 * Builds a window that asks the registrar for documents between two date-and-time points and
 * prints documents by a range of numbers. The search button checks both HHMM times and calls
 * findDocuments with the picked dates and the print check box. On success it shows the first and
 * last numbers found in two labels. Clicks and double clicks on those labels, caught by the event
 * filter, copy a number into the first or last number box, and the print button sends those boxes
 * through printDocuments. Every outcome is reported through tell with the same copy title and
 * timeout text.
 */
#include "reports/document_copy_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "link/parameter_field.h"
#include "reports/report_inputs.h"
#include "reports/report_operations.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace rep = kasmon::reports;

namespace {
// Both texts are translated under the window's own context, so the search and the print report
// failures with the same title and timeout message.
QString copyTitle() { return QCoreApplication::translate("TForm54", "Печать копии чека "); }
QString copyTimeout() { return QCoreApplication::translate("TForm54", "Ошибка! Таймаут устройства!"); }
}  // namespace

// Two group boxes are stacked: the search by dates, with time boxes starting at 1200, and the
// print by numbers, with boxes starting at 1. The read-only code box and the close button follow
// them.
TForm54::TForm54(AppContext& context) : ui::Window(context, "TForm54", tr("Копия чека (\"КСЕФ\")")) {
    GroupBox1 = new QGroupBox(tr("Поиск и печать документов  по датам"), this);
    DateTimePicker1 = new ui::DateEdit(GroupBox1);
    DateTimePicker2 = new ui::DateEdit(GroupBox1);
    Edit3 = new QLineEdit("1200", GroupBox1);
    Edit4 = new QLineEdit("1200", GroupBox1);
    CheckBox1 = new QCheckBox(tr("напечатать документы"), GroupBox1);
    Button1 = new QPushButton(tr("Выполнить"), GroupBox1);
    Label3 = new QLabel(GroupBox1);
    Label4 = new QLabel(GroupBox1);
    // QLabel has no click signal, so this window filters the two labels' mouse events and turns
    // releases and double clicks into the Label slots.
    for (QLabel* l : {Label3, Label4}) l->installEventFilter(this);
    auto* g1 = new QFormLayout(GroupBox1);
    auto* start = new QHBoxLayout;
    start->addWidget(DateTimePicker1);
    start->addWidget(new QLabel(tr("Время:"), GroupBox1));
    start->addWidget(Edit3);
    auto* end = new QHBoxLayout;
    end->addWidget(DateTimePicker2);
    end->addWidget(new QLabel(tr("Время:"), GroupBox1));
    end->addWidget(Edit4);
    g1->addRow(tr("Начальная дата:"), start);
    g1->addRow(tr("Конечная дата:"), end);
    g1->addRow(CheckBox1);
    g1->addRow(tr("Первый найденный номер:"), Label3);
    g1->addRow(tr("Последний найденный номер:"), Label4);
    g1->addRow(Button1);
    GroupBox2 = new QGroupBox(tr("Печать документов по номерам"), this);
    Edit1 = new QLineEdit("1", GroupBox2);
    Edit2 = new QLineEdit("1", GroupBox2);
    Button3 = new QPushButton(tr("Выполнить"), GroupBox2);
    auto* g2 = new QFormLayout(GroupBox2);
    g2->addRow(tr("Начальный номер:"), Edit1);
    g2->addRow(tr("Конечный номер:"), Edit2);
    g2->addRow(Button3);
    Edit5 = new QLineEdit(this);
    Edit5->setReadOnly(true);
    Button2 = new QPushButton(tr("Закрыть"), this);
    auto* form = new QFormLayout;
    form->addRow(tr("Код ошибки:"), Edit5);
    // The read-only code box is bound before any button is connected, so every reply told later
    // can reach it.
    bindReplyBoxes(Edit5);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(form);
    layout->addWidget(Button2);
    connect(Button1, &QPushButton::clicked, this, &TForm54::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm54::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm54::Button3Click);
}

// Each activation resets both pickers to today's day from the context clock, so earlier picks are
// not kept.
void TForm54::FormActivate() {
    DateTimePicker1->setDay(ctx_.clock.now());
    DateTimePicker2->setDay(ctx_.clock.now());
}

// The event always goes on to the base filter after the slot runs. Qt sends a release around a
// double click, so a double click on Label3 also runs Label3Click, and both number boxes end up
// with the same number.
bool TForm54::eventFilter(QObject* watched, QEvent* event) {
    const bool click = event->type() == QEvent::MouseButtonRelease;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (watched == Label3 && click) Label3Click();
    if (watched == Label3 && doubleClick) Label3DblClick();
    if (watched == Label4 && click) Label4Click();
    if (watched == Label4 && doubleClick) Label4DblClick();
    return ui::Window::eventFilter(watched, event);
}

// A found number is copied into a number box; an empty label copies nothing.
void TForm54::Label3Click() {
    if (!Label3->text().isEmpty()) Edit1->setText(Label3->text());
}
void TForm54::Label3DblClick() {
    if (!Label3->text().isEmpty()) Edit2->setText(Label3->text());
}
// Label4 mirrors Label3: a click fills the last number box and a double click fills the first.
void TForm54::Label4Click() {
    if (!Label4->text().isEmpty()) Edit2->setText(Label4->text());
}
void TForm54::Label4DblClick() {
    if (!Label4->text().isEmpty()) Edit1->setText(Label4->text());
}

// Both time boxes must be filled, because field returns nothing and stops otherwise. Each time
// must also pass validTime: "1200" passes, "2460" fails on minutes, and "930" fails on length.
void TForm54::Button1Click() {
    const auto startTime = field(Edit3, tr("Время"));
    if (!startTime) return;
    const auto endTime = field(Edit4, tr("Время"));
    if (!endTime) return;
    // The loop stops at the first bad time and names it in the error, converted from CP1251 for
    // display.
    for (const std::string* t : {&*startTime, &*endTime}) {
        if (!rep::validTime(*t)) {
            ctx_.dialogs.error(tr("«Время»: «%1» не является временем ЧЧММ (часы 00-23, минуты 00-59).").arg(ui::fromCp1251(*t)));
            return;
        }
    }
    const rep::FoundDocuments f =
        rep::findDocuments(ctx_.session, DateTimePicker1->registrarDate(), *startTime,
                           DateTimePicker2->registrarDate(), *endTime, CheckBox1->isChecked());
    // After a told failure the labels keep the numbers an earlier search found.
    if (!tell(f.outcome, copyTitle(), copyTimeout())) return;
    // findDocuments hands on only whole numbers of one to nine digits, so the labels never hold
    // anything else that could be copied into the boxes.
    Label3->setText(QString::fromStdString(f.first));
    Label4->setText(QString::fromStdString(f.last));
}

// Both bounds are checked from 0 to kLargestNumber, which is INT_MAX and matches the command's int
// fields, before the casts below.
void TForm54::Button3Click() {
    const auto first = integer(Edit1, tr("Начальный номер"), 0, rep::kLargestNumber);
    if (!first) return;
    const auto last = integer(Edit2, tr("Конечный номер"), 0, rep::kLargestNumber);
    if (!last) return;
    const kasmon::OperationOutcome o =
        rep::printDocuments(ctx_.session, static_cast<int>(*first), static_cast<int>(*last));
    // Nothing follows the print, so the result of tell is not needed.
    tell(o, copyTitle(), copyTimeout());
}

void TForm54::Button2Click() { close(); }
