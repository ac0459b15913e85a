// The reply fields every read operation takes from the registrar, from a registrar that answers
// every command with data of the input's choosing: identification, clock, decimal point,
// parameters, servers, fiscal numbers, tax table, header lines, logo limits, the event server's
// network, the reminder, the counters and the scheduled events. Each operation ends, and what it
// reports as read is of its form; anything else is invalid data, never a value shown as read.
// Input: for every reply in turn, a length byte and that many bytes of answer data (0xFF answers
// an error code instead).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "config/header_lines.h"
#include "config/logo_download.h"
#include "config/registrar_clock.h"
#include "config/registrar_parameters.h"
#include "config/server_parameters.h"
#include "config/tax_table.h"
#include "fuzz/answering_registrar.h"
#include "service/event_server_link.h"
#include "service/maintenance_operations.h"
#include "service/scheduled_events.h"

using namespace kasmon;

namespace {

bool digitsOnly(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int number(std::string_view two) { return (two[0] - '0') * 10 + (two[1] - '0'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    fuzz::AnsweringRegistrar answering(in);
    RegistrarSession& session = answering.session();
    const std::string_view pw = "418263";

    (void)session.identify();

    const ClockRead clockRead = readRegistrarClock(session, pw);
    if (clockRead.outcome.ok()) {
        const std::string& d = clockRead.date;
        const std::string& t = clockRead.time;
        if (d.size() != 6 || t.size() != 4 || !digitsOnly(d) || !digitsOnly(t)) std::abort();
        if (number(d.substr(0, 2)) < 1 || number(d.substr(0, 2)) > 31 || number(d.substr(2, 2)) < 1 ||
            number(d.substr(2, 2)) > 12 || number(t.substr(0, 2)) > 23 || number(t.substr(2, 2)) > 59)
            std::abort();
    }
    const DecimalPointRead point = readDecimalPoint(session, pw);
    if (point.outcome.ok() && (point.position < 0 || point.position > 3)) std::abort();

    (void)readRegistrarParameters(session, pw);
    for (ServerKind kind : {ServerKind::Acquirer, ServerKind::Remote, ServerKind::Storage, ServerKind::Sales}) {
        const ServerRead server = readServer(session, pw, kind);
        // What was read loads again from its own file.
        if (server.settings.outcome.ok() && !parseServerFile(kind, serverFileText(kind, server.values)).settings)
            std::abort();
    }

    FiscalNumbers numbers;
    (void)readFiscalNumbers(session, pw, numbers);
    const int groups = 1 + in.byte() % kTaxGroupLetters;
    const int types = taxTypeCount("RG-T371");
    std::vector<TaxRow> rows;
    if (readTaxTable(session, pw, groups, types, rows).ok()) {
        if (static_cast<int>(rows.size()) != groups) std::abort();
        for (const TaxRow& row : rows)
            if (row.type < 0 || row.type >= types || row.linked < -1 || row.linked >= groups) std::abort();
    }

    HeaderLinesSet lines;
    (void)readHeaderLines(session, pw, 0, kHeaderLines - 1, lines);
    for (const HeaderLineText& l : lines)
        if (l.doubleWidth != 0 && l.doubleWidth != 1) std::abort();

    std::optional<LogoLimits> limits;
    if (readLogoLimits(session, pw, limits).ok() && limits && (limits->maxHeight < 0)) std::abort();

    (void)service::readNetworkSettings(session, pw);
    (void)service::readEventServer(session, pw);
    (void)service::readDnsName(session, pw);
    (void)service::getReminder(session);
    (void)service::readCounter(session, pw, in.byte() % 8);

    const service::EventList events = service::readEvents(session, pw);
    if (events.count < -1 || events.count > 255) std::abort();
    if (events.events.size() > static_cast<size_t>(events.count < 0 ? 0 : events.count)) std::abort();
    return 0;
}
