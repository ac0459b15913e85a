// The fiscal-memory read, write and clear on the in-process simulated registrar: files that match
// the memory byte for byte, failed blocks repeated and never taken into the file, stops, and the
// checks made before the first command.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "service/flash_memory.h"
#include "sim/service_memory.h"
#include "tests/service/transfer_test_support.h"

using namespace kasmon;
using namespace kasmon::service;
using kasmon::test::RecordingObserver;
using Kind = OperationOutcome::Kind;

namespace {

// Fixture for the read tests. Every read goes through readFlash with the fixed first field 418263,
// which opens the params of every block request in the journal. Each read writes to a file in the
// test directory, fm.bin unless another name is given.
struct Flash : test::TransferTest {
    // repeats is how many more times a failed block is asked for. In
    // RepeatsRunOutAndTheReadSaysWhatItKept a read with 0 sends one request and a read with 3
    // sends four.
    TransferResult read(uint64_t start, uint64_t count, int repeats, RecordingObserver& o, const std::string& name = "fm.bin") {
        return readFlash(session, "418263", FlashRange{start, count}, repeats, path(name), o);
    }
};

// The core's texts in Ukrainian for the length of a test.
struct UkrainianTexts {
    // Sets the core's language on construction and sets Russian back on destruction, because the
    // other tests here expect Russian texts. Copying is deleted so the reset runs once.
    UkrainianTexts() { i18n::setLanguage(i18n::Language::Ukrainian); }
    UkrainianTexts(const UkrainianTexts&) = delete;
    UkrainianTexts& operator=(const UkrainianTexts&) = delete;
    ~UkrainianTexts() { i18n::setLanguage(i18n::Language::Russian); }
};

// One read range and the number of ReadFlashBlock requests it must cost.
struct RangeCase {
    uint64_t start;
    uint64_t count;
    int blocks;
};

class FlashRanges : public Flash, public ::testing::WithParamInterface<RangeCase> {};

}  // namespace

// Blocks are 50 bytes, asked for from start onward, so the request count is count divided by 50,
// rounded up. For example, 120 bytes take 3 requests from 0 and also 3 from 17, and 65536 bytes
// take 1311.
TEST_P(FlashRanges, ReadGivesTheMemoryByteForByte) {
    const RangeCase c = GetParam();
    RecordingObserver o;
    const TransferResult r = read(c.start, c.count, 2, o);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
    EXPECT_EQ(r.outcome.message, "Успешно. Чтение данных завершено.");
    // The file must hold exactly count bytes of the simulated memory from start, with nothing
    // before or after them.
    EXPECT_EQ(contents(path("fm.bin")), flash().substr(c.start, c.count));
    EXPECT_EQ(r.bytes, c.count);
    // next is the address right after the last byte read.
    EXPECT_EQ(r.next, c.start + c.count);
    EXPECT_EQ(sent(cmd::ReadFlashBlock), c.blocks);
    // The observer's last progress report equals the byte count.
    EXPECT_EQ(o.done.back(), static_cast<long>(c.count));
}

// Ranges that end on and off a block edge, a single byte, and 64 KiB. The block count of each case
// follows the rounding up by 50.
INSTANTIATE_TEST_SUITE_P(Ranges, FlashRanges,
                         ::testing::Values(RangeCase{0, 120, 3}, RangeCase{17, 120, 3}, RangeCase{49, 2, 1},
                                           RangeCase{1000, 1, 1}, RangeCase{333, 1000, 20},
                                           RangeCase{0, 65536, 1311}));

// Each request carries its address as the second field, stepping by 50 from the start: 120 bytes
// from 100 go out as 100, 150 and 200.
TEST_F(Flash, BlocksGoOutAtTheirAddresses) {
    RecordingObserver o;
    ASSERT_TRUE(read(100, 120, 2, o).outcome.ok());
    std::vector<std::string> params;
    for (const auto& e : registrar.journal()) params.push_back(e.params);
    EXPECT_EQ(params, (std::vector<std::string>{"418263;100;", "418263;150;", "418263;200;"}));
}

