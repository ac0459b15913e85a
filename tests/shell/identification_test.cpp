// Identification: the model rules as a table, and the whole path through the main window.
#include <gtest/gtest.h>

#include "console/command_console_window.h"

#include "shell/connection_state.h"
#include "shell/identification.h"
#include "status/status_full_window.h"
#include "status/status_tabbed_window.h"
#include "tests/support/app_fixture.h"

using namespace kasmon;
using kasmon::test::AppFixture;

TEST(ModelRules, LineWidthByModelAndTape) {
    struct Case {
        const char* model;
        int narrow;
        int wide;
    };
    const Case cases[] = {
        {"Voltra RG-4252T", 38, 38}, {"Voltra KSR-21L", 32, 32}, {"Voltra RG-T371", 40, 40},
        {"Voltra RG-621", 42, 48},   {"Voltra RG-T99", 40, 42},  {"eRG-3591", 40, 42},
        {"KS-12", 32, 32},           {"Voltra RG-8208", 40, 40}, {"Voltra RG-8280", 42, 44},
        {"Voltra RG-4641", 36, 36},  {"QKS212", 32, 32},         {"", 40, 40},
    };
    // Each case changes tape width and link together, so a difference between the two columns does
    // not tell which of them caused it.
    for (const auto& c : cases) {
        EXPECT_EQ(modelRules(c.model, true, LinkKind::Serial).lineWidth, c.narrow) << c.model;
        EXPECT_EQ(modelRules(c.model, false, LinkKind::Usb).lineWidth, c.wide) << c.model;
    }
}

// The firmware versions that decide a way, exactly: a version that only contains one (a longer
// text, another model's "2.020") decides nothing.
TEST(ModelRules, FirmwareVersionsDecideByTheWholeText) {
    // Version texts must match whole: "2.020" and " 2.02" decide nothing. Only "3.02" uploads the
    // control tape, and "3.00" keeps long codes without taking cash directly.
    const struct {
        const char* version;
        bool cashDirect, longCodes, controlTape;
    } cases[] = {
        {"2.01", true, false, false}, {"2.02", true, true, false},  {"2.03", true, true, false},
        {"3.00", false, true, false}, {"3.01", false, false, false}, {"3.02", false, false, true},
        {"2.020", false, false, false}, {"", false, false, false},  {" 2.02", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firmwareTakesCashDirectly(c.version), c.cashDirect) << c.version;
        EXPECT_EQ(firmwareKeepsLongGoodsCodes(c.version), c.longCodes) << c.version;
        EXPECT_EQ(firmwareUploadsControlTape(c.version), c.controlTape) << c.version;
    }
}

// Card payments and the compact copies window go by a version that contains one of the listed
// texts; the compact window also opens for "KS-12 1.00".
TEST(ModelRules, CardPaymentFirmwareIsFoundInsideTheVersionText) {
    // These go by a contained text: "ver 5.03 b" counts, while "5.0" is shorter than any listed
    // text and "4.03" is not listed.
    const struct {
        const char* version;
        bool card, compact;
    } cases[] = {
        {"4.00", true, true},       {"ver 5.03 b", true, true}, {"4.02", true, true},  {"4.03", false, false},
        {"KS-12 1.00", false, true}, {"3.02", false, false},    {"", false, false},    {"5.0", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firmwareTakesCardPayments(c.version), c.card) << c.version;
        EXPECT_EQ(copiesByNumberWindowIsCompact(c.version), c.compact) << c.version;
    }
}

// The journal word counts in either encoding the settings file may hold, and nothing else does.
TEST(ConnectionFacts, TheElectronicJournalTakesCardPaymentsOnlyAsKsef) {
    const struct {
        std::string text;
        bool card;
    } cases[] = {
        {"\xCA\xD1\xC5\xD4", true}, {"КСЕФ", true}, {"", false}, {"KSEF", false}, {"\xEA\xF1\xE5\xF4", false},
        {"КСЕФ ", false},
    };
    for (const auto& c : cases) {
        // A fresh state for each case, so the journal text of one case never carries into the
        // next.
        ConnectionState state;
        state.elJournal = c.text;
        // The two accepted spellings match only as whole texts. A trailing space, Latin letters or
        // another byte sequence give false.
        EXPECT_EQ(state.journalTakesCardPayments(), c.card) << c.text;
    }
}

