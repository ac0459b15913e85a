// The configuration operations on the in-process simulated registrar: the logo download, the
// header lines, the clock of a new registrar with its restart, and fiscalisation.
#include <gtest/gtest.h>

#include "config/fiscalisation.h"
#include "config/header_lines.h"
#include "config/logo_download.h"
#include "config/logo_lines.h"
#include "config/registrar_clock.h"
#include "config/tax_table.h"
#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "link/cp1251.h"
#include "shell/identification.h"
#include "shell/registrar_session.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"
#include "tests/support/session_fixture.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;

namespace {

// SessionTest provides everything these tests use: the session, the simulated registrar, the
// clock, and the sent() and codes() journal helpers.
struct ConfigOps : test::SessionTest {

};

// A Progress that remembers the latest done count and asks to stop once it reaches after. With
// StopAfter(3), the report after the third line ends the download, so done is 3.
struct StopAfter : Progress {
    long after;
    long seen = 0;
    explicit StopAfter(long n) : after(n) {}
    void advance(long done, long) override { seen = done; }
    bool stopRequested() override { return seen >= after; }
};

}  // namespace

TEST_F(ConfigOps, AFullWidthLogoDownloadsEveryLineAndFinishes) {
    std::optional<LogoLimits> limits;
    ASSERT_TRUE(readLogoLimits(session, "418263", limits).ok());
    ASSERT_TRUE(limits);
    EXPECT_EQ(limits->maxWidth, 384);
    // The height limit is 4800·8/384 = 100, the same height as the picture downloaded below.
    EXPECT_EQ(limits->maxHeight, 4800 * 8 / 384);
    bmp::Picture pic{384, 100, std::vector<uint8_t>(38400, 1)};
    const auto lines = logoLines(packLogo(pic, 384, 100));
    const OperationOutcome o = downloadLogo(session, "418263", lines, 384, 100, nullptr);
    ASSERT_TRUE(o.ok()) << o.message;
    EXPECT_EQ(o.done, 200);
    EXPECT_EQ(registrar.state().logoLines.size(), 200u);
    EXPECT_EQ(registrar.state().logoWidth, 384);
    EXPECT_EQ(registrar.state().logoHeight, 100);
    EXPECT_EQ(sent(cmd::SetUserLogo).front(), "418263;0;" + std::string(48, 'F') + ";");
    EXPECT_EQ(sent(cmd::FinishLogo), std::vector<std::string>{"418263;384;100;"});
}

TEST_F(ConfigOps, LogoStopsBetweenLinesAndAFailingLineEndsIt) {
    bmp::Picture pic{384, 10, std::vector<uint8_t>(3840, 1)};
    const auto lines = logoLines(packLogo(pic, 384, 10));
    StopAfter stop(3);
    OperationOutcome o = downloadLogo(session, "418263", lines, 384, 10, &stop);
    EXPECT_EQ(o.kind, OperationOutcome::Kind::Stopped);
    EXPECT_EQ(o.done, 3);
    // The stop request is honoured between lines, so exactly three lines go out and the logo is
    // never finished.
    EXPECT_EQ(sent(cmd::SetUserLogo).size(), 3u);
    EXPECT_TRUE(sent(cmd::FinishLogo).empty());

    registrar.clearJournal();
    // The first SetUserLogo fails with code 0104. The download ends at once with nothing counted
    // and no FinishLogo sent.
    registrar.addFault(cmd::SetUserLogo, sim::Fault{sim::FaultKind::Error, 0, "0104"}, 0);
    o = downloadLogo(session, "418263", lines, 384, 10, nullptr);
    EXPECT_EQ(o.kind, OperationOutcome::Kind::DeviceError);
    EXPECT_EQ(o.done, 0);
    EXPECT_TRUE(sent(cmd::FinishLogo).empty());
}

