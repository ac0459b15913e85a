// The variables of the running script: number, full name and value of each declared variable,
// beside the monitor window and above the other windows.
#pragma once

#include <QPushButton>
#include <QTableWidget>

#include "ui/window.h"

class TForm40 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm40(AppContext& context);

    // Columns: number, name, value, and a fourth left empty; the grid's header row is the table's
    // horizontal header, so grid row n (counted from 1) is table row n - 1.
    QTableWidget* StringGrid1;
    QPushButton* Button1;

    static constexpr int kColumns = 4;

    // A declared variable: the grid grows by one row and row number gets the number, the full name
    // and an empty value.
    void addVariableRow(int number, const QString& name);
    // The value cell of row number; a row the grid does not have is left alone.
    void setVariableValue(int number, const QString& value);
    // The header cells and the numbers of rows 1 ... count + 1 (growing the grid when needed).
    void numberRows(int count);
    // The text of a cell of grid row (counted from 1) and column; empty when there is none.
    QString cell(int row, int column) const;

public slots:
    void FormActivate() override;
    void Button1Click() { close(); }

private:
    void setCell(int row, int column, const QString& text);
    void setHeaders();
};