// Each fault kind hits the requests of a 130-byte read from 75, with blocks at 75, 125 and 175.
// With two repeats allowed, the read still ends whole.
TEST_F(Flash, FailedBlocksAreRepeatedAndTheirDataNeverReachesTheFile) {
    struct FaultCase {
        sim::Fault fault;
        int count;
    };
    // More faults in a row than the exchange resends by itself, so the block itself fails.
    const int beyondTheExchange = exchange.RetryCount() + 2;
    // For Nak and Corrupt, the first attempt of a block takes RetryCount()+1 faults and fails. Its
    // repeat takes the last fault, and the exchange's resend then succeeds. The refusal fails
    // twice and succeeds on the second repeat, within the two allowed.
    const std::vector<FaultCase> cases = {{{sim::FaultKind::Nak}, beyondTheExchange},
                                          {{sim::FaultKind::Corrupt}, beyondTheExchange},
                                          {{sim::FaultKind::Error, 0, "0105"}, 2},
                                          {{sim::FaultKind::Drop}, 1}};
    for (const FaultCase& c : cases) {
        // Faults left from the previous case would otherwise fire on this one.
        registrar.clearFaults();
        registrar.addFault(cmd::ReadFlashBlock, c.fault, c.count);
        RecordingObserver o;
        const TransferResult r = read(75, 130, 2, o);
        if (c.fault.kind == sim::FaultKind::Drop) {
            // A lost reply is resent by the exchange itself.
            EXPECT_TRUE(r.outcome.ok()) << r.outcome.message;
        } else {
            ASSERT_TRUE(r.outcome.ok()) << sim::faultKindName(c.fault.kind) << ": " << r.outcome.message;
            // At least one block had to be repeated, and the observer's last repeats report must
            // match the result's count.
            ASSERT_GE(r.repeats, 1) << sim::faultKindName(c.fault.kind);
            ASSERT_FALSE(o.repeats.empty());
            EXPECT_EQ(o.repeats.back(), r.repeats);
        }
        // Whatever came back in failed attempts, the file still matches the memory, so no failed
        // block's bytes were written.
        EXPECT_EQ(contents(path("fm.bin")), flash().substr(75, 130)) << sim::faultKindName(c.fault.kind);
    }
}

TEST_F(Flash, RepeatsRunOutAndTheReadSaysWhatItKept) {
    // A fault count of 0 keeps the refusal on every request here. The second read, with three
    // repeats, fails all four of its sends.
    registrar.addFault(cmd::ReadFlashBlock, {sim::FaultKind::Error, 0, "0105"}, 0);
    RecordingObserver o;
    // With no repeats, the first refused block ends the read after one request, and no bytes reach
    // fm.bin.
    TransferResult r = read(0, 100, 0, o);
    EXPECT_EQ(r.outcome.kind, Kind::DeviceError);
    EXPECT_EQ(r.outcome.message, "Ошибка чтения данных из флеш-памяти. \nЧтение данных остановлено. ErrCode=0105");
    EXPECT_EQ(sent(cmd::ReadFlashBlock), 1);
    EXPECT_EQ(contents(path("fm.bin")), "");
    EXPECT_EQ(r.bytes, 0u);

    // Clears the journal so that sent() counts only the second read: one try plus three repeats.
    registrar.clearJournal();
    r = read(0, 100, 3, o);
    EXPECT_EQ(r.outcome.kind, Kind::DeviceError);
    EXPECT_EQ(sent(cmd::ReadFlashBlock), 4);
}

TEST_F(Flash, DamagedRepliesPastTheRepeatsFailTheLinkNotTheMemory) {
    // Replies that stay damaged after the single repeat end as LinkError. endedEarly stays false
    // because the end of the memory was never reached.
    registrar.addFault(cmd::ReadFlashBlock, {sim::FaultKind::Corrupt}, 0);
    RecordingObserver o;
    const TransferResult r = read(0, 100, 1, o);
    EXPECT_EQ(r.outcome.kind, Kind::LinkError);
    EXPECT_FALSE(r.endedEarly);
    EXPECT_EQ(contents(path("fm.bin")), "");
}

TEST_F(Flash, ASilentRegistrarEndsTheReadWithATimeout) {
    RecordingObserver o;
    // One silent reply ends the read with NoReply, even though two repeats are allowed.
    registrar.addFault(cmd::ReadFlashBlock, {sim::FaultKind::Silent}, 1);
    const TransferResult r = read(0, 100, 2, o);
    EXPECT_EQ(r.outcome.kind, Kind::NoReply);
    EXPECT_EQ(r.outcome.message, "Ошибка! Таймаут устройства! Чтение данных остановлено.");
}

