// Additional daily reports: by departments, by operators, or the control tape.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

class TForm31 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm31(AppContext& context);

    QComboBox* ComboBox1;  // report type: its index is sent
    QLineEdit* Edit1;      // password
    QLineEdit* Edit3;      // error code of the last reply
    QPushButton* Button2;  // report
    QPushButton* Button4;  // registrar status
    QPushButton* Button1;  // close

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button2Click();
    void Button4Click();
};
