// TForm12 "Параметры операторов": sets, reads and deletes one operator (cashier) at a time.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

#include "ui/window.h"

namespace kasmon {
struct CommandReply;
}

class TForm12 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm12(AppContext& context);

    QLineEdit* Edit5;      // operator number (-1: every operator, for deleting)
    QLineEdit* Edit4;      // password
    QLineEdit* Edit6;      // error code
    QLineEdit* Edit2;      // name to set
    QLineEdit* Edit1;      // operator password to set
    QLineEdit* Edit3;      // name read
    QCheckBox* CheckBox1;  // the operator made sales (display only)
    QPushButton* Button1;  // set
    QPushButton* Button2;  // close
    QPushButton* Button3;  // read
    QPushButton* Button4;  // delete

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

private:
    std::optional<int> number();
    // Tells the outcome of one operator command (the code box follows its reply); true when the
    // registrar answered "0000".
    bool tellOperator(kasmon::OperationOutcome outcome, int number, const QString& timeoutText,
                      const QString& otherError);
};
