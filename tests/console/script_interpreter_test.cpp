// The script interpreter's behaviour around the language: what it shows, the line counter, long
// lines, encodings, stop and re-entry, link failures, limits, the step and the continuation, and a
// log read back as a script.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

#include "i18n/catalogue.h"
#include "link/exchange_log.h"
#include "tests/console/script_test_support.h"
#include "tests/support/scripted_transport.h"

using namespace kasmon;
using kasmon::test::RecordingHost;
using kasmon::test::ScriptTest;

namespace {

// Runs ScriptInterpreter through the ScriptTest fixture and checks three records after each run:
// the returned ScriptOutcome, what the RecordingHost was told, and the requests the simulated
// registrar journaled. The host's record covers monitor lines, messages, line numbers, grid rows
// and the command and reply fields. A script is either passed to runScript as text or written with
// dir.write and handed to run, step or continueFrom by its path. host.onPending lets a test act in
// the middle of a run, for example by requesting a stop, appending to the file or starting a
// nested run, and registrar faults make chosen command codes fail on the link. The host and
// journal records grow from run to run, so a test clears the ones it compares before running
// again; kEnd is the message left by a run that reaches the end of its file.
const std::string kEnd = "Конец файла!";

// Writes each status byte as two uppercase hex digits followed by a space, so six bytes give 18
// characters, which is the length the field test expects. For example, bytes {0x80, 0x0A} give "80
// 0A ". The buffer of four holds the two digits and the terminator.
std::string statusText(const StatusBytes& bytes) {
    std::string text;
    for (uint8_t b : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02X", b);
        text.append(two).push_back(' ');
    }
    return text;
}

// Builds the monitor line that a "+" remark line produces: the script line "+after" shows as
// remark("after").
std::string remark(const std::string& text) { return "Комментарий:: " + text + "!!!"; }

// The conversion's result is dereferenced directly, so callers pass only text in which every
// character has a code page 1251 form.
std::string cp1251(const std::string& utf8) { return *utf8ToCp1251(utf8); }

}  // namespace

// ------------------------------------------------------------------ the text tests

TEST(ScriptTextTests, ClassifyOperandsAndReferences) {
    // IsNumb accepts only unsigned digit runs. Leading zeros pass, an empty string passes, and a
    // sign or a trailing space fails.
    EXPECT_TRUE(ScriptInterpreter::IsNumb(""));
    EXPECT_TRUE(ScriptInterpreter::IsNumb("0123"));
    EXPECT_FALSE(ScriptInterpreter::IsNumb("-1"));
    EXPECT_FALSE(ScriptInterpreter::IsNumb("1 "));

    // IsNumbX is true only for a number with exactly one separator, either a point or a comma,
    // which may sit at either end. A plain integer such as "15" is false, as is any text with a
    // second separator of either kind.
    EXPECT_TRUE(ScriptInterpreter::IsNumbX("1.5"));
    EXPECT_TRUE(ScriptInterpreter::IsNumbX("1,5"));
    EXPECT_TRUE(ScriptInterpreter::IsNumbX(".5"));
    EXPECT_TRUE(ScriptInterpreter::IsNumbX("5."));
    EXPECT_FALSE(ScriptInterpreter::IsNumbX("15"));
    EXPECT_FALSE(ScriptInterpreter::IsNumbX("1.2.3"));
    EXPECT_FALSE(ScriptInterpreter::IsNumbX("1.2,3"));
    EXPECT_FALSE(ScriptInterpreter::IsNumbX("1,2,3"));

    // IsStr needs an opening and a closing quote, so the shortest quoted text is the two
    // characters of an empty string.
    EXPECT_TRUE(ScriptInterpreter::IsStr("\"\""));
    EXPECT_TRUE(ScriptInterpreter::IsStr("\"a b\""));
    EXPECT_FALSE(ScriptInterpreter::IsStr("\""));  // one quote is no quoted text
    EXPECT_FALSE(ScriptInterpreter::IsStr("\"ab"));

    // GetAnsiString trims the surrounding spaces and returns the number after "%Ret". It returns
    // -2 when the prefix matches but the number is missing or too large, and -1 for anything else,
    // including the lower-case "%ret" and a number followed by letters.
    EXPECT_EQ(ScriptInterpreter::GetAnsiString(" %Ret12 "), 12);
    EXPECT_EQ(ScriptInterpreter::GetAnsiString("%Ret0"), 0);
    EXPECT_EQ(ScriptInterpreter::GetAnsiString("%Ret"), -2);
    EXPECT_EQ(ScriptInterpreter::GetAnsiString("%Ret99999999999"), -2);
    EXPECT_EQ(ScriptInterpreter::GetAnsiString("%Ret1a"), -1);
    EXPECT_EQ(ScriptInterpreter::GetAnsiString("%ret1"), -1);
    EXPECT_EQ(ScriptInterpreter::GetAnsiString("x"), -1);
}

// ------------------------------------------------------------------ Oper

namespace {

// Each row becomes a single "%Oper(arguments, r)" line that runs after a preamble setting r, s and
// n, so a row's arguments may name any of those three variables.
struct OperCase {
    std::string arguments;  // a, b, code
    std::string result;     // the value of r afterwards ("old" when it is kept)
    std::string message;    // empty when the run reaches the end of the file
};

class OperTable : public ScriptTest, public ::testing::WithParamInterface<OperCase> {};

// Lets gtest name a failing row by its arguments alone when it prints the parameter.
void PrintTo(const OperCase& c, std::ostream* os) { *os << c.arguments; }

// The message shown when an operation meets quoted text where it accepts only numbers or
// variables.
const std::string kRefused = "Ошибка операции!";
// Every division-by-zero row uses 1 as the dividend, so one message serves codes 3, 4 and 6.
const std::string kDivision = "Ошибка вычисления: деление «1» на ноль.";

}  // namespace

TEST_P(OperTable, StoresTheResult) {
    const OperCase& c = GetParam();
    // r starts as "old", so any row that leaves r unchanged can be checked. The code-9 rows show
    // that s holds six characters and n holds two ("-7").
    const std::string script =
        "%DeclareBeg\n%New r\n%New s\n%New n\n%DeclareEnd\n%Set r = \"old\"\n%Set s = \"\"quoted\"\"\n"
        "%Set n = \"-7\"\n%Oper(" +
        c.arguments + ", r)\n";
    // On success the only message is kEnd. On failure the run stops with ScriptError, and the
    // failing Oper line is the only monitor line.
    const ScriptOutcome outcome = runScript(script);
    if (c.message.empty()) {
        EXPECT_EQ(outcome, ScriptOutcome::EndOfFile);
        EXPECT_EQ(host.messages, std::vector<std::string>{kEnd});
    } else {
        EXPECT_EQ(outcome, ScriptOutcome::ScriptError);
        EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(host.monitor, std::vector<std::string>{"%Oper(" + c.arguments + ", r)"});
    }
    // r is read back in both branches. The "old" rows show that a refused operation, or an unknown
    // one, leaves the target as it was; r is stored in code page 1251 and converted before
    // comparing.
    EXPECT_EQ(cp1251ToUtf8(*interpreter.variable("r")), c.result);
}

