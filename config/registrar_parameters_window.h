// TForm26 "Параметры регистратора": line speed, print contrast, document and extended print
// flags, cash-drawer impulses and characters per goods-name line; a new line speed moves the
// program's own connection with it.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <string>

#include "ui/window.h"

class TForm26 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm26(AppContext& context);

    QComboBox* ComboBox2;  // line speed, item 11 "Не изменять"
    QComboBox* ComboBox1;  // print contrast, the index is the value
    std::map<int, QCheckBox*> checks;  // CheckBox1..CheckBox19 by number (flags)
    QCheckBox* CheckBox(int n) const { return checks.at(n); }
    QLineEdit* Edit2;  // drawer open impulse (hex)
    QLineEdit* Edit3;  // drawer close impulse (hex)
    QLineEdit* Edit4;  // characters per goods-name line
    QLineEdit* Edit5;  // password
    QLineEdit* Edit8;  // error code of the last reply
    QPushButton* Button1;  // clear document flags
    QPushButton* Button2;  // set document flags
    QPushButton* Button3;  // clear extended flags
    QPushButton* Button4;  // set extended flags
    QPushButton* Button5;  // close
    QPushButton* Button6;  // write
    QPushButton* Button7;  // read
    QPushButton* Button8;  // status window

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();

private:
    void setGroup(bool document, bool on);
    std::string syncedLink_;  // the connection the speed list was last set from
};
