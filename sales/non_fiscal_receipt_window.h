// The non-fiscal receipt: free text lines printed between commands 96 and 101.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/window.h"

class TForm8 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm8(AppContext& context);

    QPlainTextEdit* Memo1;  // "Строки для печати в нефискальном чеке:"
    QLineEdit* Edit1;       // password
    QPushButton* Button2;   // "Печать чека:"
    QPushButton* Button1;   // "Закрыть"

public slots:
    void Button2Click();
    void Button1Click() { close(); }
    // A typed ';' is refused with a message; returns whether the key was taken back.
    bool Memo1KeyPress(const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
