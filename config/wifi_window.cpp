#include "config/wifi_window.h"
#include "config/reply_fields.h"

#include <QFormLayout>
#include <QHBoxLayout>

#include "link/command_codes.h"
#include "link/parameter_field.h"
#include "shell/registrar_session.h"
#include "status/error_catalogue.h"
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

bool TForm56::exchange(uint8_t code, const std::string& params, const QString& title, const kasmon::CommandReply*& r) {
    for (QPushButton* b : {Button2, Button3, Button4}) b->setEnabled(false);
    Label8->clear();
    r = ctx_.session.send(code, params);
    for (QPushButton* b : {Button2, Button3, Button4}) b->setEnabled(true);
    if (!r) {
        ctx_.dialogs.message(QString::fromStdString(ctx_.session.whyNotSent()));
        return false;
    }
    if (r->noReply()) {
        ctx_.dialogs.message("Ошибка выполнения команды. Таймаут");
        return false;
    }
    if (r->statusWord & kasmon::ChecksumError) {
        ctx_.dialogs.message("Неверная контрольная сумма");
        return false;
    }
    const kasmon::ReplyVerdict v = kasmon::CheckReply(*r);
    if (!v.passed) {
        Edit4->setText(QString::fromStdString(r->errorCode));
        ctx_.dialogs.message(ui::failureText(title, v.message));
        return false;
    }
    Edit4->setText("0000");
    return true;
}

void TForm56::Button3Click() {
    auto ssid = field(Edit1, "Наименование сети WiFi (SSID)");
    if (!ssid) return;
    auto key = field(Edit2, "Пароль");
    if (!key) return;
    auto password = field(Edit5, "Пароль команды");
    if (!password) return;
    const std::string line = *ssid + ";" + std::to_string(ComboBox1->currentIndex()) + ";" +
                             std::to_string(ComboBox2->currentIndex()) + ";" + *key + ";";
    const kasmon::CommandReply* r = nullptr;
    if (exchange(kasmon::cmd::SetWifiSettings, *password + ";" + line, "Ошибка команды настройки WiFi", r))
        ctx_.dialogs.message("Успешно!");
}

void TForm56::Button2Click() {
    auto password = field(Edit5, "Пароль команды");
    if (!password) return;
    const kasmon::CommandReply* r = nullptr;
    if (!exchange(kasmon::cmd::GetWifiSettings, *password + ";", "Ошибка команды настройки WiFi", r)) return;
    auto auth = kasmon::parseInteger(kasmon::dataField(*r, 1), 0, ComboBox1->count() - 1);
    auto enc = kasmon::parseInteger(kasmon::dataField(*r, 2), 0, ComboBox2->count() - 1);
    if (!auth || !enc) {
        ctx_.dialogs.message("Ошибка команды настройки WiFi:\n  Данные, переданные регистратором, неверны");
        return;
    }
    Edit1->setText(ui::fromCp1251(kasmon::dataField(*r, 0)));
    ComboBox1->setCurrentIndex(static_cast<int>(*auth));
    ComboBox2->setCurrentIndex(static_cast<int>(*enc));
    Edit2->setText(ui::fromCp1251(kasmon::dataField(*r, 3)));
    Edit1Change();
    ctx_.dialogs.message("Успешно!");
}

void TForm56::Button4Click() {
    auto password = field(Edit5, "Пароль команды");
    if (!password) return;
    const kasmon::CommandReply* r = nullptr;
    if (!exchange(kasmon::cmd::GetWifiConnectionState, *password + ";", "Ошибка команды связи с роутером", r)) return;
    Label8->setText(kasmon::dataField(*r, 0).empty() ? QString("Нет соединения")
                                        : "Соединение установлено: " + ui::fromCp1251(kasmon::dataField(*r, 0)));
}

bool TForm56::switchModule(int action, const QString& title) {
    auto password = field(Edit5, "Пароль команды");
    if (!password) return false;
    const kasmon::CommandReply* r =
        ctx_.session.send(kasmon::cmd::SwitchWirelessModule, *password + ";4;" + std::to_string(action) + ";");
    if (r && !r->noReply()) Edit4->setText(QString::fromStdString(r->errorCode));
    return judged(r, title, "Ошибка выполнения команды. Таймаут").passed;
}

void TForm56::Button5Click() {
    const std::pair<int, const char*> steps[] = {{3, "Выключение Bluetooth"}, {0, "Выключение GSM"}, {10, "Включение WiFi"}};
    for (const auto& [action, title] : steps) {
        if (!switchModule(action, title)) return;
        ctx_.pause.pause(1000, this);
    }
    ctx_.dialogs.message("Выполнено!");
}

void TForm56::Button6Click() { switchModule(9, "Выключение WiFi"); }

void TForm56::Button1Click() { close(); }