TEST(ModelRules, MenusCaptionsAndBoxesByModelAndLink) {
    struct Case {
        const char* model;
        LinkKind link;
        std::optional<bool> wifiGprs;
        bool wifi;
        bool ksr21l;
        bool acquirer;
        const char* s5bit0;
        bool smallFont;
        bool narrowPaper;
    };
    // Used by the two cases whose acquirer is hidden.
    const char* groupA0 = "(1)Блокировка 72 часа, данные не переданы";
    const Case cases[] = {
        {"Voltra KSR-21M", LinkKind::Serial, false, false, false, true, "(1) Денежный ящик закрыт", false, false},
        {"Voltra KSR-21", LinkKind::Serial, false, false, false, false, groupA0, true, false},
        {"KSR-21L", LinkKind::Serial, true, true, true, true, "(1) Денежный ящик закрыт", false, true},
        {"Voltra KSR-21L", LinkKind::Usb, std::nullopt, true, true, true, "(1) Резерв", false, false},
        {"QKS212", LinkKind::Serial, true, false, false, true, "(1) Денежный ящик закрыт", false, false},
        {"QKS212", LinkKind::Usb, std::nullopt, true, false, true, "(1) Резерв", false, false},
        {"Voltra RG-4252T", LinkKind::Usb, std::nullopt, false, false, false, groupA0, false, false},
        {"Voltra RG-621", LinkKind::Serial, false, false, false, true, "(1) Денежный ящик закрыт", false, true},
    };
    for (const auto& c : cases) {
        // Narrow tape is off in every case, which is why the receipt-tape small font is expected
        // off throughout.
        const ModelRules r = modelRules(c.model, false, c.link);
        // By the table, USB cases leave wifiGprsEnabled unset, while serial cases give it a value.
        EXPECT_EQ(r.wifiGprsEnabled, c.wifiGprs) << c.model;
        EXPECT_EQ(r.wifiEnabled, c.wifi) << c.model;
        EXPECT_EQ(r.ksr21lEnabled, c.ksr21l) << c.model;
        EXPECT_EQ(r.acquirerVisible, c.acquirer) << c.model;
        EXPECT_EQ(r.s5Bit0Caption, c.s5bit0) << c.model;
        EXPECT_EQ(r.smallFont.controlTape, c.smallFont) << c.model;
        EXPECT_FALSE(r.smallFont.receiptTape) << c.model;
        EXPECT_EQ(r.narrowPaperVisible, c.narrowPaper) << c.model;
    }
    // Model names carrying a prefix or suffix still enable these items, so the match is on part of
    // the name.
    EXPECT_TRUE(modelRules("X WTM-611+", false, LinkKind::Serial).galsVisible);
    EXPECT_TRUE(modelRules("eRG-3591 v2", false, LinkKind::Serial).vekrVisible);
    EXPECT_EQ(modelRules("Voltra KSR-21", false, LinkKind::Serial).s5Bit1Caption,
              "(2)Не все чеки переданы в модем, база товаров не обнулена");
}

TEST(Identification, DerivedValues) {
    // By these cases the leading characters decide: "40" and "C0zz" give true, while "zz40", the
    // empty text and "3F" give false.
    EXPECT_TRUE(narrowTapeFrom("40"));
    EXPECT_TRUE(narrowTapeFrom("C0zz"));
    EXPECT_FALSE(narrowTapeFrom("zz40"));
    EXPECT_FALSE(narrowTapeFrom(""));
    EXPECT_FALSE(narrowTapeFrom("3F"));
    // A zero or non-numeric count falls back to 10.
    EXPECT_EQ(paymentTypeCountFrom("0"), 10);
    EXPECT_EQ(paymentTypeCountFrom("abc"), 10);
    EXPECT_EQ(paymentTypeCountFrom("4"), 4);
    // Leading digits are read and the rest ignored; a text that starts with a non-digit gives 0.
    EXPECT_EQ(decimalFieldOrZero("7x"), 7);
    EXPECT_EQ(decimalFieldOrZero("x7"), 0);
    // An index of -1 keeps the reported version, 0 and 3 give fixed texts, and 7 falls back to the
    // last argument.
    EXPECT_EQ(firmwareVersionFor(-1, "4.01", "old"), "4.01");
    EXPECT_EQ(firmwareVersionFor(0, "4.01", "old"), "2.01");
    EXPECT_EQ(firmwareVersionFor(3, "4.01", "old"), "3.01");
    EXPECT_EQ(firmwareVersionFor(7, "4.01", "old"), "old");
}

