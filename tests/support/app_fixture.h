// The whole application on an in-process simulated registrar: FakeClock, RecordingDialogs, a
// temporary working folder with dovevo.ini, and every window, the main window first.
#pragma once

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "link/clock.h"
#include "app/app_context.h"
#include "shell/main_window.h"
#include "app/windows.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"
#include "ui/dialogs.h"

namespace kasmon::test {

// The one QApplication of a test program (offscreen platform).
QApplication& application();

class AppFixture {
public:
    explicit AppFixture(sim::Registrar::Options options = {});
    ~AppFixture();

    FakeClock clock;
    sim::Registrar registrar;
    sim::SimulatedLinks links;
    ui::RecordingDialogs dialogs;

    AppContext& ctx() { return app_->context(); }
    TForm1& main() { return app_->windows().mainWindow(); }
    Windows& windows() { return app_->windows(); }
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path settingsFile() const { return dir_ / "dovevo.ini"; }

    // Writes dovevo.ini with the given text (CRLF added after each line).
    void writeSettings(const std::vector<std::string>& lines);
    std::string readSettings() const;
    // Activates the main window and connects over the simulated serial port.
    void connectSerial(const std::string& port = "/dev/ttyKASMON");
    // The command codes the registrar received, in order.
    std::vector<int> commandsReceived() const;

private:
    std::filesystem::path dir_;
    std::unique_ptr<AppAssembly> app_;
};

}  // namespace kasmon::test
