/*
 * Reads and sets the registrar's service counters, picked from a combo box filled from
 * svc::counters() in list order, so a combo index is an index into that list. The read and set
 * buttons follow the chosen counter's readable and settable flags whenever the index changes. A
 * read puts the raw value in the value box and a prepared text beside it. A set sends that box
 * back as an int. Setting the storage-mode counter ends the serial link and closes the window.
 */
#include "service/service_counters_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <climits>

#include "service/maintenance_operations.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace svc = kasmon::service;

TForm39::TForm39(AppContext& context) : ui::Window(context, "TForm39", tr("Служебные счетчики")) {
    ComboBox1 = new QComboBox(this);
    for (const svc::Counter& c : svc::counters()) ComboBox1->addItem(ui::fromUtf8(tx(c.name)));
    Edit1 = new QLineEdit(this);
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Edit3 = new QLineEdit(ui::defaultPassword(), this);
    Button2 = new QPushButton(tr("Прочитать"), this);
    Button4 = new QPushButton(tr("Установить"), this);
    Button1 = new QPushButton(tr("Закрыть"), this);
    auto* form = new QFormLayout;
    form->addRow(tr("Служебный счетчик:"), ComboBox1);
    auto* value = new QHBoxLayout;
    value->addWidget(Edit1);
    value->addWidget(Label3, 1);
    form->addRow(tr("Значение:"), value);
    form->addRow(tr("Пароль:"), Edit3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button2, Button4, Button1}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // activated fires only on a user's choice, so only that path prefills the value box, while the
    // index-change connection below covers every way of choosing.
    connect(ComboBox1, &QComboBox::activated, this, &TForm39::ComboBox1Change);
    // The buttons follow the counter however it was chosen (the keyboard, the wheel).
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { applyEnabling(); });
    connect(Button1, &QPushButton::clicked, this, &TForm39::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm39::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TForm39::Button3Click);
}

int TForm39::counterNumber() const {
    const auto& list = svc::counters();
    const int i = ComboBox1->currentIndex();
    // Maps the combo index to the counter's number, or to 0 when no valid entry is chosen.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].number : 0;
}

// The user's choice and a value just read stay through the window's own message boxes.
void TForm39::FormActivate() {
    ComboBox1->setCurrentIndex(0);
    Edit1->clear();
    Label3->clear();
    Button2->setEnabled(true);
    // Reading is enabled and setting disabled on every activation, whatever the first counter's
    // flags say.
    Button4->setEnabled(false);
}

void TForm39::applyEnabling() {
    const auto& list = svc::counters();
    // An index of -1 is read as 0, so the first counter's flags apply.
    const int i = std::max(0, ComboBox1->currentIndex());
    Button2->setEnabled(list[static_cast<size_t>(i)].readable);
    Button4->setEnabled(list[static_cast<size_t>(i)].settable);
}

void TForm39::ComboBox1Change() {
    const int n = counterNumber();
    // Counters 1 and 2 start from "0"; every other choice empties the value box.
    Edit1->setText(n == 1 || n == 2 ? "0" : "");
    Label3->clear();
    applyEnabling();
}

void TForm39::Button2Click() {
    const auto password = field(Edit3, tr("Пароль"));
    if (!password) return;
    const int n = counterNumber();
    const svc::CounterValue v = svc::readCounter(ctx_.session, *password, n);
    if (!v.outcome.ok()) {
        tell(v.outcome, tr("Чтение служебных счетчиков"));
        return;
    }
    // The raw value goes where "Установить" takes it back; the prepared text stands beside it.
    Edit1->setText(ui::fromCp1251(v.raw));
    Label3->setText(QString::fromStdString(svc::counterText(n, v.raw)));
    ctx_.dialogs.message(tr("Успешно!"));
}

void TForm39::Button3Click() {
    const auto password = field(Edit3, tr("Пароль"));
    if (!password) return;
    // An empty value box sends 0; otherwise the text must be a whole number within int range,
    // which keeps the cast below exact.
    long long value = 0;
    if (!Edit1->text().trimmed().isEmpty()) {
        const auto typed = integer(Edit1, tr("Значение"), INT_MIN, INT_MAX);
        if (!typed) return;
        value = *typed;
    }
    const int n = counterNumber();
    const kasmon::OperationOutcome o = svc::setCounter(ctx_.session, *password, n, static_cast<int>(value));
    if (!o.ok()) {
        tell(o, tr("Установка служебных счетчиков"));
        return;
    }
    ctx_.dialogs.message(tr("Успешно!"));
    // Only a successful set of this counter ends the link; a failed one returned above with the
    // port still open.
    if (n == svc::kStorageModeCounter) {
        // The registrar has left the serial link for storage mode: the port is closed, and the
        // main window shows the link ended.
        ctx_.session.closeSerial();
        ctx_.connection.serialLinkClosed();
        close();
    }
}

void TForm39::Button1Click() { close(); }
