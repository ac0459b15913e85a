// The scheduled events: the operations on the in-process simulated registrar (list, add, delete,
// a count that is not a number, a damaged reply), kasmon-cli in process and on a pseudo-terminal.
#include <gtest/gtest.h>

#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "service/scheduled_events.h"
#include "shell/registrar_session.h"
#include "sim/command_table.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"
#include "tests/support/cli_in_process.h"
#include "tests/support/cli_process.h"
#include "tests/support/cli_runner.h"
#include "tests/support/session_fixture.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;
namespace svc = kasmon::service;
using kasmon::test::CliRun;
using kasmon::test::InProcessCli;

namespace {

struct Events : test::SessionTest {

};

}  // namespace

// Three adds fill indexes 0 to 2, and deleting index 1 leaves two events. The read is then checked
// both for the commands it sent and for what it decoded.
TEST_F(Events, AddThreeDeleteOneReReadShowsTwo) {
    ASSERT_TRUE(svc::addEvent(session, "418263", "050321", "0930", "0100", 3).ok());
    ASSERT_TRUE(svc::addEvent(session, "418263", "060321", "1000", "2400", 1).ok());
    ASSERT_TRUE(svc::addEvent(session, "418263", "070321", "2359", "9959", 6).ok());
    ASSERT_TRUE(svc::deleteEvent(session, "418263", 1).ok());
    // The adds and the delete are dropped from the journal, so sent() below shows only the read's
    // own commands.
    registrar.clearJournal();
    const svc::EventList list = svc::readEvents(session, "418263");
    ASSERT_TRUE(list.outcome.ok()) << list.outcome.message;
    // The read asks for the count (140) once, then sends one 139 per index from 0 to count-1. With
    // a count of 2, that is indexes 0 and 1.
    EXPECT_EQ(sent(), (std::vector<std::string>{"140:418263;", "139:418263;0;", "139:418263;1;"}));
    EXPECT_EQ(list.count, 2);
    ASSERT_EQ(list.events.size(), 2u);
    EXPECT_EQ(svc::eventDateText(list.events[0].date), "05.03.2021");
    EXPECT_EQ(svc::eventTimeText(list.events[0].start), "09:30");
    EXPECT_EQ(svc::eventTimeText(list.events[0].period), "01:00");
    EXPECT_EQ(list.events[0].type, "3");
    // The third event moved into the deleted one's place.
    EXPECT_EQ(list.events[1].number, "1");
    // The raw date 070321 shows the renumbered entry is the one added third.
    EXPECT_EQ(list.events[1].date, "070321");
    EXPECT_EQ(list.events[1].type, "6");
}

TEST_F(Events, AddSendsTheFieldsInOrder) {
    registrar.clearJournal();
    ASSERT_TRUE(svc::addEvent(session, "418263", "050321", "0930", "0100", 3).ok());
    // Command 138 carries the id, date, start, period and type in that order, each ended by ';'.
    EXPECT_EQ(sent(), (std::vector<std::string>{"138:418263;050321;0930;0100;3;"}));
}

// Each bad argument is refused before any exchange, so the journal stays empty. The cases are a
// negative event number, a five-digit date, a start with a colon, type 7 (while 1, 3 and 6 pass
// elsewhere), a ';' inside the id, and a control byte in the id.
TEST_F(Events, BadInputsSendNothing) {
    registrar.clearJournal();
    EXPECT_EQ(svc::deleteEvent(session, "418263", -1).kind, OperationOutcome::Kind::Refused);
    EXPECT_EQ(svc::addEvent(session, "418263", "05032", "0930", "0100", 3).kind, OperationOutcome::Kind::Refused);
    EXPECT_EQ(svc::addEvent(session, "418263", "050321", "09:3", "0100", 3).kind, OperationOutcome::Kind::Refused);
    EXPECT_EQ(svc::addEvent(session, "418263", "050321", "0930", "0100", 7).kind, OperationOutcome::Kind::Refused);
    EXPECT_EQ(svc::addEvent(session, "41;263", "050321", "0930", "0100", 1).kind, OperationOutcome::Kind::Refused);
    // The literal is split because a hex escape takes every hex digit that follows it, so "\x013"
    // would be one character. Split this way, the id is 4, 1, 8, 2, byte 1, then 3.
    EXPECT_EQ(svc::readEvents(session, "4182\x01" "3").outcome.kind, OperationOutcome::Kind::Refused);
    EXPECT_TRUE(registrar.journal().empty());
}

// Only index 0 exists, so deleting index 1 passes the local checks and is sent. The registrar's
// error reply makes it DeviceError rather than Refused, and the list still counts one event.
TEST_F(Events, DeletingPastTheEndIsTheRegistrarsError) {
    ASSERT_TRUE(svc::addEvent(session, "418263", "050321", "0930", "0100", 3).ok());
    const OperationOutcome o = svc::deleteEvent(session, "418263", 1);
    EXPECT_EQ(o.kind, OperationOutcome::Kind::DeviceError);
    EXPECT_TRUE(svc::readEvents(session, "418263").outcome.ok());
    EXPECT_EQ(svc::readEvents(session, "418263").count, 1);
}