// Worked rows with n = -7: code 0 adds (-4), 1 subtracts (-10), 2 multiplies (-21), 3 divides
// truncating toward zero (-3), 4 takes the remainder with the dividend's sign (-1). Code 6 divides
// as real numbers (1/3 to 15 digits). Code 8 repeats a character, and 321 gives "A" like 65. Code
// 12 reverses two-digit pairs ("050324" to "240305"). Code 16 takes exponent form ("1e3" - 1 =
// 999). Code 17 picks a 1-based character. Codes 19 and 255 change nothing and raise no error. The
// last row refuses text over 4096 characters.
INSTANTIATE_TEST_SUITE_P(
    Operations, OperTable,
    ::testing::Values(
        OperCase{"12, 30, 0", "42", ""}, OperCase{"n, 3, 0", "-4", ""}, OperCase{"n, 3, 1", "-10", ""},
        OperCase{"n, 3, 2", "-21", ""}, OperCase{"n, 2, 3", "-3", ""}, OperCase{"n, 2, 4", "-1", ""},
        OperCase{"\"ab\", \"cd\", 5", "abcd", ""}, OperCase{"12, n, 5", "12-7", ""}, OperCase{"s, 1, 5", "quoted1", ""},
        OperCase{"7, 2, 6", "3.5", ""}, OperCase{"1, 3, 6", "0.333333333333333", ""},
        OperCase{"3, 3, 7", "3", ""}, OperCase{"5, 4, 7", "5", ""},
        OperCase{"65, 3, 8", "AAA", ""}, OperCase{"321, 2, 8", "AA", ""}, OperCase{"65, 0, 8", "", ""},
        OperCase{"65, n, 8", "", ""},
        OperCase{"\"abc\", 0, 9", "3", ""}, OperCase{"s, 0, 9", "6", ""}, OperCase{"n, 0, 9", "2", ""},
        OperCase{"\"ab\", \"ab\", 10", "1", ""}, OperCase{"\"ab\", \"ac\", 10", "0", ""},
        OperCase{"12, \"12\", 10", "1", ""},
        OperCase{"\"050324\", 0, 12", "240305", ""}, OperCase{"\"0503\", 0, 12", "0305", ""},
        OperCase{", 0, 13", "0", ""}, OperCase{"r, 0, 13", "1", ""},
        OperCase{"\"1.5\", 2, 14", "3", ""}, OperCase{"\"0.1\", \"0.2\", 15", "0.3", ""},
        OperCase{"1, \"0.25\", 16", "0.75", ""}, OperCase{"\"1e3\", 1, 16", "999", ""},
        OperCase{"\"abc\", 2, 17", "b", ""}, OperCase{"\"abc\", 0, 17", "", ""}, OperCase{"\"abc\", 4, 17", "", ""},
        OperCase{"6, 0, 18", "old", ""}, OperCase{"1, 2, 19", "old", ""}, OperCase{"1, 2, 255", "old", ""},
        // quoted text where the operation refuses it
        OperCase{"\"1\", 2, 0", "old", kRefused}, OperCase{"1, \"2\", 3", "old", kRefused},
        OperCase{"1, \"2\", 6", "old", kRefused}, OperCase{"\"x\", 0, 13", "old", kRefused},
        OperCase{"s, 0, 4", "old", kRefused}, OperCase{"\"0\", 0, 18", "old", kRefused},
        // conversion and arithmetic errors name the value
        OperCase{"r, 1, 0", "old", "Ошибка преобразования: «old» не является целым числом."},
        OperCase{"\"x\", 0, 7", "old", "Ошибка преобразования: «x» не является целым числом."},
        OperCase{"\"abc\", 1, 14", "old", "Ошибка преобразования: «abc» не является числом (разделитель - точка)."},
        OperCase{"\"1.5.2\", 1, 15", "old", "Ошибка преобразования: «1.5.2» не является числом (разделитель - точка)."},
        OperCase{"1, 0, 3", "old", kDivision}, OperCase{"1, 0, 4", "old", kDivision},
        OperCase{"1, 0, 6", "old", kDivision},
        OperCase{"n, 2147483647, 1", "old",
                 "Ошибка вычисления: результат операции над «-7» и «2147483647» не помещается в 32 бита."},
        OperCase{"65, 5000, 8", "old", "Ошибка вычисления: текст из «5000» символов длиннее 4096."}));

// Draws 200 times from code 7 between 1 and 6 and prints each draw, so the monitor holds exactly
// one ";r=v" line per pass.
TEST_F(ScriptTest, OperRandomStaysWithinItsBounds) {
    const std::string script =
        "%DeclareBeg\n%New i\n%New r\n%DeclareEnd\n%Set i = \"0\"\n%While (i < 200)\n%Oper(1, 6, 7, r)\n%Print r\n"
        "%Oper(i, 1, 0, i)\n%EndWhile\n";
    ASSERT_EQ(runScript(script), ScriptOutcome::EndOfFile);
    ASSERT_EQ(host.monitor.size(), 200u);
    std::set<std::string> seen;
    for (const std::string& line : host.monitor) {
        // Print writes the variable as ";name=value", so the number starts at offset 3.
        ASSERT_EQ(line.rfind(";r=", 0), 0u) << line;
        const int v = std::stoi(line.substr(3));
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 6);
        seen.insert(line);
    }
    // Asks for at least four distinct values among the 200 draws, enough to show the bounds are
    // not returned alone while leaving room for chance.
    EXPECT_GE(seen.size(), 4u);
}

