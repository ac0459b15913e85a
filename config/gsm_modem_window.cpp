/*
 * Window that drives a registrar's wireless modules in the steps its labels number. Step 1 writes
 * any ticked subset of provider, USSD code and SIM PIN through writeGsmSettings, showing each
 * reply as it arrives. Step 2 sends the action picked in ComboBox1 by its index. Step 3 reads
 * either the connection state, into display-only check boxes and a 0 to 31 quality bar, or an
 * operator text chosen in ComboBox2, into Edit7. Every outcome goes through told, which leaves the
 * error-code and status boxes as they were when no answer came.
 */
#include "config/gsm_modem_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <functional>

#include "config/wireless_modules.h"
#include "i18n/catalogue.h"
#include "shell/operation.h"
#include "shell/registrar_session.h"
#include "shell/settings_keys.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace {
// The box can be set from code only: mouse clicks pass through it and it takes no keyboard focus,
// so a user cannot tick it.
QCheckBox* displayOnly(QCheckBox* c) {
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}
}  // namespace

TForm61::TForm61(AppContext& context) : ui::Window(context, "TForm61", tr("Инициализация Voltra KSR-21L")) {
    namespace key = kasmon::settings;
    Edit1 = new QLineEdit(ui::defaultPassword(), this);
    Edit3 = new QLineEdit(this);
    Edit3->setReadOnly(true);
    Edit4 = new QLineEdit(this);
    Edit4->setReadOnly(true);
    // Edit3 and Edit4 become the window's reply boxes, for the error code and the registrar
    // status.
    bindReplyBoxes(Edit3, Edit4);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setText("?");
    // Stays disabled until a step 2 action succeeds.
    SpeedButton2->setEnabled(false);
    auto* g1 = new QGroupBox(tr("Настройки"), this);
    // The three setting fields start from the stored settings, decoded from CP1251.
    Edit2 = new QLineEdit(ui::fromCp1251(key::read(ctx_.settings, key::KsrProvider)), g1);
    Edit5 = new QLineEdit(ui::fromCp1251(key::read(ctx_.settings, key::KsrUssd)), g1);
    Edit6 = new QLineEdit(ui::fromCp1251(key::read(ctx_.settings, key::KsrPinCode)), g1);
    CheckBox1 = new QCheckBox(g1);
    CheckBox2 = new QCheckBox(g1);
    CheckBox3 = new QCheckBox(g1);
    for (QLineEdit* e : {Edit2, Edit5, Edit6}) e->setMaxLength(24);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) c->setToolTip(tr("Установить"));
    Button3 = new QPushButton(tr("Установить"), g1);
    auto* f1 = new QGridLayout(g1);
    // Each row pairs a setting's label with its text and its tick; the rows fill grid rows 0 to 2,
    // and Button3 sits under them in row 3.
    const std::pair<QString, std::pair<QLineEdit*, QCheckBox*>> rows[] = {
        {tr("Провайдер"), {Edit2, CheckBox1}}, {tr("Запрос (USSD код)"), {Edit5, CheckBox2}}, {tr("PIN-код SIM карты"), {Edit6, CheckBox3}}};
    int row = 0;
    for (const auto& [label, pair] : rows) {
        f1->addWidget(new QLabel(label, g1), row, 0);
        f1->addWidget(pair.first, row, 1);
        f1->addWidget(pair.second, row++, 2);
    }
    f1->addWidget(Button3, row, 1);

    ComboBox1 = new QComboBox(this);
    // switchModule receives the selected index, not the text, so the order of these items is the
    // order of the actions it is asked for.
    ComboBox1->addItems({tr("Выключить GSM модем"), tr("Включить GSM модем"), tr("Запустить USSD запрос"), tr("Выключить Bluetooth"),
                         tr("Включить Bluetooth"), tr("Запретить роуминг в GSM сети"), tr("Разрешить роуминг в GSM сети"),
                         tr("Выключить внешнюю антенну"), tr("Включить внешнюю антенну"), tr("Выключить Wi-Fi модем"),
                         tr("Включить Wi-Fi модем")});
    Button2 = new QPushButton(tr("Выполнить"), this);
    Button4 = new QPushButton(tr("Выполнить запрос"), this);
    auto* g2 = new QGroupBox(tr("Информация о соединении"), this);
    ProgressBar1 = new QProgressBar(g2);
    // Quality shows as a plain number from 0 to 31; %v prints the value instead of a percentage.
    ProgressBar1->setRange(0, 31);
    ProgressBar1->setFormat("%v");
    ProgressBar1->setValue(0);
    Label11 = new QLabel(tr("Качество связи (0-31):"), g2);
    CheckBox4 = displayOnly(new QCheckBox(tr("Было подключение GPRS"), g2));
    CheckBox5 = displayOnly(new QCheckBox(tr("Модем выполняет USSD запрос"), g2));
    CheckBox12 = displayOnly(new QCheckBox(tr("GPRS подключение"), g2));
    CheckBox13 = displayOnly(new QCheckBox(tr("Bluetooth подключение"), g2));
    auto* g3 = new QGroupBox(tr("Флаги"), g2);
    CheckBox6 = displayOnly(new QCheckBox(tr("Не инициирован (модем)"), g3));
    CheckBox7 = displayOnly(new QCheckBox(tr("Нет SIM-карты"), g3));
    CheckBox8 = displayOnly(new QCheckBox(tr("Не введен PIN-код"), g3));
    CheckBox9 = displayOnly(new QCheckBox(tr("Нужен PIN-код"), g3));
    CheckBox10 = displayOnly(new QCheckBox(tr("SIM-карта заблокирована"), g3));
    CheckBox11 = displayOnly(new QCheckBox(tr("Работа модема запрещена"), g3));
    auto* l3 = new QVBoxLayout(g3);
    for (QCheckBox* c : {CheckBox6, CheckBox7, CheckBox8, CheckBox9, CheckBox10, CheckBox11}) l3->addWidget(c);
    auto* l2 = new QVBoxLayout(g2);
    l2->addWidget(Label11);
    l2->addWidget(ProgressBar1);
    for (QCheckBox* c : {CheckBox4, CheckBox5, CheckBox12, CheckBox13}) l2->addWidget(c);
    l2->addWidget(g3);
    Button6 = new QPushButton(tr("Очистить"), this);
    ComboBox2 = new QComboBox(this);
    // As with ComboBox1, readOperatorInfo receives the index, so these four items must keep this
    // order.
    ComboBox2->addItems({tr("Чтение USSD кода запроса"), tr("Чтение USSD ответа"), tr("Имя оператора SIM карты"), "APN"});
    Button5 = new QPushButton(tr("Выполнить"), this);
    Edit7 = new QLineEdit(this);
    Edit7->setReadOnly(true);
    Button1 = new QPushButton(tr("Закрыть"), this);

    auto* top = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    head->addRow(tr("Пароль:"), Edit1);
    head->addRow(tr("Код ошибки:"), Edit3);
    auto* status = new QHBoxLayout;
    status->addWidget(Edit4);
    status->addWidget(SpeedButton2);
    head->addRow(tr("Статус регистратора:"), status);
    top->addLayout(head);
    top->addWidget(new QLabel(tr("Шаг 1. Установить настройки сети (GSM):"), this));
    top->addWidget(g1);
    top->addWidget(new QLabel(tr("Шаг 2. Команды начальной инициализации:"), this));
    auto* s2 = new QHBoxLayout;
    s2->addWidget(ComboBox1);
    s2->addWidget(Button2);
    top->addLayout(s2);
    top->addWidget(new QLabel(tr("Шаг 3... Информация о соединении:"), this));
    top->addWidget(Button4);
    top->addWidget(g2);
    top->addWidget(Button6);
    top->addWidget(new QLabel(tr("Шаг 3... Информация о операторе и платежном балансе:"), this));
    auto* s3 = new QHBoxLayout;
    s3->addWidget(ComboBox2);
    s3->addWidget(Button5);
    top->addLayout(s3);
    top->addWidget(Edit7);
    top->addWidget(Button1);

    connect(Button1, &QPushButton::clicked, this, &TForm61::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm61::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm61::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm61::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm61::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm61::Button6Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm61::SpeedButton2Click);
}

