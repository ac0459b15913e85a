// The fiscal receipt by hand: open, sell from the articles list, discounts, voids, comments, bar and
// QR codes, subtotal, payment (cash, other types, or a bank card through the terminal) and close.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ui/window.h"

namespace kasmon {
struct CommandReply;
}

class TForm21 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm21(AppContext& context);

    QLineEdit* Edit1;   // password
    QLineEdit* Edit12;  // operator number
    QCheckBox* CheckBox1;  // "Чек возврата"
    QCheckBox* CheckBox2;  // "Выводить информацию на дисплей"
    QListWidget* ListBox1;  // the articles
    QLineEdit* Edit3;   // the selected article line
    QLineEdit* Edit9;   // unit price
    QLineEdit* Edit10;  // quantity
    QLabel* Label14;
    QLineEdit* Edit16;  // recipient of the special sale (eRG-3591)
    QLineEdit* Edit4;   // percentage value
    QLineEdit* Edit6;   // its tax group
    QLineEdit* Edit5;   // absolute value
    QLineEdit* Edit15;  // its tax group
    QLabel* Label5;     // the subtotal; a click copies it into Edit8
    QComboBox* ComboBox1;  // payment type
    QLineEdit* Edit8;   // payment amount
    QCheckBox* CheckBox3;  // a typed transaction identifier
    QLineEdit* Edit13;
    QCheckBox* CheckBox4;  // no card lines
    QLineEdit* Edit2;   // comment or display text
    QComboBox* ComboBox2;  // display action
    QComboBox* ComboBox4;  // barcode type
    QComboBox* ComboBox3;  // bar width
    QLineEdit* Edit14;  // barcode height
    QCheckBox* CheckBox5;  // digits under the barcode
    QLineEdit* Edit11;  // barcode data
    QLineEdit* Edit7;   // "Код ошибки:"
    QPushButton *Button1, *Button2, *Button22, *Button3, *Button4, *Button6, *Button7, *Button19, *Button20;
    QPushButton *Button12, *Button5, *Button14, *Button15, *Button10, *Button13, *Button8, *Button9;
    QPushButton *Button18, *Button17, *Button16, *Button11;
    QPushButton* Button23;  // "Отмена": cancels the wait for the bank terminal (as Esc and closing do)

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button2Click() { sale(false); }
    void Button22Click() { sale(true); }
    void Button3Click();
    void Button4Click();
    void Button6Click();
    void Button7Click();
    void Button19Click();
    void Button20Click();
    void Button12Click() { annul(0); }
    void Button5Click() { annul(1); }
    void Button14Click() { annul(2); }
    void Button15Click() { annul(3); }
    void Button10Click();
    void Button13Click();
    void Button8Click();
    void Button9Click();
    void Button18Click();
    void Button17Click();
    void Button16Click();
    void Button11Click();
    void Button23Click() { requestStop(); }
    void ListBox1Click();
    void Label5Click();
    void ComboBox4Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Edit7, Button16 and the timeout or error message of the standard outcome; whether it passed.
    bool standard(uint8_t command, const kasmon::CommandReply* reply, const QString& timeoutText,
                  const QString& errorText);
    void sale(bool special);
    void annul(int mode);
    void adjustment(int kind);
    void cardPayment(int type, long long amountCents);
    std::string terminalPort() const;
};