// Starting 30 bytes before the end of memory and asking for 100 yields those 30 bytes and an ok
// outcome with endedEarly set. The message names size, the first address without data.
TEST_F(Flash, AReadPastTheEndOfTheMemorySaysHowMuchItGot) {
    RecordingObserver o;
    const uint64_t size = flash().size();
    // A previous file that the completed read must replace, leaving no .part file behind.
    store(path("fm.bin"), "previous");
    const TransferResult r = read(size - 30, 100, 2, o);
    ASSERT_TRUE(r.outcome.ok());
    EXPECT_TRUE(r.endedEarly);
    EXPECT_EQ(r.bytes, 30u);
    EXPECT_EQ(r.outcome.message, "Успешно. Чтение данных завершено.\nУ регистратора нет данных с адреса " +
                                     std::to_string(size) + ".");
    EXPECT_EQ(contents(path("fm.bin")), flash().substr(size - 30));
    EXPECT_FALSE(std::filesystem::exists(path("fm.bin.part")));
    // summary(true) states the count kept against the count asked.
    EXPECT_NE(r.summary(true).find("Прочитано 30 из 100 байтов"), std::string::npos);
}

// In Ukrainian the read tells its ending in Ukrainian and asks for the same blocks.
TEST_F(Flash, InUkrainianTheReadSaysItsEndingAndAsksForTheSameBlocks) {
    // The Russian read of the same past-the-end range is the reference: its request params and
    // file are compared with those of the Ukrainian read.
    const uint64_t size = flash().size();
    RecordingObserver russianObserver;
    ASSERT_TRUE(read(size - 30, 100, 2, russianObserver, "ru.bin").outcome.ok());
    std::vector<std::string> russianBlocks;
    for (const auto& e : registrar.journal()) russianBlocks.push_back(e.params);
    // Clears the journal so the Ukrainian read's requests are gathered alone.
    registrar.clearJournal();

    // Texts stay Ukrainian until the end of the test, when the destructor sets Russian back.
    UkrainianTexts ukrainian;
    RecordingObserver o;
    const TransferResult r = read(size - 30, 100, 2, o, "uk.bin");
    ASSERT_TRUE(r.outcome.ok());
    EXPECT_EQ(r.outcome.message, "Успішно. Читання даних завершено.\nУ реєстратора немає даних з адреси " +
                                     std::to_string(size) + ".");
    // The summary's address range is inclusive: 30 bytes from size-30 end at size-1.
    EXPECT_EQ(r.summary(true), "Прочитано 30 з 100 байтів (адреси " + std::to_string(size - 30) + "-" +
                                   std::to_string(size - 1) + ").");
    std::vector<std::string> blocks;
    for (const auto& e : registrar.journal()) blocks.push_back(e.params);
    EXPECT_EQ(blocks, russianBlocks);
    EXPECT_EQ(contents(path("uk.bin")), contents(path("ru.bin")));
}

