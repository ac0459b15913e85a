// Daily reports: X and Z reports, printing and zeroing of the control tape.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

namespace kasmon {
struct OperationOutcome;
}

class TForm23 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm23(AppContext& context);

    QLineEdit* Edit1;      // password
    QLineEdit* Edit3;      // error code of the last reply
    QPushButton* Button2;  // X report
    QPushButton* Button3;  // Z report
    QPushButton* Button4;  // registrar status
    QPushButton* Button5;  // print the control tape
    QPushButton* Button6;  // zero the control tape
    QPushButton* Button1;  // close

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();

private:
    void report(int type, const QString& title);
};
