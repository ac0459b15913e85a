// The registrar parameters window changing the line speed over a real serial link: kasmon-sim on a
// pseudo-terminal ignores requests sent at any other speed than its own, so a link that did not
// follow the registrar gets no answer.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_context.h"
#include "app/windows.h"
#include "config/registrar_parameters_window.h"
#include "shell/main_window.h"
#include "shell/registrar_session.h"
#include "shell/system_links.h"
#include "tests/support/app_fixture.h"
#include "tests/support/sim_fixture.h"
#include "ui/dialogs.h"

using namespace kasmon;

namespace {

struct SpeedChange : ::testing::Test {
    test::SimProcess sim;
    SystemClock clock;
    ui::RecordingDialogs dialogs;
    std::unique_ptr<SystemLinks> links;
    std::unique_ptr<AppAssembly> app;

    void SetUp() override {
        test::application();
        ASSERT_TRUE(sim.start({"--strict-speed"}));
        links = std::make_unique<SystemLinks>(clock);
        const std::filesystem::path dir = sim.directory();
        app = std::make_unique<AppAssembly>(clock, dialogs, *links, [dir] { return dir; });
        TForm1& main = app->windows().mainWindow();
        main.FormActivate();
        main.ComboBox1->setEditText(QString::fromStdString(sim.linkPath()));
        main.ComboBox2->setCurrentText("115200");
        main.Button3Click();
        ASSERT_TRUE(app->session().identified());
        dialogs.shown.clear();
    }
    void TearDown() override {
        app.reset();
        sim.stop();
    }
    TForm26& window() { return app->windows().get<TForm26>(); }
    void write(int speedIndex) {
        app->windows().open(window());
        window().ComboBox2->setCurrentIndex(speedIndex);
        window().Edit2->setText("32");
        window().Edit3->setText("32");
        window().Edit4->setText("40");
        window().Button6Click();
    }
};

}  // namespace

TEST_F(SpeedChange, TheLinkFollowsTheRegistrarToNineThousandSixHundred) {
    app->windows().open(window());
    EXPECT_EQ(window().ComboBox2->currentText(), "115200");  // set from the connection
    write(6);
    EXPECT_EQ(dialogs.shown, QStringList{"Успешно!"});
    EXPECT_EQ(app->session().speed(), 9600);
    EXPECT_EQ(app->windows().mainWindow().ComboBox2->currentText(), "9600");
    const CommandReply* r = app->session().readStatus();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->noReply());
    EXPECT_EQ(r->errorCode, "0000");
}

TEST_F(SpeedChange, AReopenThatFailsShowsTheDisconnectedLook) {
    std::filesystem::remove(sim.linkPath());  // the port name no longer leads anywhere
    write(6);
    EXPECT_EQ(dialogs.shown, (QStringList{"Успешно!", "Невозможно подключить порт"}));
    EXPECT_EQ(app->windows().mainWindow().Button3->text(), "Подключить");
    EXPECT_FALSE(app->session().connected());
}
