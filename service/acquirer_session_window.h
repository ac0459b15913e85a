// The last successful session with the acquirer: its date and time as the registrar keeps them.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

class TForm53 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm53(AppContext& context);

    QLineEdit* Edit3;      // password
    QLineEdit* Edit1;      // date (display only)
    QLineEdit* Edit2;      // time (display only)
    QLineEdit* Edit7;      // error code of the last reply
    QPushButton* Button2;  // read ("Выполнить")
    QPushButton* Button1;  // close

public slots:
    void Button1Click();
    void Button2Click();
};
