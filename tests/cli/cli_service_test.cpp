// kasmon-cli flash-read, flash-write, flash-clear and readout: in process on a FakeClock, and end
// to end against kasmon-sim on a pseudo-terminal with its faults switched on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "link/command_codes.h"
#include "service/sha256.h"
#include "tests/support/cli_in_process.h"
#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using kasmon::test::CliRun;
using kasmon::test::InProcessCli;
using kasmon::test::readFileBytes;
using kasmon::test::writeFileBytes;
namespace cmd = kasmon::cmd;
namespace fs = std::filesystem;

namespace {

// Counts the journal entries whose command equals the given code. Each comparison adds 1 or 0. The
// tests use it to stop a read after a set number of block requests, or to show that ClearFlash
// never went out.
int sent(const sim::Registrar& registrar, uint8_t command) {
    int n = 0;
    for (const auto& e : registrar.journal()) n += e.command == command;
    return n;
}

// Builds deterministic bytes where byte i is (i*37+11) & 0xFF, so i=0 gives 11 and i=1 gives 48.
// Since 37 is odd, the sequence repeats only every 256 bytes, so a block misplaced by fewer than
// 256 bytes would not compare equal.
std::string pattern(size_t size) {
    std::string s;
    for (size_t i = 0; i < size; ++i) s.push_back(static_cast<char>((i * 37 + 11) & 0xFF));
    return s;
}

}  // namespace

