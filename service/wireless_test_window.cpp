/*
 * The WiFi and GPRS buttons open the module's settings window and then watch the signal quality
 * into the upper bar. The run button checks every input, runs the speed test and fills the result
 * boxes; when the test ends well, it watches the quality again into the lower bar. Each blocking
 * run sits between beginTransfer and endTransfer, with Observer as its link back to the window:
 * Observer fills the code and status boxes and the bar, and passes pending input through so that
 * the stop button and Esc act during the run. Button1Click reads the interface from ComboBox1's
 * index, which configure and FormActivate set.
 */
#include "service/wireless_test_window.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/gsm_modem_window.h"
#include "config/wifi_window.h"
#include "link/command_reply.h"
#include "shell/registrar_session.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace service = kasmon::service;

// Shows every sound reply in the code and status boxes and every reading in one bar and its
// label, and lets the stop button, Esc and a close through between the pauses' steps.
class TForm64::Observer final : public service::WirelessObserver {
public:
    // bar and label may be null, as in the speed test, and then readings are dropped.
    Observer(TForm64& w, QProgressBar* bar, QLabel* label, const char* unit) : w_(w), bar_(bar), label_(label), unit_(unit) {}
    void replied(const kasmon::CommandReply& reply) override {
        w_.Edit7->setText(ui::fromCp1251(reply.errorCode));
        w_.Edit8->setText(QString::fromStdString(kasmon::statusBytesText(reply.statusBytes)));
    }
    void reading(const service::Quality& q) override {
        if (!bar_) return;
        if (q.kind == service::Quality::Kind::Percent) {
            bar_->setValue(q.percent);
            label_->setText(QString::number(q.percent) + unit_);
        } else {
            bar_->setValue(0);
            label_->setText(QCoreApplication::translate("TForm64", "неизвестно"));
        }
    }
    // This is the only point where input is handled during a run: letInputThrough lets a stop
    // click or Esc arrive, and then the window's stopRequested is asked.
    bool stopRequested() override {
        w_.letInputThrough();
        return w_.stopRequested();
    }

private:
    TForm64& w_;
    QProgressBar* bar_;
    QLabel* label_;
    const char* unit_;
};

TForm64::TForm64(AppContext& context) : TransferWindow(context, "TForm64", tr("Тест безпроводного интерфейса")) {
    auto button = [this](const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        return b;
    };
    auto readOnly = [this] {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    RadioGroup1 = new ui::RadioGroup(tr("Сетевой интерфейс"), {}, this);
    RadioGroup1->setToolTip(tr("Выберите интерфейс для его настройки и тестирования"));
    Button3 = button("WiFi");
    Button4 = button("GPRS");
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({tr("Интефейс WiFi"), tr("Интефейс GPRS")});
    // Display only: configure chooses the entry, and Button1Click reads it.
    ComboBox1->setEnabled(false);
    auto* choice = new QHBoxLayout;
    choice->addWidget(Button3);
    choice->addWidget(Button4);
    choice->addWidget(ComboBox1);
    static_cast<QBoxLayout*>(RadioGroup1->layout())->addLayout(choice);
    ProgressBar1 = new QProgressBar(this);
    Label10 = new QLabel(this);
    Label13 = new QLabel(this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit9 = new QLineEdit(ui::defaultPassword(), this);
    Edit9->setMaxLength(6);
    Button1 = button(tr("Запуск теста"));
    Button1->setToolTip(tr("Перед нажатием не забудьте настроить Сетевой интерфейс"));
    // Stays disabled until Edit1Change finds every input filled and an interface chosen.
    Button1->setEnabled(false);
    GroupBox1 = new QGroupBox(tr("Результат"), this);
    Edit4 = readOnly();
    Edit5 = readOnly();
    Edit6 = readOnly();
    ProgressBar2 = new QProgressBar(this);
    Label12 = new QLabel(this);
    Edit7 = readOnly();
    Edit8 = readOnly();
    Button5 = button(tr("Стоп"));
    Button5->setEnabled(false);
    Button2 = button(tr("Выход"));
    for (QProgressBar* b : {ProgressBar1, ProgressBar2}) {
        b->setRange(0, 100);
        b->setValue(0);
    }

    auto* quality1 = new QHBoxLayout;
    quality1->addWidget(new QLabel(tr("Качество связи:"), this));
    quality1->addWidget(Label10);
    quality1->addWidget(ProgressBar1, 1);
    auto* input = new QFormLayout;
    input->addRow(tr("Адрес эхо сервера:"), Edit1);
    input->addRow(tr("Порт:"), Edit2);
    input->addRow(tr("Объём передаваемых данных:"), Edit3);
    input->addRow(new QLabel(tr("в байтах, максимум 1 мегабайт."), this));
    input->addRow(tr("Пароль:"), Edit9);
    auto* result = new QFormLayout(GroupBox1);
    result->addRow(tr("Объём передаваемых данных:"), Edit4);
    result->addRow(tr("Время передачи-приема данных (мс):"), Edit5);
    result->addRow(tr("Скорость передачи-приема данных (байт/сек):"), Edit6);
    auto* quality2 = new QHBoxLayout;
    quality2->addWidget(Label12);
    quality2->addWidget(ProgressBar2, 1);
    result->addRow(tr("Качество связи:"), quality2);
    auto* codes = new QFormLayout;
    codes->addRow(tr("Код ошибки:"), Edit7);
    codes->addRow(tr("Статус регистратора:"), Edit8);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button5, Button2}) buttons->addWidget(b);
    auto* top = new QVBoxLayout(this);
    top->addWidget(RadioGroup1);
    top->addLayout(quality1);
    top->addWidget(Label13);
    top->addLayout(input);
    top->addWidget(GroupBox1);
    top->addLayout(codes);
    top->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TForm64::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm64::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm64::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm64::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm64::Button5Click);
    // The address, the port and the amount all rerun the same enabling check.
    for (QLineEdit* e : {Edit1, Edit2, Edit3}) connect(e, &QLineEdit::textChanged, this, &TForm64::Edit1Change);
}

