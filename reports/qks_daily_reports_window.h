// Daily reports of the QKS212: X and Z reports, upload and zeroing of the control tape, and
// optionally zeroing of the goods database.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include "ui/window.h"

class TForm48 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm48(AppContext& context);

    QLineEdit* Edit1;      // password
    QLineEdit* Edit3;      // error code of the last reply
    QPushButton* Button2;  // X report
    QPushButton* Button3;  // Z report
    QPushButton* Button4;  // registrar status: shows or hides the upload
    QFrame* Panel1;        // the upload and its option
    QPushButton* Button6;  // upload and zero the control tape
    QCheckBox* CheckBox1;  // also zero the goods database
    QPushButton* Button1;  // close

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button6Click();

private:
    void report(int type);
};
