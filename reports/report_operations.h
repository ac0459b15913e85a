// The device sequences of the report windows: daily reports and the control tape, reports printed
// inside a non-fiscal receipt, and copies of stored documents. Shared by the windows and kasmon-cli.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "link/protocol.h"
#include "sales/sales_operations.h"
#include "shell/operation.h"

namespace kasmon {
class RegistrarSession;
}

namespace kasmon::reports {

// Told of every step as it ends, passed or failed, while its reply is still the session's last one
// (a window shows its error code and a failure's message there). A sequence may go on after a
// failed step (closing the receipt it opened), so more than one step can fail.
using StepEnded = std::function<void(const OperationOutcome&)>;

// Report types of command 161.
enum DailyReport : int { ZReport = 0, XReport = 1, ZeroControlTape = 2, UploadControlTape = 5 };
// Kinds of command 166.
enum AdditionalReport : int { ByDepartments = 0, ByOperators = 1, ControlTape = 2 };

// The title line printed before the control tape.
inline constexpr std::string_view kControlTapeTitle = "%MHJc*** \xCA\xEE\xED\xF2\xF0\xEE\xEB\xFC\xED\xE0\xFF \xEB\xE5\xED\xF2\xE0 ***";

// What each sequence returns: the first failure, or success with the count of steps done.

// Command 161 with the password and a report type.
OperationOutcome dailyReport(RegistrarSession& session, std::string_view password, int type);
// The control tape printed in a non-fiscal receipt: 96, 97 (the title, with the factory password),
// 166 kind 2, 101. With closeAfterFailure the receipt is closed after a failed 97 or 166 as well.
OperationOutcome printControlTape(RegistrarSession& session, std::string_view password, bool closeAfterFailure,
                                  const StepEnded& ended = {});
// Upload (161 type 5) and zeroing (161 type 2) of the control tape, then with zeroGoods the goods
// database (59). Each step only after the previous one succeeded.
OperationOutcome uploadControlTape(RegistrarSession& session, std::string_view password, bool zeroGoods,
                                   const StepEnded& ended = {});

// Reports printed inside a non-fiscal receipt opened and closed with the factory password. The
// periodic and goods reports close the receipt even after the report failed.
OperationOutcome periodicReportByDates(RegistrarSession& session, std::string_view password,
                                       std::string_view firstDate, std::string_view lastDate, int kind,
                                       const StepEnded& ended = {});
OperationOutcome periodicReportByNumbers(RegistrarSession& session, std::string_view password, int first, int last,
                                         int kind, const StepEnded& ended = {});
OperationOutcome goodsReport(RegistrarSession& session, std::string_view password, int64_t firstCode,
                             int64_t lastCode, const StepEnded& ended = {});
// Command 166; after a failed report the receipt is closed only with closeAfterFailure.
OperationOutcome additionalReport(RegistrarSession& session, std::string_view password, int kind,
                                  bool closeAfterFailure, const StepEnded& ended = {});

// Copies of receipts by running number: 96 (factory password), 165, 101 (factory password).
OperationOutcome receiptCopies(RegistrarSession& session, std::string_view password, int first, int last,
                               bool closeAfterFailure, const StepEnded& ended = {});

// The non-fiscal receipt that one of the sequences above, run without closeAfterFailure, left open
// when it failed, with the password it was opened with (the factory one but for the control tape's).
std::optional<DocumentLeftOpen> receiptLeftOpen(const OperationOutcome& failure,
                                                std::string_view password = protocol::kDefaultPassword);

// Documents found by date and time (command 238): the first and last document numbers.
struct FoundDocuments {
    OperationOutcome outcome;
    std::string first;  // digits, as the registrar answered them
    std::string last;
};
FoundDocuments findDocuments(RegistrarSession& session, std::string_view startDate, std::string_view startTime,
                             std::string_view endDate, std::string_view endTime, bool print);
// Command 235 with the factory password.
OperationOutcome printDocuments(RegistrarSession& session, int first, int last);
// Command 239 with the factory password: Z reports (kind 0), service cash in/out (1), both (2).
OperationOutcome zReportCopies(RegistrarSession& session, int first, int last, int kind);

}  // namespace kasmon::reports
