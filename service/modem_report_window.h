// TForm44 "Состояние модема для ...": the modem state report of the older fiscal models (ID_DEV,
// personalisation, the 72 hours, the receipts not yet passed to the modem).
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

class TForm44 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm44(AppContext& context);

    QLineEdit* Edit3;        // password
    QGroupBox* GroupBox19;   // the report
    QLineEdit* Edit32;       // ID_DEV of the modem
    QLineEdit* Edit35;       // personalisation
    QLineEdit* Edit36;       // when the 72 hours run out
    QLineEdit* Edit37;       // the first receipt not passed to the modem
    QLineEdit* Edit1;        // receipts not passed to the modem
    QPushButton* Button2;    // get the report
    QPushButton* Button1;    // close

public slots:
    void Button1Click() { close(); }
    void Button2Click();
};
