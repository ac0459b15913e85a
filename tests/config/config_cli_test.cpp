// kasmon-cli's configuration subcommands against kasmon-sim on a pseudo-terminal: a new registrar
// walked through to fiscalisation, the header file round trip and the logo.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/cli_runner.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon::test;
namespace fs = std::filesystem;

namespace {

// Runs kasmon-sim on a pseudo-terminal. cli() prepends the sim's link path and speed, and runs the
// CLI inside the sim's directory, so bare file names resolve there.
struct ConfigCli : ::testing::Test {
    SimProcess sim;
    fs::path dir;
    void start(std::vector<std::string> options) {
        ASSERT_TRUE(sim.start(std::move(options)));
        dir = sim.directory();
    }
    CliRun cli(std::vector<std::string> args) {
        std::vector<std::string> all = {"--port", sim.linkPath(), "--speed", "115200"};
        all.insert(all.end(), args.begin(), args.end());
        return runCli(all, dir);
    }
};

}  // namespace

TEST_F(ConfigCli, ANewRegistrarIsBroughtToFiscalisation) {
    // The registrar starts blank, and a restart keeps it silent for 300 ms.
    start({"--blank", "--restart-ms", "300"});
    CliRun r = cli({"clock", "set", "320125", "1200", "--restart"});
    // Day 32 is not a date, so the command exits with status 2.
    EXPECT_EQ(r.status, 2) << r.err;
    r = cli({"clock", "set", "010125", "1200", "--restart"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Установлено: 01.01.25 1200; регистратор перезагружается\n");
    // The wait is longer than the 300 ms restart silence, so the next command gets an answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the registrar restarts
    r = cli({"set-serial", "VT1234"});
    // A serial this short is refused. The eleven-character serial below is accepted.
    EXPECT_EQ(r.status, 2);
    r = cli({"set-serial", "VT123456789"});
    ASSERT_EQ(r.status, 0) << r.err;
    writeFileBytes(dir / "params.txt", "fiscal\t1234567890\nid\t\ntax\t1234567890123\n"
                                       "group\t0\t1\t20.00\t-1\tПДВ_А\ngroup\t1\t1\t7.00\t-1\tПДВ_Б\n"
                                       "group\t2\t0\t0.00\t-1\tПДВ_В\ngroup\t3\t3\t0.00\t-1\tБез ПДВ\n"
                                       "group\t4\t2\t5.00\t0\tАкциз\n");
    r = cli({"fiscal-params", "write", "params.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = cli({"fiscal-params", "read"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The read-back starts with the serial set earlier, followed by exactly the lines that were
    // written.
    EXPECT_EQ(r.out, "serial\tVT123456789\nfiscal\t1234567890\nid\t\ntax\t1234567890123\n"
                     "group\t0\t1\t20.00\t-1\tПДВ_А\ngroup\t1\t1\t7.00\t-1\tПДВ_Б\n"
                     "group\t2\t0\t0.00\t-1\tПДВ_В\ngroup\t3\t3\t0.00\t-1\tБез ПДВ\n"
                     "group\t4\t2\t5.00\t0\tАкциз\n");
    // Without --yes nothing is sent.
    r = cli({"fiscalise", "--serial", "VT123456789", "--inspector-password", "123456"});
    // Without --yes the command exits with status 2. The status read next shows 01 in the fifth
    // byte, which proves nothing was sent.
    EXPECT_EQ(r.status, 2);
    r = cli({"status"});
    EXPECT_NE(r.out.find("Статус: 00 00 00 00 01 00"), std::string::npos) << r.out;
    r = cli({"fiscalise", "--serial", "VT123456789", "--inspector-password", "123456", "--yes"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Фіскаліз. реєстратора - Успішно!\n");
    r = cli({"status"});
    // After fiscalisation the fifth status byte reads 03.
    EXPECT_NE(r.out.find("Статус: 00 00 00 00 03 00"), std::string::npos) << r.out;
    r = cli({"fiscalise", "--serial", "VT123456789", "--inspector-password", "123456", "--yes"});
    // The registrar itself refuses a second fiscalisation, and the CLI reports that with status 1.
    EXPECT_EQ(r.status, 1);
}

TEST_F(ConfigCli, TheHeaderFileRoundTripsAndTheLogoDownloads) {
    start({});
    std::string file;
    for (int n = 0; n < 14; ++n) file += std::to_string(n) + "\t" + (n == 1 ? "1" : "0") + "\t" + (n % 3 ? "Рядок " + std::to_string(n) : "") + "\n";
    writeFileBytes(dir / "header.txt", file);
    CliRun r = cli({"header", "write", "header.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = cli({"header", "read", "--out", "back.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The file must come back byte for byte. Writing that copy back and reading it to stdout must
    // give the same text.
    EXPECT_EQ(readFileBytes(dir / "back.txt"), file);
    r = cli({"header", "write", "back.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = cli({"header", "read"});
    EXPECT_EQ(r.out, file);
    // A file that cannot be written is a file error, and nothing is left half written beside it.
    std::filesystem::create_directory(dir / "folder.txt");
    r = cli({"header", "read", "--out", "folder.txt"});
    // An output path that is a directory fails with status 5 and an error naming the file. The
    // directory must stay in place, and no .tmp file may be left in dir.
    EXPECT_EQ(r.status, 5);
    EXPECT_NE(r.err.find("folder.txt"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.txt"));
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    // Passing --out twice is a usage error, and so is a ';' in header text.
    EXPECT_EQ(cli({"header", "read", "--out", "a.txt", "--out", "b.txt"}).status, 2);
    writeFileBytes(dir / "bad.txt", "0\t0\ta;b\n");
    EXPECT_EQ(cli({"header", "write", "bad.txt"}).status, 2);

    writeFileBytes(dir / "logo.bmp", blackBmp(384, 100));
    // With --print-lines no port is needed. A 16x2 cut of the black picture packs into one line.
    r = runCli({"logo", "--print-lines", "logo.bmp", "--size", "16x2"}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "FFFFFFFF" + std::string(40, '0') + "\n");
    // --size=XxY is the same size, and prints without a port the same way.
    const CliRun joined = runCli({"logo", "logo.bmp", "--size=16x2", "--print-lines"}, dir);
    EXPECT_EQ(joined.status, 0) << joined.err;
    EXPECT_EQ(joined.out, r.out);
    EXPECT_EQ(runCli({"logo", "--print-lines", "logo.bmp", "--size", "0x2"}, dir).status, 2);
    // A 500-byte prefix of the BMP fails to decode, and the error must name the file.
    writeFileBytes(dir / "cut.bmp", blackBmp(384, 100).substr(0, 500));
    r = runCli({"logo", "--print-lines", "cut.bmp"}, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cut.bmp"), std::string::npos);
    // The full download of a 384x100 picture sends 200 lines of 24 bytes.
    r = cli({"logo", "logo.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Логотип 384x100 загружен: 200 строк\n");
}