TEST_F(ScriptTest, OperFormatsTheLocalDateAndTime) {
    // The expected texts are built from the fixture clock's time before the run, so they match
    // only if the run reads that same second.
    const std::time_t t = Clock::TimePoint::clock::to_time_t(clock.now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char full[64];
    char shortForm[64];
    std::snprintf(full, sizeof full, "%02d.%02d.%04d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    // The short pattern leaves numbers unpadded except the two-digit year, and the lone "y" after
    // the time is kept literally.
    std::snprintf(shortForm, sizeof shortForm, "%d/%d/%02d %d-%d-%d y", tm.tm_mday, tm.tm_mon + 1, tm.tm_year % 100,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    ASSERT_EQ(runScript("%DeclareBeg\n%New a\n%New b\n%DeclareEnd\n%Oper(\"dd.mm.yyyy hh:nn:ss\", 0, 11, a)\n"
                        "%Oper(\"d/m/yy h-n-s y\", 0, 11, b)\n"),
              ScriptOutcome::EndOfFile);
    EXPECT_EQ(*interpreter.variable("a"), full);
    EXPECT_EQ(*interpreter.variable("b"), shortForm);
}

TEST_F(ScriptTest, OperReadsTheStatusBytesOfTheLastReply) {
    // The reply of an earlier command, sent before the run, is the last reply.
    ASSERT_NE(exchange.SendCommand(0x80, "418263;"), nullptr);
    // Codes 18 read status byte 0 and status byte 5 of the reply kept from the command sent before
    // the run.
    ASSERT_EQ(runScript("%DeclareBeg\n%New s0\n%New s5\n%DeclareEnd\n%Oper(0, 0, 18, s0)\n%Oper(5, 0, 18, s5)\n"),
              ScriptOutcome::EndOfFile);
    char s0[4];
    char s5[4];
    // The expected text is the byte with its top bit set, written in two hex digits.
    std::snprintf(s0, sizeof s0, "%02X", exchange.reply().statusBytes[0] | 0x80);
    std::snprintf(s5, sizeof s5, "%02X", exchange.reply().statusBytes[5] | 0x80);
    EXPECT_EQ(*interpreter.variable("s0"), s0);
    EXPECT_EQ(*interpreter.variable("s5"), s5);
}

// ------------------------------------------------------------------ what the window shows

TEST_F(ScriptTest, DeviceLinesFillTheFieldsAndEchoTheFramesFromTheirSecondByte) {
    // Each device line adds a PC echo of the sent frame and an FP echo of the reply, so two
    // commands give four raw monitor lines and the second command's pair sits at indexes 2 and 3.
    ASSERT_EQ(runScript("80418263;\nA1418263;1;\n"), ScriptOutcome::EndOfFile);
    ASSERT_EQ(host.monitorRaw.size(), 4u);
    ASSERT_EQ(transport.frames().size(), 2u);
    EXPECT_EQ(host.monitorRaw[2], "PC: " + transport.frames()[1].substr(1));
    EXPECT_EQ(host.monitorRaw[3], "FP: " + exchange.reply().rawReply.substr(1));
    // The command field holds the code, the first parameter, then the rest of the line, each
    // separated by "|": "A1418263;1;" gives "A1|418263|1;".
    EXPECT_EQ(host.commandFields, (std::vector<std::string>{"80|418263|", "A1|418263|1;"}));
    const std::string status = statusText(exchange.reply().statusBytes);
    EXPECT_EQ(status.size(), 18u);
    // The reply field holds the status word, then the status-byte text built as in statusText.
    EXPECT_EQ(host.replyFields, (std::vector<std::string>{"0000|" + status, "0000|" + status}));
    EXPECT_GE(host.repaints, 3);  // after each command and at the end
}

TEST_F(ScriptTest, SuppressedDataHidesSuccessesButNotFailures) {
    // With suppression on, neither the remark nor the successful command adds a monitor line, yet
    // the failing FE command still fills the reply field with "0002" and shows its message.
    host.suppress = true;
    EXPECT_EQ(runScript("+remark\n80418263;\nFE418263;\n"), ScriptOutcome::DeviceError);
    EXPECT_TRUE(host.monitor.empty());
    ASSERT_EQ(host.replyFields.size(), 1u);
    EXPECT_EQ(host.replyFields[0].substr(0, 5), "0002|");
    EXPECT_EQ(host.messages, std::vector<std::string>{"Ошибка выполнения команды"});
}

TEST_F(ScriptTest, LineCounterCountsLinesReadButNotLinesSearchedPast) {
    // The If condition is false, so the remarks +x and +y belong to the skipped Then branch.
    const std::string script =
        "%DeclareBeg\n%New x\n%New y\n%DeclareEnd\n\n%If (1 > 2)\n%Then\n+x\n+y\n%Else\n%EndIf\n";
    ASSERT_EQ(runScript(script), ScriptOutcome::EndOfFile);
    // Nine line numbers are reported for an eleven-line file, followed by the 0 that marks the end
    // of the run. The empty monitor confirms that neither skipped remark ran.
    EXPECT_EQ(host.lineNumbers, (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    EXPECT_EQ(interpreter.lineCounter(), 9);
    EXPECT_TRUE(host.monitor.empty());
}

// A forward search stops at the first line holding its text, whatever the line is, on every pass of
// a loop: also when it goes over lines read before in the run, in any encoding and with any line
// ends. Here the search for "%EndIf" from the true branch's "%Else" stops at a remark naming it, so
// the else branch's last lines run on every pass; a false condition jumps to "%Else".
TEST_F(ScriptTest, ASearchStopsAtTheSameLineOnEveryPass) {
    const std::string script =
        "%DeclareBeg\n%New x\n%DeclareEnd\n%Set x = \"0\"\n"
        "%While (x < 3)\n%Oper(x, 1, 0, x)\n%If (x < 3)\n%Then\n+ветка Then\n%Else\n+ветка Else\n"
        "+см. %EndIf\n+после\n%EndIf\n%EndWhile\n+конец\n";
    // Puts a CR before each LF, so the same script can be tried with Windows line ends.
    auto crlf = [](std::string text) {
        std::string out;
        for (char c : text) {
            if (c == '\n') out.push_back('\r');
            out.push_back(c);
        }
        return out;
    };
    const std::pair<const char*, std::string> files[] = {
        {"UTF-8", script},
        {"UTF-8 with a byte-order mark and CR LF", "\xEF\xBB\xBF" + crlf(script)},
        {"code page 1251 with CR LF", cp1251(crlf(script))},
    };
    const std::vector<std::string> expected = {
        remark("ветка Then"), remark("см. %EndIf"), remark("после"),  // x = 1
        remark("ветка Then"), remark("см. %EndIf"), remark("после"),  // x = 2
        remark("ветка Else"), remark("см. %EndIf"), remark("после"),  // x = 3
        remark("конец"),
    };
    // Each encoding runs in turn. The run redeclares x itself, so only the host records are
    // cleared between files.
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        host.monitor.clear();
        host.messages.clear();
        EXPECT_EQ(runScript(text), ScriptOutcome::EndOfFile);
        EXPECT_EQ(host.monitor, expected);
        EXPECT_EQ(host.messages, std::vector<std::string>{kEnd});
        EXPECT_EQ(*interpreter.variable("x"), "3");
    }
}

// A line over the limit was once read as two lines, and the second ran: here a service cash-in
// hidden behind 298 characters of text. A line that may execute is refused before anything of the
// file runs; a comment, however long, is passed over whole, so its rest never runs either.
TEST_F(ScriptTest, AnOverLongLineIsRefusedWithItsLineNumberAndNothingRuns) {
    // The "+" and 298 dashes fill exactly 299 characters, so the command text starts at the 300th
    // character, just past the limit.
    const std::string hidden = "+" + std::string(298, '-') + "6E418263;0;100.00;";
    const std::string script = "80418263;\n+before\n" + hidden + "\n28418263;\n";
    const std::string path = dir.write("hidden.txt", script);
    EXPECT_EQ(interpreter.run(path), ScriptOutcome::ScriptError);
    EXPECT_EQ(interpreter.step(path, 2), ScriptOutcome::ScriptError);
    EXPECT_EQ(interpreter.continueFrom(path, 0), ScriptOutcome::ScriptError);
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(host.monitor.empty());
    // The message names the offending line (3) and the path, and it is shown once for each of the
    // three attempts.
    const std::string message = "Ошибка - строка 3 скрипта «" + path + "» длиннее 299 символов: скрипт не выполняется.";
    EXPECT_EQ(host.messages, std::vector<std::string>(3, message));
}

TEST_F(ScriptTest, ACommentOfAnyLengthIsPassedOverWhole) {
    struct Case {
        const char* name;
        std::string comment;
    };
    const Case cases[] = {
        {"a cash-in behind 298 characters", ";" + std::string(298, '-') + "6E418263;0;100.00;"},
        {"ten thousand characters", ";" + std::string(9999, 'c')},
        {"indented", "   \t;" + std::string(400, 'c') + "6E418263;0;100.00;"},
        {"with CR LF", ";" + std::string(400, 'c') + "\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes the same file name again, and the journal and host records are reset so
        // every case is checked on its own.
        registrar.clearJournal();
        host.messages.clear();
        host.monitor.clear();
        const std::string path = dir.write("comment.txt", "80418263;\n" + c.comment + "\n+after\n");
        EXPECT_EQ(interpreter.run(path), ScriptOutcome::EndOfFile);
        EXPECT_EQ(requests(), std::vector<std::string>{"80 418263;"});
        ASSERT_EQ(host.monitor.size(), 3u);
        EXPECT_EQ(host.monitor[2], remark("after"));
        EXPECT_EQ(host.messages, std::vector<std::string>{kEnd});
        // The step passes it as one line, the continuation skips it.
        registrar.clearJournal();
        EXPECT_EQ(interpreter.step(path, 1), ScriptOutcome::StepDone);
        EXPECT_EQ(interpreter.continueFrom(path, 1), ScriptOutcome::EndOfFile);
        EXPECT_TRUE(requests().empty());
    }
    // A ';' line that runs as a statement is held to the limit like any other.
    host.messages.clear();
    // The 300 x's push the line past 299 characters, and this time the line counts as a statement
    // that could run.
    EXPECT_EQ(runScript(";Print " + std::string(300, 'x') + "\n"), ScriptOutcome::ScriptError);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("длиннее 299 символов"), std::string::npos) << host.messages[0];
}

TEST_F(ScriptTest, ALineOf299CharactersIsOneLineAndOneMoreIsTooLong) {
    struct Case {
        const char* name;
        std::string line;
        bool runs;
    };
    const Case cases[] = {
        {"299 characters and LF", "+" + std::string(298, 'c') + "\n", true},
        {"299 characters and CR LF", "+" + std::string(298, 'c') + "\r\n", true},
        {"299 characters at the end of the file", "+" + std::string(298, 'c'), true},
        {"300 characters", "+" + std::string(299, 'c') + "\n", false},
        {"300 characters with CR LF", "+" + std::string(299, 'c') + "\r\n", false},
        {"300 characters at the end of the file", "+" + std::string(299, 'c'), false},
        {"a carriage return inside counts", "+" + std::string(297, 'c') + "\rc\n", false},
        {"10,000 characters", "+" + std::string(9999, 'c') + "\n", false},
    };
    for (const Case& c : cases) {
        host.messages.clear();
        host.monitor.clear();
        host.lineNumbers.clear();
        // "+z" is appended only when the case's line ends in LF, so the end-of-file cases keep
        // their line last in the file.
        const std::string script = "+first\n" + c.line + (c.line.back() == '\n' ? "+z\n" : "");
        EXPECT_EQ(runScript(script), c.runs ? ScriptOutcome::EndOfFile : ScriptOutcome::ScriptError) << c.name;
        if (c.runs) {
            ASSERT_GE(host.monitor.size(), 2u) << c.name;
            EXPECT_EQ(host.monitor[1], remark(std::string(298, 'c'))) << c.name;
            EXPECT_EQ(host.messages, std::vector<std::string>{kEnd}) << c.name;
        } else {
            EXPECT_TRUE(host.monitor.empty()) << c.name;
            ASSERT_EQ(host.messages.size(), 1u) << c.name;
            EXPECT_NE(host.messages[0].find("строка 2 скрипта"), std::string::npos) << host.messages[0];
        }
    }
}

// The file is checked when it is opened; should it grow a long line while it runs, the line is still
// refused whole when it is reached.
TEST_F(ScriptTest, ALongLineWrittenDuringTheRunStopsItAtThatLine) {
    const std::string path = dir.write("growing.txt", "+one\n+two\n");
    host.onPending = [&] {
        if (host.lineNumbers.size() != 1) return;
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << "+" << std::string(298, '-') << "6E418263;0;100.00;\n+three\n";
    };
    EXPECT_EQ(interpreter.run(path), ScriptOutcome::ScriptError);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(host.monitor, (std::vector<std::string>{remark("one"), remark("two")}));
    // This message carries no path and says the script was stopped, unlike the message given when
    // the line is refused at open.
    EXPECT_EQ(host.messages, std::vector<std::string>{
                                 "Ошибка - строка 3 скрипта длиннее 299 символов: она не выполняется, скрипт остановлен."});
}

TEST_F(ScriptTest, VariablesGridGetsARowPerNewAndAValuePerSet) {
    // The DeclareBeg argument prefixes every declared name, so "a" and "b" become "p_a" and "p_b".
    const std::string script = "%DeclareBeg p_\n%New a\n%New b\n%DeclareEnd\n%Set p_b = \"7\"\n%Oper(1, 1, 0, p_a)\n";
    ASSERT_EQ(runScript(script), ScriptOutcome::EndOfFile);
    // Grid rows read "index:name" and values read "index=value", with indexes counted from 1 in
    // declaration order.
    EXPECT_EQ(host.gridRows, (std::vector<std::string>{"1:p_a", "2:p_b"}));
    EXPECT_EQ(host.gridValues, std::vector<std::string>{"2=7"});  // "Oper" does not refresh the grid
    EXPECT_EQ(*interpreter.variable("p_a"), "2");

    // The next run starts with an empty table and numbers its rows from 1 again.
    ASSERT_EQ(runScript(script), ScriptOutcome::EndOfFile);
    EXPECT_EQ(host.gridRows, (std::vector<std::string>{"1:p_a", "2:p_b", "1:p_a", "2:p_b"}));
    EXPECT_EQ(interpreter.variables().size(), 2u);
}

// ------------------------------------------------------------------ Delay and SetSpeed

TEST_F(ScriptTest, DelayWaitsOnTheClock) {
    const int64_t before = clock.elapsedMs();
    // Each Delay advances the fixture clock by its milliseconds: 250 + 0 + 40 = 290. Extra spaces
    // before the number are accepted.
    ASSERT_EQ(runScript("%Delay 250\n%Delay 0\n%Delay  40\n"), ScriptOutcome::EndOfFile);
    EXPECT_EQ(clock.elapsedMs() - before, 290);
}

TEST_F(ScriptTest, SetSpeedReopensThePortAndSelectsListedSpeeds) {
    ASSERT_EQ(runScript("%SetSpeed 19200\n%SetSpeed 14400\n"), ScriptOutcome::EndOfFile);
    EXPECT_EQ(host.monitor, (std::vector<std::string>{"SetSpeed Port=/dev/ttyS0  Speed=19200", "Подключение порта - успешно!",
                                                      "SetSpeed Port=/dev/ttyS0  Speed=14400",
                                                      "Подключение порта - успешно!"}));
    // Every SetSpeed reopens the port, but only 19200 is also selected. 14400 reopens the port
    // without being selected.
    EXPECT_EQ(host.reopened, (std::vector<int>{19200, 14400}));
    EXPECT_EQ(host.selected, std::vector<int>{19200});

    host.monitor.clear();
    // When the port fails to open, the clock advances by 500 ms, the failure is shown, and the run
    // continues with the next line. The selected speed stays as it was.
    host.portOpens = false;
    const int64_t before = clock.elapsedMs();
    ASSERT_EQ(runScript("%SetSpeed 9600\n+goes on\n"), ScriptOutcome::EndOfFile);
    EXPECT_EQ(host.monitor, (std::vector<std::string>{"SetSpeed Port=/dev/ttyS0  Speed=9600", "Ошибка подключения порта!",
                                                      remark("goes on")}));
    EXPECT_EQ(clock.elapsedMs() - before, 500);
    EXPECT_EQ(host.selected, std::vector<int>{19200});
}

TEST_F(ScriptTest, SetSpeedRefusesWhatIsNoSpeed) {
    // Both refusals end the run before the port is reopened: a non-number fails conversion, and
    // zero fails the positive-speed check.
    EXPECT_EQ(runScript("%SetSpeed fast\n"), ScriptOutcome::ScriptError);
    EXPECT_EQ(runScript("%SetSpeed 0\n"), ScriptOutcome::ScriptError);
    EXPECT_TRUE(host.reopened.empty());
    EXPECT_EQ(host.messages, (std::vector<std::string>{"Ошибка преобразования: «fast» не является целым числом.",
                                                       "Ошибка - скорость SetSpeed должна быть больше нуля: «0»."}));
}

// In the Ukrainian interface the messages are Ukrainian, while the monitor list, which is saved as
// an exchange log and read back as a script, keeps its Russian lines.
TEST_F(ScriptTest, TheUkrainianInterfaceTranslatesTheMessagesButNotTheMonitorLines) {
    // Switches the language for the scope of the test and restores Russian on exit, including when
    // an ASSERT leaves the test early.
    struct UkrainianCore {
        UkrainianCore() { i18n::setLanguage(i18n::Language::Ukrainian); }
        ~UkrainianCore() { i18n::setLanguage(i18n::Language::Russian); }
    } ukrainian;
    // The first SetSpeed succeeds. The second one, with 0, is refused and echoed on the monitor as
    // the failing line.
    ASSERT_EQ(runScript("%SetSpeed 19200\n+goes on\n%SetSpeed 0\n"), ScriptOutcome::ScriptError);
    EXPECT_EQ(host.monitor, (std::vector<std::string>{"SetSpeed Port=/dev/ttyS0  Speed=19200", "Подключение порта - успешно!",
                                                      remark("goes on"), "%SetSpeed 0"}));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Помилка - швидкість SetSpeed має бути більшою за нуль: «0»."});
    host.messages.clear();
    ASSERT_EQ(runScript("+only\n"), ScriptOutcome::EndOfFile);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Кінець файлу!"});
}

// ------------------------------------------------------------------ stop and re-entry

TEST_F(ScriptTest, StopEndsAWhileLoopAtTheEndOfItsPass) {
    const std::string script =
        "%DeclareBeg\n%New x\n%DeclareEnd\n%Set x = \"0\"\n%While (x < 5)\n%RunCommand(33)\n%Oper(x, 1, 0, x)\n"
        "%EndWhile\n80418263;\n28418263;\n";
    // "Стоп" is pressed while the first "RunCommand" line is read.
    host.onPending = [&] {
        if (!host.lineNumbers.empty() && host.lineNumbers.back() == 6) interpreter.requestStop();
    };
    EXPECT_EQ(runScript(script), ScriptOutcome::Stopped);
    // RunCommand(33) goes out as command 21, since 33 = 0x21. The pass finishes (x becomes 1), the
    // loop ends, and neither device line after it is sent. A stop shows no message.
    EXPECT_EQ(requests(), std::vector<std::string>{"21 "});
    EXPECT_EQ(*interpreter.variable("x"), "1");
    EXPECT_TRUE(host.messages.empty());
}

// A loop without device lines lets pending input through at every line, so the monitor's "Стоп" and
// Ctrl-C of kasmon-cli reach it, and it ends at the end of the pass. (Without the stop the loop
// below would run its 200,000 passes to the end of the file.)
TEST_F(ScriptTest, ALoopWithoutDeviceLinesCanBeStopped) {
    const std::string script =
        "%DeclareBeg\n%New i\n%DeclareEnd\n%Set i = \"0\"\n%While (i < 200000)\n%Oper(i, 1, 0, i)\n%EndWhile\n"
        "80418263;\n";
    host.onPending = [&] {
        // Requests the stop at the thousandth pending call.
        if (host.pendingCalls == 1000) interpreter.requestStop();
    };
    EXPECT_EQ(runScript(script), ScriptOutcome::Stopped);
    // The bounds are loose. They only show that the loop ended soon after the request, far short
    // of 200000 passes, and before the device line after the loop.
    EXPECT_LT(host.pendingCalls, 1010);
    EXPECT_LT(std::stoi(*interpreter.variable("i")), 400);
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ScriptTest, AStopPressedBeforeTheRunDoesNotEndIt) {
    // The stop is requested while nothing runs, and it is not carried into the next run.
    interpreter.requestStop();
    EXPECT_EQ(runScript("80418263;\n28418263;\n"), ScriptOutcome::EndOfFile);
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(ScriptTest, ASecondStartWhileRunningIsRefused) {
    const std::string other = dir.write("other.txt", "28418263;\n");
    std::vector<ScriptOutcome> nested;
    host.onPending = [&] {
        // Runs the nested attempts only once, at the first pending call. The outer run's own
        // progress calls onPending again, and that would otherwise repeat them.
        if (!nested.empty()) return;
        nested.push_back(interpreter.run(other));
        nested.push_back(interpreter.step(other, 0));
        nested.push_back(interpreter.continueFrom(other, 0));
    };
    EXPECT_EQ(runScript("80418263;\n80418263;\n"), ScriptOutcome::EndOfFile);
    // Each nested entry point is refused with the busy message, and the outer run still sends both
    // of its commands and ends normally.
    EXPECT_EQ(nested, std::vector<ScriptOutcome>(3, ScriptOutcome::NotStarted));
    const std::string busy = "Скрипт уже выполняется: дождитесь его окончания или нажмите «Стоп».";
    EXPECT_EQ(host.messages, (std::vector<std::string>{busy, busy, busy, kEnd}));
    EXPECT_EQ(requests(), (std::vector<std::string>{"80 418263;", "80 418263;"}));
    EXPECT_FALSE(interpreter.busy());
}

TEST_F(ScriptTest, ChoosingAnotherFileDuringARunLeavesItsVariables) {
    // Clears the table at every pending call. The run still prints x=1, so a run keeps its own
    // variables whatever clearVariables does meanwhile.
    host.onPending = [&] { interpreter.clearVariables(); };
    EXPECT_EQ(runScript("%DeclareBeg\n%New x\n%DeclareEnd\n%Set x = \"1\"\n%If (x == 1)\n%Then\n%Print x\n%Else\n%EndIf\n"),
              ScriptOutcome::EndOfFile);
    EXPECT_EQ(host.monitor, std::vector<std::string>{";x=1"});
    host.onPending = nullptr;
    interpreter.clearVariables();
    EXPECT_TRUE(interpreter.variables().empty());
}

TEST_F(ScriptTest, NoFileOrAFileThatCannotBeOpenedStartsNothing) {
    // An empty path gives the "no file chosen" warning. The missing file gives an open error whose
    // system reason follows the colon and is left unchecked.
    EXPECT_EQ(interpreter.run(""), ScriptOutcome::NotStarted);
    EXPECT_EQ(interpreter.run((dir.path() / "missing.txt").string()), ScriptOutcome::NotStarted);
    EXPECT_EQ(interpreter.continueFrom((dir.path() / "missing.txt").string(), 0), ScriptOutcome::NotStarted);
    ASSERT_EQ(host.messages.size(), 3u);
    EXPECT_EQ(host.messages[0], "Внимание! Файл не выбран!");
    EXPECT_EQ(host.messages[1].rfind("Ошибка - не удалось открыть файл скрипта «" + (dir.path() / "missing.txt").string() +
                                         "»: ",
                                     0),
              0u)
        << host.messages[1];
    EXPECT_EQ(host.sends, 0);
    EXPECT_TRUE(host.lineNumbers.empty());
}

// ------------------------------------------------------------------ link failures

TEST_F(ScriptTest, TimeoutOfADeviceLineEndsTheRun) {
    // A first run without faults shows the link works. The fault then silences every reply to code
    // 0x80.
    ASSERT_EQ(runScript("28418263;\n"), ScriptOutcome::EndOfFile);
    registrar.addFault(0x80, {sim::FaultKind::Silent}, 0);
    host.messages.clear();
    EXPECT_EQ(runScript("80418263;\n28418263;\n"), ScriptOutcome::LinkFailure);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Ошибка выполнения команды. Таймаут"});
    // The first run's command, then the unanswered one (and whatever resends the link makes of it).
    ASSERT_GE(transport.framesWritten(), 2u);
    // Byte 3 of every frame after the first is compared with 0x80, so after the timeout only
    // resends went out and the 28 line was never sent.
    for (size_t i = 1; i < transport.framesWritten(); ++i)
        EXPECT_EQ(static_cast<uint8_t>(transport.frames()[i][3]), 0x80) << "frame " << i;
}

TEST_F(ScriptTest, TimeoutOfRunCommandEndsTheRun) {
    registrar.addFault(0x80, {sim::FaultKind::Silent}, 0);
    // RunCommand(128) sends code 0x80, which the silent fault covers, so the remark after it never
    // reaches the monitor.
    EXPECT_EQ(runScript("%DeclareBeg\n%DeclareEnd\n%RunCommand(128, 418263)\n+after\n"), ScriptOutcome::LinkFailure);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Ошибка выполнения команды. Таймаут"});
    EXPECT_TRUE(host.monitor.empty());
}

TEST_F(ScriptTest, NoLinkAtAllEndsTheRun) {
    // With no transport nothing can be sent, and this is reported as a link failure rather than a
    // script error.
    exchange.setTransport(nullptr);
    EXPECT_EQ(runScript("80418263;\n"), ScriptOutcome::LinkFailure);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Команда не отправлена: нет связи с регистратором."});
}

TEST_F(ScriptTest, ParameterTextLongerThanAFrameCarriesIsRefused) {
    // The parameters "418263;" (7 bytes) and 213 ones make 220 bytes, one over the 219 allowed,
    // and the message gives both numbers.
    EXPECT_EQ(runScript("A1418263;" + std::string(213, '1') + "\n"), ScriptOutcome::ScriptError);
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"Строка параметров команды A1 длиннее 219 байт (220): команда не отправлена."});
    EXPECT_EQ(host.sends, 0);
}

// ------------------------------------------------------------------ limits

TEST_F(ScriptTest, MoreThanAHundredVariablesAreRefused) {
    std::string script = "%DeclareBeg\n";
    // Declares v0 to v100, which is 101 names. The first 100 are kept, and the 101st line is the
    // one echoed as failing.
    for (int i = 0; i <= 100; ++i) script += "%New v" + std::to_string(i) + "\n";
    EXPECT_EQ(runScript(script), ScriptOutcome::ScriptError);
    EXPECT_EQ(interpreter.variables().size(), 100u);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Ошибка - ошибка в описаниях. Больше 100 переменных."});
    EXPECT_EQ(host.monitor, std::vector<std::string>{"%New v100"});
}

TEST_F(ScriptTest, MoreThanAHundredIfLinesAreRefused) {
    std::string script = "%DeclareBeg\n%DeclareEnd\n";
    for (int i = 0; i < 101; ++i) script += "%If (1 == 1)\n%Then\n%Else\n%EndIf\n";
    EXPECT_EQ(runScript(script), ScriptOutcome::ScriptError);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Ошибка - ошибка в If-Then. Больше 100 операторов If в скрипте."});
    EXPECT_EQ(interpreter.lineCounter(), 2 + 100 * 4 + 1);  // the 101st If line is the last one read
}

TEST_F(ScriptTest, MoreThanAHundredWhileLinesAreRefused) {
    std::string script = "%DeclareBeg\n%DeclareEnd\n";
    for (int i = 0; i < 101; ++i) script += "%While (1 > 2)\n%EndWhile\n";
    EXPECT_EQ(runScript(script), ScriptOutcome::ScriptError);
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"Ошибка - ошибка в While. Больше 100 операторов While в скрипте."});
    EXPECT_EQ(interpreter.lineCounter(), 2 + 100 * 2 + 1);
}

// ------------------------------------------------------------------ encodings

TEST_F(ScriptTest, Utf8ScriptsTravelAsCodePage1251) {
    const std::string text = "A1418263;1;Привет;\n+Привет, мир\n";
    ASSERT_EQ(runScript(text), ScriptOutcome::EndOfFile);
    ASSERT_EQ(registrar.journal().size(), 1u);
    // The UTF-8 parameter text is converted to code page 1251 before it is sent.
    EXPECT_EQ(registrar.journal()[0].params, "418263;1;" + cp1251("Привет") + ";");
    EXPECT_EQ(host.monitor.back(), remark("Привет, мир"));
    // The monitor list holds text that reads back as UTF-8, while the raw monitor keeps the 1251
    // bytes.
    EXPECT_EQ(host.monitorRaw.back(), cp1251(remark("Привет, мир")));

    // The same script saved in code page 1251 is used as it stands.
    registrar.clearJournal();
    host.monitor.clear();
    // The same script, already saved in code page 1251, must send the same bytes without being
    // converted a second time.
    ASSERT_EQ(interpreter.run(dir.write("cp1251.txt", cp1251(text))), ScriptOutcome::EndOfFile);
    ASSERT_EQ(registrar.journal().size(), 1u);
    EXPECT_EQ(registrar.journal()[0].params, "418263;1;" + cp1251("Привет") + ";");
    EXPECT_EQ(host.monitor.back(), remark("Привет, мир"));
}

TEST_F(ScriptTest, Utf8ByteOrderMarkIsPassedOver) {
    ASSERT_EQ(runScript("\xEF\xBB\xBF" "80418263;\n"), ScriptOutcome::EndOfFile);
    EXPECT_EQ(requests(), std::vector<std::string>{"80 418263;"});
}

TEST_F(ScriptTest, Utf8LinesAreCountedInCharactersNotBytes) {
    std::string letters;
    for (int i = 0; i < 298; ++i) letters += "я";
    // Each "я" takes two bytes in UTF-8. The line is "+" and 298 letters: 299 characters in 597
    // bytes, within the limit.
    ASSERT_EQ(runScript("+" + letters + "\n+tail\n"), ScriptOutcome::EndOfFile);  // 299 characters, 597 bytes
    EXPECT_EQ(host.monitor, (std::vector<std::string>{remark(letters), remark("tail")}));
    host.monitor.clear();
    // One more letter makes 300 characters, and the whole file is refused before the first remark
    // is shown.
    EXPECT_EQ(runScript("+" + letters + "я\n+tail\n"), ScriptOutcome::ScriptError);
    EXPECT_TRUE(host.monitor.empty());
}

// A file saved partly in UTF-8 and partly in code page 1251 is refused, naming the line of the first
// byte that is not UTF-8, instead of going out as code page 1251 mojibake.
TEST_F(ScriptTest, AFileMixingUtf8WithOtherBytesIsRefused) {
    struct Case {
        const char* name;
        std::string text;
        long line;
    };
    const Case cases[] = {
        {"a code page 1251 line after UTF-8 ones", "+Привет\n80418263;\nA1418263;1;" + cp1251("Отчёт") + ";\n", 3},
        {"a stray byte in a UTF-8 line", "80418263;\n+\xFF\n+Привет, мир\n", 2},
        {"a byte-order mark before code page 1251", "\xEF\xBB\xBF" "80418263;\n+" + cp1251("мир") + "\n", 2},
        {"a cut UTF-8 character", "+Привет\n+\xD0\n", 2},
    };
    for (const Case& c : cases) {
        host.messages.clear();
        const std::string path = dir.write("mixed.txt", c.text);
        EXPECT_EQ(interpreter.run(path), ScriptOutcome::ScriptError) << c.name;
        ASSERT_EQ(host.messages.size(), 1u) << c.name;
        EXPECT_EQ(host.messages[0], "Ошибка - в строке " + std::to_string(c.line) + " скрипта «" + path +
                                        "» байт не в UTF-8, хотя файл записан в UTF-8: сохраните весь файл в одной "
                                        "кодировке (UTF-8 или 1251). Скрипт не выполняется.")
            << c.name;
    }
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(host.monitor.empty());
}

// Ukrainian text in code page 1251 holds byte pairs that are valid UTF-8 on their own ("Рі" is D0 B3,
// "г" in UTF-8): such a file stays code page 1251 and travels byte for byte.
TEST_F(ScriptTest, ACodePage1251FileWithPairsThatLookLikeUtf8StaysCodePage1251) {
    // The text is converted to 1251 first, so the file holds only 1251 bytes, and each pair that
    // happens to be valid UTF-8 must not switch the file to UTF-8.
    const std::string text = cp1251("+Рівне, РІК\nA1418263;1;Рік;\n+Вітаємо\n");
    ASSERT_EQ(interpreter.run(dir.write("ua.txt", text)), ScriptOutcome::EndOfFile);
    ASSERT_EQ(registrar.journal().size(), 1u);
    EXPECT_EQ(registrar.journal()[0].params, "418263;1;" + cp1251("Рік") + ";");
    EXPECT_EQ(host.monitor.front(), remark("Рівне, РІК"));
    EXPECT_EQ(host.monitor.back(), remark("Вітаємо"));
}

// Only the lines that may run decide how a script is written: comments are passed over unread,
// whatever their bytes.
TEST_F(ScriptTest, CommentsDoNotDecideTheEncoding) {
    // UTF-8 lines with a comment in code page 1251 (and a stray byte): UTF-8, converted.
    ASSERT_EQ(runScript("A1418263;1;Привет;\n;" + cp1251("Отчёт") + "\xFF\n+Привет, мир\n"), ScriptOutcome::EndOfFile);
    // The comment's 1251 bytes and its stray byte are ignored, so the UTF-8 parameter is still
    // converted.
    ASSERT_EQ(registrar.journal().size(), 1u);
    EXPECT_EQ(registrar.journal()[0].params, "418263;1;" + cp1251("Привет") + ";");
    EXPECT_EQ(host.monitor.back(), remark("Привет, мир"));
    // Code page 1251 lines with a UTF-8 comment: code page 1251, byte for byte.
    registrar.clearJournal();
    // Here the comment is the only UTF-8 text, and the file stays code page 1251, sent byte for
    // byte.
    ASSERT_EQ(runScript(cp1251("A1418263;1;Рік;\n") + ";Привет, мир\n" + cp1251("+Вітаємо\n")), ScriptOutcome::EndOfFile);
    ASSERT_EQ(registrar.journal().size(), 1u);
    EXPECT_EQ(registrar.journal()[0].params, "418263;1;" + cp1251("Рік") + ";");
    EXPECT_EQ(host.monitor.back(), remark("Вітаємо"));
    EXPECT_EQ(host.messages, std::vector<std::string>(2, kEnd));
}

TEST_F(ScriptTest, AFolderOrAFifoIsRefusedWithoutWaiting) {
    const std::string fifo = (dir.path() / "pipe.txt").string();
    // Opening a FIFO for reading blocks until a writer appears, so this test would hang if the
    // interpreter opened the file before checking its type.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(interpreter.run(fifo), ScriptOutcome::NotStarted);
    EXPECT_EQ(interpreter.run(dir.path().string()), ScriptOutcome::NotStarted);
    EXPECT_EQ(host.messages,
              (std::vector<std::string>{"Ошибка - не удалось открыть файл скрипта «" + fifo + "»: это не обычный файл.",
                                        "Ошибка - не удалось открыть файл скрипта «" + dir.path().string() +
                                            "»: это папка, а не файл."}));
    EXPECT_EQ(host.sends, 0);
}

TEST_F(ScriptTest, CharacterWithoutACodePage1251FormEndsTheRun) {
    // The first command is sent before the remark line fails, so the check runs when a line is
    // reached, and the third line never goes out.
    EXPECT_EQ(runScript("80418263;\n+снег ☃\n28418263;\n"), ScriptOutcome::ScriptError);
    EXPECT_EQ(requests(), std::vector<std::string>{"80 418263;"});
    // The message names the character that has no 1251 form and quotes the whole script line in
    // UTF-8.
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"Ошибка - символа «☃» нет в кодовой странице 1251, строка скрипта: +снег ☃"});
}

