// Service cash in and out: money put into or taken from the drawer outside a sale.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

class TForm9 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm9(AppContext& context);

    QLineEdit* Edit5;      // password
    QLineEdit* Edit1;      // "Сумма:"
    QLineEdit* Edit3;      // "Номер оператора:"
    QLineEdit* Edit2;      // "Денег в кассе:", read-only
    QPushButton* Button3;  // "Служебный внос"
    QPushButton* Button2;  // "Служебное изъятие"
    QPushButton* Button1;  // "Закрыть"

public slots:
    void Button3Click() { move(false); }
    void Button2Click() { move(true); }
    void Button1Click() { close(); }

private:
    void move(bool withdrawal);
};
