// The About window.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

struct AppContext;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(AppContext& context);
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Button1;
};
