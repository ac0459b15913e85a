// The bulk readout on the in-process simulated registrar: the firmware image byte for byte, damaged
// packets asked for again with the same sequence number, and the checks on the packets' numbers
// and data.
#include <gtest/gtest.h>

#include <filesystem>

#include "link/command_codes.h"
#include "service/memory_readout.h"
#include "service/transfer_fields.h"
#include "sim/service_memory.h"
#include "tests/service/transfer_test_support.h"

using namespace kasmon;
using namespace kasmon::service;
using kasmon::test::RecordingObserver;
using Kind = OperationOutcome::Kind;

namespace {

// Each test reads into fw.hex in the fixture's folder with the default request unless one is
// passed in, so files written by a failing read can be checked afterwards.
struct Readout : test::TransferTest {
    TransferResult read(RecordingObserver& o, ReadoutRequest request = {}) {
        return readOut(session, "418263", request, path("fw.hex"), o);
    }
    // Serves command 232 from a list of answers (number; data), one per request.
    void lie(std::vector<std::pair<std::string, std::string>> packets) {
        // The position is shared through a shared_ptr, so every copy of the handler moves through
        // one list; min keeps repeating the last answer once the list runs out.
        auto next = std::make_shared<size_t>(0);
        registrar.commands().add(cmd::ReadDataFromBuf, sim::Access::AnyMode, [packets, next](sim::CommandContext& c) {
            const auto& p = packets[std::min(*next, packets.size() - 1)];
            ++*next;
            c.add(p.first);
            c.add(p.second);
        });
    }
};

}  // namespace

TEST_F(Readout, TheWholeFirmwareArrivesByteForByte) {
    RecordingObserver o;
    const TransferResult r = read(o);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
    EXPECT_EQ(r.outcome.message, "Чтение внутреннего ПО - успешно!");
    const std::string& firmware = registrar.state().memory.firmware;
    EXPECT_EQ(contents(path("fw.hex")), firmware);
    // bytes counts what was written, total is the size the registrar announced, and the last
    // progress report must reach that same size.
    EXPECT_EQ(r.bytes, firmware.size());
    EXPECT_EQ(r.total, firmware.size());
    EXPECT_EQ(o.done.back(), static_cast<long>(firmware.size()));
}

TEST_F(Readout, DamagedPacketsAreAskedForAgainWithTheSameSequenceNumber) {
    // More damaged replies in a row than the exchange resends by itself.
    registrar.addFault(cmd::ReadDataFromBuf, {sim::FaultKind::Corrupt}, exchange.RetryCount() + 3);
    RecordingObserver o;
    const TransferResult r = read(o);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
    EXPECT_EQ(contents(path("fw.hex")), registrar.state().memory.firmware);
    int repeated = 0;
    for (const auto& e : registrar.journal()) repeated += e.outcome == sim::Outcome::Repeated;
    // At least RetryCount + 2 requests must be marked as repeated, which shows that the asking
    // again went past the exchange's own resends.
    EXPECT_GE(repeated, exchange.RetryCount() + 2);

    registrar.clearFaults();
    // The same again with NAKs instead of damaged replies.
    registrar.addFault(cmd::ReadDataFromBuf, {sim::FaultKind::Nak}, exchange.RetryCount() + 3);
    ASSERT_TRUE(read(o).outcome.ok());
    EXPECT_EQ(contents(path("fw.hex")), registrar.state().memory.firmware);
}

TEST_F(Readout, OtherSourcesAreReadTheSameWay) {
    // Four requests with sources 1, 3, 0 and 2; each must write exactly the number of bytes
    // announced.
    for (const ReadoutRequest& request : {ReadoutRequest{1, 42, 3}, ReadoutRequest{3, 2, 3}, ReadoutRequest{0, 700, 3},
                                          ReadoutRequest{2, 0, 3}}) {
        RecordingObserver o;
        const TransferResult r = read(o, request);
        ASSERT_TRUE(r.outcome.ok()) << request.source << ": " << r.outcome.message;
        EXPECT_EQ(contents(path("fw.hex")).size(), r.total) << request.source;
    }
}