// Once per opening: a chosen action survives the window's own message boxes.
void TForm61::FormActivate() { ComboBox1->setCurrentIndex(0); }

namespace {
// An outcome as this window tells it: a command without an answer leaves the boxes as they were.
kasmon::OperationOutcome keepingBoxesOnTimeout(kasmon::OperationOutcome o) {
    // Other outcomes, and replies that did answer, pass through unchanged.
    if (o.reply && o.reply->noReply()) o.reply.reset();
    return o;
}

// Each setting's answer reaches the window as it comes.
class Answers final : public kasmon::ModuleObserver {
public:
    // Adapts the observer callback to a function, so Button3Click can route each reply to
    // showAnswer.
    explicit Answers(std::function<void(const kasmon::CommandReply&)> show) : show_(std::move(show)) {}
    void replied(const kasmon::CommandReply& reply) override { show_(reply); }

private:
    std::function<void(const kasmon::CommandReply&)> show_;
};
}  // namespace

// Wraps one reply in a success outcome and tells it with no title, so the code and status boxes
// show each setting's reply individually.
void TForm61::showAnswer(const kasmon::CommandReply& r) {
    kasmon::OperationOutcome o = kasmon::OperationOutcome::success();
    o.reply = r;
    tell(o, {});
}

bool TForm61::told(const kasmon::OperationOutcome& o, const QString& title) {
    return tell(keepingBoxesOnTimeout(o), title);
}