TEST_F(ScriptTest, AWindowsScriptInCodePage1251WithCrLfLineEnds) {
    ASSERT_EQ(interpreter.run(std::string(KASMON_TEST_DATA) + "/scripts/daily_check_cp1251.txt"),
              ScriptOutcome::EndOfFile);
    // The command codes expected from the data file are 80, A1 three times, then 21.
    EXPECT_EQ(requests(), (std::vector<std::string>{"80 418263;", "A1 418263;1;", "A1 418263;1;", "A1 418263;1;",
                                                    "21 418263;"}));
    ASSERT_EQ(host.monitor.size(), 6u);
    EXPECT_EQ(host.monitor[0], remark("Начало проверки"));
    EXPECT_EQ(host.monitor[3], ";chk_model=Voltra RG-T371");
    EXPECT_EQ(host.monitor[4], remark("Отчёты напечатаны"));
    EXPECT_FALSE(exchange.reply().field(0).empty());
    // The last Print shows the first data field of the registrar's last reply, which the test
    // reads back from the exchange.
    EXPECT_EQ(host.monitor[5], ";chk_date=" + std::string(exchange.reply().field(0)));  // the registrar's date
    EXPECT_EQ(host.messages, std::vector<std::string>{kEnd});
}

// ------------------------------------------------------------------ step and continuation

