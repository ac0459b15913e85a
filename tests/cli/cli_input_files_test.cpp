// Every kasmon-cli subcommand that reads a file, given what a user can give by mistake: a folder,
// a FIFO, a device without end, an empty file, binary bytes, a file far too large, text that code
// page 1251 cannot carry. Each is refused with one line and its own exit status, and the
// registrar hears nothing at all: not even the status query that opens a run.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/cli_in_process.h"
#include "tests/support/cli_runner.h"

using kasmon::test::CliRun;
using kasmon::test::InProcessCli;
using kasmon::test::writeFileBytes;
namespace fs = std::filesystem;

namespace {

// A subcommand that reads the file FILE stands for.
struct Reader {
    const char* name;
    std::vector<std::string> args;  // "FILE" is replaced by the file given
};

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        {"receipt", {"receipt", "FILE"}},
        {"nonfiscal", {"nonfiscal", "FILE"}},
        {"articles", {"articles", "FILE"}},
        {"header write", {"header", "write", "FILE"}},
        {"fiscal-params write", {"fiscal-params", "write", "FILE"}},
        {"logo", {"logo", "FILE"}},
        {"reminder set", {"reminder", "set", "--date", "01.01.30", "--days", "5", "--flags", "none", "--old-password",
                          "0", "--new-password", "0", "--message", "FILE"}},
        {"network set", {"network", "set", "--server", "acquirer", "--file", "FILE"}},
        {"run", {"run", "FILE"}},
        {"flash-write", {"flash-write", "FILE", "0", "16", "--yes"}},
    };
    return all;
}

// The kinds of bad input, each with the exit status it must give.
enum class Odd { Folder, Fifo, Device, Empty, Binary, TooLarge, NotCp1251 };

struct Case {
    Odd odd;
    const char* what;
};

std::vector<std::string> with(const Reader& r, const std::string& file) {
    std::vector<std::string> args = r.args;
    for (std::string& a : args)
        if (a == "FILE") a = file;
    return args;
}

// Lays out the odd input in dir and returns its name.
std::string make(const fs::path& dir, Odd odd) {
    switch (odd) {
    case Odd::Folder: fs::create_directory(dir / "folder"); return "folder";
    case Odd::Fifo: ::mkfifo((dir / "fifo").c_str(), 0600); return "fifo";
    case Odd::Device: return "/dev/zero";
    case Odd::Empty: writeFileBytes(dir / "empty", ""); return "empty";
    case Odd::Binary: {
        std::string bytes;
        for (int i = 0; i < 600; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) % 256));
        writeFileBytes(dir / "binary", bytes);
        return "binary";
    }
    case Odd::TooLarge: {
        // Two gigabytes that take no disk: a sparse file.
        writeFileBytes(dir / "large", "");
        if (::truncate((dir / "large").c_str(), 2LL * 1024 * 1024 * 1024) != 0) return "large";
        return "large";
    }
    case Odd::NotCp1251: writeFileBytes(dir / "emoji", "Чай\tи \xF0\x9F\x98\x80 кофе;\n"); return "emoji";
    }
    return {};
}

// What each reader must answer for each odd input.
int expectedStatus(const Reader& r, Odd odd) {
    const std::string name = r.name;
    switch (odd) {
    case Odd::Folder:
    case Odd::Fifo:
    case Odd::Device: return 5;
    case Odd::TooLarge:
        // The fiscal memory image is as long as the range asked, however long the file is.
        return name == "flash-write" ? -1 : 2;
    case Odd::Empty:
        // An empty message leaves the stored one as it is; an empty script does nothing.
        if (name == "reminder set" || name == "run") return -1;
        // An empty file is shorter than the range it should fill.
        return 2;
    case Odd::Binary:
        // A script's or a memory image's bytes are not judged before they run.
        if (name == "run" || name == "flash-write") return -1;
        return 2;
    case Odd::NotCp1251:
        if (name == "run" || name == "flash-write" || name == "logo") return -1;
        return 2;
    }
    return -1;
}

size_t lineCount(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

TEST(CliInputFiles, OddInputIsRefusedWithOneLineAndNothingReachesTheRegistrar) {
    const Case cases[] = {{Odd::Folder, "folder"}, {Odd::Fifo, "FIFO"},      {Odd::Device, "/dev/zero"},
                          {Odd::Empty, "empty"},   {Odd::Binary, "binary"},  {Odd::TooLarge, "2 GB"},
                          {Odd::NotCp1251, "emoji"}};
    for (const Reader& r : readers()) {
        for (const Case& c : cases) {
            const int expected = expectedStatus(r, c.odd);
            if (expected < 0) continue;
            InProcessCli cli;
            const std::string file = make(cli.dir(), c.odd);
            const CliRun run = cli.onPort(with(r, file));
            SCOPED_TRACE(std::string(r.name) + " with " + c.what);
            EXPECT_EQ(run.status, expected) << run.err;
            EXPECT_GE(lineCount(run.err), 1u) << run.err;
            // One line of message (the articles file names each line it refuses, then a summary).
            if (std::string(r.name) != "articles") {
                EXPECT_EQ(lineCount(run.err), 1u) << run.err;
            }
            EXPECT_TRUE(cli.registrar.journal().empty()) << run.err;
        }
    }
}

TEST(CliInputFiles, AFileOverItsLimitNamesTheLimit) {
    const struct {
        std::vector<std::string> args;
        const char* limit;
    } cases[] = {
        {{"receipt", "large"}, "1048576"},
        {{"nonfiscal", "large"}, "262144"},
        {{"header", "write", "large"}, "65536"},
        {{"fiscal-params", "write", "large"}, "65536"},
    };
    for (const auto& c : cases) {
        InProcessCli cli;
        make(cli.dir(), Odd::TooLarge);
        const CliRun r = cli.onPort(c.args);
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.limit), std::string::npos) << r.err;
    }
}