TEST_F(ConfigOps, CommandFortyNineIsJudgedLikeTheLines) {
    // Lines for a smaller logo than command 49 claims: the registrar refuses, and so does the operation.
    bmp::Picture pic{8, 24, std::vector<uint8_t>(192, 1)};
    // The 8x24 picture packs into 24 bytes, which is one line. The finish command claims 384x24,
    // so the registrar refuses at FinishLogo and not at a line.
    const OperationOutcome o = downloadLogo(session, "418263", logoLines(packLogo(pic, 8, 24)), 384, 24, nullptr);
    EXPECT_EQ(o.kind, OperationOutcome::Kind::DeviceError);
    EXPECT_EQ(o.command, cmd::FinishLogo);
}

TEST_F(ConfigOps, LimitsStayEmptyWithoutAWidth) {
    registrar.state().logoMaxWidth = 0;
    std::optional<LogoLimits> limits;
    // The return value is ignored here. The only point checked is that a zero width leaves the
    // limits unset.
    readLogoLimits(session, "418263", limits);
    EXPECT_FALSE(limits);
}

TEST(HeaderCentring, PadsForTheTapeWidth) {
    // Without the flag, 10 characters on a 42-wide tape get (42−10)/2 = 16 spaces. With the flag
    // the text is trimmed first and gets 5. A line wider than the tape is left as it is, and blank
    // text becomes empty.
    EXPECT_EQ(centredLine("0123456789", 42, false), std::string(16, ' ') + "0123456789");
    EXPECT_EQ(centredLine("  0123456789 ", 42, true), std::string(5, ' ') + "0123456789");
    EXPECT_EQ(centredLine(std::string(60, 'x'), 42, false), std::string(60, 'x'));
    EXPECT_EQ(centredLine("   ", 42, false), "");
    // The width depends on the model name and the flag. The eRG-3591 gives 40 with the flag and 42
    // without.
    EXPECT_EQ(tapeWidth("Voltra RG-T371", false), 40);
    EXPECT_EQ(tapeWidth("Voltra KSR-2121", false), 32);
    EXPECT_EQ(tapeWidth("Voltra eRG-3591", true), 40);
    EXPECT_EQ(tapeWidth("Voltra eRG-3591", false), 42);
    EXPECT_EQ(tapeWidth("Voltra 8280", false), 44);
    EXPECT_EQ(tapeWidth("Voltra 621", true), 42);
}