TEST_F(ScriptTest, StepPassesEmptyLinesAndExecutesTheNextCommand) {
    const std::string path = dir.write("steps.txt", "80418263;\n28418263;\n21418263;\n\n80418263;\n+r\n%Print x\n");
    EXPECT_EQ(interpreter.step(path, 3), ScriptOutcome::StepDone);
    EXPECT_EQ(requests(), std::vector<std::string>{"80 418263;"});
    EXPECT_EQ(host.lineNumbers, (std::vector<long>{4, 5}));

    EXPECT_EQ(interpreter.step(path, 5), ScriptOutcome::StepDone);
    EXPECT_EQ(host.monitor.back(), remark("r"));
    // A step onto the Print statement shows nothing and sends nothing, and it still returns
    // StepDone.
    EXPECT_EQ(interpreter.step(path, 6), ScriptOutcome::StepDone);  // a statement is passed
    EXPECT_EQ(requests().size(), 1u);
    // A step after the last line reaches the end of the file: it reports 0 and shows kEnd.
    EXPECT_EQ(interpreter.step(path, 7), ScriptOutcome::EndOfFile);
    EXPECT_EQ(host.lineNumbers.back(), 0);
    EXPECT_EQ(host.messages, std::vector<std::string>{kEnd});
}

TEST_F(ScriptTest, ContinueRunsFromTheLineAfterTheCounterToTheEnd) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += "+skipped\n";
    text += "80418263;\n;comment\n%Print x\n+shown\n28418263;\n";
    const std::string path = dir.write("rest.txt", text);
    EXPECT_EQ(interpreter.continueFrom(path, 10), ScriptOutcome::EndOfFile);
    EXPECT_EQ(requests(), (std::vector<std::string>{"80 418263;", "28 418263;"}));
    // Five monitor lines: the PC and FP echoes of the first command, "+shown" at index 2, then the
    // echoes of the second command. The Print statement adds nothing.
    ASSERT_EQ(host.monitor.size(), 5u);
    EXPECT_EQ(host.monitor[2], remark("shown"));
    EXPECT_EQ(host.messages, std::vector<std::string>{kEnd});
    EXPECT_EQ(host.lineNumbers, (std::vector<long>{11, 12, 13, 14, 15, 16, 0}));
}

