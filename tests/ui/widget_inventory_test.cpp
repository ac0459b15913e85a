// The inventory of a window's widgets and its judgement of which texts do not fit.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "tests/support/app_fixture.h"
#include "ui/widget_inventory.h"

namespace {

// Long enough that every width used below, down to 500 pixels under the text's own width, still
// cuts it.
const QString kText = "Подождите пока ККМ перезагрузиться, затем продолжайте";

// The first item of the inventory named so (and with that section or tab index).
std::optional<ui::InventoryItem> item(const QWidget& window, const QString& name, int index = -1) {
    // Reads the whole inventory on every lookup, so each call judges the widgets as they are after
    // the last resize; widgets without sections or tabs are found under index -1.
    for (const ui::InventoryItem& i : ui::widgetInventory(window))
        if (i.objectName == name && i.index == index) return i;
    return std::nullopt;
}

bool clipped(const QWidget& window, const QString& name, int index = -1) {
    const auto i = item(window, name, index);
    // An item that is not found fails the test here, with its name and index, and then counts as
    // not clipped.
    EXPECT_TRUE(i) << name.toStdString() << " " << index;
    return i && i->clipped;
}

// Measured in the widget's own font, so the cases compare against what the widget will draw rather
// than a fixed pixel count.
int textWidth(const QWidget& w, const QString& text) { return QFontMetrics(w.font()).horizontalAdvance(text); }

}  // namespace

TEST(WidgetInventory, ATextIsClippedExactlyWhenItsWidgetIsTooSmallForIt) {
    kasmon::test::application();
    struct Case {
        const char* what;
        int widthOverText;  // room given beyond the text's own width
        int height;
        bool wordWrap;
        bool clipped;
    };
    // For example, "a label one pixel short" gets the text's width minus 1 and must be clipped,
    // while exactly the text's width is not; a height of 5 is under one line, so even the full
    // width clips.
    const Case cases[] = {
        {"a label as wide as its text", 0, 30, false, false},
        {"a wide label", 200, 30, false, false},
        {"a label one pixel short", -1, 30, false, true},
        {"a label half as wide as its text", -200, 30, false, true},
        {"a label lower than a line", 0, 5, false, true},
        {"a wrapped label with room for its lines", -150, 200, true, false},
        {"a wrapped label without room for its lines", -150, 18, true, true},
        {"a wrapped label narrower than its longest word", -500, 400, true, true},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(800, 500);
        auto* label = new QLabel(kText, &window);
        label->setObjectName("Label6");
        label->setWordWrap(c.wordWrap);
        // std::max(10, ...) keeps the width positive when the room taken away exceeds the text's
        // width; the label sits at 0,0 inside an 800x500 window, so only its own size decides.
        label->setGeometry(0, 0, std::max(10, textWidth(*label, kText) + c.widthOverText), c.height);
        EXPECT_EQ(clipped(window, "Label6"), c.clipped) << c.what;
    }
}

TEST(WidgetInventory, AWidgetCutByTheEdgeOfItsParentIsClipped) {
    kasmon::test::application();
    QWidget window;
    window.resize(500, 200);
    auto* box = new QGroupBox("Добавить форму оплаты", &window);
    box->setObjectName("GroupBox1");
    box->setGeometry(0, 0, 490, 190);
    auto* check = new QCheckBox("Разрешение использования при продаже", box);
    check->setObjectName("CheckBox1");
    // The check box gets exactly its size hint, so it starts unclipped; only the box's resize
    // below cuts it.
    check->setGeometry(10, 30, check->sizeHint().width(), check->sizeHint().height());
    EXPECT_FALSE(clipped(window, "CheckBox1"));
    EXPECT_FALSE(clipped(window, "GroupBox1"));
    // The box narrower than the check box: the text runs under the box's edge.
    box->resize(check->sizeHint().width() / 2, 190);
    // The check box's own geometry has not changed: it is clipped because of its parent's edge,
    // not its own size.
    EXPECT_TRUE(clipped(window, "CheckBox1"));
    // The window narrower than the box's title.
    window.resize(textWidth(*box, box->title()) / 2, 200);
    // A group box is judged by its title, so halving the window clips the box.
    EXPECT_TRUE(clipped(window, "GroupBox1"));
}

TEST(WidgetInventory, AButtonsTextNeedsItsRoomNotTheStylesUsualWidth) {
    kasmon::test::application();
    QWidget window;
    window.resize(600, 100);
    auto* small = new QPushButton("?", &window);
    small->setObjectName("Button1");
    // Thirty pixels is narrower than a push button usually is, but "?" fits, so the button is not
    // clipped.
    small->setGeometry(0, 0, 30, 30);
    auto* cut = new QPushButton("Установить дату и время", &window);
    cut->setObjectName("Button3");
    // Ten pixels short of the text; resizing to the size hint gives the text its room plus the
    // style's margins and ends the clipping.
    cut->setGeometry(40, 0, textWidth(*cut, cut->text()) - 10, 30);
    EXPECT_FALSE(clipped(window, "Button1"));
    EXPECT_TRUE(clipped(window, "Button3"));
    cut->resize(cut->sizeHint());
    EXPECT_FALSE(clipped(window, "Button3"));
}

