// The main window's search for the registrar: the button, and the offer after a connection that
// got no answer at the chosen speed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/app_context.h"
#include "app/windows.h"
#include "link/command_codes.h"
#include "shell/main_window.h"
#include "shell/registrar_session.h"
#include "tests/support/app_fixture.h"
#include "tests/support/speed_bound_links.h"
#include "ui/dialogs.h"

using namespace kasmon;

namespace {

struct MainWindowSearch : ::testing::Test {
    FakeClock clock{Clock::TimePoint{} + std::chrono::seconds(1709647629)};
    sim::Registrar registrar{clock};
    test::SpeedBoundLinks links{registrar, clock};
    ui::RecordingDialogs dialogs;
    // The folder name carries the process id, so test processes running side by side neither share
    // nor delete each other's settings folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("kasmon-search-" + std::to_string(::getpid()));
    std::unique_ptr<AppAssembly> app;

    void SetUp() override {
        test::application();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string d = dir.string();
        // The lambda gives the assembly the temporary folder as the place for its files; d is
        // captured by value, so the lambda still holds a valid string after SetUp returns.
        app = std::make_unique<AppAssembly>(clock, dialogs, links, [d] { return d; });
        // The simulated registrar answers only at 2400, and the boxes are set to 9600 below, so a
        // connection made with the boxes' values gets no answer and only a search can succeed.
        registrar.state().lineSpeed = 2400;
        // Activation scans the ports and preselects the boxes; the port and speed set right after
        // it replace that choice.
        main().FormActivate();
        main().ComboBox1->setEditText("/dev/ttyS0");
        main().ComboBox2->setCurrentText("9600");
        // Clearing the records drops what activation produced, such as the settings-file notice,
        // so each test sees only the dialogs, openings and frames its own clicks cause.
        dialogs.shown.clear();
        links.opened.clear();
        links.frames.clear();
    }
    void TearDown() override {
        // The assembly is destroyed before its folder is removed, so the application lets go of
        // its files first.
        app.reset();
        std::filesystem::remove_all(dir);
    }
    TForm1& main() { return app->windows().mainWindow(); }

    // A successful search shows as an identified session, the boxes filled with the found port and
    // speed, the connect button showing its disconnect caption, a 2400 session speed and a hidden
    // progress bar.
    void expectConnectedAt2400() {
        EXPECT_TRUE(app->session().identified());
        EXPECT_EQ(main().ComboBox1->currentText(), "/dev/ttyKASMON");
        EXPECT_EQ(main().ComboBox2->currentText(), "2400");
        EXPECT_EQ(main().Button3->text(), "Отключить");
        EXPECT_EQ(app->session().speed(), 2400);
        EXPECT_FALSE(main().ProgressBar1->isVisible());
    }
};

}  // namespace

TEST_F(MainWindowSearch, TheButtonFindsTheRegistrarFillsTheBoxesAndConnects) {
    main().Button10Click();
    expectConnectedAt2400();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("|").toStdString();
    // The box's port first, every speed; then the other port until it answers.
    ASSERT_GE(links.opened.size(), 12u);
    EXPECT_EQ(links.opened[0], (std::pair<std::string, int>{"/dev/ttyS0", 9600}));
    EXPECT_EQ(links.opened[11].first, "/dev/ttyKASMON");
    // Nothing but probes went out before the connection itself.
    const std::vector<int> codes = links.codes();
    // Every opening except the last is a probe, and the last is the connection itself; so with 12
    // openings the first 11 frame codes must all be the diagnostic request.
    const size_t probes = links.opened.size() - 1;
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + static_cast<long>(probes)),
              std::vector<int>(probes, cmd::DiagnosticInfo));
}

TEST_F(MainWindowSearch, ConnectingWithoutAnAnswerOffersTheSearch) {
    // The offer names 9600, the speed the fixture put in the box and the failed connection used.
    const QString offer = "Регистратор не ответил на скорости 9600. Найти регистратор на всех портах и скоростях?";
    // Question boxes take the queued answers in order; No here declines the search.
    dialogs.answers.push_back(ui::Answer::No);
    main().Button3Click();
    // The timeout error is shown first, then the offer as a question.
    EXPECT_EQ(dialogs.shown, (QStringList{"Таймаут устройства! Ошибка!", offer}));
    // A single opening means only the failed connection attempt ran, with no probes after it.
    EXPECT_EQ(links.opened.size(), 1u) << "no search without a yes";
    EXPECT_FALSE(app->session().connected());

    dialogs.shown.clear();
    // With Yes the same failure is said again, then the search runs and connects at 2400 with no
    // further dialog.
    dialogs.answers.push_back(ui::Answer::Yes);
    main().Button3Click();
    EXPECT_EQ(dialogs.shown, (QStringList{"Таймаут устройства! Ошибка!", offer}));
    expectConnectedAt2400();
}

TEST_F(MainWindowSearch, NothingFoundIsSaidAndTheWindowStaysDisconnected) {
    // With the registrar behind a port that is not in the list, no probe gets an answer.
    links.registrarPort = "/dev/ttyNONE";
    main().Button10Click();
    EXPECT_EQ(dialogs.shown, QStringList{"Регистратор не найден ни на одном порту и скорости"});
    EXPECT_FALSE(app->session().connected());
    // After a failed search, the search button and the port box can be used again.
    EXPECT_TRUE(main().Button10->isEnabled());
    EXPECT_TRUE(main().ComboBox1->isEnabled());
    // 22 openings = two listed ports × eleven speeds, each tried once; this matches the eleven
    // probes of the first port in the button test.
    EXPECT_EQ(links.opened.size(), 22u);
}
