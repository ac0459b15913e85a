// Cash drawer test: opens the drawer, or the additional drawer with the solenoid times typed.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

namespace kasmon {
struct OperationOutcome;
}

class TForm47 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm47(AppContext& context);

    QLineEdit* Edit1;      // password
    QLineEdit* Edit3;      // solenoid on-time
    QLineEdit* Edit4;      // delay after switching the solenoid off
    QLineEdit* Edit2;      // error code of the last reply (read-only)
    QPushButton* Button3;  // open the drawer
    QPushButton* Button2;  // open the additional drawer
    QPushButton* Button1;  // close

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();

private:
};
