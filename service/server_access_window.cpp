/*
 * Runs the registrar's test of its connections to three remote servers and shows, for each one,
 * the address tried and whether a connection was found. The three groups are display only. The
 * test button calls svc::testServerAccess, which takes no password, and fills the groups by
 * position. A failure leaves the groups untouched and is reported through the window's tell when
 * the registrar refused, or through ui::tell otherwise. The code and status boxes are bound to the
 * session's replies.
 */
#include "service/server_access_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <iterator>

#include "service/diagnostics.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace svc = kasmon::service;

namespace {

const char* const kTitle = QT_TRANSLATE_NOOP("TForm62", "Тест доступа к удаленным серверам");

// Builds one disabled group holding an address box and a found check box, and hands both widgets
// back through the reference parameters; since it sits outside the class, it translates in the
// TForm62 context explicitly.
QGroupBox* serverGroup(QWidget* parent, const QString& title, QLineEdit*& edit, QCheckBox*& found) {
    auto* group = new QGroupBox(title, parent);
    group->setEnabled(false);
    edit = new QLineEdit(group);
    found = new QCheckBox(QCoreApplication::translate("TForm62", "Соединение обнаружено"), group);
    auto* form = new QFormLayout(group);
    form->addRow(QCoreApplication::translate("TForm62", "IP или DNS адрес:порт"), edit);
    form->addRow(found);
    return group;
}

}  // namespace

TForm62::TForm62(AppContext& context)
    : ui::Window(context, "TForm62", tr("Тест доступа (TCP/IP) к удаленным  серверам")) {
    // The pairs are acquirer with Edit1 and CheckBox1, remote access with Edit2 and CheckBox4, and
    // cloud sales with Edit4 and CheckBox2; Button1Click and Button3Click walk them in this same
    // order.
    GroupBox1 = serverGroup(this, tr("Тестирование соединения с эквайером"), Edit1, CheckBox1);
    GroupBox2 = serverGroup(this, tr("Тестирование соединения с сервером удаленного доступа"), Edit2, CheckBox4);
    GroupBox3 = serverGroup(this, tr("Тестирование соединения с облачным сервером продаж"), Edit4, CheckBox2);
    Edit3 = new QLineEdit(this);
    Edit3->setReadOnly(true);
    Edit5 = new QLineEdit(this);
    Edit5->setReadOnly(true);
    Button1 = new QPushButton(tr("Выполнить тест"), this);
    Button3 = new QPushButton(tr("Очистить"), this);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setText("?");
    Button2 = new QPushButton(tr("Закрыть"), this);
    auto* codes = new QFormLayout;
    codes->addRow(tr("Код ошибки:"), Edit3);
    auto* status = new QHBoxLayout;
    status->addWidget(Edit5, 1);
    status->addWidget(SpeedButton2);
    codes->addRow(tr("Статус регистратора:"), status);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button3, Button2}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    for (QGroupBox* g : {GroupBox1, GroupBox2, GroupBox3}) layout->addWidget(g);
    bindReplyBoxes(Edit3, Edit5);
    layout->addLayout(codes);
    layout->addLayout(buttons);
    // Lets eventFilter see CheckBox1 losing focus.
    CheckBox1->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &TForm62::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm62::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm62::Button3Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm62::SpeedButton2Click);
}

bool TForm62::eventFilter(QObject* watched, QEvent* event) {
    // The event is still passed on to the base class, so nothing is swallowed.
    if (watched == CheckBox1 && event->type() == QEvent::FocusOut) CheckBox1Exit();
    return ui::Window::eventFilter(watched, event);
}

void TForm62::Button1Click() {
    const svc::ServerAccess s = svc::testServerAccess(ctx_.session);
    using Kind = kasmon::OperationOutcome::Kind;
    if (!s.outcome.ok()) {
        // Only a refusal shows its code and status bytes in the boxes; a reply the link did not deliver
        // whole has none, and no answer is told in the catalogue's words for it.
        const QString timeoutText = ui::failureText(tr(kTitle), s.outcome.message);
        // The two tell calls differ: the window's own member handles a device refusal, and the
        // free ui::tell with the context handles any other failure.
        if (s.outcome.kind == Kind::DeviceError)
            tell(s.outcome, tr(kTitle), timeoutText);
        else
            ui::tell(ctx_, s.outcome, tr(kTitle), timeoutText);
        return;
    }
    // A test that passed leaves the code and status boxes as they were.
    QLineEdit* edits[] = {Edit1, Edit2, Edit4};
    QCheckBox* boxes[] = {CheckBox1, CheckBox4, CheckBox2};
    for (size_t i = 0; i < std::size(edits); ++i) {
        // servers[0] to [2] map to the pairs in the order above, with addresses converted from
        // code page 1251.
        edits[i]->setText(ui::fromCp1251(s.servers[i].address));
        boxes[i]->setChecked(s.servers[i].found);
    }
    ctx_.dialogs.message(tr("Успешно!"));
}

void TForm62::Button3Click() {
    // Clears only the three answers; the code and status boxes keep their text.
    for (QLineEdit* e : {Edit1, Edit2, Edit4}) e->clear();
    for (QCheckBox* c : {CheckBox1, CheckBox4, CheckBox2}) c->setChecked(false);
}

void TForm62::SpeedButton2Click() { ctx_.windows.openStatusWindow(); }

// Leaving CheckBox1 moves the focus to the test button.
void TForm62::CheckBox1Exit() { Button1->setFocus(); }

void TForm62::Button2Click() { close(); }
