// The command test console: any command by its two-digit code and a typed parameter line, four
// rows kept in the settings file.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <array>

#include "ui/window.h"

class QGroupBox;

class TForm14 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm14(AppContext& context);

    // Row 1 .. 4: code, command line, send, result, error code, status, status window.
    QLineEdit *Edit6, *Edit1, *Edit2, *Edit3, *Edit4;
    QLineEdit *Edit12, *Edit7, *Edit8, *Edit9, *Edit10;
    QLineEdit *Edit18, *Edit13, *Edit14, *Edit15, *Edit16;
    QLineEdit *Edit24, *Edit19, *Edit20, *Edit21, *Edit22;
    QPushButton *Button1, *Button3, *Button4, *Button5;
    QToolButton *SpeedButton2, *SpeedButton5, *SpeedButton3, *SpeedButton1;
    QLineEdit* Edit5;  // password for all rows
    QPushButton *Button6, *Button7, *Button8, *Button2;
    QStatusBar* StatusBar1;

    int visibleRows() const;
    // Identification fills the rows from the settings and shows the first count rows.
    void setRow(int row, const QString& code, const QString& line);
    void setVisibleRows(int count);

public slots:
    void FormActivate() override;
    void Button1Click() { sendRow(0); }
    void Button3Click() { sendRow(1); }
    void Button4Click() { sendRow(2); }
    void Button5Click() { sendRow(3); }
    void SpeedButton2Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button2Click() { close(); }

private:
    struct Row {
        QGroupBox* box;
        QLineEdit* code;
        QLineEdit* line;
        QPushButton* send;
        QLineEdit* result;
        QLineEdit* error;
        QLineEdit* status;
        QToolButton* statusButton;
    };
    void sendRow(int row);

    std::array<Row, 4> rows_{};
};
