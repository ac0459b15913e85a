// TForm51 "Состояние модема": the modem state report with its flags, printed on request, and the
// command that sends the waiting data to the acquirer.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

namespace kasmon {
struct OperationOutcome;
}

class TForm51 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm51(AppContext& context);

    QLineEdit* Edit3;        // password
    QLineEdit* Edit7;        // error code of the last reply
    QGroupBox* GroupBox19;   // the report
    QPushButton* Button28;   // get the report
    QCheckBox* CheckBox8;    // the registrar prints the report too
    QLineEdit* Edit32;       // date of the first undelivered document
    QLineEdit* Edit35;       // its time
    QLineEdit* Edit36;       // personalisation date
    QLineEdit* Edit37;       // personalisation time
    QCheckBox* CheckBox9;    // modem flags 0x01 .. 0x80 (display only)
    QCheckBox* CheckBox10;
    QCheckBox* CheckBox12;
    QCheckBox* CheckBox11;
    QCheckBox* CheckBox13;
    QCheckBox* CheckBox14;
    QCheckBox* CheckBox15;
    QCheckBox* CheckBox16;
    QPushButton* Button2;    // send the data to the acquirer
    QPushButton* Button1;    // close

    // The flag boxes in bit order, 0x01 first.
    QCheckBox* flagBox(int bit) const;

public slots:
    void Button1Click() { close(); }
    void Button2Click();
    void Button28Click();

private:
    // Judges one exchange as this window does; true when it passed.
    bool passed(const kasmon::OperationOutcome& outcome);
};
