// The clock and serial number of a new registrar.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include "ui/window.h"

class TForm15 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm15(AppContext& context);

    QLineEdit* Edit1;        // date DDMMYY, today on every opening
    QLineEdit* Edit2;        // time HHMM
    QLineEdit* Edit3;        // password
    QLineEdit* Edit4;        // serial number, enabled once the clock is set
    QLabel* Label6;          // the restart notice
    QStatusBar* StatusBar1;
    QPushButton* Button3;    // set the date and time
    QPushButton* Button2;    // set the serial number
    QPushButton* Button1;    // close

public slots:
    void FormActivate() override;
    void Button3Click();
    void Button2Click();
};
