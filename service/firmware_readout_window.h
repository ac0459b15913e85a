// The firmware reader: the registrar's firmware image read out packet by packet into a file.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "service/transfer_window.h"

class TForm45 : public TransferWindow {
    Q_OBJECT
public:
    explicit TForm45(AppContext& context);

    QLineEdit* Edit2;  // password
    QLineEdit* Edit7;  // error code of each reply
    QProgressBar* ProgressBar1;
    QLabel* Label3;        // bytes done, rate and time left
    QCheckBox* FastExchangeBox;  // the readout at 115200, the registrar's speed restored after
    QPushButton* Button1;  // read
    QPushButton* Button3;  // stop
    QPushButton* Button2;  // close

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button3Click() { requestStop(); }
    void Button2Click() { close(); }

private:
    class Observer;
};
