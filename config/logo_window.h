// Logo programming: the registrar's largest logo, a BMP picture, its 1-bit preview and the download.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <optional>

#include "config/bmp_image.h"
#include "ui/window.h"

class TForm6 : public ui::Window {
    Q_OBJECT
public:
    explicit TForm6(AppContext& context);

    QLineEdit* Edit1;         // password for programming
    QLabel* Label5;           // largest logo width, from the registrar
    QLabel* Label6;           // largest logo height, computed
    QLabel* Label9;           // width of the loaded picture
    QLabel* Label10;          // height of the loaded picture
    QLineEdit* Edit2;         // width X to download
    QLineEdit* Edit3;         // height Y to download
    QGroupBox* GroupBox1;     // "Вид логотипа"
    QLabel* Image1;           // 1-bit preview of exactly what prints
    QProgressBar* ProgressBar1;
    QCheckBox* FastExchangeBox;  // the download at 115200, the registrar's speed restored after
    QLabel* LabelProgress;    // lines done, rate and time left of a download
    QPushButton* Button2;     // open
    QPushButton* Button3;     // program
    QPushButton* ButtonStop;  // stops a download between lines
    QPushButton* Button1;     // close

    // Loads a picture as the open button does after its dialog; false (and a message) when refused.
    bool loadPicture(const QString& path);
    bool downloading() const { return longOperationRunning(); }

public slots:
    void FormActivate() override;
    void Button2Click();
    void Button3Click();
    void ButtonStopClick() { requestStop(); }
    void Button1Click();
    void updatePreview();

private:
    std::optional<kasmon::bmp::Picture> picture_;
};
