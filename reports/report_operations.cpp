/*
 * Runs report, copy and control-tape command sequences on a registrar session and judges each
 * reply into an OperationOutcome. Single commands are judged once. Sequences go through Steps,
 * which calls the StepEnded callback after each step, keeps the first failure and counts the steps
 * that passed. inReceipt wraps most reports in a non-fiscal receipt opened and closed with the
 * factory password. findDocuments also checks the two numbers in the reply before handing them on.
 */
#include "reports/report_operations.h"

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/protocol.h"
#include "shell/registrar_session.h"

namespace kasmon::reports {
namespace {

constexpr std::string_view kFactory = protocol::kDefaultPassword;

// A sequence's steps: each judged, each failure told at once and the first one kept. A sequence
// that succeeded keeps its last step's own reply.
class Steps {
public:
    // ended_ is held by reference, so the callback must outlive the Steps object; every sequence
    // here builds both on its own stack.
    Steps(RegistrarSession& session, const StepEnded& ended) : session_(session), ended_(ended) {}

    // Returns whether the step passed, so callers can stop or go on.
    bool step(uint8_t command, const CommandReply* reply) {
        OperationOutcome o = judgeStep(session_, command, reply);
        if (ended_) ended_(o);
        if (o.ok()) {
            ++done_;
            last_ = std::move(o);
            return true;
        }
        // A default first_ must count as ok for this test to mean no failure has been kept yet, so
        // only the first failure is stored.
        if (first_.ok()) first_ = o;
        return false;
    }
    // On failure this returns the first failing outcome, with done set to the steps that passed.
    // On success it returns the last reply with done and total both set to that count, so open,
    // report and close give 3 of 3.
    OperationOutcome result() const {
        if (!first_.ok()) {
            OperationOutcome o = first_;
            o.done = done_;
            return o;
        }
        OperationOutcome o = last_;
        o.done = o.total = done_;
        return o;
    }
    // A step that passed the catalogue but fails all the same.
    OperationOutcome fail(OperationOutcome o) {
        // step already counted this one as passed, so it is taken back before the failure is
        // recorded.
        --done_;
        if (ended_) ended_(o);
        if (first_.ok()) first_ = o;
        return result();
    }

private:
    RegistrarSession& session_;
    const StepEnded& ended_;
    OperationOutcome first_;
    OperationOutcome last_;
    long done_ = 0;
};

const CommandReply* openReceipt(RegistrarSession& s, std::string_view password) {
    return s.run([&](DeviceCommandSet& c) { return c.OpenNonFiscalReceipt(password); });
}
const CommandReply* closeReceipt(RegistrarSession& s, std::string_view password) {
    return s.run([&](DeviceCommandSet& c) { return c.CloseNonFiscalReceipt(password); });
}

// 96, the report, 101 (all but the report with the factory password).
template <class Report>
OperationOutcome inReceipt(RegistrarSession& session, uint8_t command, Report&& report, bool closeAfterFailure,
                           const StepEnded& ended) {
    Steps steps(session, ended);
    // If opening fails, nothing else is sent, since there is no receipt to report in or to close.
    if (!steps.step(cmd::OpenNonFiscalReceipt, openReceipt(session, kFactory))) return steps.result();
    const bool reported = steps.step(command, session.run(report));
    // With closeAfterFailure false, a failed report returns with the receipt left open. With true,
    // the close still runs, but result keeps the report's failure.
    if (!reported && !closeAfterFailure) return steps.result();
    steps.step(cmd::CloseReceipt, closeReceipt(session, kFactory));
    return steps.result();
}

}  // namespace

// One command with no receipt; a success gives done and total of 1.
OperationOutcome dailyReport(RegistrarSession& session, std::string_view password, int type) {
    const CommandReply* r = session.run([&](DeviceCommandSet& c) { return c.PrintReport(password, type); });
    OperationOutcome o = judgeStep(session, cmd::PrintReport, r);
    if (o.ok()) o.done = o.total = 1;
    return o;
}

// Opens with the caller's password and prints the title with the factory password. The
// control-tape report runs only if the title printed.
OperationOutcome printControlTape(RegistrarSession& session, std::string_view password, bool closeAfterFailure,
                                  const StepEnded& ended) {
    Steps steps(session, ended);
    if (!steps.step(cmd::OpenNonFiscalReceipt, openReceipt(session, password))) return steps.result();
    bool printed = steps.step(cmd::PrintText, session.run([&](DeviceCommandSet& c) {
        return c.PrintText(kFactory, kControlTapeTitle);
    }));
    if (printed)
        printed = steps.step(cmd::AdditionalDailyReport, session.run([&](DeviceCommandSet& c) {
            return c.AdditionalDailyReport(password, ControlTape);
        }));
    if (!printed && !closeAfterFailure) return steps.result();
    steps.step(cmd::CloseReceipt, closeReceipt(session, password));
    return steps.result();
}

OperationOutcome uploadControlTape(RegistrarSession& session, std::string_view password, bool zeroGoods,
                                   const StepEnded& ended) {
    Steps steps(session, ended);
    // Upload comes first and zeroing second; a failed upload returns before the tape is zeroed.
    for (int type : {UploadControlTape, ZeroControlTape})
        if (!steps.step(cmd::PrintReport,
                        session.run([&](DeviceCommandSet& c) { return c.PrintReport(password, type); })))
            return steps.result();
    if (zeroGoods) {
        // The zeroing is sent as raw text: the factory password followed by a semicolon.
        const std::string text = std::string(kFactory) + ";";
        const CommandReply* r = session.send(cmd::ZeroGoodsDatabase, text);
        // Any code but "0000" fails the zeroing, even one the catalogue has no words for.
        if (steps.step(cmd::ZeroGoodsDatabase, r) && r->errorCode != "0000") {
            // The outcome is judged again from the reply and forced to a device error with its own
            // message, and fail then takes back the counted step.
            OperationOutcome o = judgeStep(session, cmd::ZeroGoodsDatabase, r);
            o.kind = OperationOutcome::Kind::DeviceError;
            o.message = tx("регистратор не подтвердил обнуление базы товаров (код ошибки не 0000)");
            return steps.fail(o);
        }
    }
    return steps.result();
}

OperationOutcome periodicReportByDates(RegistrarSession& session, std::string_view password,
                                       std::string_view firstDate, std::string_view lastDate, int kind,
                                       const StepEnded& ended) {
    // Both periodic reports close the receipt even when the report fails.
    return inReceipt(
        session, cmd::PeriodicReportByDates,
        [&](DeviceCommandSet& c) { return c.PeriodicReportByDates(password, firstDate, lastDate, kind); }, true,
        ended);
}

OperationOutcome periodicReportByNumbers(RegistrarSession& session, std::string_view password, int first, int last,
                                         int kind, const StepEnded& ended) {
    return inReceipt(
        session, cmd::PeriodicReportByNumbers,
        [&](DeviceCommandSet& c) { return c.PeriodicReportByNumbers(password, first, last, kind); }, true, ended);
}

OperationOutcome goodsReport(RegistrarSession& session, std::string_view password, int64_t firstCode,
                             int64_t lastCode, const StepEnded& ended) {
    // The goods report also closes the receipt after a failed report.
    return inReceipt(
        session, cmd::GoodsReport, [&](DeviceCommandSet& c) { return c.GoodsReport(password, firstCode, lastCode); },
        true, ended);
}

OperationOutcome additionalReport(RegistrarSession& session, std::string_view password, int kind,
                                  bool closeAfterFailure, const StepEnded& ended) {
    return inReceipt(
        session, cmd::AdditionalDailyReport, [&](DeviceCommandSet& c) { return c.AdditionalDailyReport(password, kind); },
        closeAfterFailure, ended);
}

// closeAfterFailure is passed through; the receipt copy window passes false.
OperationOutcome receiptCopies(RegistrarSession& session, std::string_view password, int first, int last,
                               bool closeAfterFailure, const StepEnded& ended) {
    return inReceipt(
        session, cmd::ReceiptCopies, [&](DeviceCommandSet& c) { return c.ReceiptCopies(password, first, last); },
        closeAfterFailure, ended);
}

std::optional<DocumentLeftOpen> receiptLeftOpen(const OperationOutcome& failure, std::string_view password) {
    return documentLeftOpen(failure, cmd::OpenNonFiscalReceipt, OpenedDocument::NonFiscal, password);
}

FoundDocuments findDocuments(RegistrarSession& session, std::string_view startDate, std::string_view startTime,
                             std::string_view endDate, std::string_view endTime, bool print) {
    FoundDocuments f;
    const CommandReply* r = session.run([&](DeviceCommandSet& c) {
        // print maps to 1 or 0, and the search always uses the factory password.
        return c.FindDocumentsByDate(kFactory, startDate, startTime, endDate, endTime, print ? 1 : 0);
    });
    f.outcome = judgeStep(session, cmd::FindDocumentsByDate, r);
    if (!f.outcome.ok()) return f;
    // The numbers found are shown and copied into the number boxes: only whole numbers are taken.
    auto number = [](std::string_view s) {
        // "000123" passes, while "", "12a" or ten digits fail; nine digits always fit an int.
        if (s.empty() || s.size() > 9) return false;
        for (char c : s)
            if (c < '0' || c > '9') return false;
        return true;
    };
    // A reply with bad numbers keeps its judged code but becomes an invalid-data outcome, and
    // first and last stay empty.
    if (!number(r->field(0)) || !number(r->field(1))) {
        f.outcome.kind = OperationOutcome::Kind::InvalidData;
        f.outcome.message = tx("Регистратор ответил неверными номерами документов");
        return f;
    }
    f.first = r->field(0);
    f.last = r->field(1);
    f.outcome.done = f.outcome.total = 1;
    return f;
}

OperationOutcome printDocuments(RegistrarSession& session, int first, int last) {
    const CommandReply* r =
        session.run([&](DeviceCommandSet& c) { return c.PrintDocumentsByNumber(kFactory, first, last); });
    return judgeStep(session, cmd::PrintDocumentsByNumber, r);
}

OperationOutcome zReportCopies(RegistrarSession& session, int first, int last, int kind) {
    // First 3, last 5 and kind 1 send the factory password, then "3;5;1;", with each field ended
    // by a semicolon.
    const std::string text = std::string(kFactory) + ";" + std::to_string(first) + ";" + std::to_string(last) + ";" +
                             std::to_string(kind) + ";";
    return judgeStep(session, cmd::ZReportCopies, session.send(cmd::ZReportCopies, text));
}

}  // namespace kasmon::reports
