/*
 * Shows what the registrar's fiscal memory still allows to be written, its counters and the
 * shift's opening. All of it comes from one svc::readResources call made by the report button. The
 * answer lands in a disabled panel of six check boxes and six text boxes filled by position. The
 * read-only code box is bound to the session's replies. The status-window button is disabled on
 * every activation and enabled again by the next press of the report button.
 */
#include "service/resources_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <iterator>

#include "service/diagnostics.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace svc = kasmon::service;

namespace {
const char* const kTitle = QT_TRANSLATE_NOOP("TForm10", "Информация о свободных ресурсах и статусе");
}

TForm10::TForm10(AppContext& context) : ui::Window(context, "TForm10", tr(kTitle)) {
    Edit1 = new QLineEdit(ui::defaultPassword(), this);
    Edit8 = new QLineEdit(this);
    // Read-only: bindReplyBoxes below fills it from the session's replies, and both the report
    // button and each activation clear it.
    Edit8->setReadOnly(true);
    Panel1 = new QGroupBox(this);
    // Disabled so the answer can be looked at but not edited.
    Panel1->setEnabled(false);
    CheckBox1 = new QCheckBox(tr("Разрешение фискализации"), Panel1);
    CheckBox2 = new QCheckBox(tr("Разрешение записи заводского номера "), Panel1);
    CheckBox3 = new QCheckBox(tr("Разрешение записи фискального номера "), Panel1);
    CheckBox4 = new QCheckBox(tr("Разрешение записи налогового номера"), Panel1);
    CheckBox5 = new QCheckBox(tr("Разрешение записи комплекта налоговых ставок"), Panel1);
    CheckBox6 = new QCheckBox(tr("Разрешение записи пароля доступа к ФП"), Panel1);
    Edit2 = new QLineEdit(Panel1);
    Edit3 = new QLineEdit(Panel1);
    Edit4 = new QLineEdit(Panel1);
    Edit5 = new QLineEdit(Panel1);
    Edit6 = new QLineEdit(Panel1);
    Edit7 = new QLineEdit(Panel1);
    Button1 = new QPushButton(tr("Сделать отчет"), this);
    Button4 = new QPushButton(tr("Состояние регистратора"), this);
    Button2 = new QPushButton(tr("Закрыть"), this);

    auto* answer = new QVBoxLayout(Panel1);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6}) answer->addWidget(c);
    auto* values = new QFormLayout;
    values->addRow(tr("Количество аварийных обнулений:"), Edit2);
    values->addRow(tr("Свободно фискальных отчетов:"), Edit3);
    values->addRow(tr("Дата открытия смены:"), Edit4);
    values->addRow(tr("Время открытия смены:"), Edit5);
    values->addRow(tr("Свободно записей в базе товаров:"), Edit6);
    values->addRow(tr("Свободно чеков:"), Edit7);
    answer->addLayout(values);
    auto* top = new QFormLayout;
    top->addRow(tr("Пароль:"), Edit1);
    top->addRow(tr("Код ошибки:"), Edit8);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button4, Button2}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Panel1);
    layout->addLayout(buttons);
    bindReplyBoxes(Edit8);
    connect(Button1, &QPushButton::clicked, this, &TForm10::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm10::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TForm10::Button4Click);
}

void TForm10::FormActivate() {
    Edit8->clear();
    Button4->setEnabled(false);
}

void TForm10::Button1Click() {
    // Enabled before the password is checked, so even a read stopped by the password box opens the
    // way to the status window.
    Button4->setEnabled(true);
    Edit8->clear();
    const auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    const svc::Resources r = svc::readResources(ctx_.session, *password);
    // No answer is told in the catalogue's words for it, as every other failure of the read.
    if (!tell(r.outcome, tr(kTitle), ui::failureText(tr(kTitle), r.outcome.message))) return;
    QCheckBox* boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6};
    // permissions[0] to [5] go to CheckBox1 to CheckBox6 and values[0] to [5] go to Edit2 to
    // Edit7, in that order, with the texts converted from code page 1251.
    for (size_t i = 0; i < std::size(boxes); ++i) boxes[i]->setChecked(r.permissions[i]);
    QLineEdit* edits[] = {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7};
    for (size_t i = 0; i < std::size(edits); ++i) edits[i]->setText(ui::fromCp1251(r.values[i]));
    ctx_.dialogs.message(tr("%1 - Успешно!").arg(tr(kTitle)));
}

void TForm10::Button4Click() {
    ctx_.windows.openStatusWindow();
    // The status window is opened first, then the session's reply-available flag is set.
    ctx_.session.setReplyAvailable(true);
}

void TForm10::Button2Click() { close(); }
