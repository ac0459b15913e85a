#include "config/wifi_window.h"

#include <QFormLayout>
#include <QHBoxLayout>

#include "config/outcome_window.h"
#include "config/wireless_modules.h"
#include "shell/registrar_session.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/ui_pause.h"
#include "ui/window_context.h"

TForm56::TForm56(AppContext& context) : ui::Window(context, "TForm56", "Параметры настройки WiFi") {
    Edit1 = new QLineEdit(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({"0 - OPEN", "1 - SHARED", "2 - WPAPSK", "3- WPA2PSK"});
    ComboBox2 = new QComboBox(this);
    ComboBox2->addItems({"0 - NONE", "1 - WEP_H", "2 - WEP_A", "3 - TKIP", "4 - AES"});
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(";0;0;;", this);
    Edit3->setReadOnly(true);
    Edit5 = new QLineEdit(ui::defaultPassword(), this);
    Edit4 = new QLineEdit(this);
    Edit4->setReadOnly(true);
    Label8 = new QLabel(this);
    Button1 = new QPushButton("Закрыть", this);
    Button2 = new QPushButton("Прочитать", this);
    Button3 = new QPushButton("Записать", this);
    Button4 = new QPushButton("Связь с роутером", this);
    Button5 = new QPushButton("Включить WiFi", this);
    Button6 = new QPushButton("Выключить WiFi", this);
    auto* form = new QFormLayout(this);
    form->addRow("Наименование сети WiFi (SSID):", Edit1);
    form->addRow("Режим авторизации:", ComboBox1);
    form->addRow("Алгоритм шифрования:", ComboBox2);
    form->addRow("Пароль:", Edit2);
    form->addRow("Командная строка:", Edit3);
    form->addRow("Пароль команды:", Edit5);
    form->addRow("Код ошибки:", Edit4);
    form->addRow(Label8);
    for (const char* line : {"Порядок включения WiFi:", "1. Ввести параметры WiFi и нажать кнопку Записать.",
                             "2. Нажать кнопку Включить WiFi.", "3. Проверить результат - кнопка Связь с роутером."})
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
    Edit3->setText(Edit1->text() + ";" + QString::number(ComboBox1->currentIndex()) + ";" +
                   QString::number(ComboBox2->currentIndex()) + ";" + Edit2->text() + ";");
}

void TForm56::exchanging(bool on) {
    for (QPushButton* b : {Button2, Button3, Button4}) b->setEnabled(!on);
    if (on) Label8->clear();
}

bool TForm56::told(const kasmon::OperationOutcome& o, const QString& title) {
    using Kind = kasmon::OperationOutcome::Kind;
    switch (o.kind) {
    case Kind::Done: Edit4->setText("0000"); return true;
    case Kind::NoReply: ctx_.dialogs.message("Ошибка выполнения команды. Таймаут"); return false;
    case Kind::LinkError:
    case Kind::DeviceError:
        if (o.reply->statusWord & kasmon::ChecksumError) {
            ctx_.dialogs.message("Неверная контрольная сумма");
            return false;
        }
        Edit4->setText(QString::fromStdString(o.reply->errorCode));
        ctx_.dialogs.message(ui::failureText(title, o.message));
        return false;
    case Kind::InvalidData:
        // The answer passed: its code stands; its fields do not.
        Edit4->setText("0000");
        ctx_.dialogs.message(ui::failureText(title, o.message));
        return false;
    default: ctx_.dialogs.message(QString::fromStdString(o.message)); return false;
    }
}

void TForm56::Button3Click() {
    auto ssid = field(Edit1, "Наименование сети WiFi (SSID)");
    if (!ssid) return;
    auto key = field(Edit2, "Пароль");
    if (!key) return;
    auto password = field(Edit5, "Пароль команды");
    if (!password) return;
    exchanging(true);
    const kasmon::OperationOutcome o = kasmon::writeWifiSettings(
        ctx_.session, *password, {*ssid, ComboBox1->currentIndex(), ComboBox2->currentIndex(), *key});
    exchanging(false);
    if (told(o, "Ошибка команды настройки WiFi")) ctx_.dialogs.message("Успешно!");
}

void TForm56::Button2Click() {
    auto password = field(Edit5, "Пароль команды");
    if (!password) return;
    exchanging(true);
    const kasmon::WifiSettingsRead r = kasmon::readWifiSettings(ctx_.session, *password);
    exchanging(false);
    if (!told(r.outcome, "Ошибка команды настройки WiFi")) return;
    Edit1->setText(ui::fromCp1251(r.values.ssid));
    ComboBox1->setCurrentIndex(r.values.authorisation);
    ComboBox2->setCurrentIndex(r.values.encryption);
    Edit2->setText(ui::fromCp1251(r.values.key));
    Edit1Change();
    ctx_.dialogs.message("Успешно!");
}

void TForm56::Button4Click() {
    auto password = field(Edit5, "Пароль команды");
    if (!password) return;
    exchanging(true);
    const kasmon::RouterConnection r = kasmon::readRouterConnection(ctx_.session, *password);
    exchanging(false);
    if (!told(r.outcome, "Ошибка команды связи с роутером")) return;
    Label8->setText(r.text.empty() ? QString("Нет соединения") : "Соединение установлено: " + ui::fromCp1251(r.text));
}

namespace {
// The code box shows each switch's answer; between two switches the window repaints and lets
// pending input through.
class Switches final : public kasmon::ModuleObserver {
public:
    Switches(QWidget& window, QLineEdit& codeBox, ui::UiPause& pause) : window_(window), codeBox_(codeBox), pause_(pause) {}
    void replied(const kasmon::CommandReply& reply) override { codeBox_.setText(QString::fromStdString(reply.errorCode)); }
    void paused() override {
        window_.repaint();
        pause_.processPending();
    }

private:
    QWidget& window_;
    QLineEdit& codeBox_;
    ui::UiPause& pause_;
};

QString titleOf(const kasmon::ModuleStep& step) { return ui::fromUtf8(step.title); }
}  // namespace

void TForm56::Button5Click() {
    auto password = field(Edit5, "Пароль команды");
    if (!password) return;
    Switches switches(*this, *Edit4, ctx_.pause);
    const kasmon::WifiOnResult r = kasmon::switchWifiOn(ctx_.session, *password, &switches);
    if (!r.outcome.ok()) {
        const QString title = r.failedStep < 0 ? windowTitle() : titleOf(kasmon::kWifiOnSteps[r.failedStep]);
        config::tellFailure(ctx_, r.outcome, title, "Ошибка выполнения команды. Таймаут");
        return;
    }
    ctx_.dialogs.message("Выполнено!");
}

void TForm56::Button6Click() {
    auto password = field(Edit5, "Пароль команды");
    if (!password) return;
    Switches switches(*this, *Edit4, ctx_.pause);
    const kasmon::OperationOutcome o = kasmon::switchWifiOff(ctx_.session, *password, &switches);
    config::tellFailure(ctx_, o, titleOf(kasmon::kWifiOffStep), "Ошибка выполнения команды. Таймаут");
}

void TForm56::Button1Click() { close(); }
