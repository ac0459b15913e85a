// TForm56 "Параметры настройки WiFi": writes and reads the WiFi network parameters, switches WiFi
// on and off and checks the connection to the router.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/operation.h"
#include "ui/window.h"

class TForm56 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm56(AppContext& context);

    QLineEdit* Edit1;      // SSID
    QComboBox* ComboBox1;  // authorisation
    QComboBox* ComboBox2;  // encryption
    QLineEdit* Edit2;      // network key
    QLineEdit* Edit3;      // the command line (read-only)
    QLineEdit* Edit5;      // command password
    QLineEdit* Edit4;      // error code
    QLabel* Label8;        // result of the router check
    QPushButton* Button1;  // close
    QPushButton* Button2;  // read
    QPushButton* Button3;  // write
    QPushButton* Button4;  // router link
    QPushButton* Button5;  // WiFi on
    QPushButton* Button6;  // WiFi off

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Edit1Change();

private:
    // The write, read and router buttons are disabled (and the result line cleared) while one runs.
    void exchanging(bool on);
    // Tells the outcome of the write, read and router buttons; true when it passed.
    bool told(const kasmon::OperationOutcome& o, const QString& title);
    // The code box shows a switch's answer as it comes.
    void showAnswer(const kasmon::CommandReply& reply);
};