TEST_F(Readout, NothingToReadCreatesNoFile) {
    // An empty source counts as success with the no-data text, and no file is created for it.
    registrar.state().memory.firmware.clear();
    RecordingObserver o;
    const TransferResult r = read(o);
    EXPECT_TRUE(r.outcome.ok());
    EXPECT_EQ(r.outcome.message, "Нет данных!");
    EXPECT_FALSE(std::filesystem::exists(path("fw.hex")));
}

TEST_F(Readout, PacketNumbersMustCountUpFromZero) {
    // Each list breaks the numbering: the first number is not 0, a number repeats, a number is
    // skipped, or the number is not a number at all.
    for (const auto& packets : std::vector<std::vector<std::pair<std::string, std::string>>>{
             {{"1", "AB"}},                          // 0 missing
             {{"0", "AB"}, {"0", "CD"}},             // repeated
             {{"0", "AB"}, {"2", "CD"}},             // 1 missing
             {{"x", "AB"}}}) {
        lie(packets);
        RecordingObserver o;
        const TransferResult r = read(o);
        EXPECT_EQ(r.outcome.kind, Kind::InvalidData);
        EXPECT_EQ(r.outcome.message, "Ошибка последовательного номера пакета - чтение остановлено!");
        EXPECT_FALSE(std::filesystem::exists(path("fw.hex")));
        // Nothing read leaves no part file; what was read stays in it.
        EXPECT_EQ(std::filesystem::exists(path("fw.hex.part")), packets.size() > 1);
        EXPECT_EQ(contents(path("fw.hex.part")), packets.size() == 1 ? "" : "AB");
    }
}

// The registrar announces the size of its data: data that ends sooner or runs beyond it is not a
// whole read. The file stays as it was, the bytes read wait in the part file, and the progress
// never passes the announced size.
TEST_F(Readout, DataShorterOrLongerThanAnnouncedFailsTheRead) {
    struct Case {
        size_t announced;
        std::vector<std::pair<std::string, std::string>> packets;
        std::string kept;
        int asked;  // packets asked for
        std::string says;
    };
    // 20000 announced, 100 bytes, then an empty packet 1: too short, after 2 requests. 2 announced
    // while packet 0 gives 6: stopped after one request. 4 announced, 2 then 3 bytes: packet 1
    // reaches 5 and stops.
    const Case cases[] = {
        {20000, {{"0", std::string(100, 'x')}, {"1", ""}}, std::string(100, 'x'), 2,
         "Данные кончились после 100 байтов из объявленных 20000 (пакет 1 пуст). Чтение неполное."},
        {2, {{"0", "ABCDEF"}, {"1", ""}}, "ABCDEF", 1,
         "Регистратор передаёт больше объявленных 2 байтов: пакет 0 довёл данные до 6 байтов. Чтение остановлено."},
        {4, {{"0", "AB"}, {"1", "CDE"}, {"2", ""}}, "ABCDE", 2,
         "Регистратор передаёт больше объявленных 4 байтов: пакет 1 довёл данные до 5 байтов. Чтение остановлено."},
    };
    for (const Case& c : cases) {
        registrar.state().memory.firmware = std::string(c.announced, 'f');
        lie(c.packets);
        // The previous file must survive every failed read; only the part file takes the bytes.
        store(path("fw.hex"), "previous");
        registrar.clearJournal();
        RecordingObserver o;  // fails when the progress passes its total
        const TransferResult r = read(o);
        EXPECT_EQ(r.outcome.kind, Kind::InvalidData) << c.announced;
        EXPECT_EQ(r.outcome.message, c.says);
        EXPECT_EQ(r.total, c.announced);
        EXPECT_EQ(r.bytes, c.kept.size());
        EXPECT_EQ(sent(cmd::ReadDataFromBuf), c.asked) << c.announced;
        EXPECT_EQ(contents(path("fw.hex")), "previous") << c.announced;
        EXPECT_EQ(contents(path("fw.hex.part")), c.kept) << c.announced;
        // Progress is capped at the announced size: in the 2-byte case 6 bytes were kept but the
        // progress reports 2.
        EXPECT_EQ(o.done.back(), static_cast<long>(std::min(c.kept.size(), c.announced)));
        // The file note names the part file and its byte count, for example 100 bytes in the first
        // case.
        EXPECT_NE(r.fileNote().find("fw.hex.part (" + std::to_string(c.kept.size()) + " байтов)"), std::string::npos)
            << r.fileNote();
    }
}

