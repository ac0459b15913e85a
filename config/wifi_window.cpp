/*
 * Builds the WiFi settings window and ties each button to one registrar exchange from the wireless
 * module functions. The write, read and router buttons run a blocking exchange between
 * exchanging(true) and exchanging(false) and report through told. The two switch buttons run under
 * a LongOperation and pass each answer to the code box through a Switches observer as it arrives.
 * Every button reads the command password first and does nothing further when field returns none.
 */
#include "config/wifi_window.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <functional>

#include "config/wireless_modules.h"
#include "i18n/catalogue.h"
#include "shell/operation.h"
#include "shell/registrar_session.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/ui_pause.h"
#include "ui/window_context.h"

TForm56::TForm56(AppContext& context) : ui::Window(context, "TForm56", tr("Параметры настройки WiFi")) {
    Edit1 = new QLineEdit(this);
    ComboBox1 = new QComboBox(this);
    // Items are in code order, so the current index is the code sent and a code read back selects
    // its item.
    ComboBox1->addItems({"0 - OPEN", "1 - SHARED", "2 - WPAPSK", "3- WPA2PSK"});
    ComboBox2 = new QComboBox(this);
    ComboBox2->addItems({"0 - NONE", "1 - WEP_H", "2 - WEP_A", "3 - TKIP", "4 - AES"});
    Edit2 = new QLineEdit(this);
    // The text Edit1Change builds for an empty SSID and key with both indexes at 0.
    Edit3 = new QLineEdit(";0;0;;", this);
    Edit3->setReadOnly(true);
    Edit5 = new QLineEdit(ui::defaultPassword(), this);
    Edit4 = new QLineEdit(this);
    Edit4->setReadOnly(true);
    bindReplyBoxes(Edit4);
    Label8 = new QLabel(this);
    Button1 = new QPushButton(tr("Закрыть"), this);
    Button2 = new QPushButton(tr("Прочитать"), this);
    Button3 = new QPushButton(tr("Записать"), this);
    Button4 = new QPushButton(tr("Связь с роутером"), this);
    Button5 = new QPushButton(tr("Включить WiFi"), this);
    Button6 = new QPushButton(tr("Выключить WiFi"), this);
    auto* form = new QFormLayout(this);
    form->addRow(tr("Наименование сети WiFi (SSID):"), Edit1);
    form->addRow(tr("Режим авторизации:"), ComboBox1);
    form->addRow(tr("Алгоритм шифрования:"), ComboBox2);
    form->addRow(tr("Пароль:"), Edit2);
    form->addRow(tr("Командная строка:"), Edit3);
    form->addRow(tr("Пароль команды:"), Edit5);
    form->addRow(tr("Код ошибки:"), Edit4);
    form->addRow(Label8);
    for (const QString& line : {tr("Порядок включения WiFi:"), tr("1. Ввести параметры WiFi и нажать кнопку Записать."),
                             tr("2. Нажать кнопку Включить WiFi."), tr("3. Проверить результат - кнопка Связь с роутером.")})
        form->addRow(new QLabel(line, this));
    auto* b = new QHBoxLayout;
    for (QPushButton* p : {Button3, Button2, Button5, Button6, Button4, Button1}) b->addWidget(p);
    form->addRow(b);
    connect(Button1, &QPushButton::clicked, this, &TForm56::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm56::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm56::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm56::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm56::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm56::Button6Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm56::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm56::Edit1Change);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm56::Edit1Change);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TForm56::Edit1Change);
}

// The command line is rebuilt whenever one of its four inputs changes.
void TForm56::Edit1Change() {
    // Same layout as wifiSettingsLine, with the codes taken from the combo indexes.
    Edit3->setText(Edit1->text() + ";" + QString::number(ComboBox1->currentIndex()) + ";" +
                   QString::number(ComboBox2->currentIndex()) + ";" + Edit2->text() + ";");
}

void TForm56::exchanging(bool on) {
    // The switch buttons are not touched here; they run under LongOperation instead.
    for (QPushButton* b : {Button2, Button3, Button4}) b->setEnabled(!on);
    if (on) Label8->clear();
}

namespace {
QString kTimeout() { return QCoreApplication::translate("TForm56", "Ошибка выполнения команды. Таймаут"); }

// An outcome as this window tells it: a command without an answer leaves the code box as it was.
kasmon::OperationOutcome keepingBoxOnTimeout(kasmon::OperationOutcome o) {
    // Without the empty reply, tell leaves the code box as it was; the outcome's kind is
    // unchanged.
    if (o.reply && o.reply->noReply()) o.reply.reset();
    return o;
}
}  // namespace

bool TForm56::told(const kasmon::OperationOutcome& o, const QString& title) {
    kasmon::OperationOutcome shown = keepingBoxOnTimeout(o);
    // A reply damaged on the line is told in its own words, without the command's title.
    if (!o.ok() && shown.reply && (shown.reply->statusWord & kasmon::ChecksumError)) {
        shown.message = tr("Неверная контрольная сумма").toStdString();
        return tell(shown, {}, kTimeout());
    }
    return tell(shown, title, kTimeout());
}

