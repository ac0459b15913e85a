// Free resources and status: what the fiscal memory still lets be written, its counters and the
// shift's opening, read with one command.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

class TForm10 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm10(AppContext& context);

    QLineEdit* Edit1;      // password
    QLineEdit* Edit8;      // error code of the last reply (read-only)
    QGroupBox* Panel1;     // the answer, display only
    QCheckBox* CheckBox1;  // fiscalisation allowed
    QCheckBox* CheckBox2;  // serial number may be written
    QCheckBox* CheckBox3;  // fiscal number may be written
    QCheckBox* CheckBox4;  // tax number may be written
    QCheckBox* CheckBox5;  // tax rates may be written
    QCheckBox* CheckBox6;  // fiscal memory password may be written
    QLineEdit* Edit2;      // emergency zeroings
    QLineEdit* Edit3;      // free fiscal reports
    QLineEdit* Edit4;      // shift opening date
    QLineEdit* Edit5;      // shift opening time
    QLineEdit* Edit6;      // free goods records
    QLineEdit* Edit7;      // free receipts
    QPushButton* Button1;  // read ("Сделать отчет")
    QPushButton* Button4;  // the status window
    QPushButton* Button2;  // close

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button2Click();
    void Button4Click();
};
