// The assembly that owns the application's one set of services (the context in ui/window_context.h,
// handed to every window) and its windows.
#pragma once

#include <memory>

#include "ui/window_context.h"

class Windows;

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
