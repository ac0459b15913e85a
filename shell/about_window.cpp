#include "shell/about_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TForm3::TForm3(AppContext& context) : ui::Window(context, "TForm3", "О программе Kasmon") {
    Label1 = new QLabel("ПО Kasmon (вер. 6.55 22.05.2020)", this);
    Label2 = new QLabel("ПО инициализации регистраторов Voltra RG-4252T, RG-T371, ", this);
    Button1 = new QPushButton("Закрыть", this);
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(Button1);
    layout->addLayout(b);
}
