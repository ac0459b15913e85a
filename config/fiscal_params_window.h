// Fiscal parameters: the serial, fiscal, identification and tax numbers and the table of tax
// groups, read from the registrar and programmed after a confirmation (TForm22) with a result
// window (TForm36).
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <optional>

#include "shell/operation.h"
#include "ui/window.h"

// Which fiscal parameters to program.
class TForm22 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm22(AppContext& context);

    QCheckBox* CheckBox2;  // the fiscal number
    QCheckBox* CheckBox3;  // the identification and tax numbers
    QCheckBox* CheckBox4;  // the taxes
    QPushButton* Button1;  // continue
    QPushButton* Button2;  // cancel

    // The choice of the last use; closing through the frame keeps it (initially continue).
    bool proceed = true;

    // What the user chose to program.
    struct Choice {
        bool fiscalNumber = false;  // CheckBox2
        bool identifiers = false;   // CheckBox3
        bool taxes = false;         // CheckBox4
    };
    // Opens the window and waits: the parts chosen when the user continues, nothing when cancelled.
    std::optional<Choice> ask();

public slots:
    void Button1Click();
    void Button2Click();
};

// What programming the fiscal parameters did.
class TForm36 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm36(AppContext& context);

    QLabel* Label1;        // fiscal number
    QLabel* Label2;        // registration number
    QLabel* Label3;        // tax rates
    QPushButton* Button2;  // continue

    void show(const QString& fiscal, const QString& registration, const QString& taxes);
};

class TForm37 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm37(AppContext& context);

    QLineEdit* Edit2;          // serial number, as read
    QLineEdit* Edit3;          // identification number
    QLineEdit* Edit1;          // tax number
    QLineEdit* Edit15;         // fiscal number
    QLineEdit* Edit8;          // password
    QLineEdit* Edit4;          // error code of the latest reply
    QTableWidget* StringGrid1; // the tax table, a title row and one row per group
    QPushButton* Button1;      // read
    QPushButton* Button5;      // program
    QPushButton* Button4;      // close

    enum Column { Index, Tax, Type, Rate, Name, Linked };
    int groups() const { return groups_; }
    int typeCount() const;

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button5Click();
    void cellClicked(int row, int column);
    void typeMenu(int row, int code);     // the type menu's choice
    void linkedMenu(int row, int group);  // the group menu's choice (-1 "Отсутствует")

private:
    void buildDefaultTable(int groups);
    QString cell(int group, int column) const;
    void setCell(int group, int column, const QString& text);
    // Tells an outcome in this window's words: timeoutText when no answer came or the link refused
    // the reply, refusedText (when given) for what the registrar refused or answered unusably; the
    // code box follows the reply. True on success.
    bool told(kasmon::OperationOutcome o, const QString& timeoutText, const std::optional<QString>& refusedText);
    int groups_ = -1;
};
