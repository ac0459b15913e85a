/*
 * TForm26, the registrar parameters window, fills its widgets from readRegistrarParameters and
 * turns them back into a RegistrarParameters for writeRegistrarParameters. Its checkboxes are
 * built from kDocumentFlags and kExtendedPrintFlags and kept in checks by each entry's number.
 * Reading, writing and the set/clear buttons therefore all walk the same tables. FormActivate
 * resets the form, syncs the speed list to a newly seen serial connection and hides extended
 * options the identified model does not offer. After a write, the connection's speed, the saved
 * Speed setting and syncedLink_ follow the registrar, and a port that failed to reopen is closed.
 */
#include "config/registrar_parameters_window.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "config/registrar_parameters.h"
#include "i18n/catalogue.h"
#include "shell/operation.h"
#include "shell/registrar_session.h"
#include "shell/settings_keys.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

using kasmon::kDocumentFlags;
using kasmon::kExtendedPrintFlags;

namespace {
// Index of "Не изменять" in ComboBox2, the item added right after the kLineSpeeds entries;
// Button6Click sends speed 0 for it and for any index from here up.
constexpr int kKeepSpeed = 11;
// Title passed to tell for the read and write outcomes.
QString kTitle() { return QCoreApplication::translate("TForm26", "Печать дневных отчетов"); }
}  // namespace

TForm26::TForm26(AppContext& context) : ui::Window(context, "TForm26", tr("Параметры регистратора")) {
    ComboBox2 = new QComboBox(this);
    // Item i holds kLineSpeeds[i], so an index from lineSpeedIndex can be used directly as a combo
    // index.
    for (int s : kasmon::kLineSpeeds) ComboBox2->addItem(QString::number(s));
    ComboBox2->addItem(tr("Не изменять"));
    ComboBox2->setCurrentIndex(kKeepSpeed);
    ComboBox1 = new QComboBox(this);
    // The item index is the contrast value 0-4 that is read and written.
    ComboBox1->addItems({tr("По умолчанию (2)"), tr("Светлая"), tr("Нормальнаяl"), tr("Темная"), tr(" Экстра-Темная")});
    auto* docGroup = new QGroupBox(tr("Параметры документа"), this);
    auto* docLayout = new QVBoxLayout(docGroup);
    for (const auto& f : kDocumentFlags) {
        auto* c = new QCheckBox(tx(f.caption), docGroup);
        c->setObjectName(QString("CheckBox%1").arg(f.checkBox));
        // Boxes are keyed by the table's checkBox number rather than their position, so
        // CheckBox(16) and the other numbers used below find them; checks.at throws for a number
        // that is in neither table.
        checks[f.checkBox] = c;
        docLayout->addWidget(c);
    }
    Button1 = new QPushButton(tr("Очистить все"), docGroup);
    Button2 = new QPushButton(tr("Установить все"), docGroup);
    docLayout->addWidget(Button1);
    docLayout->addWidget(Button2);
    auto* extGroup = new QGroupBox(tr("Расширенные параметры печати"), this);
    auto* extLayout = new QVBoxLayout(extGroup);
    for (const auto& f : kExtendedPrintFlags) {
        auto* c = new QCheckBox(tx(f.caption), extGroup);
        c->setObjectName(QString("CheckBox%1").arg(f.checkBox));
        checks[f.checkBox] = c;
        extLayout->addWidget(c);
    }
    extLayout->addStretch(1);
    Button3 = new QPushButton(tr("Очистить все"), extGroup);
    Button4 = new QPushButton(tr("Установить все"), extGroup);
    extLayout->addWidget(Button3);
    extLayout->addWidget(Button4);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(this);
    Edit5 = new QLineEdit(ui::defaultPassword(), this);
    Edit8 = new QLineEdit(this);
    Edit8->setReadOnly(true);
    bindReplyBoxes(Edit8);
    Button5 = new QPushButton(tr("Закрыть"), this);
    Button6 = new QPushButton(tr("Записать"), this);
    Button7 = new QPushButton(tr("Прочитать"), this);
    Button8 = new QPushButton(tr("Состояние регистратора"), this);
    // Stays disabled until a command has produced a reply in Button7Click or Button6Click.
    Button8->setEnabled(false);

    auto* grid = new QGridLayout;
    int row = 0;
    // Each call puts a label and a widget on the next grid row; row is captured by reference, so
    // the order of calls is the order on screen.
    auto addRow = [&](const QString& label, QWidget* w) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(w, row++, 1);
    };
    addRow(tr("Скорость обмена:"), ComboBox2);
    addRow(tr("Контрастность печати:"), ComboBox1);
    addRow(tr("Импульс открытия денежного ящика (Hex) :"), Edit2);
    addRow(tr("Импульс закрытия денежного ящика (Hex) :"), Edit3);
    addRow(tr("Количество символов в одной линии наименования товара:"), Edit4);
    addRow(tr("Пароль:"), Edit5);
    addRow(tr("Код ошибки:"), Edit8);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button6, Button7, Button8, Button5}) buttons->addWidget(b);
    auto* flags = new QHBoxLayout;
    flags->addWidget(docGroup);
    flags->addWidget(extGroup);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(flags);
    top->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TForm26::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm26::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm26::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm26::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm26::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm26::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm26::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm26::Button8Click);
}

