// "ВЕКР": the payment recipients of the registrar and its additional daily reports.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

class TForm58 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm58(AppContext& context);

    QGroupBox* GroupBox1;   // the recipient's parameters
    QLineEdit* Edit1;       // description code 1-9999
    QLineEdit* Edit2;       // type: 0 a company, 1 a private person
    QLineEdit* Edit3;       // account, or surname
    QLineEdit* Edit4;       // bank name, or first name
    QLineEdit* Edit5;       // bank code, or patronymic
    QLineEdit* Edit6;       // company code, or tax number or passport
    QPushButton* Button2;   // set the parameters
    QGroupBox* GroupBox2;   // additional daily reports
    QLineEdit* Edit7;       // report type 0-4
    QLineEdit* Edit8;       // reserved parameter 1
    QLineEdit* Edit10;      // reserved parameter 2
    QPushButton* Button3;   // print the report
    QLineEdit* Edit9;       // password
    QPushButton* Button1;   // close

public slots:
    void Button1Click() { close(); }
    void Button2Click();
    void Button3Click();
};