TEST(WidgetInventory, HeaderSectionsTooNarrowOrOutOfSightAreClipped) {
    kasmon::test::application();
    QWidget window;
    window.resize(900, 400);
    auto* grid = new QTableWidget(3, 3, &window);
    grid->setObjectName("StringGrid1");
    grid->setHorizontalHeaderLabels({"Номер", "Сдача наличными", "Название"});
    grid->setGeometry(0, 0, 880, 300);
    // The header is named so that its sections can be looked up under it, each with its column
    // index.
    grid->horizontalHeader()->setObjectName("header");
    grid->setColumnWidth(0, 200);
    grid->setColumnWidth(1, 200);
    grid->setColumnWidth(2, 200);
    // Shown first, so the sections are judged with the header laid out as on screen.
    window.show();
    EXPECT_FALSE(clipped(window, "header", 0));
    EXPECT_FALSE(clipped(window, "header", 1));
    // Half of column 1's title width clips only that section; column 0 keeps its 200 pixels.
    grid->setColumnWidth(1, textWidth(*grid->horizontalHeader(), "Сдача наличными") / 2);
    EXPECT_FALSE(clipped(window, "header", 0));
    EXPECT_TRUE(clipped(window, "header", 1));
    // The table too narrow for its last column: that column's title is out of sight.
    grid->setColumnWidth(1, 200);
    // Columns 0 and 1 take 400 of the 450 pixels, and the row header takes more, leaving column 2
    // under 50 pixels, too few for its title.
    grid->resize(450, 300);
    EXPECT_FALSE(clipped(window, "header", 1));
    EXPECT_TRUE(clipped(window, "header", 2));
    const auto section = item(window, "header", 2);
    ASSERT_TRUE(section);
    EXPECT_EQ(section->text, "Название");
    // A section reports its column title as its text and the header's class, not the table's.
    EXPECT_EQ(section->className, "QHeaderView");
}

TEST(WidgetInventory, TabsBehindTheScrollArrowsAreClipped) {
    kasmon::test::application();
    QTabWidget window;
    window.tabBar()->setObjectName("tabs");
    for (const char* t : {"Состояние 0", "Состояние 1", "Состояние 2", "Состояние 3", "Состояние 4"})
        window.addTab(new QWidget, t);
    window.resize(1000, 300);
    window.show();
    // At 1000 pixels all five tabs fit.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(clipped(window, "tabs", i)) << i;
    window.resize(250, 300);
    int cut = 0;
    for (int i = 0; i < 5; ++i) cut += clipped(window, "tabs", i);
    // At 250 pixels the tab bar scrolls; the exact number of hidden tabs depends on the font and
    // style, so only a lower bound of three is checked.
    EXPECT_GE(cut, 3);
}

TEST(WidgetInventory, TheJsonListsEveryVisibleWidgetWithItsTextAndPlace) {
    kasmon::test::application();
    QWidget window;
    window.setObjectName("TForm15");
    window.setWindowTitle("Установить заводской номер");
    window.resize(400, 100);
    auto* label = new QLabel("Заводской номер:", &window);
    label->setObjectName("Label4");
    label->setGeometry(5, 6, 300, 30);
    auto* hidden = new QLabel(kText, &window);
    hidden->setObjectName("Label6");
    hidden->setGeometry(0, 40, 20, 20);
    hidden->hide();
    // A window of its own that the window holds lists its widgets in its own inventory.
    auto* tool = new QWidget(&window, Qt::Tool);
    new QLabel("Переменные", tool);
    tool->show();
    // The bytes are parsed back into JSON so that the keys window, title, geometry and widgets can
    // be checked one by one.
    const QJsonObject doc = QJsonDocument::fromJson(ui::inventoryJson(window)).object();
    EXPECT_EQ(doc["window"].toString(), "TForm15");
    EXPECT_EQ(doc["title"].toString(), "Установить заводской номер");
    EXPECT_EQ(doc["geometry"].toObject()["width"].toInt(), 400);
    const QJsonArray widgets = doc["widgets"].toArray();
    ASSERT_EQ(widgets.size(), 1);  // the hidden notice is not shown, so not listed
    const QJsonObject w = widgets[0].toObject();
    EXPECT_EQ(w["class"].toString(), "QLabel");
    EXPECT_EQ(w["name"].toString(), "Label4");
    EXPECT_EQ(w["text"].toString(), "Заводской номер:");
    // The geometry is the one given to setGeometry, relative to the window.
    EXPECT_EQ(w["geometry"].toObject(), (QJsonObject{{"x", 5}, {"y", 6}, {"width", 300}, {"height", 30}}));
    EXPECT_EQ(w["clipped"], QJsonValue(false));
}