// A short block ends the registrar's data only when the address after it has none: the read asks
// there once more, and data there makes the short block a fault.
TEST_F(Flash, TheAddressAfterAShortBlockDecidesWhetherTheReadIsWhole) {
    // Each pass installs its own ReadFlashBlock handler. Address 100 answers 30 bytes as 60 A
    // digits, which are 30 AA bytes, and address 130 answers according to After. Every other
    // address answers 50 BB bytes.
    enum class After { Nothing, Refused, Data };
    for (After after : {After::Nothing, After::Refused, After::Data}) {
        registrar.commands().add(cmd::ReadFlashBlock, sim::Access::AnyMode, [after](sim::CommandContext& c) {
            const std::string_view address = c.field(1);
            if (address == "100") {
                c.add("30");
                c.add(std::string(60, 'A'));
            } else if (address == "130" && after == After::Refused) {
                c.fail("0105");
            } else if (address == "130" && after == After::Nothing) {
                // A count of 0 with no data is the registrar having nothing at that address.
                c.add("0");
                c.add("");
            } else {
                c.add("50");
                c.add(std::string(100, 'B'));
            }
        });
        store(path("fm.bin"), "previous");
        RecordingObserver o;
        // Reading 1000 bytes from 0 with no repeats asks at 0, 50, 100 and 130. That is four
        // requests and 130 bytes, whatever comes after the short block.
        const TransferResult r = read(0, 1000, 0, o);
        EXPECT_EQ(r.bytes, 130u);
        EXPECT_EQ(sent(cmd::ReadFlashBlock), 4);
        // Cleared so the next pass again counts its own four requests.
        registrar.clearJournal();
        // With nothing or a refusal at 130, the short block was the end of the data. The read is
        // whole, and fm.bin is replaced by 100 BB bytes followed by 30 AA bytes.
        if (after != After::Data) {
            EXPECT_TRUE(r.outcome.ok()) << r.outcome.message;
            EXPECT_TRUE(r.endedEarly);
            EXPECT_EQ(contents(path("fm.bin")), std::string(100, '\xBB') + std::string(30, '\xAA'));
            EXPECT_FALSE(std::filesystem::exists(path("fm.bin.part")));
            continue;
        }
        // With data at 130, the short block is a fault. The read ends as InvalidData, fm.bin keeps
        // its old content, and the 130 bytes wait in fm.bin.part.
        EXPECT_EQ(r.outcome.kind, Kind::InvalidData);
        EXPECT_EQ(r.outcome.message,
                  "Блок по адресу 100 пришёл неполным (30 из 50 байтов), а после него в памяти регистратора есть "
                  "данные. Чтение данных остановлено.");
        EXPECT_EQ(contents(path("fm.bin")), "previous");
        EXPECT_EQ(contents(path("fm.bin.part")), std::string(100, '\xBB') + std::string(30, '\xAA'));
    }
}

// However a read ends before its range does, the file it was for stays as it was and the bytes read
// wait in the part file beside it, said with their count.
TEST_F(Flash, AReadThatFailsMidWayKeepsThePreviousFileAndItsBytesInThePartFile) {
    // Each case ends a 1000-byte read from 10 once 200 bytes are read, and states the byte count
    // it must keep.
    struct Case {
        const char* name;
        std::function<void(Flash&)> fault;  // brought on once 200 bytes are read
        Kind kind;
        uint64_t kept;
    };
    // In the short block case, the blocks from 10 to 209 give 200 bytes. The block asked for at
    // 210 comes short and its 25 bytes are kept too, giving 225.
    const Case cases[] = {
        {"refused", [](Flash& t) { t.registrar.addFault(cmd::ReadFlashBlock, {sim::FaultKind::Error, 0, "0105"}, 0); },
         Kind::DeviceError, 200},
        {"silent", [](Flash& t) { t.registrar.addFault(cmd::ReadFlashBlock, {sim::FaultKind::Silent}, 1); },
         Kind::NoReply, 200},
        {"nak", [](Flash& t) { t.registrar.addFault(cmd::ReadFlashBlock, {sim::FaultKind::Nak}, 0); },
         Kind::LinkError, 200},
        {"short block", [](Flash& t) { t.registrar.state().memory.shortBlockAt = 210; }, Kind::InvalidData, 225},
        {"stop", nullptr, Kind::Stopped, 200},
    };
    for (const Case& c : cases) {
        registrar.clearFaults();
        // Undoes the short block set by the previous case, as the faults are cleared above.
        registrar.state().memory.shortBlockAt = -1;
        store(path("fm.bin"), "previous image");
        RecordingObserver o;
        if (c.fault)
            o.onAdvance = [&, armed = false](long done) mutable {
                if (done >= 200 && !armed) c.fault(*this);
                armed = armed || done >= 200;
            };
        else
            o.stopAfter = 200;
        // Only one repeat is allowed, so the faults with count 0 (refused, nak) fail the repeat
        // too.
        const TransferResult r = read(10, 1000, 1, o);
        EXPECT_EQ(r.outcome.kind, c.kind) << c.name << ": " << r.outcome.message;
        EXPECT_EQ(r.bytes, c.kept) << c.name;
        EXPECT_EQ(contents(path("fm.bin")), "previous image") << c.name;
        EXPECT_EQ(contents(path("fm.bin.part")), flash().substr(10, c.kept)) << c.name;
        EXPECT_EQ(r.keptIn, path("fm.bin.part")) << c.name;
        // fileNote names the part file with its byte count and says the target file was left as it
        // was.
        EXPECT_EQ(r.fileNote(), "Прочитанное сохранено в файле " + path("fm.bin.part") + " (" +
                                    std::to_string(c.kept) + " байтов), файл " + path("fm.bin") + " оставлен как был.")
            << c.name;
    }
}

