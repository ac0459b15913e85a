// kasmon --screenshots writes a picture of every window after connecting to the simulator.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "app/windows.h"
#include "tests/support/app_fixture.h"

namespace fs = std::filesystem;

TEST(Screenshots, EveryWindowIsWritten) {
    const fs::path dir = fs::temp_directory_path() / ("kasmon-shots-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string cmd = std::string("QT_QPA_PLATFORM=offscreen '") + KASMON_APP_PATH + "' --screenshots '" +
                            dir.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Every window the application registers, the main window first.
    kasmon::test::AppFixture app;
    std::vector<std::string> names = {"TForm1"};
    for (QDialog* w : app.windows().all()) names.push_back(w->objectName().toStdString());
    ASSERT_GT(names.size(), 5u);
    for (const std::string& name : names) {
        QImage image(QString::fromStdString((dir / (name + ".png")).string()));
        EXPECT_FALSE(image.isNull()) << name;
        EXPECT_GT(image.width(), 100) << name;
    }
    // The main window shows the connected registrar: its serial indicator is pure green somewhere.
    QImage main(QString::fromStdString((dir / "TForm1.png").string()));
    bool green = false;
    for (int y = 0; y < main.height() && !green; ++y)
        for (int x = 0; x < main.width() && !green; ++x) green = main.pixel(x, y) == qRgb(0, 255, 0);
    EXPECT_TRUE(green);
    fs::remove_all(dir);
}
