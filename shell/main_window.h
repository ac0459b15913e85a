// The main window: connection to the registrar over a serial port or USB, identification, and the
// menu from which every other window is opened.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMap>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "ui/indicator.h"

#include <optional>

#include "i18n/catalogue.h"
#include "link/transport.h"
#include "shell/connection_state.h"

struct AppContext;
namespace kasmon {
struct CommandReply;
struct IdentifyResult;
struct ModelRules;
}

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(AppContext& context);

    // Serial connection group.
    QGroupBox* GroupBox1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    ui::Indicator* Shape1;
    QPushButton* Button3;
    QPushButton* Button5;
    QPushButton* Button8;
    QPushButton* Button9;
    QPushButton* Button10;        // finds the registrar: every port at every speed, then connects
    QPushButton* Button11;        // stops the search
    QProgressBar* ProgressBar1;   // the search's probes done of all
    // USB group.
    QGroupBox* GroupBox3;
    ui::Indicator* Shape3;
    QLabel* Label5;
    QPushButton* Button7;
    // Bank terminal group.
    QGroupBox* GroupBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    ui::Indicator* Shape2;
    QPushButton* Button4;
    // Password for the storage-mode command.
    QLabel* Label6;
    QLineEdit* Edit6;
    QPushButton* Button2;
    QPushButton* Button1;
    QStatusBar* StatusBar1;

    // Menus and items by component name ("N6", "N8", "QKS2121", ...).
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    QAction* item(const QString& name) const { return items_.value(name); }
    QStringList menuNames() const { return menus_.keys(); }
    QStringList itemNames() const { return items_.keys(); }

    QString statusText() const;
    bool activationRunning() const { return activating_; }
    // The status step of the status buttons: command 128; on success the payment types it counts,
    // the model and version in the status bar and the status window, then the reply-available mark.
    void readRegistrarStatus();
    // The status bar's line for a good status reply (command 128): model, version and information.
    void showRegistrarStatus(const kasmon::CommandReply& reply);

public slots:
    void FormCreate();
    void FormActivate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    // Opens the window of a menu item by the item's component name.
    void openFromMenu(const QString& itemName);

protected:
    bool event(QEvent* e) override;

private:
    void setStatusText(const QString& text);
    void buildControls();
    // Shows what changed in the connection state: an indicator and its connect caption, the speed
    // box, the terminal group; a serial port closed by another window gives the disconnected look.
    void showConnection(kasmon::ConnectionState::Change change);
    void buildMenu();
    void buildLanguageMenu(QMenuBar& bar);
    // "Язык / Мова": keeps the choice in the settings file for the next start.
    void chooseLanguage(i18n::Language language);
    void setMenusEnabled(bool on);
    void scanPorts();
    void showDisconnected();
    void readConnectionSettings();
    void identify(kasmon::LinkKind link);
    void loadConsoleRows();
    void applyCaptions(const kasmon::ModelRules& rules);
    void showIdentity(bool serviceMode);
    void offerSerialConnection();
    void saveConnectionSettings();
    void showServiceItemsForHighPriority();
    QString connectionErrorText(const kasmon::IdentifyResult& r) const;
    void showGalsByCurrentModel();
    QString windowForItem(const QString& itemName) const;
    void preselectPortAndSpeed();
    // The terminal box shows the port the terminal group connected, else the settings' terminal
    // port, else the first serial port.
    void preselectTerminalPort();

    AppContext& ctx_;
    QLabel* statusPanel_ = nullptr;
    QMap<QString, QMenu*> menus_;
    QMap<QString, QAction*> items_;
    QMap<QString, QString> itemWindow_;
    bool activating_ = false;
    bool searching_ = false;       // the search runs, or connects where it found the registrar
    bool stopSearch_ = false;
    bool noLocal_ = false;
    std::optional<uint64_t> scannedFingerprint_;
    std::string settingsProblemShown_;  // the settings-path problem last said  // the port list's fingerprint at the last scan
    kasmon::ConnectionState::Subscription connectionShown_;
};
