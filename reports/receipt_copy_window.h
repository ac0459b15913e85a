// Copies of fiscal receipts by their running numbers.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

class TForm41 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm41(AppContext& context);

    QLineEdit* Edit1;      // password
    QLineEdit* Edit2;      // first running receipt number
    QLineEdit* Edit4;      // last running receipt number
    QLineEdit* Edit3;      // error code of the last reply
    QPushButton* Button2;  // copy
    QPushButton* Button1;  // close

public slots:
    void Button1Click();
    void Button2Click();
};
