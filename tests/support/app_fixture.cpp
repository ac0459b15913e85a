/*
 * Builds the whole application over a simulated registrar for one test: a clock at a fixed start,
 * the registrar and links on that clock, a fresh temporary folder as working directory, and the
 * assembled windows. The settings helpers read and write dovevo.ini there as raw bytes, and
 * teardown destroys the windows before deleting the folder.
 */
#include "tests/support/app_fixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace kasmon::test {

QApplication& application() {
    // argc and argv are static because QApplication keeps references to them; the offscreen
    // platform is set before the object is created.
    static int argc = 1;
    static char name[] = "kasmon_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

namespace {
std::filesystem::path freshDirectory() {
    static std::atomic<int> n{0};
    auto d = std::filesystem::temp_directory_path() /
             ("kasmon-app-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}
}  // namespace

AppFixture::AppFixture(sim::Registrar::Options options)
    : clock(Clock::TimePoint{} + std::chrono::seconds(1709647629)),
      registrar(clock, std::move(options)),
      links(registrar, clock),
      dir_(freshDirectory()) {
    application();
    const std::string d = dir_.string();
    app_ = std::make_unique<AppAssembly>(clock, dialogs, links, [d] { return d; });
}

AppFixture::~AppFixture() {
    // Windows go first so nothing still uses the folder; the error_code overload keeps removal
    // failures from throwing in a destructor.
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void AppFixture::writeSettings(const std::vector<std::string>& lines) {
    std::ofstream out(settingsFile(), std::ios::binary);
    for (const auto& l : lines) out << l << "\r\n";
}

std::string AppFixture::readSettings() const {
    std::ifstream in(settingsFile(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void AppFixture::connectSerial(const std::string& port) {
    main().FormActivate();
    main().ComboBox1->setEditText(QString::fromStdString(port));
    main().Button3Click();
}

std::vector<int> AppFixture::commandsReceived() const {
    std::vector<int> v;
    for (const auto& e : registrar.journal()) v.push_back(e.command);
    return v;
}

}  // namespace kasmon::test
