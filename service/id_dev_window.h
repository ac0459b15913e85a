// ID_DEV: reads it from the fiscal memory or the card and sets it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/radio_group.h"
#include "ui/window.h"

class TForm50 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm50(AppContext& context);

    QLineEdit* Edit6;            // password
    QLineEdit* Edit1;            // ID_DEV in decimal: what was read, what "Установить ID_DEV" sends
    QLabel* Label3;              // ID_DEV read, in hexadecimal
    ui::RadioGroup* RadioGroup1; // where to read it from: 0 the fiscal memory, 1 the card
    QPushButton* Button1;        // read
    QPushButton* Button2;        // set
    QPushButton* Button3;        // close

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
};
