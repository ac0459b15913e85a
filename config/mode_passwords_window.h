// The passwords of the registrar's operating modes.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

class TForm13 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm13(AppContext& context);

    QLineEdit* Edit5;        // administrator password (opens the command)
    QGroupBox* GroupBox1;    // "Пароли режимов"
    QLineEdit* Edit2;        // new programming password
    QLineEdit* Edit3;        // new reports password
    QLineEdit* Edit4;        // new administrator password
    QLineEdit* EditRepeat;   // the new administrator password once more
    QPushButton* Button1;    // execute
    QPushButton* Button3;    // close

public slots:
    void Button1Click();
};
