// The application's one set of services, handed to every window's constructor: the clock, the
// settings, the exchange log, the connection state, the links, the registrar session, the dialogs,
// the pause, and the directory through which a window reaches the other windows.
#pragma once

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
#include "ui/window_directory.h"

struct AppContext {
    kasmon::Clock& clock;
    kasmon::SettingsFile& settings;
    kasmon::ExchangeLog& log;
    kasmon::ConnectionState& connection;
    kasmon::LinkProvider& links;
    kasmon::RegistrarSession& session;
    ui::Dialogs& dialogs;
    ui::UiPause& pause;
    ui::WindowDirectory& windows;
};