// A whole read replaces fm.bin, keeps its 0640 permission bits and removes a .part file left from
// before.
TEST_F(Flash, AWholeReadReplacesTheFileKeepingItsPermissionAndLeavesNoPartFile) {
    store(path("fm.bin"), "previous image");
    ASSERT_EQ(::chmod(path("fm.bin").c_str(), 0640), 0);
    store(path("fm.bin.part"), "left by an earlier read");
    RecordingObserver o;
    const TransferResult r = read(500, 345, 2, o);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
    EXPECT_EQ(contents(path("fm.bin")), flash().substr(500, 345));
    EXPECT_FALSE(std::filesystem::exists(path("fm.bin.part")));
    EXPECT_TRUE(r.keptIn.empty());
    EXPECT_EQ(r.fileNote(), "");
    struct stat st {};
    ASSERT_EQ(::stat(path("fm.bin").c_str(), &st), 0);
    // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file type
    // bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(Flash, AStopKeepsTheBlocksAlreadyRead) {
    RecordingObserver o;
    o.stopAfter = 100;
    const TransferResult r = read(10, 1000, 2, o);
    EXPECT_EQ(r.outcome.kind, Kind::Stopped);
    EXPECT_EQ(r.outcome.message, "Чтение данных остановлено пользователем.");
    EXPECT_EQ(r.bytes, 100u);
    EXPECT_EQ(contents(path("fm.bin.part")), flash().substr(10, 100));
    EXPECT_EQ(r.keptIn, path("fm.bin.part"));
    EXPECT_FALSE(std::filesystem::exists(path("fm.bin")));
    EXPECT_EQ(sent(cmd::ReadFlashBlock), 2);
}

TEST_F(Flash, InvalidBlockDataStopsTheReadBeforeItReachesTheFile) {
    // Each pair is a count field and a hex field sent back in place of a real block.
    const std::vector<std::pair<std::string, std::string>> lies = {
        {"50", std::string(100, 'a')},   // lower case
        {"50", std::string(98, 'A')},    // fewer digits than the count says
        {"51", std::string(102, 'A')},   // more than a block
        {"-5", "AABB"},
        {"", ""},
        {"4x", "AABBCCDD"},
    };
    for (const auto& [count, hex] : lies) {
        // The handler holds its own copies of the pair's strings.
        registrar.commands().add(cmd::ReadFlashBlock, sim::Access::AnyMode, [count = count, hex = hex](sim::CommandContext& c) {
            c.add(count);
            c.add(hex);
        });
        RecordingObserver o;
        const TransferResult r = read(0, 200, 2, o);
        EXPECT_EQ(r.outcome.kind, Kind::InvalidData) << count;
        EXPECT_EQ(r.outcome.message, "Информация переданная регистратором неверна. Чтение данных остановлено.");
        // The first block was already invalid, so no bytes reach the file.
        EXPECT_EQ(contents(path("fm.bin")), "") << count;
    }
}

// The output file is opened before the first command. A missing directory gives FileError naming
// the path and the system's error text, and the journal stays empty.
TEST_F(Flash, AFileThatCannotBeCreatedIsSaidBeforeAnythingIsSent) {
    RecordingObserver o;
    const TransferResult r = read(0, 100, 2, o, "no/such/dir/fm.bin");
    EXPECT_EQ(r.outcome.kind, Kind::FileError);
    EXPECT_NE(r.outcome.message.find(path("no/such/dir/fm.bin")), std::string::npos);
    EXPECT_NE(r.outcome.message.find("No such file or directory"), std::string::npos);
    EXPECT_TRUE(registrar.journal().empty());
}