// A NAK and a checksum error are failures wherever the script runner meets them, as in the windows:
// after a NAK the reply record still holds an earlier reply's "0000" and fields.
TEST_F(ScriptTest, NakAndChecksumErrorsEndARunAStepAndAContinuation) {
    struct Fault {
        sim::FaultKind kind;
        const char* message;
    };
    const Fault faults[] = {{sim::FaultKind::Nak, "Регистратор отклонил команду (NAK)! Ошибка!"},
                            {sim::FaultKind::Corrupt, "Неверная контрольная сумма"}};
    const std::string path = dir.write("two.txt", "28418263;\n80418263;\n21418263;\n");
    for (const Fault& f : faults) {
        for (int way = 0; way < 3; ++way) {
            SCOPED_TRACE(std::string(sim::faultKindName(f.kind)) + " " + std::to_string(way));
            registrar.clearFaults();
            registrar.clearJournal();
            host.messages.clear();
            host.monitor.clear();
            registrar.addFault(0x80, {f.kind}, 0);  // every resend too
            const ScriptOutcome outcome = way == 0   ? interpreter.run(path)
                                          : way == 1 ? interpreter.continueFrom(path, 0)
                                                     : interpreter.step(path, 1);
            EXPECT_EQ(outcome, ScriptOutcome::LinkFailure);
            EXPECT_EQ(host.messages, std::vector<std::string>{f.message});
            // No entry may record command 21. That would mean the run went past the failure.
            for (const auto& e : registrar.journal()) EXPECT_NE(e.command, 0x21) << "the run went on";
            EXPECT_EQ(host.monitor.size(), way == 2 ? 0u : 2u);  // only the first command's echo
        }
    }
}

