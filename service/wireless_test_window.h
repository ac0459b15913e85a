// TForm64 "Тест безпроводного интерфейса": configures the WiFi or the GPRS module through their
// settings windows, watches the signal quality, and runs the speed test against an echo server.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "service/transfer_window.h"
#include "service/wireless_test.h"
#include "ui/radio_group.h"

class TForm64 : public TransferWindow {
    Q_OBJECT
public:
    explicit TForm64(AppContext& context);

    ui::RadioGroup* RadioGroup1;  // the network interface
    QPushButton* Button3;         // configure WiFi
    QPushButton* Button4;         // configure GPRS
    QComboBox* ComboBox1;         // the interface under test (display only)
    QProgressBar* ProgressBar1;   // signal quality while configuring
    QLabel* Label10;              // its value
    QLabel* Label13;              // "Ждите" while a watch runs
    QLineEdit* Edit1;             // echo server address
    QLineEdit* Edit2;             // echo server port
    QLineEdit* Edit3;             // amount of data in bytes
    QLineEdit* Edit9;             // password
    QPushButton* Button1;         // run the test
    QGroupBox* GroupBox1;         // the result
    QLineEdit* Edit4;             // bytes exchanged
    QLineEdit* Edit5;             // time in milliseconds
    QLineEdit* Edit6;             // bytes per second
    QProgressBar* ProgressBar2;   // signal quality after the test
    QLabel* Label12;              // its value
    QLineEdit* Edit7;             // error code of the last reply
    QLineEdit* Edit8;             // status bytes of the last reply
    QPushButton* Button5;         // stop a watch or a test
    QPushButton* Button2;         // close

public slots:
    void FormActivate() override;
    void Edit1Change();
    void Button1Click();
    void Button3Click() { configure(kasmon::service::WirelessInterface::Wifi); }
    void Button4Click() { configure(kasmon::service::WirelessInterface::Gprs); }
    void Button5Click() { requestStop(); }
    void Button2Click() { close(); }

private:
    class Observer;
    void configure(kasmon::service::WirelessInterface interface);
    // The quality watch into a bar and its label; false when it failed or was stopped.
    void watch(kasmon::service::WirelessInterface interface, QProgressBar* bar, QLabel* label);
    // The failure of a step as this window tells it.
    void report(const kasmon::OperationOutcome& outcome);
};
