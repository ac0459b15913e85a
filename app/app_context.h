// The application's one set of services, handed to every window, and the assembly that owns them.
#pragma once

#include <memory>

#include "link/clock.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "link/exchange_log.h"
#include "shell/connection_state.h"
#include "shell/links.h"
#include "shell/registrar_session.h"
#include "shell/settings_file.h"
#include "ui/dialogs.h"
#include "ui/ui_pause.h"

class Windows;

struct AppContext {
    kasmon::Clock& clock;
    kasmon::SettingsFile& settings;
    kasmon::ExchangeLog& log;
    kasmon::ConnectionState& connection;
    kasmon::LinkProvider& links;
    kasmon::RegistrarSession& session;
    ui::Dialogs& dialogs;
    ui::UiPause& pause;
    Windows& windows;
};

// Builds the whole set: services first, then every window, the main window first. The clock, the
// dialogs and the links come from outside (the system's in the application, fakes in tests).
class AppAssembly {
public:
    AppAssembly(kasmon::Clock& clock, ui::Dialogs& dialogs, kasmon::LinkProvider& links,
                kasmon::SettingsFile::DirectorySource workingDirectory = {});
    ~AppAssembly();

    AppContext& context() { return *context_; }
    Windows& windows() { return *windows_; }
    kasmon::ConnectionState& connection() { return connection_; }
    kasmon::CommandExchange& exchange() { return exchange_; }
    kasmon::SettingsFile& settings() { return settings_; }
    kasmon::RegistrarSession& session() { return session_; }

private:
    kasmon::SettingsFile settings_;
    kasmon::ExchangeLog log_;
    kasmon::CommandExchange exchange_;
    kasmon::DeviceCommandSet commands_;
    kasmon::ConnectionState connection_;
    kasmon::RegistrarSession session_;
    ui::UiPause pause_;
    std::unique_ptr<Windows> windows_;
    std::unique_ptr<AppContext> context_;
};
