// The report of goods sold over a range of goods codes.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

class TForm24 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm24(AppContext& context);

    QLineEdit* Edit2;      // first goods code
    QLineEdit* Edit4;      // last goods code
    QLineEdit* Edit1;      // password
    QLineEdit* Edit3;      // error code of the last reply
    QPushButton* Button2;  // make the report
    QPushButton* Button4;  // registrar status
    QPushButton* Button1;  // close

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button2Click();
    void Button4Click();
};
