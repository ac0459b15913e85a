// The maintenance reminder: its message, event date, days of warning and the ways it is given, and
// its report.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/date_edit.h"
#include "ui/window.h"

namespace kasmon {
struct OperationOutcome;
}

class TForm38 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm38(AppContext& context);

    QGroupBox* GroupBox1;      // the reminder message
    QPlainTextEdit* Memo1;     // one line of the message per memo line
    QGroupBox* GroupBox2;      // the reminder
    QLineEdit* Edit2;          // old password
    QLineEdit* Edit3;          // new password
    QLineEdit* Edit4;          // new password again
    ui::DateEdit* DateEdit1;   // event date
    QLineEdit* Edit5;          // days of advance warning
    QGroupBox* GroupBox3;      // event mask
    QCheckBox* CheckBox2;      // 0x01 once after power-on
    QCheckBox* CheckBox3;      // 0x02 on the display
    QCheckBox* CheckBox4;      // 0x04 on the printer
    QCheckBox* CheckBox5;      // 0x08 wait for a key
    QCheckBox* CheckBox6;      // 0x10 beep
    QPushButton* Button3;      // set
    QPushButton* Button4;      // read
    QPushButton* Button1;      // report
    QLineEdit* Edit1;          // error code of the last reply
    QPushButton* Button2;      // close

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

private:
    void showFailure(const kasmon::OperationOutcome& step, const QString& title, bool timeoutAsCatalogue = false);
};
