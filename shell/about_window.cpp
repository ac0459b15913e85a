/*
 * Builds the About window with the version line, a fixed description and a selectable label.
 * FormActivate refills that label each time the window is activated, with the settings file's
 * absolute path and, when the file cannot be written, a warning.
 */
#include "shell/about_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/version.h"
#include "ui/window_context.h"

TForm3::TForm3(AppContext& context) : ui::Window(context, "TForm3", tr("О программе Kasmon")) {
    Label1 = new QLabel(tr("ПО Kasmon (вер. %1 %2)").arg(kasmon::kVersion, kasmon::kVersionDate), this);
    Label2 = new QLabel(tr("ПО инициализации регистраторов Voltra RG-4252T, RG-T371, "), this);
    Label3 = new QLabel(this);
    Label3->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Button1 = new QPushButton(tr("Закрыть"), this);
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(Button1);
    layout->addLayout(b);
}

void TForm3::FormActivate() {
    const QString path = QString::fromStdString(ctx_.settings.settingsPath());
    const QFileInfo file(path);
    // A settings file that does not exist yet counts as writable when its folder exists and can be
    // written, since saving would create it there. A file that exists must be writable itself.
    const QFileInfo folder(file.absolutePath());
    QString text = tr("Файл настроек: %1").arg(file.absoluteFilePath());
    // A settings file that cannot be written loses every change; the user is told here, not left guessing.
    const bool writable = file.exists() ? file.isWritable() : (folder.isDir() && folder.isWritable());
    if (!writable) text += "\n" + tr("Файл недоступен для записи: изменения настроек не сохраняются.");
    Label3->setText(text);
}
