// Copies of documents from the electronic journal: found by date and time, printed by number.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/date_edit.h"
#include "ui/window.h"

class TForm54 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm54(AppContext& context);

    QGroupBox* GroupBox1;              // search and print by dates
    ui::DateEdit* DateTimePicker1;     // start date
    ui::DateEdit* DateTimePicker2;     // end date
    QLineEdit* Edit3;                  // start time HHMM
    QLineEdit* Edit4;                  // end time HHMM
    QCheckBox* CheckBox1;              // print what is found
    QPushButton* Button1;              // search
    QLabel* Label3;                    // first document number found
    QLabel* Label4;                    // last document number found
    QGroupBox* GroupBox2;              // print by numbers
    QLineEdit* Edit1;                  // first number
    QLineEdit* Edit2;                  // last number
    QPushButton* Button3;              // print
    QLineEdit* Edit5;                  // error code of the last reply
    QPushButton* Button2;              // close

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Label3Click();
    void Label3DblClick();
    void Label4Click();
    void Label4DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
