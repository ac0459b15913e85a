// TForm34 "Параметры оплаты": lists the payment types in a grid and adds or redefines one.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "ui/window.h"

class TForm34 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm34(AppContext& context);

    QTableWidget* StringGrid1;  // one row per payment type
    QLineEdit* Edit1;           // name
    QLineEdit* Edit2;           // number (one character)
    QCheckBox* CheckBox1;       // sale
    QCheckBox* CheckBox2;       // return
    QCheckBox* CheckBox3;       // change in cash
    QCheckBox* CheckBox4;       // bank terminal (Voltra RG-431 only)
    QPushButton* Button1;       // close
    QPushButton* Button2;       // add
    QPushButton* Button3;       // read

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Edit1Change();

private:
    bool terminalModel() const;
    int paymentTypes() const;
    void fitGridWidth();
    static QStringList columnTitles();  // the grid's column titles, the terminal column last
    bool read_ = false;  // the grid holds a read
};
