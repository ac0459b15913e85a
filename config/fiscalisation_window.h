// Fiscalisation of a registrar with the tax inspector's password, and its confirmation receipt.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

class TForm19 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm19(AppContext& context);

    QLineEdit* Edit4;          // serial number of the registrar
    QLineEdit* Edit1;          // tax inspector's password
    QLineEdit* Edit2;          // the same once more
    QLineEdit* Edit3;          // password
    QLineEdit* Edit5;          // error code of the latest reply
    QPushButton* Button2;      // fiscalise
    QPushButton* ButtonCancel; // gives up waiting for the registrar after its restart (as Esc and closing do)
    QPushButton* Button1;      // close

    bool busy() const { return longOperationRunning(); }

public slots:
    void Button2Click();
    void ButtonCancelClick() { requestStop(); }
};
