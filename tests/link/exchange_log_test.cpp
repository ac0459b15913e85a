/*
 * Checks ExchangeLog, the text log that CommandExchange and SerialTransport write to, against
 * stored fixture files and a few direct cases. Each LogTest gets its own empty temporary directory
 * and a clock pinned to one instant under UTC, so stamps and paths are reproducible. A scripted
 * session then drives three exchanges through the log between its opening and closing lines. Other
 * tests cover when the log path is fixed, that a log which cannot be opened leaves the exchange
 * working, and how appendLogText escapes bytes so reply data cannot break into new lines.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "link/command_exchange.h"
#include "link/cp1251.h"
#include "link/exchange_log.h"
#include "link/serial_transport.h"
#include "tests/support/scripted_transport.h"

using namespace kasmon;
namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode so cp1251 bytes and line endings compare byte for byte; a
// file that cannot be opened yields an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct LogTest : ::testing::Test {
    fs::path dir;
    FakeClock clock;
    void SetUp() override {
        // UTC makes the local-time stamps the log writes independent of the host's zone; tzset
        // applies the change to the C library.
        setenv("TZ", "UTC", 1);
        tzset();
        // 5 March 2026, 09:07:03 UTC
        clock.setNow(std::chrono::system_clock::time_point(std::chrono::seconds(1772701623)));
        // Process id and test name keep concurrent runs and separate tests apart; remove_all
        // clears anything an aborted run left behind.
        dir = fs::temp_directory_path() / ("kasmon-log-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A short session: a command with SYN bytes, a command without parameters, a Cyrillic text.
    void runSession(ExchangeLog& log) {
        // The link, exchange and log share the fixture clock, so scripted delays advance the same
        // time the log stamps.
        test::ScriptedTransport link{clock};
        CommandExchange ex{clock, &log};
        const StatusBytes st{0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
        // The three SYN bytes take 300 ms of virtual time: every stamp shows the same second.
        link.answerNext(std::string(3, '\x16') + FrameCodec::buildReply(0x21, 0x2B, "0000", "1;", st));
        // Replies are queued in order and each echoes the sequence byte and code of the command it
        // answers.
        link.answerNext(FrameCodec::buildReply(0x22, 0x21, "0000", "05.03.26;09:07:03;", st));
        link.answerNext(FrameCodec::buildReply(0x23, 0x3C, "0000", "", st));
        // The opening line is written before the transport is attached and the closing line after
        // the last exchange, the order the fixture files record.
        log.writeOpening();
        ex.setTransport(&link);
        ex.SendCommand(0x2B, "418263;1;");
        ex.SendCommand(0x21, "");
        // The parameter text is converted to cp1251 before sending, so the fixtures hold cp1251
        // bytes for it.
        ex.SendCommand(0x3C, "418263;" + *utf8ToCp1251("Кассир") + ";");
        log.writeClosing();
    }
};

}  // namespace

// Byte-for-byte comparison with a stored fixture; any change to stamps, spacing or comment lines
// fails here.
TEST_F(LogTest, SessionMatchesTheFixtureWithComments) {
    ExchangeLog log{clock, [&] { return dir.string(); }};
    log.setLogName("kasmon.log");
    runSession(log);
    EXPECT_EQ(log.path(), (dir / "kasmon.log").string());
    EXPECT_EQ(readFile(dir / "kasmon.log"), readFile(fs::path(KASMON_TEST_DATA) / "log/session_comments.log"));
}

TEST_F(LogTest, SessionMatchesTheFixtureWithoutComments) {
    ExchangeLog log{clock, [&] { return dir.string(); }};
    log.setLogName("kasmon.log");
    // With comments off the log leaves out its comment lines, and the plain fixture holds only
    // what remains.
    log.setComments(false);
    runSession(log);
    EXPECT_EQ(readFile(dir / "kasmon.log"), readFile(fs::path(KASMON_TEST_DATA) / "log/session_plain.log"));
}

// Without a log name no file is created at all, and path() stays empty even after a full session.
TEST_F(LogTest, NothingIsWrittenWithoutAName) {
    ExchangeLog log{clock, [&] { return dir.string(); }};
    runSession(log);
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(log.path().empty());
}

// Directory and name are read when the first line is written; later changes to either are ignored,
// so the closing line lands in first.log and second.log never appears.
TEST_F(LogTest, PathIsFixedAtTheFirstWrite) {
    std::string cwd = dir.string();
    ExchangeLog log{clock, [&] { return cwd; }};
    log.setLogName("first.log");
    log.writeOpening();
    cwd = (dir / "elsewhere").string();
    log.setLogName("second.log");
    log.writeClosing();
    EXPECT_EQ(log.path(), (dir / "first.log").string());
    const std::string text = readFile(dir / "first.log");
    EXPECT_NE(text.find(*utf8ToCp1251(";Конец Сеанса")), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "second.log"));
}

// An absolute name ignores the working-directory callback, which here returns a directory that
// does not exist.
TEST_F(LogTest, AbsoluteNameIsUsedAsItStands) {
    ExchangeLog log{clock, [] { return std::string("/nonexistent-working-dir"); }};
    log.setLogName((dir / "abs.log").string());
    log.writeOpening();
    EXPECT_TRUE(fs::exists(dir / "abs.log"));
}

// The log directory does not exist and the log does not create it; the exchange still completes
// and returns the parsed reply field.
TEST_F(LogTest, UnopenableLogDoesNotDisturbTheExchange) {
    ExchangeLog log{clock, [&] { return (dir / "missing" / "deeper").string(); }};
    log.setLogName("kasmon.log");
    test::ScriptedTransport link{clock};
    CommandExchange ex{clock, &log};
    ex.setTransport(&link);
    link.answerNext(FrameCodec::buildReply(0x21, 0x21, "0000", "x;", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80}));
    const CommandReply* r = ex.SendCommand(0x21, "");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->field(0), "x");
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A failed port open still writes the opening line, with day and hour padded by spaces rather than
// zeros, and errorText() carries a reason.
TEST_F(LogTest, SerialOpenFailureStillWritesTheOpeningLine) {
    ExchangeLog log{clock, [&] { return dir.string(); }};
    log.setLogName("kasmon.log");
    SerialTransport port{&log};
    EXPECT_FALSE(port.open((dir / "no-such-port").string(), 9600));
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.errorText().empty());
    const std::string expected = *utf8ToCp1251(";Начало сеанса   ") + " 5-03-2026  9:07:03 \n";
    EXPECT_EQ(readFile(dir / "kasmon.log"), expected);
}

// Bytes 0x0A, 0x0D, 0x00, 0x09, 0x1F and 0x1A become \xHH with upper-case hex while 0x01, 0x03,
// 0x04 and 0x05 pass unchanged, and a backslash becomes \x5C only before an x and two hex digits.
TEST(LogText, ControlBytesAreWrittenEscaped) {
    struct Case {
        std::string text;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"2B418263;1;", "2B418263;1;"},
        {"1;\n2B418263;1;", "1;\\x0A2B418263;1;"},
        {"a\r\nb", "a\\x0D\\x0Ab"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\t\x1F\x1A", "\\x09\\x1F\\x1A"},
        // The frame's own control bytes stay as received in a reply line.
        {"\x01\x32\x21\x80" "0000;\x04\x80\x05" "0000\x03", "\x01\x32\x21\x80" "0000;\x04\x80\x05" "0000\x03"},
        // Bytes from 0x20 up, cp1251 letters included, are written as they are.
        {"\xCA\xE0\xF1\xF1\xE8\xF0 \x7F\xFF", "\xCA\xE0\xF1\xF1\xE8\xF0 \x7F\xFF"},
        // A backslash is escaped only where it would read as an escape.
        {"C:\\dir\\file", "C:\\dir\\file"},
        {"\\x0A", "\\x5Cx0A"},
        {"\\xZZ \\x4", "\\xZZ \\x4"},
    };
    for (const auto& c : cases) {
        // The leading '=' shows appendLogText appends to the string rather than replacing it.
        std::string out = "=";
        appendLogText(out, c.text);
        EXPECT_EQ(out, "=" + c.written);
    }
}

// Line breaks in reply data, including text shaped like a command, and a newline in a request text
// must all stay inside escaped log lines.
TEST_F(LogTest, LineBreakInAReplyCannotWriteACommandLine) {
    ExchangeLog log{clock, [&] { return dir.string(); }};
    log.setLogName("kasmon.log");
    test::ScriptedTransport link{clock};
    CommandExchange ex{clock, &log};
    ex.setTransport(&link);
    // Counter 0 lines the two frames up with the sequence bytes the scripted replies echo.
    ex.setSequenceCounter(0);
    const StatusBytes st{0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    // A registrar (or a line) that puts a script line into its reply's data.
    link.answerNext(FrameCodec::buildReply(0x21, 0x80, "0000", "1;\n2C418263;\r\nEND\n", st));
    ASSERT_EQ(ex.SendCommand(0x80, "418263;")->statusWord, 0u);
    // A request text with a line break of its own.
    link.answerNext(FrameCodec::buildReply(0x22, 0x2A, "0000", "", st));
    ASSERT_EQ(ex.SendCommand(0x2A, "418263;A\nB;")->statusWord, 0u);

    std::vector<std::string> lines;
    std::istringstream in(readFile(dir / "kasmon.log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<std::string> commands;
    // Every line not starting with ';' counts as a command line, so the reply's embedded text and
    // END must not appear among them.
    for (const auto& line : lines) {
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
        if (!line.empty() && line[0] != ';') commands.push_back(line);
    }
    EXPECT_EQ(commands, (std::vector<std::string>{"80418263;", "2A418263;A\\x0AB;"}));
    // No opening or closing line was written here, so only stamps, requests and replies make up
    // the count.
    EXPECT_EQ(lines.size(), 8u) << "two requests and two replies, each after its time stamp";
}