void TForm61::Button3Click() {
    if (!CheckBox1->isChecked() && !CheckBox2->isChecked() && !CheckBox3->isChecked()) {
        // At least one setting must be ticked; otherwise nothing is sent.
        ctx_.dialogs.error(ui::fromUtf8(tx(kasmon::kNoGsmSettingChosen.data())));
        return;
    }
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    // Every ticked text is checked before the first command.
    kasmon::GsmSettings settings;
    // Each entry links a tick, its text, the optional in settings it fills and the name used in
    // messages; unticked settings stay empty optionals.
    const std::tuple<QCheckBox*, QLineEdit*, std::optional<std::string>*, QString> boxes[] = {
        {CheckBox1, Edit2, &settings.provider, tr("Провайдер")},
        {CheckBox2, Edit5, &settings.ussd, tr("Запрос (USSD код)")},
        {CheckBox3, Edit6, &settings.pin, tr("PIN-код SIM карты")}};
    for (const auto& [check, edit, value, name] : boxes) {
        if (!check->isChecked()) continue;
        *value = field(edit, name);
        // A rejected text returns before any command, even when earlier texts were accepted.
        if (!*value) return;
    }
    // Cleared first, because a no-reply outcome leaves the boxes untouched; they then show empty
    // instead of an older reply.
    Edit3->clear();
    Edit4->clear();
    Answers answers([this](const kasmon::CommandReply& r) { showAnswer(r); });
    const kasmon::OperationOutcome o = kasmon::writeGsmSettings(ctx_.session, *password, settings, &answers);
    if (!told(o, tr("Установить настройки сети"))) return;
    ctx_.dialogs.message(tr("Успешно!"));
}

void TForm61::Button2Click() {
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    Edit3->clear();
    Edit4->clear();
    // The status button is enabled only after a successful switch and is not disabled again here.
    if (told(kasmon::switchModule(ctx_.session, *password, ComboBox1->currentIndex()), tr("Начальная инициализация")))
        SpeedButton2->setEnabled(true);
}

void TForm61::Button4Click() {
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    const kasmon::ModemConnection m = kasmon::readModemConnection(ctx_.session, *password);
    if (!told(m.outcome, tr("Информация о соединении"))) return;
    CheckBox4->setChecked(m.gprsHappened);
    CheckBox12->setChecked(m.gprsConnected);
    CheckBox13->setChecked(m.bluetoothConnected);
    CheckBox5->setChecked(m.ussdBusy);
    QCheckBox* flags[] = {CheckBox6, CheckBox7, CheckBox8, CheckBox9, CheckBox10, CheckBox11};
    // Bits 0 to 5 of flags tick CheckBox6 to CheckBox11 in order; for example flags 6 (bits 1 and
    // 2) ticks CheckBox7 and CheckBox8 and clears the other four.
    for (int b = 0; b < 6; ++b) flags[b]->setChecked(m.flags & (1u << b));
    // Without a quality value the bar falls back to 0 and the label says unknown, so an older
    // reading does not linger.
    if (m.quality) {
        ProgressBar1->setValue(*m.quality);
        Label11->setText(QString(tr("Качество связи (0-31): %1")).arg(*m.quality));
    } else {
        ProgressBar1->setValue(0);
        Label11->setText(tr("Качество связи (0-31): неизвестно"));
    }
    ctx_.dialogs.message(tr("Успешно!"));
}

void TForm61::Button5Click() {
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    const kasmon::OperatorInfo r = kasmon::readOperatorInfo(ctx_.session, *password, ComboBox2->currentIndex());
    if (!told(r.outcome, tr("Информация о мобильном операторе"))) return;
    // The operator text arrives in CP1251 and is decoded for display.
    Edit7->setText(ui::fromCp1251(r.text));
    ctx_.dialogs.message(tr("Успешно!"));
}

void TForm61::Button6Click() {
    // Resets only the display; nothing is sent to the registrar.
    for (QCheckBox* c : {CheckBox4, CheckBox5, CheckBox12, CheckBox13, CheckBox6, CheckBox7, CheckBox8, CheckBox9,
                         CheckBox10, CheckBox11})
        c->setChecked(false);
    ProgressBar1->setValue(0);
    Label11->setText(tr("Качество связи (0-31):"));
}

void TForm61::SpeedButton2Click() {
    ctx_.windows.openStatusWindow();
    ctx_.session.setReplyAvailable(true);
}

void TForm61::Button1Click() { close(); }
