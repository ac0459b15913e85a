// TForm27 "Дата и время": sets and reads the registrar's clock.
#pragma once

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

class TForm27 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm27(AppContext& context);

    QDateEdit* DateEdit1;  // date, shown dd.mm.yy
    QLineEdit* Edit2;      // time HHMM
    QLineEdit* Edit3;      // password
    QPushButton* Button1;  // close
    QPushButton* Button2;  // read
    QPushButton* Button3;  // set
    QPushButton* Button4;  // status window

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
};