TEST_F(ScriptTest, NakAndChecksumErrorsOfRunCommandEndTheRun) {
    for (sim::FaultKind kind : {sim::FaultKind::Nak, sim::FaultKind::Corrupt}) {
        SCOPED_TRACE(sim::faultKindName(kind));
        registrar.clearFaults();
        host.messages.clear();
        registrar.addFault(0x80, {kind}, 0);
        // RunCommand(40) sends 0x28, which succeeds. RunCommand(128) sends 0x80, which fails, so
        // the Set and the Print never run.
        EXPECT_EQ(runScript("%DeclareBeg\n%New m\n%DeclareEnd\n%RunCommand(40, \"418263\")\n%RunCommand(128, \"418263\")\n"
                            "%Set m = %Ret0\n%Print m\n"),
                  ScriptOutcome::LinkFailure);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(*interpreter.variable("m"), "");  // the fields of the earlier reply were not taken
        EXPECT_TRUE(host.monitor.empty());
    }
}

TEST_F(ScriptTest, ContinueEndsAtADeviceErrorAndAtAStop) {
    const std::string path = dir.write("three.txt", "80418263;\nFE418263;\n28418263;\n");
    // The continuation stops at the FE command's device error after two requests, and 28 is not
    // sent.
    EXPECT_EQ(interpreter.continueFrom(path, 0), ScriptOutcome::DeviceError);
    EXPECT_EQ(requests().size(), 2u);

    registrar.clearJournal();
    // A stop requested at every pending call lets the first command through, then ends the
    // continuation before the second.
    host.onPending = [&] { interpreter.requestStop(); };
    EXPECT_EQ(interpreter.continueFrom(path, 0), ScriptOutcome::Stopped);
    EXPECT_EQ(requests(), std::vector<std::string>{"80 418263;"});
}

