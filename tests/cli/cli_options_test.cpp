// The one parser of kasmon-cli's arguments: a table of command lines against one declared syntax,
// each giving its values or its one usage error.
#include <gtest/gtest.h>

#include "cli/options.h"

using kasmon::cli::Arguments;
using kasmon::cli::Syntax;

namespace {

// A subcommand of every kind of option and argument.
Syntax sample() {
    return Syntax("copy z")
        .argument("FILE")
        .argument("COUNT").range(1, 10).optional()
        .flag("--print")
        .option("--first", "N").range(0, 4294967295LL).required()
        .option("--kind", "KIND").oneOf({"reports", "cash", "both"})
        .option("--name", "NAME")
        .repeated("--line", "TEXT");
}

// The values of the sample, written out so that a table can compare them.
std::string described(const Arguments& a) {
    std::string d = "FILE=" + a.value("FILE");
    if (a.number("COUNT")) d += " COUNT=" + std::to_string(*a.number("COUNT"));
    if (a.has("--print")) d += " print";
    if (a.number("--first")) d += " first=" + std::to_string(*a.number("--first"));
    if (a.has("--kind")) d += " kind=" + a.value("--kind");
    if (a.has("--name")) d += " name=[" + a.value("--name") + "]";
    for (const std::string& line : a.values("--line")) d += " line=" + line;
    return d;
}

}  // namespace

TEST(CliOptions, ValuesOrOneUsageError) {
    struct Case {
        std::vector<std::string> args;
        std::string values;  // when parsed
        std::string error;   // when refused
    };
    const std::vector<Case> cases = {
        {{"f.bin", "--first", "7"}, "FILE=f.bin first=7", ""},
        // Options anywhere, arguments in their order.
        {{"--first", "0", "f.bin", "--print", "3"}, "FILE=f.bin COUNT=3 print first=0", ""},
        {{"f.bin", "--first", "4294967295", "--kind", "cash"}, "FILE=f.bin first=4294967295 kind=cash", ""},
        // A value is the next word, whatever it holds.
        {{"f.bin", "--first", "1", "--name", "--print"}, "FILE=f.bin first=1 name=[--print]", ""},
        {{"f.bin", "--first", "1", "--name", ""}, "FILE=f.bin first=1 name=[]", ""},
        // --name=VALUE is --name VALUE; the value runs to the end of the word, "=" and all.
        {{"f.bin", "--first=7", "--name=a=b"}, "FILE=f.bin first=7 name=[a=b]", ""},
        {{"f.bin", "--first=1", "--name="}, "FILE=f.bin first=1 name=[]", ""},
        // A lone dash or a negative number is an argument, not an option.
        {{"-", "--first", "1"}, "FILE=- first=1", ""},
        // Repeated values in order; a flag may be said twice.
        {{"f", "--line", "a", "--first", "1", "--line", "b", "--print", "--print"},
         "FILE=f print first=1 line=a line=b", ""},

        {{"f.bin", "--first", "1", "--bogus"}, "", "copy z: неизвестный ключ --bogus"},
        {{"f.bin", "--first"}, "", "copy z: после --first не указано значение N"},
        {{"f.bin", "--first", "1", "--first", "2"}, "", "copy z: ключ --first указан дважды"},
        {{"f.bin", "--first=1", "--first", "2"}, "", "copy z: ключ --first указан дважды"},
        {{"f.bin", "--first=x"}, "", "copy z: --first - целое число от 0 до 4294967295, а не «x»"},
        {{"f.bin", "--first", "1", "--print=yes"}, "", "copy z: ключ --print указывается без значения"},
        {{"f.bin", "--first", "1", "--bogus=1"}, "", "copy z: неизвестный ключ --bogus"},
        {{"--first", "1"}, "", "copy z: не указан аргумент FILE"},
        {{"f.bin", "3", "extra", "--first", "1"}, "", "copy z: лишний аргумент «extra»"},
        {{"f.bin"}, "", "copy z: не указан ключ --first N"},
        {{"f.bin", "--first", "4294967296"}, "", "copy z: --first - целое число от 0 до 4294967295, а не «4294967296»"},
        {{"f.bin", "--first", "-1"}, "", "copy z: --first - целое число от 0 до 4294967295, а не «-1»"},
        {{"f.bin", "--first", "1x"}, "", "copy z: --first - целое число от 0 до 4294967295, а не «1x»"},
        {{"f.bin", "0", "--first", "1"}, "", "copy z: COUNT - целое число от 1 до 10, а не «0»"},
        {{"f.bin", "--first", "1", "--kind", "all"}, "", "copy z: --kind - reports, cash или both, а не «all»"},
    };
    const Syntax syntax = sample();
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += "[" + a + "] ";
        SCOPED_TRACE(line);
        const Arguments a = syntax.parse(c.args);
        EXPECT_EQ(a.error(), c.error);
        EXPECT_EQ(a.ok(), c.error.empty());
        if (a.ok()) {
            EXPECT_EQ(described(a), c.values);
        }
    }
}

// The program's own options stop at the subcommand, whose words are left for its own syntax; a
// form word of a subcommand leaves the form's options the same way.
TEST(CliOptions, TheRestIsLeftToTheNextSyntax) {
    struct Case {
        Syntax syntax;
        std::vector<std::string> args;
        std::vector<std::string> rest;
        std::string error;
    };
    const Syntax program = Syntax().flag("--usb").option("--port", "PATH").thenRest();
    const Syntax report = Syntax("report").word({"x", "periodic"}).thenRest();
    const std::vector<Case> cases = {
        {program, {"--usb", "status", "--port", "x"}, {"status", "--port", "x"}, ""},
        {program, {"--port", "status", "identify"}, {"identify"}, ""},
        {program, {"--usb"}, {}, ""},
        {program, {"--bogus", "status"}, {}, "неизвестный ключ --bogus"},
        {report, {"periodic", "--first", "1"}, {"--first", "1"}, ""},
        {report, {"x"}, {}, ""},
        {report, {}, {}, "report: не указан аргумент x|periodic"},
        {report, {"y", "--first"}, {}, "report: x|periodic - x или periodic, а не «y»"},
        {report, {"--first", "1"}, {}, "report: неизвестный ключ --first"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += "[" + a + "] ";
        SCOPED_TRACE(line);
        const Arguments a = c.syntax.parse(c.args);
        EXPECT_EQ(a.error(), c.error);
        if (a.ok()) {
            EXPECT_EQ(a.rest(), c.rest);
        }
    }
}
