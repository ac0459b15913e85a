// kasmon --screenshots writes a picture of every window after connecting to the simulator.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

TEST(Screenshots, EveryWindowIsWritten) {
    const fs::path dir = fs::temp_directory_path() / ("kasmon-shots-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string cmd = std::string("QT_QPA_PLATFORM=offscreen '") + KASMON_APP_PATH + "' --screenshots '" +
                            dir.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const char* name : {"TForm1", "TForm3", "TForm5", "TForm60"}) {
        QImage image(QString::fromStdString((dir / (std::string(name) + ".png")).string()));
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