void TForm26::FormActivate() {
    // Each activation resets the contrast to its first item and clears the error code box and the
    // status button, so nothing shown belongs to an earlier reply.
    ComboBox1->setCurrentIndex(0);
    Button8->setEnabled(false);
    Edit8->clear();
    // The speed list follows a new serial connection; until one or a read sets it, it keeps
    // "Не изменять", so that a write never sends a speed nobody chose.
    auto& session = ctx_.session;
    if (session.linkKind() == kasmon::LinkKind::Serial) {
        // Port name plus speed identifies the connection: the same port at 9600 and then at 19200
        // gives two keys. The list is therefore resynced after a change of connection, but not on
        // each activation, which would undo the user's choice.
        const std::string link = session.portName() + "@" + std::to_string(session.speed());
        if (link != syncedLink_) {
            syncedLink_ = link;
            // A speed that is not in the list leaves the current item as it is.
            if (auto i = kasmon::lineSpeedIndex(session.speed())) ComboBox2->setCurrentIndex(*i);
        }
    }
    // Identification decides which of the model's extended print options are offered.
    const kasmon::ModelRules& rules = session.identity().rules;
    // Hidden boxes are skipped by setGroup, but Button6Click still sends their checked state.
    CheckBox(16)->setVisible(rules.smallFont.receiptTape);
    CheckBox(17)->setVisible(rules.smallFont.controlTape);
    CheckBox(18)->setVisible(rules.narrowPaperVisible);
}

// document picks the table and on sets or clears its boxes; hidden boxes keep their state.
void TForm26::setGroup(bool document, bool on) {
    auto apply = [&](const auto& table) {
        for (const auto& f : table)
            if (!CheckBox(f.checkBox)->isHidden()) CheckBox(f.checkBox)->setChecked(on);
    };
    if (document) apply(kDocumentFlags);
    else apply(kExtendedPrintFlags);
}

void TForm26::Button1Click() { setGroup(true, false); }
void TForm26::Button2Click() { setGroup(true, true); }
void TForm26::Button3Click() { setGroup(false, false); }
void TForm26::Button4Click() { setGroup(false, true); }
void TForm26::Button5Click() { close(); }
// Opens the status window and marks a reply as available to it.
void TForm26::Button8Click() {
    ctx_.windows.openStatusWindow();
    ctx_.session.setReplyAvailable(true);
}

void TForm26::Button7Click() {
    auto password = field(Edit5, tr("Пароль"));
    // Without a password the read stops before anything is sent.
    if (!password) return;
    const kasmon::ParametersRead r = kasmon::readRegistrarParameters(ctx_.session, *password);
    // The status window has a reply to show once the command went out.
    if (r.outcome.reply) Button8->setEnabled(true);
    // When tell reports failure, the form keeps its previous values.
    if (!tell(r.outcome, kTitle())) return;
    const kasmon::RegistrarParameters& v = r.values;
    // A speed outside the list leaves the list as it was.
    if (auto i = kasmon::lineSpeedIndex(v.lineSpeed)) ComboBox2->setCurrentIndex(*i);
    // The read bounded contrast to 0-4, so it is always a valid item index.
    ComboBox1->setCurrentIndex(v.contrast);
    // Each box shows its own bit; bits with no box are not shown.
    for (const auto& f : kDocumentFlags) CheckBox(f.checkBox)->setChecked(v.documentFlags & f.mask);
    for (const auto& f : kExtendedPrintFlags) CheckBox(f.checkBox)->setChecked(v.extendedFlags & f.mask);
    // Shows two uppercase hexadecimal digits: drawerOpen 10 becomes "0A", a form parseImpulse
    // accepts back.
    Edit2->setText(QString("%1").arg(v.drawerOpen, 2, 16, QChar('0')).toUpper());
    Edit3->setText(QString("%1").arg(v.drawerClose, 2, 16, QChar('0')).toUpper());
    Edit4->setText(QString::number(v.charsPerLine));
    ctx_.dialogs.message(tr("Успешно!"));
}

