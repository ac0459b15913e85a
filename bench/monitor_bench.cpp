// What the monitor window adds to a script run: the same script of device-command lines run by
// the monitor (a visible window on the offscreen platform, every line shown) and by the interpreter
// with a window that shows nothing, both over the real serial transport against kasmon-sim on a
// pseudo-terminal at 115200 bit/s. Rounds alternate; the ratio (monitor / plain run) is printed
// round by round, then its median with the minimum and maximum.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/app_context.h"
#include "app/windows.h"
#include "console/monitor_window.h"
#include "console/script_interpreter.h"
#include "shell/main_window.h"
#include "shell/system_links.h"
#include "tests/support/sim_fixture.h"
#include "ui/dialogs.h"

using namespace kasmon;

namespace {

constexpr int kLines = 400;
constexpr int kRounds = 5;

double seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A window that shows nothing and never asks to stop.
class QuietHost final : public ScriptHost {
public:
    explicit QuietHost(RegistrarSession& s) : s_(s) {}
    const CommandReply* sendCommand(uint8_t code, std::string_view params, std::string& whyNot) override {
        const CommandReply* r = s_.send(code, params);
        if (!r) whyNot = s_.whyNotSent();
        return r;
    }
    const CommandReply& lastReply() const override { return s_.exchange().reply(); }
    std::string portName() const override { return s_.portName(); }
    bool reopenPort(int) override { return false; }
    void showMessage(std::string_view) override {}
    void addMonitorLine(std::string_view) override {}

private:
    RegistrarSession& s_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    test::SimProcess sim;
    if (!sim.start({"--baud", "115200"})) {
        std::fprintf(stderr, "monitor_bench: kasmon-sim did not start\n");
        return 1;
    }
    const std::filesystem::path dir = sim.directory();
    const std::string script = (dir / "bench.txt").string();
    {
        std::ofstream f(script);
        for (int i = 0; i < kLines; ++i) f << "80418263;\n";
    }

    SystemClock clock;
    ui::RecordingDialogs dialogs;
    SystemLinks links(clock);
    const std::string work = dir.string();
    AppAssembly app(clock, dialogs, links, [work] { return work; });
    TForm1& main = app.windows().mainWindow();
    main.FormActivate();
    main.ComboBox1->setEditText(QString::fromStdString(sim.linkPath()));
    main.ComboBox2->setCurrentText("115200");
    main.Button3Click();
    if (!app.session().identified()) {
        std::fprintf(stderr, "monitor_bench: the registrar was not identified\n");
        return 1;
    }
    TForm28& monitor = app.windows().get<TForm28>();
    monitor.show();
    dialogs.fileNames.push_back(QString::fromStdString(script));
    monitor.beginOpening();
    monitor.activate();
    monitor.Button5Click();

    std::vector<double> ratios;
    for (int round = 1; round <= kRounds; ++round) {
        auto t0 = std::chrono::steady_clock::now();
        {
            QuietHost host(app.session());
            ScriptInterpreter plain(host, clock);
            plain.run(script);
        }
        const double plainSeconds = seconds(t0);

        monitor.Button4Click();  // clears the monitor lines
        t0 = std::chrono::steady_clock::now();
        monitor.D();
        const double monitorSeconds = seconds(t0);
        const double ratio = monitorSeconds / plainSeconds;
        ratios.push_back(ratio);
        std::printf("round %d: plain %.1f lines/s, monitor %.1f lines/s, ratio %.3f\n", round, kLines / plainSeconds,
                    kLines / monitorSeconds, ratio);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("monitor / plain run: median %.3f (min %.3f, max %.3f)\n", ratios[ratios.size() / 2], ratios.front(),
                ratios.back());
    monitor.hide();
    return 0;
}