TEST_F(ConfigOps, HeaderLinesWriteAndReadBack) {
    HeaderLinesSet lines{};
    lines[0] = {*utf8ToCp1251("ТОВ Ромашка"), 0};
    lines[10] = {"THANKS", 1};
    ASSERT_TRUE(writeHeaderLines(session, "418263", 0, 13, lines, true, false, 40).ok());
    EXPECT_EQ(sent(cmd::SetHeaderFooter).size(), 2u);
    HeaderLinesSet back{};
    ASSERT_TRUE(readHeaderLines(session, "418263", 0, 13, back).ok());
    EXPECT_EQ(back[0].text, lines[0].text);
    EXPECT_EQ(back[10].doubleWidth, 1);
    std::string error;
    // Formatting what was read, parsing it and formatting again must give identical text.
    const auto parsed = parseHeaderFile(formatHeaderFile(back), error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(formatHeaderFile(*parsed), formatHeaderFile(back));
}

TEST(HeaderFile, RefusesBadLines) {
    std::string full;
    for (int n = 0; n < 14; ++n) full += std::to_string(n) + "\t0\tx\n";
    std::string error;
    EXPECT_TRUE(parseHeaderFile(full, error));
    for (const std::string& bad : {std::string("14\t0\tx\n"), std::string("0\t2\tx\n"), std::string("0\t0\ta;b\n"),
                                  std::string("0 0 x\n"), std::string("0\t0\tx\n0\t0\ty\n")}) {
        EXPECT_FALSE(parseHeaderFile(bad + full, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(parseHeaderFile("0\t0\tx\n", error));  // lines 1-13 missing
}

TEST_F(ConfigOps, ANewRegistrarIsFiscalisedAndPrintsTheConfirmation) {
    sim::makeBlank(registrar.state());
    // The restart after fiscalisation keeps the registrar silent for 5 s. fiscalise has to wait
    // out that silence before it prints the confirmation.
    registrar.state().restartSilence = std::chrono::milliseconds(5000);
    auto ok = [&](const CommandReply* r) { return r && r->errorCode == "0000"; };
    ASSERT_TRUE(ok(session.run([](DeviceCommandSet& c) { return c.SetDateTime("418263", "010125", "1200"); })));
    ASSERT_TRUE(ok(session.run([](DeviceCommandSet& c) { return c.SetSerialNumber("418263", "VT000000001"); })));
    // Without a fiscal number the registrar refuses, and nothing else is sent.
    FiscalisationResult r = fiscalise(session, clock, "418263", "VT000000001", "123456", nullptr);
    EXPECT_EQ(r.stage, FiscalisationResult::Stage::Fiscalise);
    EXPECT_FALSE(registrar.state().fiscalised);
    ASSERT_TRUE(ok(session.run([](DeviceCommandSet& c) { return c.SetFiscalNumber("418263", "1234567890"); })));
    ASSERT_TRUE(ok(session.run([](DeviceCommandSet& c) { return c.SetTaxIdNumber("418263", "", "1234567890123"); })));
    // The journal is cleared so that sent() below sees only the successful fiscalisation.
    registrar.clearJournal();
    r = fiscalise(session, clock, "418263", "VT000000001", "123456", nullptr);
    ASSERT_EQ(r.stage, FiscalisationResult::Stage::Done) << r.outcome.message;
    EXPECT_TRUE(registrar.state().fiscalised);
    EXPECT_TRUE(registrar.statusBytes()[4] & sim::status::Fiscalised);
    // One restart follows Fiscalize. The confirmation text is then printed inside a receipt that
    // is closed, which leaves receiptState at 0.
    EXPECT_EQ(registrar.state().restarts, 1);
    EXPECT_EQ(sent(cmd::Fiscalize), std::vector<std::string>{"418263;VT000000001;123456;"});
    EXPECT_EQ(sent(cmd::PrintText), std::vector<std::string>{"418263;" + *utf8ToCp1251(kFiscalisedText) + ";"});
    EXPECT_EQ(sent(cmd::CloseReceipt), std::vector<std::string>{"418263;0;"});
    EXPECT_EQ(registrar.state().receiptState, 0);
    // A second fiscalisation is refused by the registrar.
    r = fiscalise(session, clock, "418263", "VT000000001", "123456", nullptr);
    // The refusal stops the run at the Fiscalise stage again.
    EXPECT_EQ(r.stage, FiscalisationResult::Stage::Fiscalise);
}

TEST_F(ConfigOps, TheWaitForTheRegistrarHasALimit) {
    registrar.state().fiscalNumber = "1234567890";
    registrar.state().taxNumber = "123456789012";
    // The registrar stays silent for an hour. fiscalise waits at least kRestartWaitMs on the test
    // clock, then gives up at the Wait stage, still reporting the registrar as fiscalised.
    registrar.state().restartSilence = std::chrono::hours(1);
    const int64_t start = clock.monotonicMs();
    const FiscalisationResult r = fiscalise(session, clock, "418263", registrar.state().serialNumber, "123456", nullptr);
    EXPECT_EQ(r.stage, FiscalisationResult::Stage::Wait);
    EXPECT_TRUE(r.fiscalised());
    EXPECT_NE(r.outcome.message.find("подтверждение не напечатано"), std::string::npos);
    EXPECT_GE(clock.monotonicMs() - start, kRestartWaitMs);
    EXPECT_LT(clock.monotonicMs() - start, kRestartWaitMs + 60'000);
    // No confirmation receipt is opened when the registrar never came back.
    EXPECT_TRUE(sent(cmd::OpenNonFiscalReceipt).empty());
}

TEST_F(ConfigOps, AReceiptOpenedForTheConfirmationIsClosedEvenWhenPrintingFails) {
    registrar.state().fiscalNumber = "1234567890";
    registrar.state().taxNumber = "123456789012";
    // PrintText fails with code 0007. The stage is Confirmation, yet CloseReceipt is still sent
    // once and the receipt is left closed.
    registrar.addFault(cmd::PrintText, sim::Fault{sim::FaultKind::Error, 0, "0007"}, 0);
    const FiscalisationResult r = fiscalise(session, clock, "418263", registrar.state().serialNumber, "123456", nullptr);
    EXPECT_EQ(r.stage, FiscalisationResult::Stage::Confirmation);
    EXPECT_EQ(r.outcome.command, cmd::PrintText);
    EXPECT_EQ(sent(cmd::CloseReceipt).size(), 1u);
    EXPECT_EQ(registrar.state().receiptState, 0);
}

TEST_F(ConfigOps, TaxAnswersOutOfRangeAreInvalid) {
    struct Case {
        const char* name;
        int type;
        int linked;
    };
    // Each case spoils only group 2: a type past the known names, a link to a group past the
    // table, or a link to itself. Groups 0 and 1 pass, so done is 2.
    for (const Case& c : {Case{"type beyond the names", 13, -1}, Case{"linked beyond the groups", 1, 5},
                          Case{"linked to itself", 1, 2}}) {
        SCOPED_TRACE(c.name);
        registrar.state().taxGroups[2].type = c.type;
        registrar.state().taxGroups[2].linkedGroup = c.linked;
        std::vector<TaxRow> rows;
        const OperationOutcome o = readTaxTable(session, "418263", 5, 10, rows);
        EXPECT_EQ(o.kind, OperationOutcome::Kind::InvalidData);
        EXPECT_EQ(o.done, 2);
    }
}

// A sequence that succeeded, and a read whose answer passed but holds a wrong value, keep the reply
// they ended on: a window's code box shows it without asking the session for its last record.
TEST_F(ConfigOps, OutcomesKeepTheReplyTheyEndedOn) {
    std::vector<TaxRow> rows;
    const OperationOutcome read = readTaxTable(session, "418263", 5, 10, rows);
    ASSERT_TRUE(read.ok()) << read.message;
    ASSERT_TRUE(read.reply);
    EXPECT_EQ(read.reply->errorCode, "0000");
    // The outcome's reply must be the same exchange the session last recorded, which is the reply
    // to the final group read.
    EXPECT_EQ(read.reply->requestFrame, session.exchange().reply().requestFrame) << "the last group's reply";
    const OperationOutcome programmed = programTaxTable(session, "418263", rows);
    ASSERT_TRUE(programmed.ok()) << programmed.message;
    ASSERT_TRUE(programmed.reply);

    // GetDecimalPoint answers 0000, but with a value the read rejects. The outcome is InvalidData,
    // and it still carries that reply.
    registrar.addFault(cmd::GetDecimalPoint, sim::Fault(sim::FaultKind::Error, 0, "0000"), 1);
    const DecimalPointRead point = readDecimalPoint(session, "418263");
    EXPECT_EQ(point.outcome.kind, OperationOutcome::Kind::InvalidData);
    ASSERT_TRUE(point.outcome.reply);
    EXPECT_EQ(point.outcome.reply->errorCode, "0000");
}

TEST(TaxTableCheck, EveryRowIsCheckedAgainstTheModel) {
    std::vector<TaxRow> rows(3, TaxRow{1, "20.00", "ПДВ", -1});
    // A table of three valid rows checks clean, and the check returns nothing.
    EXPECT_FALSE(checkTaxTable(rows, 10));
    struct Case {
        const char* name;
        TaxRow row;
        int types;
    };
    // The cases cover each refused row: a type equal to the model's type count, a non-numeric
    // rate, three decimals, a rate of 100, a ';' or 21 characters in the name, a link to itself,
    // and a link past the table. The fault text must name row 2's group.
    const std::vector<Case> cases = {
        {"type 10 on a ten-type model", {10, "0.00", "x", -1}, 10},
        {"rate not a number", {1, "abc", "x", -1}, 10},
        {"rate of three decimals", {1, "1.005", "x", -1}, 10},
        {"rate of 100", {1, "100.00", "x", -1}, 10},
        {"name with ';'", {1, "1.00", "a;b", -1}, 10},
        {"name too long", {1, "1.00", std::string(21, 'x'), -1}, 10},
        {"linked to itself", {1, "1.00", "x", 2}, 10},
        {"linked beyond the groups", {1, "1.00", "x", 3}, 10},
    };
    for (const Case& c : cases) {
        auto table = rows;
        table[2] = c.row;
        const auto fault = checkTaxTable(table, c.types);
        ASSERT_TRUE(fault) << c.name;
        EXPECT_NE(fault->find("Налог В"), std::string::npos) << *fault;
    }
    rows[2].type = 11;
    // Type 11 is refused on a ten-type model but accepted with 13 types.
    EXPECT_FALSE(checkTaxTable(rows, 13));
    EXPECT_EQ(taxTypeCount("Voltra eRG-3591"), 13);
    EXPECT_EQ(taxTypeCount("Voltra RG-T371"), 10);
    EXPECT_EQ(taxGroupCount(12), 9);
}

TEST_F(ConfigOps, TheClockIsSetThenTheRegistrarRestarts) {
    registrar.clearJournal();
    const OperationOutcome o = setRegistrarClockAndRestart(session, "418263", "050321", "1430");
    ASSERT_TRUE(o.ok()) << o.message;
    ASSERT_TRUE(o.reply);
    // The outcome keeps the clock command's reply, not the restart's, even though the restart was
    // sent last.
    EXPECT_EQ(o.reply->errorCode, "0000") << "the clock's own reply, not the restart's";
    // The clock is sent first and the restart second, and nothing else is sent.
    EXPECT_EQ(codes(), (std::vector<int>{cmd::SetDateTime, cmd::RestartRegistrar}));
    EXPECT_EQ(sent(cmd::SetDateTime), std::vector<std::string>{"418263;050321;1430;"});
    EXPECT_EQ(sent(cmd::RestartRegistrar), std::vector<std::string>{"418263;"});
}

// No restart follows a clock the registrar did not take: refused by the catalogue, refused with a
// code the catalogue lets pass, or not answered.
TEST_F(ConfigOps, NoRestartAfterAClockNotTaken) {
    using Kind = OperationOutcome::Kind;
    const struct {
        sim::FaultKind fault;
        const char* code;
        Kind kind;
        std::string_view message;  // empty: not compared
    } cases[] = {
        {sim::FaultKind::Error, "0104", Kind::DeviceError, ""},
        {sim::FaultKind::Error, "0100", Kind::DeviceError, kClockNotSet},
        {sim::FaultKind::Silent, "", Kind::NoReply, ""},
    };
    // Each case sets a SetDateTime fault. The outcome must name SetDateTime, carry a reply, and no
    // restart may be sent. clearFaults runs before the checks, so a failing case does not leak
    // into the next one.
    for (const auto& c : cases) {
        registrar.clearJournal();
        registrar.addFault(cmd::SetDateTime, sim::Fault(c.fault, 0, c.code), 1000);
        const OperationOutcome o = setRegistrarClockAndRestart(session, "418263", "050321", "1430");
        registrar.clearFaults();
        EXPECT_EQ(o.kind, c.kind) << c.code;
        EXPECT_EQ(o.command, cmd::SetDateTime);
        if (!c.message.empty()) {
            EXPECT_EQ(o.message, c.message);
        }
        ASSERT_TRUE(o.reply);
        EXPECT_TRUE(sent(cmd::RestartRegistrar).empty()) << c.code;
    }
    registrar.clearJournal();
    // 31 February is refused before anything goes to the registrar, so the journal stays empty.
    EXPECT_EQ(setRegistrarClockAndRestart(session, "418263", "310221", "1430").kind, Kind::Refused);
    EXPECT_TRUE(registrar.journal().empty());
}
