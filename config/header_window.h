// The receipt header and advertising text: two grids of lines, their print width and centring,
// programmed, read back or blanked on the registrar.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <array>

#include "ui/window.h"

class TForm11 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm11(AppContext& context);

    QTableWidget* StringGrid1;  // header lines 0-9 below the title row
    QTableWidget* StringGrid2;  // advertising lines 10-13 below the title row
    QLineEdit* Edit1;           // password
    QLineEdit* Edit4;           // error code
    QLineEdit* Edit2;           // characters in the header cell being edited
    QLineEdit* Edit3;           // characters in the advertising cell being edited
    QLabel* Label4;             // "Ширина ленты (симв.):"
    QLabel* Label6;             // tape width W
    QLabel* Label5;             // tape warning
    std::array<QCheckBox*, 14> centre{};  // CheckBox2 .. CheckBox15: centre line 0 .. 13
    QCheckBox* CheckBox1;       // write only non-empty lines
    QComboBox* ComboBox1;       // the action
    QPushButton* Button2;       // execute
    QPushButton *Button3, *Button4;  // clear a grid
    QPushButton *Button5, *Button8;  // centre a grid
    QPushButton *Button6, *Button7;  // uncentre a grid
    QPushButton* Button1;       // close

    static QStringList modes();  // "не записывать", "одинарная ширина", "двойная ширина"

public slots:
    void FormActivate() override;
    void Button2Click();
    void ComboBox1Change();
    void StringGridSelectCell(QTableWidget* grid, int row, int column);
    void cellEdited(QTableWidget* grid, int row, int column);
    // The counter of a grid for a row's text: its length, red when too long for the row's width.
    void showCount(QTableWidget* grid, int row, const QString& text);

private:
    int width() const { return Label6->text().toInt(); }
    QTableWidget* gridOf(int line) const { return line < 10 ? StringGrid1 : StringGrid2; }
    int rowOf(int line) const { return (line < 10 ? line : line - 10) + 1; }
    bool runLines(int first, int last, int action);
    // What the last "Выполнить" did with its lines: how many it looked at, how many were marked
    // "не записывать", and how many went to the registrar.
    int linesConsidered_ = 0;
    int linesMarkedSkip_ = 0;
    int linesSent_ = 0;
};