TEST(Identification, ThroughTheMainWindowOnBothLinks) {
    struct Case {
        const char* model;
        bool narrow;
        bool usb;
        int width;
        bool acquirer;
        const char* s5bit0;
    };
    const Case cases[] = {
        {"Voltra RG-621", true, false, 42, true, "(1) Денежный ящик закрыт"},
        {"Voltra RG-621", false, true, 48, true, "(1) Резерв"},
        {"QKS212", false, false, 32, true, "(1) Денежный ящик закрыт"},
        {"QKS212", false, true, 32, true, "(1) Резерв"},
        {"Voltra KSR-21", false, false, 32, false, "(1)Блокировка 72 часа, данные не переданы"},
    };
    // Each case builds its own fixture, so no identity or window state passes from one case to the
    // next.
    for (const auto& c : cases) {
        sim::Registrar::Options o;
        o.modelName = c.model;
        AppFixture f(o);
        // Set before activation and connecting, so identification reads this flag value.
        if (c.narrow) f.registrar.state().extendedPrintFlags = 0x40;
        f.main().FormActivate();
        // USB connects through the main window's button; serial connects through the fixture's
        // helper.
        if (c.usb)
            f.main().Button7Click();
        else
            f.connectSerial();
        TForm1& w = f.main();
        const Identity& id = f.ctx().session.identity();
        EXPECT_EQ(id.modelName, c.model);
        EXPECT_EQ(id.rules.lineWidth, c.width) << c.model;
        EXPECT_EQ(id.narrowTape, c.narrow) << c.model;
        // The acquirer items are shown or hidden together, as ModelRules.acquirerVisible decides
        // for the model.
        EXPECT_EQ(w.item("N42")->isVisible(), c.acquirer) << c.model;
        EXPECT_EQ(w.item("IDDEV1")->isVisible(), c.acquirer) << c.model;
        // The fixture models are expected to count as QKS exactly when their name contains "QKS".
        const bool qks = std::string(c.model).find("QKS") != std::string::npos;
        EXPECT_EQ(f.ctx().session.identity().qksModel, qks);
        // Both status windows must carry the same caption for the box at index 41.
        EXPECT_EQ(f.windows().get<TForm5>().CheckBox(41)->text(), c.s5bit0) << c.model;
        EXPECT_EQ(f.windows().get<TForm60>().CheckBox(41)->text(), c.s5bit0) << c.model;
    }
}

TEST(Identification, VersionOverrideAppliesToSerialOnly) {
    for (bool usb : {false, true}) {
        sim::Registrar::Options o;
        o.firmwareVersion = "4.01";
        AppFixture f(o);
        // Written before activation, so the override is in place when the connection identifies
        // the device.
        f.writeSettings({"[UkrVer]", "Version=2"});
        f.main().FormActivate();
        if (usb)
            f.main().Button7Click();
        else
            f.connectSerial();
        // Over serial the setting replaces the device's "4.01" with "3.00"; over USB the device's
        // own version stands.
        EXPECT_EQ(f.ctx().session.identity().firmwareVersion, usb ? "4.01" : "3.00");
    }
}

TEST(Identification, ServiceModeIsNamedInTheStatusBar) {
    AppFixture f;
    f.registrar.state().serviceMode = true;
    f.connectSerial();
    // Only the end of the status text is checked, so what comes before the service-mode suffix may
    // change freely.
    EXPECT_TRUE(f.main().statusText().endsWith(". Сервис.реж.")) << f.main().statusText().toStdString();
}

TEST(Identification, ConsolePresetsComeFromTheSettings) {
    AppFixture f;
    // NumCmd is 2, yet Code4 is still loaded into its field, so entries beyond the count are read
    // too.
    f.writeSettings({"[Commands]", "NumCmd=2", "Code1=80", "Params1=418263;", "Code4=21"});
    f.connectSerial();
    const TForm14& console = f.windows().get<TForm14>();
    EXPECT_EQ(console.visibleRows(), 2);
    EXPECT_EQ(console.Edit6->text(), "80");
    EXPECT_EQ(console.Edit1->text(), "418263;");
    EXPECT_EQ(console.Edit24->text(), "21");

    AppFixture g;
    g.writeSettings({"[Commands]", "NumCmd=7"});
    g.connectSerial();
    // With NumCmd=7 the console shows four rows.
    EXPECT_EQ(g.windows().get<TForm14>().visibleRows(), 4);
}
