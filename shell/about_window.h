// The About window: the program's version and the settings file in use.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "ui/window.h"

class TForm3 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm3(AppContext& context);
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;  // which dovevo.ini is used, and whether it can be written
    QPushButton* Button1;

public slots:
    void FormActivate() override;
};