TEST_F(Readout, AWholeReadReplacesThePreviousFileAndLeavesNoPartFile) {
    // A stale part file from an earlier read must be gone after a whole read, and fw.hex must hold
    // the new data.
    store(path("fw.hex"), "previous");
    store(path("fw.hex.part"), "left by an earlier read");
    RecordingObserver o;
    const TransferResult r = read(o);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message;
    EXPECT_EQ(contents(path("fw.hex")), registrar.state().memory.firmware);
    EXPECT_FALSE(std::filesystem::exists(path("fw.hex.part")));
}

TEST_F(Readout, AFailureMidWayKeepsThePreviousFile) {
    store(path("fw.hex"), "previous");
    RecordingObserver o;
    // The first progress report above zero arms one silent reply, so the next packet request times
    // out part-way through the read.
    o.onAdvance = [&](long done) {
        if (done > 0) registrar.addFault(cmd::ReadDataFromBuf, {sim::FaultKind::Silent}, 1);
    };
    const TransferResult r = read(o);
    EXPECT_EQ(r.outcome.kind, Kind::NoReply) << r.outcome.message;
    EXPECT_GT(r.bytes, 0u);
    EXPECT_EQ(contents(path("fw.hex")), "previous");
    // The part file holds exactly the first r.bytes bytes of the firmware, so nothing read before
    // the timeout is lost.
    EXPECT_EQ(contents(path("fw.hex.part")), registrar.state().memory.firmware.substr(0, r.bytes));
}

TEST_F(Readout, ALoneTrailingEscapeIsInvalidData) {
    // Packet 0 decodes to A, a newline, B; packet 1 ends in a backslash with nothing after it, so
    // only packet 0 reaches the part file.
    lie({{"0", "A\\JB"}, {"1", "C\\"}});
    RecordingObserver o;
    const TransferResult r = read(o);
    EXPECT_EQ(r.outcome.kind, Kind::InvalidData);
    EXPECT_EQ(contents(path("fw.hex.part")), "A\nB");
}

TEST_F(Readout, AStopOrAFailureKeepsWhatWasWritten) {
    RecordingObserver o;
    // Stopping after the first progress report ends the read with the stop text, and the part file
    // keeps the data written so far.
    o.stopAfter = 1;
    TransferResult r = read(o);
    EXPECT_EQ(r.outcome.kind, Kind::Stopped);
    EXPECT_EQ(r.outcome.message, "Чтение остановлено по запросу пользователя!");
    EXPECT_EQ(contents(path("fw.hex.part")), registrar.state().memory.firmware.substr(0, r.bytes));
    EXPECT_GT(r.bytes, 0u);

    RecordingObserver p;
    // This read fails on its first packet request, so the part file from the stopped read above is
    // started anew and, with nothing in it, removed.
    registrar.addFault(cmd::ReadDataFromBuf, {sim::FaultKind::Error, 0, "0105"}, 0);
    r = read(p);
    EXPECT_EQ(r.outcome.kind, Kind::DeviceError);
    EXPECT_EQ(r.outcome.message.rfind("ReadDataFromBuf ошибка:\n  ", 0), 0u);
    // The next read started the part file anew and read nothing into it.
    EXPECT_FALSE(std::filesystem::exists(path("fw.hex.part")));
    EXPECT_EQ(r.fileNote(), "Ничего не прочитано, файл " + path("fw.hex") + " оставлен как был.");
}