// Reads SSID, key and password in that order and stops at the first refusal, before anything is
// sent; writeWifiSettings checks the texts and codes again.
void TForm56::Button3Click() {
    auto ssid = field(Edit1, tr("Наименование сети WiFi (SSID)"));
    if (!ssid) return;
    auto key = field(Edit2, tr("Пароль"));
    if (!key) return;
    auto password = field(Edit5, tr("Пароль команды"));
    if (!password) return;
    exchanging(true);
    const kasmon::OperationOutcome o = kasmon::writeWifiSettings(
        ctx_.session, *password, {*ssid, ComboBox1->currentIndex(), ComboBox2->currentIndex(), *key});
    exchanging(false);
    if (told(o, tr("Ошибка команды настройки WiFi"))) ctx_.dialogs.message(tr("Успешно!"));
}

void TForm56::Button2Click() {
    auto password = field(Edit5, tr("Пароль команды"));
    if (!password) return;
    exchanging(true);
    const kasmon::WifiSettingsRead r = kasmon::readWifiSettings(ctx_.session, *password);
    exchanging(false);
    // On a failure the boxes keep what they showed.
    if (!told(r.outcome, tr("Ошибка команды настройки WiFi"))) return;
    Edit1->setText(ui::fromCp1251(r.values.ssid));
    ComboBox1->setCurrentIndex(r.values.authorisation);
    ComboBox2->setCurrentIndex(r.values.encryption);
    Edit2->setText(ui::fromCp1251(r.values.key));
    // Rebuilds the command line once from all four values, whatever change signals the updates
    // fired.
    Edit1Change();
    ctx_.dialogs.message(tr("Успешно!"));
}

void TForm56::Button4Click() {
    auto password = field(Edit5, tr("Пароль команды"));
    if (!password) return;
    exchanging(true);
    const kasmon::RouterConnection r = kasmon::readRouterConnection(ctx_.session, *password);
    exchanging(false);
    if (!told(r.outcome, tr("Ошибка команды связи с роутером"))) return;
    // An empty text means no connection; otherwise it is shown decoded from code page 1251.
    Label8->setText(r.text.empty() ? QString(tr("Нет соединения")) : tr("Соединение установлено: %1").arg(ui::fromCp1251(r.text)));
}

namespace {
// Each switch's answer reaches the window as it comes; between two switches the window repaints
// and lets pending input through.
class Switches final : public kasmon::ModuleObserver {
public:
    Switches(QWidget& window, std::function<void(const kasmon::CommandReply&)> answered, ui::UiPause& pause,
             std::function<bool()> stopRequested = {})
        : window_(window), answered_(std::move(answered)), pause_(pause), stopRequested_(std::move(stopRequested)) {}
    void replied(const kasmon::CommandReply& reply) override { answered_(reply); }
    // Repaints so the answer just shown appears, then lets queued input run so a stop can be seen
    // by the next stopRequested call.
    void paused() override {
        window_.repaint();
        pause_.processPending();
    }
    // With no callback, as when switching off, a stop is never requested.
    bool stopRequested() override { return stopRequested_ && stopRequested_(); }

private:
    QWidget& window_;
    std::function<void(const kasmon::CommandReply&)> answered_;
    ui::UiPause& pause_;
    std::function<bool()> stopRequested_;
};

// Titles are stored as catalogue keys and translated here.
QString titleOf(const kasmon::ModuleStep& step) { return ui::fromUtf8(tx(step.title.data())); }
}  // namespace

void TForm56::showAnswer(const kasmon::CommandReply& reply) {
    kasmon::OperationOutcome o = kasmon::OperationOutcome::success();
    o.reply = reply;
    tell(o, {});
}

void TForm56::Button5Click() {
    auto password = field(Edit5, tr("Пароль команды"));
    if (!password) return;
    // Esc and closing the window stop the sequence before its next switch; the window stays until
    // it has said what was switched.
    LongOperation operation(*this);
    // The stop callback is polled between switches; answers reach the code box as they arrive.
    Switches switches(*this, [this](const kasmon::CommandReply& r) { showAnswer(r); }, ctx_.pause,
                      [this] { return stopRequested(); });
    const kasmon::WifiOnResult r = kasmon::switchWifiOn(ctx_.session, *password, &switches);
    // A failed step is named by its own title; when failedStep is below zero the window's title is
    // used.
    const QString title = r.failedStep < 0 ? windowTitle() : titleOf(kasmon::kWifiOnSteps[r.failedStep]);
    if (tell(keepingBoxOnTimeout(r.outcome), title, kTimeout())) ctx_.dialogs.message(tr("Выполнено!"));
}

void TForm56::Button6Click() {
    auto password = field(Edit5, tr("Пароль команды"));
    if (!password) return;
    LongOperation operation(*this);  // one switch: Esc and closing wait for its answer
    Switches switches(*this, [this](const kasmon::CommandReply& r) { showAnswer(r); }, ctx_.pause);
    const kasmon::OperationOutcome o = kasmon::switchWifiOff(ctx_.session, *password, &switches);
    // No success dialog follows; the answer in the code box and any failure are all that is shown.
    tell(keepingBoxOnTimeout(o), titleOf(kasmon::kWifiOffStep), kTimeout());
}

void TForm56::Button1Click() { close(); }
