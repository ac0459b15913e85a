// Reports: daily reports (161), periodic, goods and additional reports (162-166), copies of
// documents and Z reports (235, 238, 239).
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
        for (OperatorEntry& op : s.operators) op.madeSales = false;
        if (s.serviceParams[28] == 0) s.cashCents = 0;
        return;
    default: return c.fail(err::fieldOutOfRange(1));
    }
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
    table.add(cmd::ReceiptCopies, Access::Reports, {documentNumber, documentNumber},
              [](CommandContext& c) { orderedRange(c, 1, 2); });
    // 166: kind (0 departments, 1 operators, 2 control tape, 3 network settings, 4 payment
    // recipients); two reserved fields.
    table.add(cmd::AdditionalDailyReport, Access::Reports, {integer(0, 4), any(), any()});
    // 235: first and last document number.
    table.add(cmd::PrintDocumentsByNumber, Access::Reports, {documentNumber, documentNumber},
              [](CommandContext& c) { orderedRange(c, 1, 2); });
    // 238: start date and time; end date and time; 1 to print what is found.
    table.add(cmd::FindDocumentsByDate, Access::Reports, {date(), field::time(), date(), field::time(), integer(0, 1)},
              [](CommandContext& c) { orderedDates(c, 1, 3, true); });
    // 239: first and last Z report number; 0 reports, 1 service cash in and out, 2 both.
    table.add(cmd::ZReportCopies, Access::Reports, {reportNumber, reportNumber, integer(0, 2)},
              [](CommandContext& c) { orderedRange(c, 1, 2); });
}

}  // namespace sim
