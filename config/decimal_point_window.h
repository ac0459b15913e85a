// TForm32 "Позиция десятичной точки": where the decimal point stands in money amounts.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

class TForm32 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm32(AppContext& context);

    QComboBox* ComboBox1;  // position 0-3, the item index
    QLineEdit* Edit1;      // password
    QLineEdit* Edit3;      // error code
    QPushButton* Button1;  // close
    QPushButton* Button2;  // set
    QPushButton* Button3;  // read
    QPushButton* Button4;  // status window

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
};
