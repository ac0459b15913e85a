// The periodic fiscal-memory report over a range of dates or of report numbers, short or full.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/date_edit.h"
#include "ui/radio_group.h"
#include "ui/window.h"

class TForm25 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm25(AppContext& context);

    ui::RadioGroup* RadioGroup1;  // by date (0) or by number (1)
    ui::RadioGroup* RadioGroup2;  // short (0) or full (1): the kind sent
    QGroupBox* GroupBox2;         // dates
    ui::DateEdit* DateEdit1;      // first report's date
    ui::DateEdit* DateEdit2;      // last report's date
    QGroupBox* GroupBox3;         // numbers
    QLineEdit* Edit1;             // first report number
    QLineEdit* Edit2;             // last report number
    QLineEdit* Edit3;             // password
    QLineEdit* Edit8;             // error code of the last reply
    QPushButton* Button2;         // make the report
    QPushButton* Button3;         // registrar status
    QPushButton* Button1;         // close

public slots:
    void FormActivate() override;
    void RadioGroup1Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
};
