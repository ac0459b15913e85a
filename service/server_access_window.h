// Test of access to the remote servers over TCP/IP: the acquirer, the remote-access server and the
// cloud sales server, each with the address the registrar tried and whether it got through.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ui/window.h"

class TForm62 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm62(AppContext& context);

    QGroupBox* GroupBox1;       // the acquirer (display only)
    QLineEdit* Edit1;           // its address:port
    QCheckBox* CheckBox1;       // its connection found
    QGroupBox* GroupBox2;       // the remote-access server (display only)
    QLineEdit* Edit2;           // its address:port
    QCheckBox* CheckBox4;       // its connection found
    QGroupBox* GroupBox3;       // the cloud sales server (display only)
    QLineEdit* Edit4;           // its address:port
    QCheckBox* CheckBox2;       // its connection found
    QLineEdit* Edit3;           // error code of a refused test (read-only)
    QLineEdit* Edit5;           // status bytes of a refused test (read-only)
    QPushButton* Button1;       // run the test
    QPushButton* Button3;       // clear the answer
    QToolButton* SpeedButton2;  // the status window
    QPushButton* Button2;       // close

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void SpeedButton2Click();
    void CheckBox1Exit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
