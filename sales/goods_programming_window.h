// Goods programming: loads an articles file, shows its lines and writes every article into the
// registrar's goods base. The fiscal receipt window sells from the same list.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "ui/window.h"

class TForm20 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm20(AppContext& context);

    QPlainTextEdit* Memo1;      // the articles, one a line
    QLabel* Label3;             // the full name of the loaded file
    QLineEdit* Edit1;           // password
    QProgressBar* ProgressBar1;
    QCheckBox* FastExchangeBox;  // the writing at 115200, the registrar's speed restored after
    QStatusBar* StatusBar1;
    QPushButton* Button1;       // "Загрузить"
    QPushButton* Button2;       // "Записать в регистратор"
    QPushButton* Button3;       // "Очистить"
    QPushButton* Button4;       // "Закрыть"
    QPushButton* Button5;       // "Стоп": ends the writing after the current line (as Esc and closing do)

    // The articles list as the fiscal receipt window offers it: the non-blank lines of Memo1.
    QStringList articles() const;
    bool fileLoaded() const { return !Label3->text().isEmpty(); }
    // The file dialog and the load; false when the user cancelled or the file was refused.
    bool loadFromDialog();
    bool loadFile(const QString& path);

public slots:
    void Button1Click() { loadFromDialog(); }
    void Button2Click();
    void Button3Click() { Memo1->clear(); }
    void Button4Click() { close(); }
    void Button5Click() { requestStop(); }
};