TEST_F(Readout, ARefusedSourceSaysSoAndCreatesNoFile) {
    // A refused source ends the read before any packet is requested, and no file is made.
    registrar.addFault(cmd::SetDataSource, {sim::FaultKind::Error, 0, "0105"}, 0);
    RecordingObserver o;
    const TransferResult r = read(o);
    EXPECT_EQ(r.outcome.kind, Kind::DeviceError);
    EXPECT_EQ(r.outcome.message.rfind("SetDataSource ошибка:\n  ", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(path("fw.hex")));
}

TEST_F(Readout, AnUnwritableFileIsSaidBeforeAnythingIsSent) {
    RecordingObserver o;
    // The folder none does not exist, so the file check fails and the message names the path
    // before any request goes out.
    const TransferResult r = readOut(session, "418263", {}, path("none/fw.hex"), o);
    EXPECT_EQ(r.outcome.kind, Kind::FileError);
    EXPECT_NE(r.outcome.message.find(path("none/fw.hex")), std::string::npos);
    EXPECT_TRUE(registrar.journal().empty());
}

TEST_F(Readout, TheRegistrarRefusesPacketsBeforeASourceAndRepeatsTheEnd) {
    // Without a source set, a packet request gets an error code other than 0000.
    const CommandReply* r = session.send(cmd::ReadDataFromBuf, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r->errorCode, "0000");
    // Four bytes, including a separator and a backslash; setting the source announces their count,
    // 4.
    registrar.state().memory.firmware = std::string("\x01;\\x", 4);
    r = session.send(cmd::SetDataSource, "418263;5;;;");
    EXPECT_EQ(r->field(0), "4");
    r = session.send(cmd::ReadDataFromBuf, "418263;");
    EXPECT_EQ(r->field(0), "0");
    // All four bytes travel escaped in the single packet 0.
    EXPECT_EQ(r->field(1), "\\A\\{\\\x9Cx");
    // Past the end every request gets packet 1 with empty data, the same each time, which is what
    // tells the readout that the data has ended.
    for (int i = 0; i < 2; ++i) {
        r = session.send(cmd::ReadDataFromBuf, "418263;");
        EXPECT_EQ(r->dataText, "1;;");
    }
}

// The trailing ';' is optional and an empty second field stays empty; three fields, an empty reply
// or no separator give no value.
TEST(ReplyFields, TwoFieldsKeepAnEmptySecondField) {
    EXPECT_EQ(twoFields("1;;")->first, "1");
    EXPECT_EQ(twoFields("1;;")->second, "");
    EXPECT_EQ(twoFields("1;")->second, "");
    EXPECT_EQ(twoFields("12;AB;")->second, "AB");
    EXPECT_EQ(twoFields("12;AB")->second, "AB");
    EXPECT_FALSE(twoFields("12;A;B;").has_value());
    EXPECT_FALSE(twoFields("").has_value());
    EXPECT_FALSE(twoFields("12").has_value());
}

TEST(ReplyFields, EscapedData) {
    EXPECT_EQ(decodeEscaped("A\\JB"), std::string("A\nB"));
    EXPECT_EQ(decodeEscaped("\\@"), std::string(1, '\0'));
    EXPECT_EQ(decodeEscaped("\\\x9C"), std::string("\\"));
    EXPECT_EQ(decodeEscaped(""), std::string());
    // A backslash with nothing after it cannot be decoded.
    EXPECT_FALSE(decodeEscaped("AB\\").has_value());
    // Each of the 256 byte values, escaped by the simulator, must decode back to that same byte.
    for (int b = 0; b < 256; ++b) {
        std::string escaped;
        sim::appendEscaped(escaped, static_cast<uint8_t>(b));
        EXPECT_EQ(decodeEscaped(escaped), std::string(1, static_cast<char>(b))) << b;
    }
}

TEST(ReplyFields, FlashBlocks) {
    // The count gives the number of bytes and the hex holds two uppercase digits per byte; hex
    // beyond the count is ignored, as 7F00 with count 1 shows.
    EXPECT_EQ(decodeFlashBlock("2", "00FF"), std::string("\x00\xFF", 2));
    EXPECT_EQ(decodeFlashBlock("1", "7F00"), std::string("\x7F"));
    EXPECT_EQ(decodeFlashBlock("0", ""), std::string());
    // Refused: odd hex, lowercase digits, a count of 51 even with 102 digits to match, an empty,
    // signed, space-padded or overflowing count, and a non-hex digit.
    for (auto [count, hex] : std::vector<std::pair<std::string, std::string>>{
             {"2", "00F"}, {"2", "00fF"}, {"51", std::string(102, '0')}, {"", "00"}, {"+1", "00"}, {"1 ", "00"},
             {"99999999999999999999999", "00"}, {"1", "G0"}})
        EXPECT_FALSE(decodeFlashBlock(count, hex).has_value()) << count << " " << hex;
}
