// Reports: daily reports (161), periodic, goods and additional reports (162-166), copies of
// documents and Z reports (235, 238, 239).
#include <chrono>

#include "link/command_codes.h"
#include "sim/command_table.h"

namespace sim {

namespace cmd = kasmon::cmd;
using namespace field;

namespace {

constexpr long long kLargestReportNumber = 65535;
constexpr long long kLargestDocumentNumber = 99'999'999;
constexpr long long kLargestGoodsCode = 99'999'999'999'999LL;

// A range whose last value (field last) comes before its first (field first) is out of range.
bool orderedRange(CommandContext& c, size_t first, size_t last) {
    if (*decimalField(c.field(last)) >= *decimalField(c.field(first))) return true;
    c.fail(err::fieldOutOfRange(static_cast<uint8_t>(last)));
    return false;
}

// The same for a range of dates: the start date is field startDate, the end date field endDate,
// each followed by its time when withTimes is set (otherwise whole days count).
bool orderedDates(CommandContext& c, size_t startDate, size_t endDate, bool withTimes) {
    auto at = [&](size_t dateField) {
        return *dateTimeField(c.field(dateField), withTimes ? c.field(dateField + 1) : "0000");
    };
    if (at(endDate) >= at(startDate)) return true;
    c.fail(err::fieldOutOfRange(static_cast<uint8_t>(endDate)));
    return false;
}

// Command 161: password; report type (1 X report, 0 Z report, 2 zeroing of the control tape,
// 5 upload of the control tape). The X report changes nothing. The Z report needs every document
// closed; it closes the shift, counts itself in the fiscal memory, forgets which operators sold,
// and empties the drawer unless service parameter 28 carries the cash over to the next shift.
void dailyReport(CommandContext& c) {
    RegistrarState& s = c.state;
    switch (*decimalField(c.field(1))) {
    case 1:
    case 2:
    case 5: return;
    case 0:
        if (s.receiptState != doc::Closed) return c.fail(errorCode(0x0B, 0));
        s.shiftOpen = false;
        ++s.zReportCount;
        s.recordDocument(stored::ZReport, c.now());
        for (OperatorEntry& op : s.operators) op.madeSales = false;
        if (s.serviceParams[28] == 0) s.cashCents = 0;
        return;
    default: return c.fail(err::fieldOutOfRange(1));
    }
}

// "Копия чека недоступна!": the journal does not hold what was asked for.
constexpr std::string_view kCopyUnavailable = "070B";

long long asLong(CommandContext& c, size_t i) { return *decimalField(c.field(i)); }

// True when the journal holds documents of kind (or any kind when kind is negative) whose number
// (the running document number when byDocument, else the number of their kind) covers first..last.
bool journalCovers(const RegistrarState& s, int kind, bool byDocument, long long first, long long last) {
    long long lowest = -1;
    long long highest = -1;
    for (const StoredDocument& d : s.documents) {
        if (kind >= 0 && d.kind != kind) continue;
        const long long n = byDocument ? d.number : d.kindNumber;
        if (lowest < 0 || n < lowest) lowest = n;
        if (n > highest) highest = n;
    }
    return lowest >= 0 && first >= lowest && last <= highest;
}

// 165: copies of receipts by their running numbers.
void receiptCopies(CommandContext& c) {
    if (!orderedRange(c, 1, 2)) return;
    if (!journalCovers(c.state, stored::Receipt, false, asLong(c, 1), asLong(c, 2))) c.fail(kCopyUnavailable);
}

// 235: documents by their running document numbers.
void documentsByNumber(CommandContext& c) {
    if (!orderedRange(c, 1, 2)) return;
    if (!journalCovers(c.state, -1, true, asLong(c, 1), asLong(c, 2))) c.fail(kCopyUnavailable);
}

// 238: the first and last document made within the start and end minutes.
void findDocuments(CommandContext& c) {
    if (!orderedDates(c, 1, 3, true)) return;
    const long long from = *dateTimeField(c.field(1), c.field(2));
    const long long to = *dateTimeField(c.field(3), c.field(4)) + 59;
    int first = 0;
    int last = 0;
    for (const StoredDocument& d : c.state.documents) {
        const long long t = std::chrono::duration_cast<std::chrono::seconds>(d.time.time_since_epoch()).count();
        if (t < from || t > to) continue;
        if (first == 0) first = d.number;
        last = d.number;
    }
    if (first == 0) return c.fail(kCopyUnavailable);
    c.add(first);
    c.add(last);
}

// 239: Z reports by their numbers (kind 0), the service cash in/out of those shifts (1), or both.
void zReportCopies(CommandContext& c) {
    if (!orderedRange(c, 1, 2)) return;
    if (!journalCovers(c.state, stored::ZReport, false, asLong(c, 1), asLong(c, 2))) c.fail(kCopyUnavailable);
}

}  // namespace

void installReportCommands(CommandTable& table) {
    const FieldRule reportNumber = integer(1, kLargestReportNumber);
    const FieldRule documentNumber = integer(1, kLargestDocumentNumber);
    const FieldRule goodsCode = integer(0, kLargestGoodsCode);
    const FieldRule shortOrFull = integer(0, 1);

    table.add(cmd::PrintReport, Access::Reports, {integer(0, 5)}, dailyReport);
    // 162: first date; last date; 0 short, 1 full.
    table.add(cmd::PeriodicReportByDates, Access::Reports, {date(), date(), shortOrFull},
              [](CommandContext& c) { orderedDates(c, 1, 2, false); });
    // 163: first and last Z report number; 0 short, 1 full.
    table.add(cmd::PeriodicReportByNumbers, Access::Reports, {reportNumber, reportNumber, shortOrFull},
              [](CommandContext& c) { orderedRange(c, 1, 2); });
    // 164: first and last goods code.
    table.add(cmd::GoodsReport, Access::Reports, {goodsCode, goodsCode},
              [](CommandContext& c) { orderedRange(c, 1, 2); });
    // 165: first and last running receipt number.
    table.add(cmd::ReceiptCopies, Access::Reports, {documentNumber, documentNumber}, receiptCopies);
    // 166: kind (0 departments, 1 operators, 2 control tape, 3 network settings, 4 payment
    // recipients); two reserved fields.
    table.add(cmd::AdditionalDailyReport, Access::Reports, {integer(0, 4), any(), any()});
    // 235: first and last document number.
    table.add(cmd::PrintDocumentsByNumber, Access::Reports, {documentNumber, documentNumber}, documentsByNumber);
    // 238: start date and time; end date and time; 1 to print what is found.
    table.add(cmd::FindDocumentsByDate, Access::Reports, {date(), field::time(), date(), field::time(), integer(0, 1)},
              findDocuments);
    // 239: first and last Z report number; 0 reports, 1 service cash in and out, 2 both.
    table.add(cmd::ZReportCopies, Access::Reports, {reportNumber, reportNumber, integer(0, 2)}, zReportCopies);
}

}  // namespace sim
