// The About window.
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
    QPushButton* Button1;
};