TEST(CliInputFiles, TextWithoutACp1251FormIsRefusedWithItsLineAndColumn) {
    InProcessCli cli;
    writeFileBytes(cli.dir() / "n.txt", "Первая строка\nвторая \xF0\x9F\x98\x80\n");
    const CliRun r = cli.onPort({"nonfiscal", "n.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("строка 2, позиция 8"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\xF0\x9F\x98\x80"), std::string::npos) << r.err;
    EXPECT_TRUE(cli.registrar.journal().empty());
}

TEST(CliInputFiles, AnInputIsCheckedWholeBeforeTheFirstCommand) {
    // Each of these can be judged without the registrar, and once was only after the opening status
    // query (and the identification) had gone out.
    const struct {
        const char* file;
        std::string content;
        std::vector<std::string> args;
    } cases[] = {
        {"n.txt", "good line\nbad \x01 line\n", {"nonfiscal", "n.txt"}},
        {"g.art", "101;Tea;1.00;1;1;\nxyz;Bad;1.00;1;1;\n", {"articles", "g.art"}},
        {"f.txt", "serial\t1234567\n", {"fiscal-params", "write", "f.txt"}},
        {"s.txt", "41 418263;\n" + std::string(400, 'A') + "\n", {"run", "s.txt"}},
    };
    for (const auto& c : cases) {
        InProcessCli cli;
        writeFileBytes(cli.dir() / c.file, c.content);
        const CliRun r = cli.onPort(c.args);
        SCOPED_TRACE(c.args[0] + " " + c.content.substr(0, 40));
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_TRUE(cli.registrar.journal().empty()) << r.err;
    }
}

TEST(CliInputFiles, ALogoBeyondTheRegistrarsLimitsIsRefusedBeforeTheFirstLine) {
    InProcessCli cli;
    writeFileBytes(cli.dir() / "logo.bmp", kasmon::test::blackBmp(16, 2));
    const auto& s = cli.registrar.state();
    const std::string beyond = std::to_string(s.logoMaxWidth + 1) + "x" + std::to_string(s.logoCapacityBytes * 8 / s.logoMaxWidth);
    for (const std::string& size : {beyond, std::string("65535x65535")}) {
        SCOPED_TRACE(size);
        const CliRun r = cli.onPort({"logo", "logo.bmp", "--size", size});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("больше, чем принимает регистратор"), std::string::npos) << r.err;
        for (const auto& e : cli.registrar.journal()) EXPECT_NE(e.command, 41) << "a logo line went out";
    }
    // Without a registrar the area stays within the picture: no millions of filler lines.
    CliRun r = cli.run({"logo", "--print-lines", "logo.bmp", "--size", "65535x65535"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    r = cli.run({"logo", "--print-lines", "logo.bmp", "--size", "16x2"});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(CliInputFiles, AHeaderReadFromTheRegistrarIsWrittenSoThatItReadsBack) {
    InProcessCli cli;
    // What a registrar may keep in a line: a tab, a line break, a backslash and byte 0x98, which
    // has no character.
    cli.registrar.state().headerLines[2].text = "A\tB\nC\\D\x98" "E";
    cli.registrar.state().headerLines[3].text = "\xCF\xF0\xE8\xE2\xE5\xF2";  // "Привет"
    CliRun r = cli.onPort({"header", "read", "--out", "h.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string file = kasmon::test::readFileBytes(cli.dir() / "h.txt");
    EXPECT_EQ(lineCount(file), 14u) << file;
    EXPECT_NE(file.find("2\t0\tA\\x09B\\x0AC\\\\D\\x98E\n"), std::string::npos) << file;
    EXPECT_NE(file.find("3\t0\tПривет\n"), std::string::npos) << file;
    // Read back, the line is whole again, and it cannot go out as one field: refused before sending.
    cli.registrar.clearJournal();
    r = cli.onPort({"header", "write", "h.txt"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("строка 2"), std::string::npos) << r.err;
    EXPECT_TRUE(cli.registrar.journal().empty());
}

}  // namespace

namespace {

TEST(CliInputFiles, WhatASubcommandDidNotForeseeEndsInOneLineAndStatusOne) {
    // An exception from anywhere below a subcommand (here the Ctrl-C check, asked during every wait)
    // never aborts the program: it is told in one line and the run ends with status 1.
    InProcessCli cli;
    cli.interrupted = []() -> bool { throw std::runtime_error("проверка"); };
    const CliRun r = cli.onPort({"status"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "kasmon-cli: внутренняя ошибка: проверка\n");
}

}  // namespace
