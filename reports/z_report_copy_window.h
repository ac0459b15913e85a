// Copies of Z reports and of service cash in/out from the electronic journal.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ui/window.h"

class TForm63 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm63(AppContext& context);

    QLineEdit* Edit1;           // first Z report number
    QLineEdit* Edit2;           // last Z report number
    QComboBox* ComboBox1;       // what is printed: its index is the kind sent
    QLineEdit* Edit3;           // error code of the last reply
    QLineEdit* Edit5;           // status bytes of the last reply
    QToolButton* SpeedButton2;  // the status window
    QPushButton* Button2;       // run
    QPushButton* Button1;       // close

public slots:
    void Button1Click();
    void Button2Click();
    void SpeedButton2Click();
};
