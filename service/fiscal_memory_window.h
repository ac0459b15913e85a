// The fiscal memory window: a range of the registrar's fiscal (flash) memory read into a file, a
// file written into it, and the memory cleared.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "service/transfer_window.h"

class TForm7 : public TransferWindow {
    Q_OBJECT
public:
    explicit TForm7(AppContext& context);

    QLineEdit* Edit3;  // password
    QLineEdit* Edit4;  // start address (byte number)
    QLineEdit* Edit5;  // byte count
    QLineEdit* Edit6;  // current address during a transfer
    QLineEdit* Edit1;  // error code of the last reply
    QLineEdit* Edit2;  // status bytes of the last reply
    QLineEdit* Edit7;  // repeats allowed per read block
    QLineEdit* Edit8;  // repeats made
    QProgressBar* CGauge1;
    QCheckBox* FastExchangeBox;  // reads and writes at 115200, the registrar's speed restored after
    QLabel* Label9;    // bytes done, rate and time left
    QPushButton* Button3;  // read
    QPushButton* Button4;  // write
    QPushButton* Button2;  // clear
    QPushButton* Button5;  // stop
    QPushButton* Button1;  // close

public slots:
    void FormActivate() override;
    void Edit4Change() { rangeChanged(Edit4); }
    void Edit5Change() { rangeChanged(Edit5); }
    void Button3Click();
    void Button4Click();
    void Button2Click();
    void Button5Click() { requestStop(); }
    void Button1Click() { close(); }

private:
    class Observer;
    void rangeChanged(QLineEdit* changed);
    void showReply(const kasmon::CommandReply& reply);
};