// Once per opening: the bars at zero and no interface chosen yet.
void TForm64::FormActivate() {
    for (QProgressBar* b : {ProgressBar1, ProgressBar2}) {
        b->setRange(0, 100);
        b->setValue(0);
    }
    // No interface is chosen until WiFi or GPRS is configured again, so the test cannot start on
    // an earlier choice.
    ComboBox1->setCurrentIndex(-1);
    Edit1Change();
}

// The test can start once the echo server, its port, the amount and the interface are given.
void TForm64::Edit1Change() {
    // The transferring check keeps the button off while a run is still under way.
    Button1->setEnabled(!transferring() && !Edit1->text().isEmpty() && !Edit2->text().isEmpty() &&
                        !Edit3->text().isEmpty() && ComboBox1->currentIndex() >= 0);
}

void TForm64::report(const kasmon::OperationOutcome& outcome) {
    // A stop is told quietly in Label13; every other outcome goes through tell.
    if (outcome.kind == kasmon::OperationOutcome::Kind::Stopped) {
        Label13->setText(QString::fromStdString(outcome.message));
        return;
    }
    tell(outcome, tr("Информация о соединении"));
}

void TForm64::watch(service::WirelessInterface interface, QProgressBar* bar, QLabel* label) {
    auto password = field(Edit9, tr("Пароль"));
    // A password that field refuses leaves the window as it was.
    if (!password) return;
    Label13->setText(tr("Ждите"));
    beginTransfer(Button5);
    Observer observer(*this, bar, label, interface == service::WirelessInterface::Wifi ? "%" : ";");
    const service::WatchResult w = service::watchQuality(ctx_.session, ctx_.clock, *password, interface, observer);
    endTransfer();
    // Stop was kept out of the controls that endTransfer restores, so it is turned off here by
    // hand.
    Button5->setEnabled(false);
    Label13->clear();
    Edit1Change();
    // On no connection the outcome is not a failure, so the router message is shown in its place.
    if (w.noConnection) ctx_.dialogs.error(ui::fromUtf8(tx(service::kNoRouterConnection)));
    else report(w.outcome);
}

void TForm64::configure(service::WirelessInterface interface) {
    const bool wifi = interface == service::WirelessInterface::Wifi;
    ComboBox1->setCurrentIndex(wifi ? 0 : 1);
    Edit1Change();
    Label10->clear();
    ProgressBar1->setValue(0);
    Label13->setText(tr("Ждите"));
    // Shows "Ждите" and the cleared bar before the settings window opens.
    repaint();
    if (wifi)
        ctx_.windows.open(ctx_.windows.get<TForm56>());
    else
        ctx_.windows.open(ctx_.windows.get<TForm61>());
    // Runs after open returns, watching into the upper bar.
    watch(interface, ProgressBar1, Label10);
}

void TForm64::Button1Click() {
    const int chosen = ComboBox1->currentIndex();
    // There is nothing to test until an interface has been configured.
    if (chosen < 0) return;
    auto password = field(Edit9, tr("Пароль"));
    if (!password) return;
    // Every input is checked before the first command.
    const service::EchoServerInput echo =
        service::parseEchoServer(Edit1->text().trimmed().toStdString(), Edit2->text().trimmed().toStdString());
    if (!echo.server) {
        ctx_.dialogs.error(QString::fromStdString(echo.message));
        return;
    }
    const auto amount = service::parseEchoAmount(Edit3->text().trimmed().toStdString());
    if (!amount) {
        ctx_.dialogs.error(ui::fromUtf8(tx(service::kBadAmount)));
        return;
    }
    // Entry 0 is WiFi and entry 1 is GPRS, as configure sets them.
    const auto interface = chosen == 0 ? service::WirelessInterface::Wifi : service::WirelessInterface::Gprs;
    for (QLineEdit* e : {Edit4, Edit5, Edit6}) e->clear();
    Label12->clear();
    ProgressBar2->setValue(0);
    beginTransfer(Button5);
    // No bar is given: the speed test fills only the codes and the status, and its readings come
    // later from watch.
    Observer observer(*this, nullptr, nullptr, "");
    const service::SpeedTestResult t =
        service::runSpeedTest(ctx_.session, ctx_.clock, *password, *echo.server, *amount, observer);
    endTransfer();
    Button5->setEnabled(false);
    Edit1Change();
    // Until 153 has given its figures, the outcome holds the stop or the failed step.
    if (!t.exchanged) return report(t.outcome);
    // 153 answered with -1 or another negative time, so there are no figures to show.
    if (t.echo != service::SpeedTestResult::Echo::Done) {
        const char* why =
            t.echo == service::SpeedTestResult::Echo::NoEchoServer ? service::kNoEchoServer : service::kWirelessError;
        ctx_.dialogs.error(ui::fromUtf8(tx(why)));
        return;
    }
    Edit4->setText(QString::number(t.bytes));
    Edit5->setText(QString::number(t.ms));
    // A time of 0 gives no rate: the box says so instead of dividing by zero.
    Edit6->setText(t.rate ? QString::number(static_cast<qulonglong>(*t.rate)) : QString(tr("не определена")));
    // Repaints so that the figures are visible while the watch that follows blocks.
    repaint();
    // A stop in the pause after the exchange ends the run here, after the figures are shown.
    if (!t.outcome.ok()) return report(t.outcome);
    // The same watch as after configuring, this time into the result's bar.
    watch(interface, ProgressBar2, Label12);
}