// 233 bytes counting down from 255 go in at 1001 in five requests (233 divided by 50, rounded up)
// and read back unchanged.
TEST_F(Flash, AWriteThenAReadOfTheSameRangeGiveTheSameBytes) {
    std::string image;
    for (int i = 0; i < 233; ++i) image.push_back(static_cast<char>(255 - i));
    store(path("in.bin"), image);
    RecordingObserver o;
    const TransferResult w = writeFlash(session, "418263", FlashRange{1001, 233}, path("in.bin"), o);
    ASSERT_TRUE(w.outcome.ok()) << w.outcome.message;
    EXPECT_EQ(w.outcome.message, "Успешно. Запись данных завершена.");
    EXPECT_EQ(sent(cmd::WriteFlashBlock), 5);
    EXPECT_EQ(flash().substr(1001, 233), image);
    ASSERT_TRUE(read(1001, 233, 2, o, "out.bin").outcome.ok());
    EXPECT_EQ(contents(path("out.bin")), image);
}

// 120 bytes take three write blocks. The last one, at 100, carries 20 bytes as 40 hex digits,
// padded with 60 zero digits to the 100 digits of a full 50-byte block.
TEST_F(Flash, TheLastWriteBlockIsPaddedWithZeroDigits) {
    store(path("in.bin"), std::string(120, '\x5A'));
    RecordingObserver o;
    ASSERT_TRUE(writeFlash(session, "418263", FlashRange{0, 120}, path("in.bin"), o).outcome.ok());
    ASSERT_EQ(registrar.journal().size(), 3u);
    std::string hex;
    for (int i = 0; i < 20; ++i) hex += "5A";
    // The write request's params are 418263, the address, the real byte count, and then the padded
    // hex.
    EXPECT_EQ(registrar.journal().back().params, "418263;100;20;" + hex + std::string(60, '0') + ";");
}

// A 99-byte file for a 100-byte range is refused before any WriteFlashBlock is sent, and the
// memory stays as it was.
TEST_F(Flash, AShortFileIsRefusedBeforeAnyBlockIsWritten) {
    store(path("short.bin"), std::string(99, '\0'));
    const std::string before = flash();
    RecordingObserver o;
    const TransferResult r = writeFlash(session, "418263", FlashRange{0, 100}, path("short.bin"), o);
    EXPECT_EQ(r.outcome.kind, Kind::Refused);
    EXPECT_NE(r.outcome.message.find("Незапланированный конец файла"), std::string::npos);
    EXPECT_EQ(sent(cmd::WriteFlashBlock), 0);
    EXPECT_EQ(flash(), before);
}

// The refusal of a short file is told apart from a file that cannot be read in either language.
TEST_F(Flash, InUkrainianAShortFileIsStillRefusedBeforeAnyBlockIsWritten) {
    store(path("short.bin"), std::string(99, '\0'));
    UkrainianTexts ukrainian;
    RecordingObserver o;
    const TransferResult r = writeFlash(session, "418263", FlashRange{0, 100}, path("short.bin"), o);
    EXPECT_EQ(r.outcome.kind, Kind::Refused);
    // The message joins the catalogue's end-of-file text with the file's size and the size the
    // write needs.
    EXPECT_EQ(r.outcome.message, "Помилка! Непередбачений кінець файлу!\n   Читання перервано\nУ файлі " +
                                     path("short.bin") + " 99 байтів, для запису потрібно 100. Нічого не записано.");
    EXPECT_EQ(sent(cmd::WriteFlashBlock), 0);
}

// With a NAK on every write request, the write ends as LinkError with no bytes counted, and the
// first byte of memory is left unwritten.
TEST_F(Flash, AFailedWriteBlockStopsTheWriteAndIsNotRepeated) {
    store(path("in.bin"), std::string(200, '\x11'));
    registrar.addFault(cmd::WriteFlashBlock, {sim::FaultKind::Nak}, 0);
    RecordingObserver o;
    const TransferResult r = writeFlash(session, "418263", FlashRange{0, 200}, path("in.bin"), o);
    EXPECT_EQ(r.outcome.kind, Kind::LinkError);
    // rfind from position 0 checks only that the message starts with this prefix.
    EXPECT_EQ(r.outcome.message.rfind("Ошибка записи в флеш-память:\n  ", 0), 0u);
    EXPECT_EQ(r.bytes, 0u);
    EXPECT_NE(flash().substr(0, 1), "\x11");
}

