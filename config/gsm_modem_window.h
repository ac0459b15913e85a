// TForm61 "Инициализация Voltra KSR-21L": GSM provider, USSD code and SIM PIN, radio module
// switching, the modem's connection state and the mobile operator's data.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include "shell/operation.h"
#include "ui/window.h"

class TForm61 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm61(AppContext& context);

    QLineEdit* Edit1;  // password
    QLineEdit* Edit3;  // error code
    QLineEdit* Edit4;  // status bytes
    QToolButton* SpeedButton2;  // status window
    QLineEdit* Edit2;  // provider
    QLineEdit* Edit5;  // USSD code
    QLineEdit* Edit6;  // SIM PIN
    QCheckBox* CheckBox1;  // set the provider
    QCheckBox* CheckBox2;  // set the USSD code
    QCheckBox* CheckBox3;  // set the PIN
    QPushButton* Button3;  // set the GSM settings
    QComboBox* ComboBox1;  // module action
    QPushButton* Button2;  // run the action
    QPushButton* Button4;  // connection state
    QProgressBar* ProgressBar1;  // signal quality
    QLabel* Label11;
    QCheckBox* CheckBox4;   // GPRS connection happened
    QCheckBox* CheckBox5;   // modem busy with USSD
    QCheckBox* CheckBox12;  // GPRS connected
    QCheckBox* CheckBox13;  // Bluetooth connected
    QCheckBox* CheckBox6;   // modem flags 0x01 .. 0x20
    QCheckBox* CheckBox7;
    QCheckBox* CheckBox8;
    QCheckBox* CheckBox9;
    QCheckBox* CheckBox10;
    QCheckBox* CheckBox11;
    QPushButton* Button6;  // clear the state boxes
    QComboBox* ComboBox2;  // operator information item
    QPushButton* Button5;  // read it
    QLineEdit* Edit7;      // the answer
    QPushButton* Button1;  // close

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void SpeedButton2Click();

private:
    // The code and status boxes show a setting's answer as it comes.
    void showAnswer(const kasmon::CommandReply& r);
    // Tells an outcome: the failure's message with the title, the code and status boxes its reply
    // unless no answer came; true when it passed.
    bool told(const kasmon::OperationOutcome& o, const QString& title);
};