void TForm26::Button6Click() {
    kasmon::RegistrarParameters p;
    // Flags start at 0 and gain one mask per checked box, hidden boxes included.
    for (const auto& f : kDocumentFlags)
        if (CheckBox(f.checkBox)->isChecked()) p.documentFlags |= static_cast<uint16_t>(f.mask);
    for (const auto& f : kExtendedPrintFlags)
        if (CheckBox(f.checkBox)->isChecked()) p.extendedFlags |= static_cast<uint8_t>(f.mask);
    const int speedIndex = ComboBox2->currentIndex();
    // An index below kKeepSpeed selects that speed from the list; "Не изменять" or -1 (no item)
    // gives 0, which the write treats as keeping the speed.
    p.lineSpeed = speedIndex >= 0 && speedIndex < kKeepSpeed ? kasmon::kLineSpeeds[static_cast<size_t>(speedIndex)] : 0;
    // currentIndex -1 (no item) becomes contrast 0.
    p.contrast = std::max(0, ComboBox1->currentIndex());
    // Fields are checked in screen order; the first one that fails shows its error and nothing is
    // sent.
    auto open = kasmon::parseImpulse(Edit2->text().trimmed().toStdString());
    if (!open) {
        ctx_.dialogs.error(tr("«Импульс открытия денежного ящика»: «%1» - нужны 1-2 шестнадцатеричные цифры.")
                               .arg(Edit2->text()));
        return;
    }
    auto close = kasmon::parseImpulse(Edit3->text().trimmed().toStdString());
    if (!close) {
        ctx_.dialogs.error(tr("«Импульс закрытия денежного ящика»: «%1» - нужны 1-2 шестнадцатеричные цифры.")
                               .arg(Edit3->text()));
        return;
    }
    // The 0-99 bounds match writeRegistrarParameters' own check.
    auto chars = integer(Edit4, tr("Количество символов в одной линии наименования товара"), 0, 99);
    if (!chars) return;
    auto password = field(Edit5, tr("Пароль"));
    if (!password) return;
    // The values are stored only after every input has passed.
    p.drawerOpen = *open;
    p.drawerClose = *close;
    p.charsPerLine = static_cast<int>(*chars);

    const kasmon::ParametersWrite w = kasmon::writeRegistrarParameters(ctx_.session, *password, p);
    if (w.outcome.reply) Button8->setEnabled(true);
    if (!tell(w.outcome, kTitle())) return;
    // The connection's line speed (the main window's speed box shows it) and [Communication] Speed
    // follow the registrar; "Не изменять" keeps the speed and writes it again.
    if (p.lineSpeed) ctx_.connection.setLineSpeed(p.lineSpeed);
    // The saved speed is the connection's current one, which stays unchanged when "Не изменять"
    // was chosen.
    kasmon::settings::write(ctx_.settings, kasmon::settings::Speed, std::to_string(ctx_.connection.lineSpeed()));
    if (w.reopenFailed) {
        // The port did not open again: the main window shows the link ended.
        ctx_.session.closeSerial();
        ctx_.connection.serialLinkClosed();
    }
    // Recording the reopened link means the next FormActivate sees no new connection and leaves
    // the list as written.
    if (w.reopened) syncedLink_ = ctx_.session.portName() + "@" + std::to_string(ctx_.session.speed());
    ctx_.dialogs.message(tr("Успешно!"));
    // The success message comes first because the registrar did accept the parameters; the port
    // error follows it.
    if (w.reopenFailed) ctx_.dialogs.error(tr("Невозможно подключить порт"));
}