// A file of device-command lines, remarks, comments and empty lines means the same to a run, a
// continuation from its start, and steps one after another; and a continuation from any line goes
// on exactly where the steps would. (The step and the continuation go straight to their line.)
TEST_F(ScriptTest, RunStepsAndContinuationsAgreeOnDeviceLines) {
    struct Case {
        const char* name;
        std::string script;
    };
    const Case cases[] = {
        {"plain", "80418263;\n\n+one\n;comment\n28418263;\n\n\nA1418263;1;\n+two\n"},
        {"CR LF, no line end at the end", "80418263;\r\n\r\n+one\r\n28418263;\r\n+last"},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF+привет\n80418263;\n;" + std::string(400, 'c') + "\n28418263;\n+ещё\n"},
        {"long comments",
         ";" + std::string(1000, 'c') + "\n80418263;\n;" + std::string(5000, 'd') + "\n\n+r\n28418263;\n"},
        {"a comment first and last", ";first\n80418263;\n+x\n;last\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("agree.txt", c.script);
        // Resets only the records the comparisons below read: the journal, the raw monitor and the
        // messages.
        auto reset = [&] {
            registrar.clearJournal();
            host.monitorRaw.clear();
            host.messages.clear();
        };
        // The monitor lines, the frames by their command and error code (their SEQ differs).
        auto monitor = [&] {
            std::vector<std::string> lines;
            for (const std::string& raw : host.monitorRaw) {
                // Raw echo lines drop the frame's first byte after the four-character prefix, so
                // raw[6] is frame byte 3 and raw.substr(7, 4) starts at reply byte 4.
                if (raw.rfind("PC: ", 0) == 0 && raw.size() > 6)
                    lines.push_back("PC " + std::to_string(static_cast<uint8_t>(raw[6])));
                else if (raw.rfind("FP: ", 0) == 0)
                    lines.push_back("FP " + raw.substr(7, 4));
                else
                    lines.push_back(cp1251ToUtf8(raw));
            }
            return lines;
        };
        reset();
        ASSERT_EQ(interpreter.run(path), ScriptOutcome::EndOfFile);
        const std::vector<std::string> runRequests = requests();
        const std::vector<std::string> runMonitor = monitor();
        ASSERT_FALSE(runRequests.empty());

        reset();
        ASSERT_EQ(interpreter.continueFrom(path, 0), ScriptOutcome::EndOfFile);
        EXPECT_EQ(requests(), runRequests);
        EXPECT_EQ(monitor(), runMonitor);
        EXPECT_EQ(host.messages, std::vector<std::string>{kEnd});

        // Steps from the start to the end of the file; each one's line and what it did.
        struct Step {
            long line;
            std::vector<std::string> requests;
            std::vector<std::string> monitor;
        };
        std::vector<Step> steps;
        reset();
        long n = 0;
        // The guard caps the loop at 100 steps, so a step that never reaches the end cannot hang
        // the test.
        for (int guard = 0; guard < 100; ++guard) {
            const size_t requestsBefore = requests().size();
            const size_t monitorBefore = monitor().size();
            const ScriptOutcome outcome = interpreter.step(path, n);
            if (outcome == ScriptOutcome::EndOfFile) break;
            ASSERT_EQ(outcome, ScriptOutcome::StepDone);
            // Each step must report a line beyond the one it started after. The next step then
            // starts after that line.
            ASSERT_GT(host.lineNumbers.back(), n);
            n = host.lineNumbers.back();
            const std::vector<std::string> all = requests();
            const std::vector<std::string> shown = monitor();
            // Keeps only the requests and monitor lines added since this step began.
            steps.push_back({n, {all.begin() + static_cast<long>(requestsBefore), all.end()},
                             {shown.begin() + static_cast<long>(monitorBefore), shown.end()}});
        }
        std::vector<std::string> stepped;
        std::vector<std::string> steppedMonitor;
        for (const Step& s : steps) {
            stepped.insert(stepped.end(), s.requests.begin(), s.requests.end());
            steppedMonitor.insert(steppedMonitor.end(), s.monitor.begin(), s.monitor.end());
        }
        EXPECT_EQ(stepped, runRequests);
        EXPECT_EQ(steppedMonitor, runMonitor);
        EXPECT_EQ(host.messages, std::vector<std::string>{kEnd});

        // A continuation after any number of lines, past the end included.
        for (long k = 0; k <= n + 2; ++k) {
            SCOPED_TRACE("continue after line " + std::to_string(k));
            std::vector<std::string> expected;
            std::vector<std::string> expectedMonitor;
            for (const Step& s : steps) {
                if (s.line <= k) continue;
                expected.insert(expected.end(), s.requests.begin(), s.requests.end());
                expectedMonitor.insert(expectedMonitor.end(), s.monitor.begin(), s.monitor.end());
            }
            reset();
            host.lineNumbers.clear();
            ASSERT_EQ(interpreter.continueFrom(path, k), ScriptOutcome::EndOfFile);
            EXPECT_EQ(requests(), expected);
            EXPECT_EQ(monitor(), expectedMonitor);
            ASSERT_GE(host.lineNumbers.size(), 2u);
            // Even past the end, the continuation reports k + 1 first and the end-of-run 0 last.
            EXPECT_EQ(host.lineNumbers.front(), k + 1);
            EXPECT_EQ(host.lineNumbers.back(), 0);
        }
    }
}

// ------------------------------------------------------------------ a log read back as a script

TEST_F(ScriptTest, ALogReadBackSendsTheSameRequestsAgain) {
    const std::string script =
        "80418263;\n28418263;\nA1418263;1;\n%DeclareBeg\n%New p\n%DeclareEnd\n%Set p = \"418263\"\n"
        "%RunCommand(161, p, 1)\n%RunCommand(33, \"418263\")\n+done\n";
    for (bool comments : {true, false}) {
        SCOPED_TRACE(comments ? "with comments" : "requests only");
        const std::string logName = comments ? "with.log" : "plain.log";
        {
            // The logging objects live only inside this block, so they are gone before the log
            // file is read back as a script.
            ExchangeLog log(clock, [&] { return dir.path().string(); });
            log.setLogName(logName);
            log.setComments(comments);
            CommandExchange logged(clock, &log);
            logged.setTransport(&transport);
            // The first run uses its own host and a logging exchange. Both exchanges share the
            // transport, so the registrar journal records the first run's requests.
            RecordingHost firstHost(logged);
            ScriptInterpreter first(firstHost, clock);
            log.writeOpening();
            ASSERT_EQ(first.run(dir.write("first.txt", script)), ScriptOutcome::EndOfFile);
            log.writeClosing();
        }
        const std::vector<std::string> sent = requests();
        // RunCommand(161, p, 1) sends A1 with the parameters "418263;1;", and RunCommand(33, ...)
        // sends 21, so both script forms of each command appear.
        ASSERT_EQ(sent, (std::vector<std::string>{"80 418263;", "28 418263;", "A1 418263;1;", "A1 418263;1;",
                                                  "21 418263;"}));
        registrar.clearJournal();
        host.messages.clear();
        EXPECT_EQ(interpreter.run((dir.path() / logName).string()), ScriptOutcome::EndOfFile);
        EXPECT_EQ(requests(), sent);
        EXPECT_EQ(host.messages, std::vector<std::string>{kEnd});
        // The journal is cleared again so that the second log is compared only with its own
        // requests.
        registrar.clearJournal();
    }
}

// A log of replies that a script reader once refused, written by the exchange log on a line that
// delivers them, runs as a script and sends the same requests: a reply of control bytes (a line of
// escapes far over the line limit), a reply holding UTF-8 text beside bytes that are not UTF-8
// (once "mixed encoding"), a reply behind noise that spells a statement keyword, and a command
// without parameters (its line is the code alone).
TEST_F(ScriptTest, ALogOfAnyRepliesReadsBackAsAScript) {
    std::string controls;
    // Thirty repeats of six control bytes make a 180-byte reply, which grows far past the line
    // limit once it is written as escapes.
    for (int i = 0; i < 30; ++i) controls += std::string("\x00\x02\x06\x0A\x0D\x1B", 6);
    const std::string mixed = "Ёж Ёж;\xFF\xC0;";
    struct Request {
        uint8_t code;
        std::string params;
        std::string before;  // bytes on the line before the reply
        std::string data;
    };
    // The registrar refuses command 21 without its password: read back, the run ends there, after
    // sending it.
    const std::vector<Request> session = {
        {0x80, "418263;", "", controls},
        {0x28, "418263;", "If (x == 1)", mixed},
        {0x80, "418263;", "Print", cp1251("Касса;")},
        {0x21, "", "", "01.01.26;"},
    };
    for (bool comments : {true, false}) {
        SCOPED_TRACE(comments ? "with comments" : "requests only");
        const std::string logName = comments ? "with.log" : "plain.log";
        {
            ExchangeLog log(clock, [&] { return dir.path().string(); });
            log.setLogName(logName);
            log.setComments(comments);
            test::ScriptedTransport line{clock};
            CommandExchange logged(clock, &log);
            logged.setTransport(&line);
            log.writeOpening();
            for (const Request& q : session) {
                // The sequence byte is taken from the counter's next value, so the scripted reply
                // matches the frame the exchange is about to send.
                const uint8_t seq = FrameCodec::seqByte(static_cast<uint8_t>(logged.sequenceCounter() + 1));
                // The "before" text goes onto the line ahead of the reply frame, as noise the
                // exchange must pass over.
                line.answerNext(q.before +
                                FrameCodec::buildReply(seq, q.code, "0000", q.data, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80}));
                const CommandReply* r = logged.SendCommand(q.code, q.params);
                ASSERT_NE(r, nullptr);
                // Every reply must be accepted with status 0 and its data intact, so the log
                // records all four exchanges.
                ASSERT_EQ(r->statusWord, 0u);
                ASSERT_EQ(r->dataText, q.data);
            }
            log.writeClosing();
        }
        const std::string text = [&] {
            std::ifstream in(dir.path() / logName, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            return ss.str();
        }();
        if (comments) {
            // The noise is written as a comment line whose leading letter is a hex escape, so it
            // cannot be read back as an If statement.
            EXPECT_NE(text.find(";\\x49f (x == 1)"), std::string::npos) << "the noise stays a comment";
            EXPECT_NE(text.find("\n21\n;"), std::string::npos) << "the command without parameters is its code";
        }
        registrar.clearJournal();
        host.messages.clear();
        // Reading the log back sends all four requests again, including 21 without parameters. The
        // run then ends with the registrar's refusal of 21.
        EXPECT_EQ(interpreter.run((dir.path() / logName).string()), ScriptOutcome::DeviceError);
        EXPECT_EQ(requests(), (std::vector<std::string>{"80 418263;", "28 418263;", "80 418263;", "21 "}));
        EXPECT_EQ(host.messages, std::vector<std::string>{"Ошибка выполнения команды"});
    }
}

// A script is read line by line: its size and its number of lines are bounded, and a file beyond
// either bound is refused with the bound named, before anything of it runs and without reading it
// into memory.
TEST_F(ScriptTest, AScriptBeyondTheSizeOrLineLimitIsRefused) {
    struct Case {
        const char* name;
        long long size;   // a sparse file of this many bytes, or
        long lines;       // a file of this many empty lines
        std::string message;  // % stands for the path
    };
    const std::string tooLarge = "Ошибка - скрипт «%» больше 64 МБ (67108864 байт): скрипт не выполняется.";
    const std::string tooMany = "Ошибка - в скрипте «%» больше 2000000 строк: скрипт не выполняется.";
    const Case cases[] = {
        {"one byte over the size", ScriptFile::kMaxBytes + 1, 0, tooLarge},
        {"a gigabyte", 1LL << 30, 0, tooLarge},
        {"one line over the count", 0, ScriptFile::kMaxLines + 1, tooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        const std::string path = (dir.path() / "big.txt").string();
        if (c.size > 0) {
            dir.write("big.txt", "80418263;\n");
            // truncate extends the short file with a hole, so a large size is reached without
            // writing the bytes.
            ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.size)), 0);
        } else {
            // The command line counts as one line and each added LF as another, so the file has
            // exactly c.lines lines.
            dir.write("big.txt", "80418263;\n" + std::string(static_cast<size_t>(c.lines - 1), '\n'));
        }
        EXPECT_EQ(interpreter.run(path), ScriptOutcome::ScriptError);
        std::string expected = c.message;
        // Puts the path in place of the "%" in the expected message.
        expected.replace(expected.find('%'), 1, path);
        EXPECT_EQ(host.messages, std::vector<std::string>{expected});
    }
    EXPECT_EQ(host.sends, 0);

    // At the bounds the file runs.
    host.messages.clear();
    // One command line plus kMaxLines - 1 empty lines is exactly the line bound, and the file
    // runs.
    EXPECT_EQ(runScript("80418263;\n" + std::string(static_cast<size_t>(ScriptFile::kMaxLines - 1), '\n')),
              ScriptOutcome::EndOfFile);
    EXPECT_EQ(requests(), std::vector<std::string>{"80 418263;"});
}
