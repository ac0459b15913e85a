// The subcommands of reports and copies: report and copy. Each sends the commands and parameter
// texts its window sends; a non-fiscal receipt it opened is always closed, even after a failure,
// since nobody is there to close it by hand.
#include <climits>

#include "cli/document_steps.h"
#include "cli/options.h"
#include "cli/subcommands.h"
#include "link/parameter_field.h"
#include "reports/report_inputs.h"
#include "reports/report_operations.h"

namespace kasmon::cli {
namespace {

namespace rep = reports;

// Each failed step said on stderr; the exit status follows the first.
struct FailureLog {
    // The context that every failed step is told to; it is held by reference, so a FailureLog
    // lives only as long as the subcommand call that builds it.
    CliContext& c;
    // The step's name, shown with each failure; the callers pass it to finish as well, so the
    // success line uses the same words.
    std::string what;
    // The report operations call this once for each step that fails, so every failure reaches
    // stderr, not only the final outcome.
    void operator()(const OperationOutcome& o) const { c.report(o, what); }
};

// Turns an operation's outcome into the exit status. On success it prints "<what>: успешно" and
// returns Ok. On failure it either reports the outcome now or, when a FailureLog has already told
// each failed step, returns the outcome's status without printing anything.
int finish(CliContext& c, const OperationOutcome& o, const std::string& what, bool toldAlready) {
    if (o.ok()) {
        c.out() << txf("%1: успешно", what) << "\n";
        return Ok;
    }
    // toldAlready is true exactly where the operation was given a FailureLog; reporting here as
    // well would print the last failure a second time.
    if (!toldAlready) return c.report(o, what);
    return o.exitStatus();
}

// Parses in two stages: the first word picks the kind of report, and the rest is parsed again with
// that kind's own syntax, so an option that belongs to another kind is refused.
int report(CliContext& c, const std::vector<std::string>& args) {
    const Arguments top =
        Syntax("report").word({"x", "z", "tape-print", "tape-zero", "tape-upload", "periodic", "goods", "additional"})
            .thenRest()
            .parse(args);
    if (!top.ok()) return c.usage(top.error());
    const std::string& kind = args[0];  // the word checked above
    // Used as the program name in every usage message below, e.g. "report periodic".
    const std::string command = "report " + kind;
    const std::string& pw = c.password();

    // These four kinds take no further arguments, so the inner parse refuses any word left over.
    if (kind == "x" || kind == "z" || kind == "tape-print" || kind == "tape-zero") {
        if (const Arguments a = Syntax(command).parse(top.rest()); !a.ok()) return c.usage(a.error());
        // A Z-report and zeroing the tape change the registrar's state, so they need confirmation;
        // a refusal returns the usage status before any connection is made.
        if (kind == "z" && !c.confirmed(tx("Z-отчет"))) return Usage;
        if (kind == "tape-zero" && !c.confirmed(tx("обнуление контрольной ленты"))) return Usage;
        // The connection comes only after every argument and confirmation has been checked, so a
        // malformed command never reaches the registrar.
        if (const int s = c.connect(); s != Ok) return s;
        if (kind == "tape-print") {
            const FailureLog log{c, tx("печать контрольной ленты")};
            return finish(c, rep::printControlTape(c.session(), pw, true, log), log.what, true);
        }
        // Here kind is x or z, and carryOutDailyReport chooses the X or the Z report from that.
        if (kind != "tape-zero") return carryOutDailyReport(c, kind == "z");
        // The tape is zeroed through the daily-report operation with the ZeroControlTape type; no
        // FailureLog is passed, so finish reports a failure itself.
        return finish(c, rep::dailyReport(c.session(), pw, rep::ZeroControlTape), tx("обнуление контрольной ленты"), false);
    }
    if (kind == "tape-upload") {
        const Arguments a = Syntax(command).flag("--zero-goods").parse(top.rest());
        if (!a.ok()) return c.usage(a.error());
        if (!c.confirmed(tx("выгрузка и обнуление контрольной ленты"))) return Usage;
        if (const int s = c.connect(); s != Ok) return s;
        const FailureLog log{c, tx("выгрузка и обнуление контрольной ленты")};
        return finish(c, rep::uploadControlTape(c.session(), pw, a.has("--zero-goods"), log), log.what, true);
    }
    if (kind == "periodic") {
        const Arguments a = Syntax(command)
                                .option("--from", "DD.MM.YY")
                                .option("--to", "DD.MM.YY")
                                .option("--first", "N").range(0, rep::kLargestNumber)
                                .option("--last", "M").range(0, rep::kLargestNumber)
                                .flag("--full")
                                .parse(top.rest());
        if (!a.ok()) return c.usage(a.error());
        // Passed on as the integer 1 or 0, not as a bool.
        const int full = a.has("--full") ? 1 : 0;
        const bool byDate = a.has("--from") || a.has("--to");
        const bool byNumber = a.has("--first") || a.has("--last");
        // Only one way of choosing the range is allowed: giving neither (both false) and mixing
        // them, such as --from with --first (both true), are refused alike.
        if (byDate == byNumber) return c.usage(txf("%1: нужны либо --from и --to, либо --first и --last", command));
        const FailureLog log{c, tx("периодический отчет")};
        if (byDate) {
            // Giving only one date is caught here, because the check above knows only that some
            // date option was present.
            if (!a.has("--from") || !a.has("--to")) return c.usage(txf("%1: нужны и --from, и --to", command));
            // parseDisplayDate yields nothing for text that is not an existing DD.MM.YY date, and
            // the message then quotes what was typed.
            const auto from = rep::parseDisplayDate(a.value("--from"));
            if (!from) return c.usage(txf("%1: --from - существующая дата DD.MM.YY, а не «%2»", command, a.value("--from")));
            const auto to = rep::parseDisplayDate(a.value("--to"));
            if (!to) return c.usage(txf("%1: --to - существующая дата DD.MM.YY, а не «%2»", command, a.value("--to")));
            if (const int s = c.connect(); s != Ok) return s;
            return finish(c, rep::periodicReportByDates(c.session(), pw, *from, *to, full, log), log.what, true);
        }
        // The same both-or-neither rule, applied to the numbers.
        if (!a.has("--first") || !a.has("--last")) return c.usage(txf("%1: нужны и --first, и --last", command));
        if (const int s = c.connect(); s != Ok) return s;
        return finish(c,
                      rep::periodicReportByNumbers(c.session(), pw, static_cast<int>(*a.number("--first")),
                                                   static_cast<int>(*a.number("--last")), full, log),
                      log.what, true);
    }
    if (kind == "goods") {
        // Both codes are required, so the parse itself refuses a missing one and no
        // both-or-neither check is needed.
        const Arguments a = Syntax(command)
                                .option("--first", "CODE").range(0, rep::kLargestGoodsCode).required()
                                .option("--last", "CODE").range(0, rep::kLargestGoodsCode).required()
                                .parse(top.rest());
        if (!a.ok()) return c.usage(a.error());
        if (const int s = c.connect(); s != Ok) return s;
        const FailureLog log{c, tx("отчет по реализованным товарам")};
        return finish(c, rep::goodsReport(c.session(), pw, *a.number("--first"), *a.number("--last"), log), log.what,
                      true);
    }
    // additional
    const Arguments a = Syntax(command).word({"departments", "operators", "tape"}).parse(top.rest());
    if (!a.ok()) return c.usage(a.error());
    // Read from the raw rest, which the parse above has just confirmed holds one of the three
    // words.
    const std::string& which = top.rest()[0];
    // Maps the word to the report type. Anything other than departments or operators is tape,
    // which the parse guarantees.
    const int type = which == "departments" ? rep::ByDepartments : which == "operators" ? rep::ByOperators : rep::ControlTape;
    if (const int s = c.connect(); s != Ok) return s;
    const FailureLog log{c, tx("дополнительный дневной отчет")};
    return finish(c, rep::additionalReport(c.session(), pw, type, true, log), log.what, true);
}

// DD.MM.YY-HHMM as DDMMYY and HHMM.
bool dateAndTime(const std::string& text, std::string& date, std::string& time) {
    // The text must be 13 characters: eight for the date, a dash at index 8, and four for the
    // time. For example, "05.03.24-0930" splits into "05.03.24" and "0930".
    if (text.size() != 13 || text[8] != '-') return false;
    const auto d = rep::parseDisplayDate(std::string_view(text).substr(0, 8));
    const std::string t = text.substr(9);
    // The outputs are written only after both parts are valid, so on a failure the caller's
    // strings are left unchanged.
    if (!d || !rep::validTime(t)) return false;
    date = *d;
    time = t;
    return true;
}

// Uses the same two-stage parse as report: the first word picks the kind, and the rest is parsed
// with that kind's syntax.
int copy(CliContext& c, const std::vector<std::string>& args) {
    const Arguments top = Syntax("copy").word({"receipts", "find", "documents", "z"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    const std::string& kind = args[0];  // the word checked above
    const std::string command = "copy " + kind;
    // Both kinds take the same required numbered range; they differ only in the call that follows,
    // and documents takes no password.
    if (kind == "receipts" || kind == "documents") {
        const Arguments a = Syntax(command)
                                .option("--first", "N").range(0, rep::kLargestNumber).required()
                                .option("--last", "M").range(0, rep::kLargestNumber).required()
                                .parse(top.rest());
        if (!a.ok()) return c.usage(a.error());
        const int first = static_cast<int>(*a.number("--first"));
        const int last = static_cast<int>(*a.number("--last"));
        if (const int s = c.connect(); s != Ok) return s;
        // Printing documents gets no FailureLog, so finish reports a failure itself.
        if (kind == "documents")
            return finish(c, rep::printDocuments(c.session(), first, last), tx("печать документов по номерам"), false);
        const FailureLog log{c, tx("копия чеков")};
        return finish(c, rep::receiptCopies(c.session(), c.password(), first, last, true, log), log.what, true);
    }
    if (kind == "find") {
        const Arguments a = Syntax(command)
                                .option("--from", "DD.MM.YY-HHMM").required()
                                .option("--to", "DD.MM.YY-HHMM").required()
                                .flag("--print")
                                .parse(top.rest());
        if (!a.ok()) return c.usage(a.error());
        // Every refused date-time gets one message that names the option and quotes what was
        // typed.
        auto refused = [&](const std::string& name) {
            return c.usage(txf("%1: %2 - DD.MM.YY-HHMM, существующий день и время 0000-2359, а не «%3»", command, name,
                               a.value(name)));
        };
        std::string fromDate, fromTime, toDate, toTime;
        // Both values are checked before connecting; the order of --from and --to is not compared
        // here.
        if (!dateAndTime(a.value("--from"), fromDate, fromTime)) return refused("--from");
        if (!dateAndTime(a.value("--to"), toDate, toTime)) return refused("--to");
        if (const int s = c.connect(); s != Ok) return s;
        const rep::FoundDocuments f =
            rep::findDocuments(c.session(), fromDate, fromTime, toDate, toTime, a.has("--print"));
        // The found numbers are printed only on success. A failure is reported under its own
        // heading, not through finish.
        if (!f.outcome.ok()) return c.report(f.outcome, tx("поиск документов по датам"));
        c.out() << txf("Первый документ: %1\nПоследний документ: %2", f.first, f.last) << "\n";
        return Ok;
    }
    // z
    const Arguments a = Syntax(command)
                            .option("--first", "N").range(0, rep::kLargestNumber).required()
                            .option("--last", "M").range(0, rep::kLargestNumber).required()
                            .option("--kind", "reports|cash|both").oneOf({"reports", "cash", "both"}).required()
                            .parse(top.rest());
    if (!a.ok()) return c.usage(a.error());
    const std::string& k = a.value("--kind");
    // Maps --kind to the type sent: reports gives 0, cash 1, both 2. oneOf makes these three the
    // only possible values.
    const int type = k == "reports" ? 0 : k == "cash" ? 1 : 2;
    if (const int s = c.connect(); s != Ok) return s;
    return finish(c,
                  rep::zReportCopies(c.session(), static_cast<int>(*a.number("--first")),
                                     static_cast<int>(*a.number("--last")), type),
                  tx("копия Z-отчетов"), false);
}

}  // namespace

// Runs an X or a Z daily report on a session that is already connected. No FailureLog is passed,
// so finish reports a failure itself.
int carryOutDailyReport(CliContext& c, bool z) {
    return finish(c, rep::dailyReport(c.session(), c.password(), z ? rep::ZReport : rep::XReport),
                  z ? tx("Z-отчет") : tx("X-отчет"), false);
}

// Registers the two subcommands with their help texts. Each handler receives the words that follow
// the subcommand name, so args[0] is the kind.
void addReportCommands(std::vector<Subcommand>& table) {
    table.push_back({"report",
                     tx("report x|z|tape-print|tape-zero   дневные отчеты и контрольная лента (z и tape-zero требуют --yes)\n"
                     "report tape-upload [--zero-goods] выгружает и обнуляет контрольную ленту (требует --yes)\n"
                     "report periodic --from DD.MM.YY --to DD.MM.YY [--full]\n"
                     "report periodic --first N --last M [--full]\n"
                     "report goods --first CODE --last CODE\n"
                     "report additional departments|operators|tape"),
                     report});
    table.push_back({"copy",
                     tx("copy receipts --first N --last M  копии чеков по сквозным номерам\n"
                     "copy find --from DD.MM.YY-HHMM --to DD.MM.YY-HHMM [--print]\n"
                     "                                  печатает номера первого и последнего найденного документа\n"
                     "copy documents --first N --last M печатает документы по номерам\n"
                     "copy z --first N --last M --kind reports|cash|both"),
                     copy});
}

}  // namespace kasmon::cli