// A stop at 150 of 500 bytes lets three 50-byte blocks go in. Byte 150 stays untouched, which the
// check that it is not 22 shows.
TEST_F(Flash, AStoppedWriteSaysHowMuchWentIn) {
    store(path("in.bin"), std::string(500, '\x22'));
    RecordingObserver o;
    o.stopAfter = 150;
    const TransferResult r = writeFlash(session, "418263", FlashRange{0, 500}, path("in.bin"), o);
    EXPECT_EQ(r.outcome.kind, Kind::Stopped);
    EXPECT_EQ(r.bytes, 150u);
    EXPECT_EQ(flash().substr(0, 151), std::string(150, '\x22') + flash().substr(150, 1));
    EXPECT_NE(flash()[150], '\x22');
}

// The clear must take at least kClearBusyMs on the fixture's clock and leave every byte FF. A
// second clear with another first field, 111111, is refused as DeviceError.
TEST_F(Flash, ClearWaitsOutTheBusyRegistrarAndLeavesTheMemoryErased) {
    const int64_t before = clock.elapsedMs();
    const OperationOutcome o = clearFlash(session, "418263");
    ASSERT_TRUE(o.ok()) << o.message;
    EXPECT_GE(clock.elapsedMs() - before, sim::kClearBusyMs);  // the SYN of the busy registrar waited out
    EXPECT_EQ(o.message, "Успешно!");
    EXPECT_TRUE(std::all_of(flash().begin(), flash().end(), [](char c) { return c == '\xFF'; }));
    const OperationOutcome refused = clearFlash(session, "111111");
    EXPECT_EQ(refused.kind, Kind::DeviceError);
    EXPECT_EQ(refused.message.rfind("Ошибка обнуления флеш-памяти:\n  ", 0), 0u);
}

// parseFlashRange accepts only plain decimal digits, a count of at least 1, and a range whose last
// address fits in 32 bits. So 4294967295 with count 1 passes, and so does 0 with count 4294967296,
// but 4294967295 with count 2 fails. Signs, spaces, exponents, empty text and values past 64 bits
// also fail, and each failure fills why.
TEST(FlashRangeText, OnlyDigitsAndRangesWithin32Bits) {
    struct Case {
        const char* start;
        const char* count;
        bool ok;
    };
    const Case cases[] = {{"0", "1", true},           {"4294967295", "1", true}, {"4294967295", "2", false},
                          {"4294967296", "1", false}, {"0", "0", false},          {"-1", "5", false},
                          {"+1", "5", false},         {" 1", "5", false},         {"0", "4294967296", true},
                          {"1", "4294967297", false}, {"1", "18446744073709551617", false}, {"", "5", false},
                          {"10", "5e3", false}};
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(parseFlashRange(c.start, c.count, why).has_value(), c.ok) << c.start << " " << c.count;
        if (!c.ok) {
            EXPECT_FALSE(why.empty());
        }
    }
}

// rangeFromFileName takes start and count from the last two underscore fields of the file name,
// before its extension. The directory is not looked at, an extension of either case is needed, and
// both fields must be digits.
TEST(FlashRangeText, FileNamesCarryTheirRangeOnlyWhenBothPartsAreDigits) {
    struct Case {
        const char* path;
        const char* start;  // nullptr: no range
        const char* count;
    };
    const Case cases[] = {{"/tmp/fm_1024_512.bin", "1024", "512"},
                          {"dump_a_b_0_65536.BIN", "0", "65536"},
                          {"/tmp/x_1_2/fm.bin", nullptr, nullptr},
                          {"fm_1024_512", nullptr, nullptr},
                          {"fm_-1_512.bin", nullptr, nullptr},
                          {"fm_1024_.bin", nullptr, nullptr},
                          {"fm_1024_5x.bin", nullptr, nullptr},
                          {"fm_1024.bin", nullptr, nullptr},
                          {"_1_2.bin", "1", "2"}};
    for (const Case& c : cases) {
        const auto r = rangeFromFileName(c.path);
        ASSERT_EQ(r.has_value(), c.start != nullptr) << c.path;
        if (r) {
            EXPECT_EQ(r->start, c.start);
            EXPECT_EQ(r->count, c.count);
        }
    }
}
