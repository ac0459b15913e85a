// Voiding and closing a receipt left open: reads the registrar's receipt state and offers what fits.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include "ui/window.h"

class TForm35 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm35(AppContext& context);

    QLineEdit* Edit1;      // "Код ошибки:"
    QPushButton* Button2;  // "Закрыть чек"
    QPushButton* Button3;  // "Аннулировать чек"
    QPushButton* Button4;  // "Состояние регистратора"
    QPushButton* Button1;  // "Закрыть"
    QStatusBar* StatusBar1;
    QLabel* modelPanel;    // model and version
    QLabel* statePanel;    // the receipt state

public slots:
    void FormActivate() override;
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button1Click() { close(); }

private:
    // Command 128; false when the catalogue reports an error (shown).
    bool query(bool showState);
    void showNoReceipt();
};
