// The commands the simulated registrar models, its password check and its command table.
#include <gtest/gtest.h>

#include "sim/command_table.h"
#include "sim/registrar.h"
#include "tests/sim/sim_test_util.h"
#include "tests/support/sim_fixture.h"

namespace kasmon::test {
namespace {

// Every reply in these tests passes through ask, so each test also checks the framing and the
// checksum.
class Commands : public SimTest {
protected:
    // Sends a request with a fresh SEQ and returns the recognised reply.
    ReplyParser ask(uint8_t code, std::string_view params) {
        ReplyParser p = parseReply(request(code, params));
        // EXPECT rather than ASSERT keeps the test going, and the parser is returned even for a
        // reply that fails these checks.
        EXPECT_TRUE(p.complete());
        EXPECT_TRUE(p.checksumGood());
        return p;
    }
};

TEST_F(Commands, RegistrarParametersReportSevenFieldsWithHexFlags) {
    ReplyParser p = ask(40, "418263;");
    EXPECT_EQ(p.errorText(), "0000");
    // On a fresh registrar the line speed is decimal and the later fields are hex.
    EXPECT_EQ(fieldsOf(p.dataText()), (std::vector<std::string>{"115200", "0", "0000", "00", "32", "32", "40"}));

    auto& s = registrar.state();
    s.lineSpeed = 9600;
    s.printContrast = 3;
    s.documentFlags = 0x8001;
    s.drawerOpenImpulse = 0x0A;
    s.drawerCloseImpulse = 0xFF;
    s.goodsNameChars = 7;
    // The fields are formatted by width: 0x8001 prints as four digits, "8001", while 0x0A and 7
    // print as two, "0A" and "07". The line speed stays decimal.
    EXPECT_EQ(fieldsOf(ask(40, "418263;").dataText()),
              (std::vector<std::string>{"9600", "3", "8001", "00", "0A", "FF", "07"}));
}

TEST_F(Commands, NarrowPaperShowsAsBit40OfField3) {
    struct Case {
        uint8_t flags;
        const char* field3;
        bool narrow;
    };
    // 0x5B is 0101 1011 and has bit 0x40 set; 0x3B is 0011 1011 and does not, so only the first is
    // narrow.
    for (Case c : {Case{0x00, "00", false}, Case{0x40, "40", true}, Case{0x5B, "5B", true}, Case{0x3B, "3B", false}}) {
        registrar.state().extendedPrintFlags = c.flags;
        auto fields = fieldsOf(ask(40, "418263;").dataText());
        ASSERT_EQ(fields.size(), 7u);
        EXPECT_EQ(fields[3], c.field3);
        // Parsing the field back as hex and masking it with kNarrowPaperFlag ties the expected
        // result to the flag constant itself.
        EXPECT_EQ((std::stoul(fields[3], nullptr, 16) & sim::kNarrowPaperFlag) != 0, c.narrow) << c.field3;
    }
}

TEST_F(Commands, DiagnosticInformationFieldsAsIdentificationReadsThem) {
    auto fields = fieldsOf(ask(128, "418263;").dataText());
    ASSERT_EQ(fields.size(), 11u);
    EXPECT_EQ(fields[0], "Voltra RG-T371");
    EXPECT_EQ(fields[1], "3.01");
    EXPECT_EQ(fields[2], "\xC7\xCD VT371000123");  // "ЗН VT371000123" in code page 1251
    EXPECT_EQ(fields[3], "");                      // not fiscalised: no fiscal number
    EXPECT_EQ(fields[6], "4800");
    EXPECT_EQ(fields[7], "384");
    EXPECT_EQ(fields[9], "5");
    EXPECT_EQ(fields[10], "10");

    auto& s = registrar.state();
    // Setting the fiscal and tax numbers and the two counts changes fields 3, 4, 9 and 10 of the
    // next reply.
    s.fiscalNumber = "3000123456";
    s.taxNumber = "123456789012";
    s.taxGroupCount = 8;
    s.paymentTypeCount = 4;
    fields = fieldsOf(ask(128, "418263;").dataText());
    ASSERT_EQ(fields.size(), 11u);
    EXPECT_EQ(fields[3], "3000123456");
    EXPECT_EQ(fields[4], "123456789012");
    EXPECT_EQ(fields[9], "8");
    EXPECT_EQ(fields[10], "4");
}

TEST_F(Commands, DateAndTimeFollowTheHostClockAndTheRegistrarOffset) {
    // The fixture's clock starts at 2024-03-05 14:07:09.
    EXPECT_EQ(ask(33, "418263;").dataText(), "050324;1407;");
    // 51 s moves 14:07:09 to 14:08:00, so the minute rolls over.
    clock.advance(51 * 1000);
    EXPECT_EQ(ask(33, "418263;").dataText(), "050324;1408;");
    // A registrar clock set 1 day, 10 h and 2 min ahead crosses midnight.
    registrar.state().clockOffset = std::chrono::minutes(24 * 60 + 10 * 60 + 2);
    // 14:08 plus 10 h 2 min is 00:10 of the next day, and the extra day makes it 07.03.
    EXPECT_EQ(ask(33, "418263;").dataText(), "070324;0010;");
    // registrar.now() is the host clock plus the offset: (1440 + 600 + 2) × 60 = 122 520 s.
    EXPECT_EQ(std::chrono::system_clock::to_time_t(registrar.now()),
              std::chrono::system_clock::to_time_t(clock.now()) + (24 * 60 + 10 * 60 + 2) * 60);
}

TEST_F(Commands, XReportSucceedsAndChangesNothing) {
    // The status bytes are captured first, so the reply's status can be checked for changes.
    const StatusBytes before = registrar.statusBytes();
    ReplyParser p = ask(161, "418263;1;");
    EXPECT_EQ(p.errorText(), "0000");
    EXPECT_EQ(p.dataText(), "");
    EXPECT_EQ(p.statusBytes(), before);
    // executions counts the requests of this code that were handled.
    EXPECT_EQ(registrar.executions(161), 1u);
}

TEST_F(Commands, DailyReportTypeIsChecked) {
    struct Case {
        const char* params;
        const char* error;
    };
    // A field that is not a number, empty or missing gives 0103; 9 and 3 give 0104. 3 is refused
    // between the accepted 2 and 5, so the accepted types are not one contiguous range.
    for (Case c : {Case{"418263;x;", "0103"}, Case{"418263;;", "0103"}, Case{"418263;", "0103"},
                   Case{"418263;9;", "0104"}, Case{"418263;3;", "0104"}, Case{"418263;0;", "0000"},
                   Case{"418263;2;", "0000"}, Case{"418263;5;", "0000"}}) {
        EXPECT_EQ(ask(161, c.params).errorText(), c.error) << c.params;
    }
}

TEST_F(Commands, WrongOrMissingPasswordIsRefused) {
    struct Case {
        uint8_t code;
        const char* params;
    };
    // The cases are a wrong password, five digits, no fields at all, a password off by one, and
    // the password in the second field.
    for (Case c : {Case{40, "000000;"}, Case{128, "41826;"}, Case{33, ""}, Case{161, "418264;1;"},
                   Case{128, ";418263;"}}) {
        ReplyParser p = ask(c.code, c.params);
        EXPECT_EQ(p.errorText(), "0006") << int(c.code) << " " << c.params;
        // A refused request carries no data.
        EXPECT_EQ(p.dataText(), "");
    }
}

TEST_F(Commands, EachCommandChecksThePasswordOfItsMode) {
    auto& s = registrar.state();
    s.reportsPassword = "111111";
    s.administratorPassword = "222222";
    EXPECT_EQ(ask(161, "418263;1;").errorText(), "0006");  // the programming password opens no report
    EXPECT_EQ(ask(161, "111111;1;").errorText(), "0000");
    EXPECT_EQ(ask(128, "222222;").errorText(), "0000");  // reading the information takes any mode's
    // 333333 is no mode's password, so even the information command refuses it.
    EXPECT_EQ(ask(128, "333333;").errorText(), "0006");
}

TEST_F(Commands, HandlersAddedToTheTableAreDispatched) {
    // Before it is added, 0x98 is unknown and gets 0002.
    EXPECT_EQ(ask(0x98, "418263;7;").errorText(), "0002");
    // The handler reads field 1, the one after the password. A field that is not decimal fails
    // with badFieldFormat(1), which gives the 0103 seen below.
    registrar.commands().add(0x98, sim::Access::AnyMode, [](sim::CommandContext& c) {
        auto n = sim::decimalField(c.field(1));
        if (!n) return c.fail(sim::err::badFieldFormat(1));
        c.state.zReportCount = static_cast<int>(*n);
        // Each added value becomes a field ended by ';': 7 × 2 gives "14", addHex(0xAB, 4) gives
        // "00AB", and the empty string gives an empty field.
        c.add(*n * 2);
        c.addHex(0xAB, 4);
        c.add("");
    });
    ReplyParser p = ask(0x98, "418263;7;");
    EXPECT_EQ(p.errorText(), "0000");
    EXPECT_EQ(p.dataText(), "14;00AB;;");
    EXPECT_EQ(registrar.state().zReportCount, 7);
    EXPECT_EQ(ask(0x98, "418263;z;").errorText(), "0103");
    // Even for an added handler, the table checks the password before the handler runs.
    EXPECT_EQ(ask(0x98, "999999;7;").errorText(), "0006");

    // After remove, the code is unknown again.
    registrar.commands().remove(0x98);
    EXPECT_EQ(ask(0x98, "418263;7;").errorText(), "0002");
}

TEST(ErrorCodes, NumberComesBeforeClassInUppercaseHex) {
    // The second argument becomes the leading two hex digits and the first argument the trailing
    // two. fieldOutOfRange(12) gives 0x0C followed by 04, the same class as the 0104 range errors.
    EXPECT_EQ(sim::errorCode(0x02, 0x00), "0002");
    EXPECT_EQ(sim::errorCode(0x0B, 10), "0A0B");
    EXPECT_EQ(sim::errorCode(0xD1, 0x0B), "0BD1");
    EXPECT_EQ(sim::err::fieldOutOfRange(12), "0C04");
}

}  // namespace
}  // namespace kasmon::test