TEST(CliFlash, ReadPrintsTheBytesAndTheDigestOfAFileEqualToTheMemory) {
    InProcessCli cli;
    const CliRun r = cli.onPort({"flash-read", "30", "777", "fm.bin", "--repeats", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string file = readFileBytes(cli.dir() / "fm.bin");
    // The file must hold exactly flash bytes 30 through 806.
    EXPECT_EQ(file, cli.registrar.state().memory.flash.substr(30, 777));
    // The printed range is inclusive: 30 + 777 - 1 = 806.
    EXPECT_NE(r.out.find("Прочитано 777 из 777 байтов (адреса 30-806)."), std::string::npos) << r.out;
    // The digest printed must be that of the file as written, so the report and the file agree.
    EXPECT_NE(r.out.find("SHA-256 fm.bin: " + kasmon::service::sha256Hex(file)), std::string::npos) << r.out;
}

TEST(CliFlash, BadArgumentsSendNothing) {
    // Each case is a usage error: zero length, negative start, a range whose end passes
    // 4294967295, a missing file name, a non-numeric repeat count, a write without a range or
    // --yes, a name whose length part is not a number, a clear or readout without what it needs,
    // and readout sources or numbers the CLI refuses.
    const std::vector<std::vector<std::string>> cases = {
        {"flash-read", "1", "0", "f.bin"},          {"flash-read", "-1", "5", "f.bin"},
        {"flash-read", "4294967295", "2", "f.bin"}, {"flash-read", "1", "2"},
        {"flash-read", "1", "2", "f", "--repeats", "x"},
        {"flash-write", "f.bin"},                   {"flash-write", "f_1_x.bin", "--yes"},
        {"flash-clear"},                            {"readout"},
        {"readout", "f", "--source", "4"},          {"readout", "f", "--source", "1"},
        {"readout", "f", "--source", "3", "--number", "3"}};
    for (const auto& args : cases) {
        // A fresh CLI and registrar per case, so the empty-journal check covers only that case.
        InProcessCli cli;
        const CliRun r = cli.onPort(args);
        // Status 2 marks a refused command line.
        EXPECT_EQ(r.status, 2) << args[0] << " " << r.err;
        EXPECT_TRUE(cli.registrar.journal().empty()) << args[0];
    }
}

TEST(CliFlash, WriteTakesItsRangeFromTheFileNameAndAShortFileIsRefusedFirst) {
    InProcessCli cli;
    const std::string image = pattern(321);
    // The name gives start 4000 and length 321, so no range arguments are needed.
    writeFileBytes(cli.dir() / "fm_4000_321.bin", image);
    CliRun r = cli.onPort({"flash-write", "fm_4000_321.bin", "--yes"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cli.registrar.state().memory.flash.substr(4000, 321), image);
    // 4000 + 321 - 1 = 4320, the last address written.
    EXPECT_NE(r.out.find("Записано 321 из 321 байтов (адреса 4000-4320)."), std::string::npos) << r.out;

    // Clearing the journal lets the next check see only the second run.
    cli.registrar.clearJournal();
    // An explicit length of 322 asks for one byte more than the file holds. It must be refused
    // before any frame, with status 2.
    r = cli.onPort({"flash-write", "fm_4000_321.bin", "4000", "322", "--yes"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("Незапланированный конец файла"), std::string::npos) << r.err;
    EXPECT_TRUE(cli.registrar.journal().empty());
}

TEST(CliFlash, FilesThatCannotBeUsedAreSaidBeforeAnythingIsSent) {
    InProcessCli cli;
    for (const auto& args : std::vector<std::vector<std::string>>{{"flash-read", "0", "10", "no/dir/f.bin"},
                                                                  {"readout", "no/dir/f.hex"},
                                                                  {"flash-write", "missing.bin", "0", "1", "--yes"}}) {
        const CliRun r = cli.onPort(args);
        // Status 5 marks a file that cannot be opened or created: a missing directory for an
        // output, or a missing input.
        EXPECT_EQ(r.status, 5) << args[0];
        EXPECT_NE(r.err.find("No such file or directory"), std::string::npos) << r.err;
        EXPECT_TRUE(cli.registrar.journal().empty()) << args[0];
    }
}

TEST(CliFlash, CtrlCStopsAReadWithTheFileClosedAndItsLengthSaid) {
    InProcessCli cli;
    // Ctrl-C while the third block is read.
    cli.interrupted = [&] { return sent(cli.registrar, cmd::ReadFlashBlock) >= 3; };
    const CliRun r = cli.onPort({"flash-read", "0", "65536", "fm.bin"});
    EXPECT_EQ(r.status, 130) << r.err;
    // An interrupted read never creates the target; its bytes stay in fm.bin.part.
    EXPECT_FALSE(fs::exists(cli.dir() / "fm.bin"));
    const std::string file = readFileBytes(cli.dir() / "fm.bin.part");
    EXPECT_GT(file.size(), 0u);
    EXPECT_LT(file.size(), 65536u);
    // The part file must be an exact prefix of flash from address 0, whatever its length.
    EXPECT_EQ(file, cli.registrar.state().memory.flash.substr(0, file.size()));
    EXPECT_NE(r.out.find("Прочитано " + std::to_string(file.size()) + " из 65536 байтов"), std::string::npos)
        << r.out;
}

// A read that does not end whole leaves FILE as it was and its bytes in FILE.part, says so with
// their count, and exits with the status of what ended it; a whole read replaces FILE.
TEST(CliFlash, AReadThatDoesNotEndWholeKeepsTheFileAndSaysWhereItsBytesAre) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string says;  // on stderr
        // Runs on the fresh CLI before the command, to install a fault or an interrupt hook.
        std::function<void(InProcessCli&)> arrange;
    };
    // Blocks of the fiscal memory asked for so far.
    const auto blocksAsked = [](const InProcessCli& cli) {
        long n = 0;
        for (const auto& e : cli.registrar.journal()) n += e.command == kasmon::cmd::ReadFlashBlock;
        return n;
    };
    // The fault starts once a few blocks have been read.
    const auto midWay = [blocksAsked](sim::Fault fault, int count) {
        // Returns an arrange step whose hook never asks to stop (it returns false). On the first
        // poll after three blocks were asked for, it adds the fault to ReadFlashBlock once.
        return [fault, count, blocksAsked](InProcessCli& cli) {
            // The lambda below is not mutable and std::function copies it, so the one-shot flag
            // lives in a shared bool.
            auto added = std::make_shared<bool>(false);
            // Capturing cli by reference holds because the hook runs only inside onPort, while cli
            // is alive.
            cli.interrupted = [&cli, added, fault, count, blocksAsked] {
                if (!*added && blocksAsked(cli) >= 3) {
                    *added = true;
                    cli.registrar.addFault(kasmon::cmd::ReadFlashBlock, fault, count);
                }
                return false;
            };
        };
    };
    const Case cases[] = {
        {"refused block", {"flash-read", "0", "5000", "out.bin", "--repeats", "0"}, 1, "ErrCode=0105",
         midWay({sim::FaultKind::Error, 0, "0105"}, 0)},
        {"silent registrar", {"flash-read", "0", "5000", "out.bin"}, 3, "Таймаут устройства",
         midWay({sim::FaultKind::Silent}, 1)},
        {"short block", {"flash-read", "0", "5000", "out.bin"}, 1, "Блок по адресу 1000 пришёл неполным",
         [](InProcessCli& cli) { cli.registrar.state().memory.shortBlockAt = 1000; }},
        {"Ctrl-C", {"flash-read", "0", "5000", "out.bin"}, 130, "остановлено",
         [blocksAsked](InProcessCli& cli) {
             cli.interrupted = [&cli, blocksAsked] { return blocksAsked(cli) >= 3; };
         }},
        {"short readout", {"readout", "out.bin"}, 1, "Данные кончились после 100 байтов из объявленных 20000",
         [](InProcessCli& cli) {
             // The declared readout size becomes 20000 bytes.
             cli.registrar.state().memory.firmware = std::string(20000, 'f');
             auto next = std::make_shared<int>(0);
             // Replaces the ReadDataFromBuf handler. The first call adds counter 0 and 100 'x'
             // bytes; later calls add 1, 2, … with empty data, so only 100 of 20000 bytes ever
             // arrive.
             cli.registrar.commands().add(cmd::ReadDataFromBuf, sim::Access::AnyMode, [next](sim::CommandContext& c) {
                 c.add((*next)++);
                 c.add(*next == 1 ? std::string(100, 'x') : std::string());
             });
         }},
    };
    for (const Case& c : cases) {
        InProcessCli cli;
        c.arrange(cli);
        // A known earlier content proves that a failed run leaves the target untouched.
        writeFileBytes(cli.dir() / "out.bin", "previous");
        const CliRun r = cli.onPort(c.args);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(readFileBytes(cli.dir() / "out.bin"), "previous") << c.name;
        const std::string kept = readFileBytes(cli.dir() / "out.bin.part");
        EXPECT_GT(kept.size(), 0u) << c.name;
        // For readout, the replaced handler sent 100 'x' bytes, not the memory.
        const std::string& source = c.args[0] == "readout" ? std::string(100, 'x') : cli.registrar.state().memory.flash;
        EXPECT_EQ(kept, source.substr(0, kept.size())) << c.name;
        // The total is the size asked for, or declared, not what arrived.
        const std::string total = c.args[0] == "readout" ? "20000" : "5000";
        EXPECT_NE(r.out.find("Прочитано " + std::to_string(kept.size()) + " из " + total + " байтов"),
                  std::string::npos)
            << c.name << ": " << r.out;
        EXPECT_NE(r.out.find("Прочитанное сохранено в файле out.bin.part (" + std::to_string(kept.size()) +
                             " байтов), файл out.bin оставлен как был."),
                  std::string::npos)
            << c.name << ": " << r.out;
    }

    InProcessCli cli;
    writeFileBytes(cli.dir() / "out.bin", "previous");
    // A stale part file from an earlier run must be removed by a whole read.
    writeFileBytes(cli.dir() / "out.bin.part", "left by an earlier read");
    const CliRun r = cli.onPort({"flash-read", "100", "5000", "out.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFileBytes(cli.dir() / "out.bin"), cli.registrar.state().memory.flash.substr(100, 5000));
    EXPECT_FALSE(fs::exists(cli.dir() / "out.bin.part"));
}

TEST(CliFlash, ClearNeedsYes) {
    InProcessCli cli;
    EXPECT_EQ(cli.onPort({"flash-clear"}).status, 2);
    // Without --yes, no ClearFlash request may reach the registrar.
    EXPECT_EQ(sent(cli.registrar, cmd::ClearFlash), 0);
    const CliRun r = cli.onPort({"flash-clear", "--yes"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string& flash = cli.registrar.state().memory.flash;
    // After a clear every flash byte reads 0xFF.
    EXPECT_TRUE(std::all_of(flash.begin(), flash.end(), [](char c) { return c == '\xFF'; }));
}

TEST(CliFlashEndToEnd, TransfersAgainstKasmonSimWithFaultsGiveTheExactBytes) {
    kasmon::test::SimProcess sim;
    // The directory name carries the process id, so concurrent test runs do not share images.
    const fs::path images = fs::temp_directory_path() / ("kasmon_images_" + std::to_string(::getpid()));
    fs::create_directories(images);
    const std::string flash = pattern(20000);
    std::string firmware = pattern(30011);
    // Puts each byte value 0–255 at every seventh offset up to 1785, so the firmware contains all
    // 256 values.
    for (int b = 0; b < 256; ++b) firmware[static_cast<size_t>(b) * 7] = static_cast<char>(b);
    writeFileBytes(images / "flash.img", flash);
    writeFileBytes(images / "fw.img", firmware);
    // The faults are switched on for the whole simulator run; every transfer below must still
    // yield exact bytes.
    ASSERT_TRUE(sim.start({"--flash-image", (images / "flash.img").string(), "--firmware", (images / "fw.img").string(),
                           "--fault", "F1:nak:3", "--fault", "E8:corrupt:3", "--fault", "F2:error=0105:1"}));
    const fs::path dir = sim.directory();
    auto cli = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--port", sim.linkPath(), "--speed", "115200"});
        return kasmon::test::runCli(args, dir);
    };

    CliRun r = cli({"flash-read", "123", "5000", "fm.bin", "--repeats", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFileBytes(dir / "fm.bin"), flash.substr(123, 5000));

    r = cli({"readout", "fw.hex"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFileBytes(dir / "fw.hex"), firmware);
    EXPECT_NE(r.out.find("SHA-256 fw.hex: " + kasmon::service::sha256Hex(firmware)), std::string::npos) << r.out;

    // The first write block is refused: the write stops there and says so.
    writeFileBytes(dir / "w_500_120.bin", pattern(120).substr(0, 120));
    r = cli({"flash-write", "w_500_120.bin", "--yes"});
    EXPECT_EQ(r.status, 1) << r.err;
    // No bytes are written before the refused block, so nothing is counted.
    EXPECT_NE(r.out.find("Записано 0 из 120 байтов."), std::string::npos) << r.out;
    // Running the same write again succeeds, and the read-back below confirms the bytes at 500.
    r = cli({"flash-write", "w_500_120.bin", "--yes"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = cli({"flash-read", "500", "120", "back.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFileBytes(dir / "back.bin"), pattern(120));

    r = cli({"flash-clear", "--yes"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The flash image is 20000 bytes, so a read of 100 from 19990 gets only 10. This still exits 0
    // and reports 10 of 100.
    r = cli({"flash-read", "19990", "100", "end.bin"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFileBytes(dir / "end.bin"), std::string(10, '\xFF'));
    EXPECT_NE(r.out.find("Прочитано 10 из 100 байтов"), std::string::npos) << r.out;
    fs::remove_all(images);
}

// The registrar's answer to a block in the middle of the memory loses half its bytes: the read
// fails there, the previous file stays, and the bytes read wait in the part file.
TEST(CliFlashEndToEnd, AReadThatFailsMidWayLeavesThePreviousFileAndAWholeReadReplacesIt) {
    kasmon::test::SimProcess sim;
    const fs::path images = fs::temp_directory_path() / ("kasmon_short_" + std::to_string(::getpid()));
    fs::create_directories(images);
    const std::string flash = pattern(8000);
    writeFileBytes(images / "flash.img", flash);
    // The simulator answers the block at address 2500 with only part of its bytes.
    ASSERT_TRUE(sim.start({"--flash-image", (images / "flash.img").string(), "--flash-short-block", "2500"}));
    // The image files are no longer needed once start has returned; later reads are compared
    // against the in-memory flash string.
    fs::remove_all(images);
    const fs::path dir = sim.directory();
    auto cli = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--port", sim.linkPath(), "--speed", "115200"});
        return kasmon::test::runCli(args, dir);
    };
    writeFileBytes(dir / "fm.bin", "previous");

    CliRun r = cli({"flash-read", "0", "5000", "fm.bin"});
    EXPECT_EQ(r.status, 1) << r.err;
    // Blocks are 50 bytes here and 25 arrive, so the part file holds 2500 + 25 = 2525 bytes.
    EXPECT_NE(r.err.find("Блок по адресу 2500 пришёл неполным (25 из 50 байтов)"), std::string::npos) << r.err;
    EXPECT_EQ(readFileBytes(dir / "fm.bin"), "previous");
    EXPECT_EQ(readFileBytes(dir / "fm.bin.part"), flash.substr(0, 2525));
    EXPECT_NE(r.out.find("Прочитанное сохранено в файле fm.bin.part (2525 байтов), файл fm.bin оставлен как был."),
              std::string::npos)
        << r.out;

    // The range 3000–3999 avoids the short block at 2500, so this read ends whole and removes the
    // old part file.
    r = cli({"flash-read", "3000", "1000", "fm.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFileBytes(dir / "fm.bin"), flash.substr(3000, 1000));
    EXPECT_FALSE(fs::exists(dir / "fm.bin.part"));
}
