// The four server parameter windows of one design: TForm49 (acquirer), TForm42 (remote service),
// TForm59 (control-tape storage), TForm65 (Ethernet sales). Each reads and writes its server's
// parameters and DNS name and keeps them in a small text file.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/server_parameters.h"
#include "ui/window.h"

class ServerParametersWindow : public ui::Window {
    Q_OBJECT
public:
    QCheckBox* CheckBox1;  // DHCP
    QCheckBox* CheckBox2;  // use the DNS name
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;  // password
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QLineEdit* Edit10;
    QPushButton* Button1;  // read
    QPushButton* Button2;  // write
    QPushButton* Button3;  // close
    QPushButton* Button4;  // load from a file
    QPushButton* Button5;  // save to a file
    QPushButton* Button6;  // print the network settings

    kasmon::ServerKind kind() const { return kind_; }

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();

protected:
    struct Texts {
        QString readTitle;       // a refused read of the settings
        QString writeTitle;      // a refused write of the settings
        QString writeTimeout;
        QString writeSuccess;
        QString saveTitle;
        QString loadTitle;
    };
    ServerParametersWindow(AppContext& context, const char* className, const QString& caption, kasmon::ServerKind kind,
                           Texts texts);
    // Label beside a box, by the box.
    void label(QWidget* box, const QString& text);

    // The boxes of each role for this kind (nullptr where the kind has none).
    QLineEdit* own_ = nullptr;
    QLineEdit* mask_ = nullptr;
    QLineEdit* gateway_ = nullptr;
    QLineEdit* server_ = nullptr;
    QLineEdit* port_ = nullptr;
    QLineEdit* period_ = nullptr;
    QLineEdit* retry_ = nullptr;
    QLineEdit* networkNumber_ = nullptr;
    QLineEdit* dns_ = nullptr;
    QLineEdit* code_ = nullptr;
    bool hasDhcp_ = false;
    bool readDone_ = false;  // a read fully succeeded

private:
    void showValues(const kasmon::ServerSettings& s);
    std::optional<kasmon::ServerSettings> typedValues();
    // The window's boxes of settings are emptied before a read.
    void clearSettings();
    bool tellStep(const kasmon::ServerStep& step, const QString& title, const QString& timeout);

    kasmon::ServerKind kind_;
    Texts texts_;
    QMap<QWidget*, QLabel*> labels_;
};

class TForm49 : public ServerParametersWindow {
    Q_OBJECT
public:
    explicit TForm49(AppContext& context);
};

class TForm42 : public ServerParametersWindow {
    Q_OBJECT
public:
    explicit TForm42(AppContext& context);
    void FormActivate() override;
};

class TForm59 : public ServerParametersWindow {
    Q_OBJECT
public:
    explicit TForm59(AppContext& context);
    void FormActivate() override;
};

class TForm65 : public ServerParametersWindow {
    Q_OBJECT
public:
    explicit TForm65(AppContext& context);
};
