// The subcommands of reports and copies: report and copy. Each sends the commands and parameter
// texts its window sends; a non-fiscal receipt it opened is always closed, even after a failure,
// since nobody is there to close it by hand.
#include <climits>
#include <algorithm>
#include <map>

#include "cli/subcommands.h"
#include "link/parameter_field.h"
#include "reports/report_inputs.h"
#include "reports/report_operations.h"

namespace kasmon::cli {
namespace {

namespace rep = reports;

// --name VALUE options and bare --flags, in any order, after the words of the subcommand.
struct Arguments {
    std::map<std::string, std::string> values;
    std::map<std::string, bool> flags;
    std::string error;
};

Arguments parseOptions(const std::vector<std::string>& args, size_t from, const std::vector<std::string>& valued,
                       const std::vector<std::string>& bare) {
    Arguments a;
    for (size_t i = from; i < args.size(); ++i) {
        const std::string& s = args[i];
        if (std::find(valued.begin(), valued.end(), s) != valued.end()) {
            if (i + 1 >= args.size()) {
                a.error = s + " needs a value";
                return a;
            }
            if (a.values.count(s)) {
                a.error = s + " is given twice";
                return a;
            }
            a.values[s] = args[++i];
        } else if (std::find(bare.begin(), bare.end(), s) != bare.end()) {
            a.flags[s] = true;
        } else {
            a.error = "unexpected argument " + s;
            return a;
        }
    }
    return a;
}

// A whole number within [min, max], or the usage error's words in why.
std::optional<long long> number(const Arguments& a, const std::string& name, long long min, long long max,
                                std::string& why) {
    auto it = a.values.find(name);
    if (it == a.values.end()) {
        why = name + " is required";
        return std::nullopt;
    }
    auto v = parseInteger(it->second, min, max);
    if (!v) why = name + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ": " + it->second;
    return v;
}

// Each failed step said on stderr; the exit status follows the first.
struct FailureLog {
    CliContext& c;
    std::string what;
    void operator()(const OperationOutcome& o) const { c.report(o, what); }
};

int finish(CliContext& c, const OperationOutcome& o, const std::string& what, bool toldAlready) {
    if (o.ok()) {
        c.out() << what << ": успешно\n";
        return Ok;
    }
    if (!toldAlready) return c.report(o, what);
    return o.exitStatus();
}

int report(CliContext& c, const std::vector<std::string>& args) {
    if (args.empty()) return c.usage("report needs a kind: x, z, tape-print, tape-zero, tape-upload, periodic, goods, additional");
    const std::string& kind = args[0];
    const std::string& pw = c.password();

    if (kind == "x" || kind == "z" || kind == "tape-print" || kind == "tape-zero") {
        if (args.size() > 1) return c.usage("unexpected argument " + args[1]);
        if (kind == "z" && !c.confirmed("the Z report")) return Usage;
        if (kind == "tape-zero" && !c.confirmed("zeroing the control tape")) return Usage;
        if (const int s = c.connect(); s != Ok) return s;
        if (kind == "tape-print") {
            const FailureLog log{c, "печать контрольной ленты"};
            return finish(c, rep::printControlTape(c.session(), pw, true, log), log.what, true);
        }
        const int type = kind == "x" ? rep::XReport : kind == "z" ? rep::ZReport : rep::ZeroControlTape;
        const std::string what = kind == "x" ? "X-отчет" : kind == "z" ? "Z-отчет" : "обнуление контрольной ленты";
        return finish(c, rep::dailyReport(c.session(), pw, type), what, false);
    }
    if (kind == "tape-upload") {
        const Arguments a = parseOptions(args, 1, {}, {"--zero-goods"});
        if (!a.error.empty()) return c.usage(a.error);
        if (!c.confirmed("uploading and zeroing the control tape")) return Usage;
        if (const int s = c.connect(); s != Ok) return s;
        const FailureLog log{c, "выгрузка и обнуление контрольной ленты"};
        return finish(c, rep::uploadControlTape(c.session(), pw, a.flags.count("--zero-goods") != 0, log), log.what,
                      true);
    }
    if (kind == "periodic") {
        const Arguments a = parseOptions(args, 1, {"--from", "--to", "--first", "--last"}, {"--full"});
        if (!a.error.empty()) return c.usage(a.error);
        const int full = a.flags.count("--full") ? 1 : 0;
        const bool byDate = a.values.count("--from") || a.values.count("--to");
        const bool byNumber = a.values.count("--first") || a.values.count("--last");
        if (byDate == byNumber) return c.usage("report periodic needs either --from and --to or --first and --last");
        const FailureLog log{c, "периодический отчет"};
        if (byDate) {
            if (!a.values.count("--from") || !a.values.count("--to"))
                return c.usage("report periodic needs both --from and --to");
            const auto from = rep::parseDisplayDate(a.values.at("--from"));
            if (!from) return c.usage("--from must be a date DD.MM.YY that exists: " + a.values.at("--from"));
            const auto to = rep::parseDisplayDate(a.values.at("--to"));
            if (!to) return c.usage("--to must be a date DD.MM.YY that exists: " + a.values.at("--to"));
            if (const int s = c.connect(); s != Ok) return s;
            return finish(c, rep::periodicReportByDates(c.session(), pw, *from, *to, full, log), log.what, true);
        }
        std::string why;
        const auto first = number(a, "--first", 0, rep::kLargestNumber, why);
        if (!first) return c.usage(why);
        const auto last = number(a, "--last", 0, rep::kLargestNumber, why);
        if (!last) return c.usage(why);
        if (const int s = c.connect(); s != Ok) return s;
        return finish(c,
                      rep::periodicReportByNumbers(c.session(), pw, static_cast<int>(*first), static_cast<int>(*last),
                                                   full, log),
                      log.what, true);
    }
    if (kind == "goods") {
        const Arguments a = parseOptions(args, 1, {"--first", "--last"}, {});
        if (!a.error.empty()) return c.usage(a.error);
        std::string why;
        const auto first = number(a, "--first", 0, rep::kLargestGoodsCode, why);
        if (!first) return c.usage(why);
        const auto last = number(a, "--last", 0, rep::kLargestGoodsCode, why);
        if (!last) return c.usage(why);
        if (const int s = c.connect(); s != Ok) return s;
        const FailureLog log{c, "отчет по реализованным товарам"};
        return finish(c, rep::goodsReport(c.session(), pw, *first, *last, log), log.what, true);
    }
    if (kind == "additional") {
        if (args.size() < 2) return c.usage("report additional needs departments, operators or tape");
        if (args.size() > 2) return c.usage("unexpected argument " + args[2]);
        const std::string& which = args[1];
        const int type = which == "departments" ? rep::ByDepartments
                         : which == "operators" ? rep::ByOperators
                         : which == "tape"      ? rep::ControlTape
                                                : -1;
        if (type < 0) return c.usage("report additional takes departments, operators or tape: " + which);
        if (const int s = c.connect(); s != Ok) return s;
        const FailureLog log{c, "дополнительный дневной отчет"};
        return finish(c, rep::additionalReport(c.session(), pw, type, true, log), log.what, true);
    }
    return c.usage("unknown report kind " + kind);
}

// DD.MM.YY-HHMM as DDMMYY and HHMM.
bool dateAndTime(const std::string& text, std::string& date, std::string& time) {
    if (text.size() != 13 || text[8] != '-') return false;
    const auto d = rep::parseDisplayDate(std::string_view(text).substr(0, 8));
    const std::string t = text.substr(9);
    if (!d || !rep::validTime(t)) return false;
    date = *d;
    time = t;
    return true;
}

int copy(CliContext& c, const std::vector<std::string>& args) {
    if (args.empty()) return c.usage("copy needs a kind: receipts, find, documents, z");
    const std::string& kind = args[0];
    std::string why;
    if (kind == "receipts" || kind == "documents") {
        const Arguments a = parseOptions(args, 1, {"--first", "--last"}, {});
        if (!a.error.empty()) return c.usage(a.error);
        const auto first = number(a, "--first", 0, rep::kLargestNumber, why);
        if (!first) return c.usage(why);
        const auto last = number(a, "--last", 0, rep::kLargestNumber, why);
        if (!last) return c.usage(why);
        if (const int s = c.connect(); s != Ok) return s;
        if (kind == "documents")
            return finish(c, rep::printDocuments(c.session(), static_cast<int>(*first), static_cast<int>(*last)),
                          "печать документов по номерам", false);
        const FailureLog log{c, "копия чеков"};
        return finish(c,
                      rep::receiptCopies(c.session(), c.password(), static_cast<int>(*first), static_cast<int>(*last),
                                         true, log),
                      log.what, true);
    }
    if (kind == "find") {
        const Arguments a = parseOptions(args, 1, {"--from", "--to"}, {"--print"});
        if (!a.error.empty()) return c.usage(a.error);
        std::string fromDate, fromTime, toDate, toTime;
        if (!a.values.count("--from") || !dateAndTime(a.values.at("--from"), fromDate, fromTime))
            return c.usage("--from must be DD.MM.YY-HHMM, a day that exists and a time 0000-2359");
        if (!a.values.count("--to") || !dateAndTime(a.values.at("--to"), toDate, toTime))
            return c.usage("--to must be DD.MM.YY-HHMM, a day that exists and a time 0000-2359");
        if (const int s = c.connect(); s != Ok) return s;
        const rep::FoundDocuments f =
            rep::findDocuments(c.session(), fromDate, fromTime, toDate, toTime, a.flags.count("--print") != 0);
        if (!f.outcome.ok()) return c.report(f.outcome, "поиск документов по датам");
        c.out() << "Первый документ: " << f.first << "\n"
                << "Последний документ: " << f.last << "\n";
        return Ok;
    }
    if (kind == "z") {
        const Arguments a = parseOptions(args, 1, {"--first", "--last", "--kind"}, {});
        if (!a.error.empty()) return c.usage(a.error);
        const auto first = number(a, "--first", 0, rep::kLargestNumber, why);
        if (!first) return c.usage(why);
        const auto last = number(a, "--last", 0, rep::kLargestNumber, why);
        if (!last) return c.usage(why);
        const auto k = a.values.find("--kind");
        if (k == a.values.end()) return c.usage("--kind reports|cash|both is required");
        const int type = k->second == "reports" ? 0 : k->second == "cash" ? 1 : k->second == "both" ? 2 : -1;
        if (type < 0) return c.usage("--kind takes reports, cash or both: " + k->second);
        if (const int s = c.connect(); s != Ok) return s;
        return finish(c, rep::zReportCopies(c.session(), static_cast<int>(*first), static_cast<int>(*last), type),
                      "копия Z-отчетов", false);
    }
    return c.usage("unknown copy kind " + kind);
}

}  // namespace

void addReportCommands(std::vector<Subcommand>& table) {
    table.push_back({"report",
                     "report x|z|tape-print|tape-zero   daily reports and the control tape (z and tape-zero need --yes)\n"
                     "report tape-upload [--zero-goods] uploads and zeroes the control tape (needs --yes)\n"
                     "report periodic --from DD.MM.YY --to DD.MM.YY [--full]\n"
                     "report periodic --first N --last M [--full]\n"
                     "report goods --first CODE --last CODE\n"
                     "report additional departments|operators|tape",
                     report});
    table.push_back({"copy",
                     "copy receipts --first N --last M  copies of receipts by running number\n"
                     "copy find --from DD.MM.YY-HHMM --to DD.MM.YY-HHMM [--print]\n"
                     "                                  prints the first and last document number found\n"
                     "copy documents --first N --last M prints documents by number\n"
                     "copy z --first N --last M --kind reports|cash|both",
                     copy});
}

}  // namespace kasmon::cli
