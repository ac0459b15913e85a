/*
 * Checks the small pieces of the ui kit one at a time: reading decimals and integers, the messages
 * for bad numbers and for text outside code page 1251, the indicator's colours, the radio group's
 * index, and the pause that goes through the clock. The widget tests call
 * kasmon::test::application() first so that a Qt application exists before any widget is built;
 * the text tests need none.
 */
#include <gtest/gtest.h>

#include "link/clock.h"
#include "tests/support/app_fixture.h"
#include "ui/dialogs.h"
#include "ui/indicator.h"
#include "ui/radio_group.h"
#include "ui/text.h"
#include "ui/ui_pause.h"

using namespace ui;

TEST(UiText, NumbersUseTheDecimalPointWhateverTheLocale) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Each row pairs an input with what readDecimal must return: surrounding spaces and a leading
    // sign are accepted, while a comma, an exponent, inf, nan, an empty text and a second point
    // all give nullopt.
    const Case cases[] = {{"12.5", 12.5}, {" 12.50 ", 12.5}, {"-0.01", -0.01}, {"+3", 3.0}, {"12,5", std::nullopt},
                          {"abc", std::nullopt}, {"", std::nullopt}, {"1e3", std::nullopt}, {"inf", std::nullopt},
                          {"nan", std::nullopt}, {"1.2.3", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(readDecimal(c.text), c.value) << c.text;
    EXPECT_EQ(readInteger("42"), 42);
    EXPECT_EQ(readInteger("-7"), -7);
    EXPECT_EQ(readInteger("4.2"), std::nullopt);
    // Twenty digits are more than a 64-bit integer holds, so overflowing input is refused rather
    // than wrapped.
    EXPECT_EQ(readInteger("99999999999999999999"), std::nullopt);
}

TEST(UiText, BadNumbersAreNamedInTheMessage) {
    RecordingDialogs d;
    EXPECT_FALSE(readDecimalOrTell("abc", d));
    EXPECT_FALSE(readIntegerOrTell("1,5", d));
    // The text is quoted as typed, so "1,5" keeps its comma in the message.
    EXPECT_EQ(d.shown, (QStringList{"«abc» не является числом.", "«1,5» не является числом."}));
    EXPECT_EQ(d.errors, d.shown);  // wrong input is an error, shown with the warning icon
    // A good integer returns its value and shows nothing, so the count below stays at the two
    // failures above.
    EXPECT_EQ(readIntegerOrTell("15", d), 15);
    EXPECT_EQ(d.shown.size(), 2);
}

TEST(UiText, CodePage1251Boundary) {
    EXPECT_EQ(toCp1251("Привет ЇїЄєІіҐґ №"),
              std::optional<std::string>("\xCF\xF0\xE8\xE2\xE5\xF2 \xAF\xBF\xAA\xBA\xB2\xB3\xA5\xB4 \xB9"));
    EXPECT_EQ(fromCp1251("\xCF\xF0\xE8\xE2\xE5\xF2"), "Привет");
    EXPECT_EQ(toCp1251("日本"), std::nullopt);
    RecordingDialogs d;
    // However many characters cannot be written, one message is shown for the whole text, and it
    // names such a character, here ☺.
    EXPECT_FALSE(toCp1251OrTell("€ and ☺", d));
    EXPECT_EQ(d.shown.size(), 1);
    EXPECT_TRUE(d.shown[0].contains("☺"));
}

TEST(UiKit, IndicatorColoursAreThePureOnes) {
    kasmon::test::application();
    Indicator i;
    EXPECT_EQ(i.qcolor(), QColor(255, 0, 0));
    i.setColour(Indicator::Colour::Green);
    EXPECT_EQ(i.qcolor(), QColor(0, 255, 0));
    i.setColour(Indicator::Colour::Yellow);
    EXPECT_EQ(i.qcolor(), QColor(255, 255, 0));
}

TEST(UiKit, RadioGroupIndex) {
    kasmon::test::application();
    RadioGroup g("Тип", {"a", "b", "c"});
    EXPECT_EQ(g.itemIndex(), -1);
    g.setItemIndex(2);
    EXPECT_EQ(g.itemIndex(), 2);
    g.setItemIndex(-1);
    EXPECT_EQ(g.itemIndex(), -1);
    g.setItems({"x"});
    EXPECT_EQ(g.count(), 1);
    EXPECT_EQ(g.itemText(0), "x");
}

TEST(UiKit, PauseGoesThroughTheClock) {
    kasmon::test::application();
    kasmon::FakeClock clock;
    UiPause pause(clock);
    // The pause advances the fake clock rather than waiting, so exactly the requested 1000 ms show
    // up as elapsed.
    pause.pause(1000);
    EXPECT_EQ(clock.elapsedMs(), 1000);
}
