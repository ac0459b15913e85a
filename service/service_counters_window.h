// Service counters: numbered device settings read and set one at a time.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

class TForm39 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm39(AppContext& context);

    QComboBox* ComboBox1;  // the counter; the last entry is counter 71
    QLineEdit* Edit1;      // the value: what "Установить" sends, and the raw value read
    QLabel* Label3;        // the value read, prepared for reading (percent, link mode name)
    QLineEdit* Edit3;      // password
    QPushButton* Button2;  // read
    QPushButton* Button4;  // set
    QPushButton* Button1;  // close

    // The counter number of the chosen entry.
    int counterNumber() const;

public slots:
    void FormActivate() override;
    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();

private:
    void applyEnabling();
};
