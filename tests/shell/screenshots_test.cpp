// kasmon --screenshots writes a picture of every window after connecting to the simulator, and
// beside each the list of its visible widgets with the texts that do not fit marked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "app/windows.h"
#include "tests/support/app_fixture.h"
#include "ui/window.h"

namespace fs = std::filesystem;

// In both languages of the interface: Ukrainian texts are often longer, and none may be cut either.
class Screenshots : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Languages, Screenshots, ::testing::Values("ru", "uk"));

TEST_P(Screenshots, EveryWindowIsWritten) {
    const std::string language = GetParam();
    const fs::path dir =
        fs::temp_directory_path() / ("kasmon-shots-" + language + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string cmd = std::string("QT_QPA_PLATFORM=offscreen '") + KASMON_APP_PATH + "' --language " +
                            language + " --screenshots '" + dir.string() + "' >/dev/null 2>&1";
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
    // Beside every picture its inventory, and no window cuts a text it shows: every cut text is
    // listed with its window, class, name and room.
    std::vector<std::string> clipped;
    for (const std::string& name : names) {
        QFile f(QString::fromStdString((dir / (name + ".json")).string()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QJsonObject doc = QJsonDocument::fromJson(f.readAll()).object();
        EXPECT_EQ(doc["window"].toString().toStdString(), name);
        const QJsonArray widgets = doc["widgets"].toArray();
        EXPECT_FALSE(widgets.isEmpty()) << name;
        for (const QJsonValue& v : widgets) {
            const QJsonObject w = v.toObject();
            ASSERT_TRUE(w["clipped"].isBool()) << name;
            if (!w["clipped"].toBool()) continue;
            const QJsonObject g = w["geometry"].toObject();
            clipped.push_back(name + " " + w["class"].toString().toStdString() + " " +
                              w["name"].toString().toStdString() + " \"" + w["text"].toString().toStdString() +
                              "\" " + std::to_string(g["width"].toInt()) + "x" + std::to_string(g["height"].toInt()));
        }
    }
    EXPECT_EQ(clipped, std::vector<std::string>{});
    // The pictures speak the language asked for: the connected main window offers to disconnect.
    QFile mainInventory(QString::fromStdString((dir / "TForm1.json").string()));
    ASSERT_TRUE(mainInventory.open(QIODevice::ReadOnly));
    const QByteArray shown = mainInventory.readAll();
    EXPECT_TRUE(shown.contains(language == "uk" ? "\"Відключити\"" : "\"Отключить\"")) << language;
    // The main window shows the connected registrar: its serial indicator is pure green somewhere.
    QImage main(QString::fromStdString((dir / "TForm1.png").string()));
    bool green = false;
    for (int y = 0; y < main.height() && !green; ++y)
        for (int x = 0; x < main.width() && !green; ++x) green = main.pixel(x, y) == qRgb(0, 255, 0);
    EXPECT_TRUE(green);
    fs::remove_all(dir);
}

// A window opens at the same size every time: what its opening hides or shows (controls of other
// models) keeps its place, so the second opening looks like the first.
TEST(Screenshots, EveryWindowOpensAtOneSize) {
    kasmon::test::AppFixture app;
    app.connectSerial();
    for (QDialog* w : app.windows().all()) {
        // The size the window asks for as it is shown (what a desktop larger than the test screen
        // gives it) and the size it gets: width and height of each.
        std::vector<std::array<int, 4>> sizes;
        for (int opening = 0; opening < 2; ++opening) {
            const QSize asked = w->sizeHint();
            w->show();
            if (auto* window = qobject_cast<ui::Window*>(w)) window->activate();
            QApplication::sendPostedEvents();
            sizes.push_back({asked.width(), asked.height(), w->width(), w->height()});
            w->hide();
        }
        EXPECT_EQ(sizes[0], sizes[1]) << w->objectName().toStdString();
    }
}