TEST_F(Events, ACountThatIsNotANumberIsInvalidAndNothingMoreIsSent) {
    for (const char* count : {"abc", "-1", "", "256"}) {
        // The count command's handler is replaced by one that answers with the raw text. The
        // lambda captures the pointer by value, so each pass answers with its own string.
        registrar.commands().add(cmd::GetEventCount, sim::Access::AnyMode, sim::FieldList{},
                                 [count](sim::CommandContext& c) { c.add(count); });
        // The journal is cleared after the handler swap, so the size check below counts only the
        // read's commands.
        registrar.clearJournal();
        const svc::EventList list = svc::readEvents(session, "418263");
        EXPECT_EQ(list.outcome.kind, OperationOutcome::Kind::InvalidData) << count;
        // A count of -1 marks "no valid count". A journal of size 1 shows that no 139 request
        // followed the bad count. Text, a negative, an empty field and 256 are all rejected here.
        EXPECT_EQ(list.count, -1) << count;
        EXPECT_EQ(registrar.journal().size(), 1u) << count;
    }
}

TEST_F(Events, ANakOrADamagedReplyFailsTheRead) {
    for (const sim::FaultKind kind : {sim::FaultKind::Nak, sim::FaultKind::Corrupt, sim::FaultKind::Drop}) {
        // An event is added on every pass, so the list always has at least one entry for the
        // faulted 139 to hit.
        ASSERT_TRUE(svc::addEvent(session, "418263", "050321", "0930", "0100", 3).ok());
        registrar.clearFaults();
        registrar.addFault(cmd::GetEvent, sim::Fault(kind), 0);
        const svc::EventList list = svc::readEvents(session, "418263");
        EXPECT_FALSE(list.outcome.ok()) << static_cast<int>(kind);
        // A failed read returns no events at all, not the part read before the failure.
        EXPECT_TRUE(list.events.empty());
        registrar.clearFaults();
    }
}

TEST_F(Events, DisplayTextsOfOtherFormsPassUnchanged) {
    // Years come out as 20YY, so 99 becomes 2099. Text that is not six digits for a date, or four
    // digits for a time, passes through unchanged.
    EXPECT_EQ(svc::eventDateText("311299"), "31.12.2099");
    EXPECT_EQ(svc::eventDateText("3112"), "3112");
    EXPECT_EQ(svc::eventTimeText("12a0"), "12a0");
    // timeField goes the other way. It needs HH:MM with the colon and yields HHMM, so both the
    // bare 0930 and the misplaced colon in 9:300 give nullopt.
    EXPECT_EQ(svc::timeField("09:30"), std::optional<std::string>("0930"));
    EXPECT_FALSE(svc::timeField("0930"));
    EXPECT_FALSE(svc::timeField("9:300"));
}

TEST(EventsCli, RefusedInputSendsNothing) {
    // Every case is a usage error ending with status 2. The cases are a missing or unknown
    // subcommand, an extra list argument, 29 February in a non-leap year, the year 1999, a start
    // of 24:00, a period with 60 minutes, type 7, a missing type, and a delete number that is
    // negative or not a number.
    const std::vector<std::vector<std::string>> bad = {
        {"events"},
        {"events", "list", "x"},
        {"events", "add", "29.02.2021", "09:30", "01:00", "3"},
        {"events", "add", "05.03.1999", "09:30", "01:00", "3"},
        {"events", "add", "05.03.2021", "24:00", "01:00", "3"},
        {"events", "add", "05.03.2021", "09:30", "01:60", "3"},
        {"events", "add", "05.03.2021", "09:30", "01:00", "7"},
        {"events", "add", "05.03.2021", "09:30", "01:00"},
        {"events", "delete", "-1"},
        {"events", "delete", "abc"},
        {"events", "purge"},
    };
    for (const auto& args : bad) {
        // A fresh in-process CLI per case gives each its own registrar, so the journal check sees
        // only that case's traffic.
        InProcessCli cli;
        const CliRun r = cli.onPort(args);
        EXPECT_EQ(r.status, 2) << args.size() << " " << r.err;
        EXPECT_TRUE(cli.registrar.journal().empty()) << r.err;
    }
}

TEST(EventsCli, AddListDelete) {
    InProcessCli cli;
    CliRun r = cli.onPort({"events", "add", "05.03.2021", "09:30", "01:00", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Успешно! Событие добавлено!"), std::string::npos);
    // The period allows hours up to 99 (99:59), though a start of 24:00 is refused. 29.02.2024 is
    // a leap day and is accepted.
    r = cli.onPort({"events", "add", "29.02.2024", "23:59", "99:59", "6"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = cli.onPort({"events", "delete", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = cli.onPort({"events", "list"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The list prints a count line, then one line per event: number, date, start, period, type.
    // The event added second is now number 0 after the delete.
    EXPECT_EQ(r.out, "Всего запрограммировано событий: 1\n0 29.02.2024 23:59 99:59 6\n");
    r = cli.onPort({"events", "delete", "5"});
    // Deleting past the end reaches the registrar and fails with status 1, which is distinct from
    // the usage status 2.
    EXPECT_EQ(r.status, 1) << r.out;
}

TEST(EventsCliEndToEnd, OnAPseudoTerminal) {
    test::SimProcess sim;
    ASSERT_TRUE(sim.start({}));
    const std::string port = sim.linkPath();
    // Each runCli is a separate process on the simulator's pseudo-terminal. The list below can
    // find the event only because the simulator process keeps its state between runs.
    CliRun r = test::runCli({"--port", port, "events", "add", "05.03.2021", "09:30", "01:00", "3"}, sim.directory());
    EXPECT_EQ(r.status, 0) << r.err;
    r = test::runCli({"--port", port, "events", "list"}, sim.directory());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("0 05.03.2021 09:30 01:00 3"), std::string::npos) << r.out;
    sim.stop();
}
