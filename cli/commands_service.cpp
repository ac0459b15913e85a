// The subcommands of service and diagnostics: the maintenance reminder, the service counters, the
// scheduled events and the internal log.
// Each sends the commands and parameter texts its window sends.
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <sstream>

#include "cli/subcommands.h"
#include "link/calendar.h"
#include "link/cp1251.h"
#include "link/parameter_field.h"
#include "reports/report_inputs.h"
#include "service/block_transfer.h"
#include "service/internal_log.h"
#include "service/maintenance_operations.h"
#include "service/scheduled_events.h"
#include "shell/input_file.h"

namespace kasmon::cli {
namespace {

namespace svc = service;

constexpr size_t kLargestMessageFile = 64 * 1024;

// The reminder message from a file of UTF-8 or code page 1251 text, one line per message line,
// read and checked whole: a line with ';' or a control character, or longer than the registrar
// keeps, refuses the file. Nothing on failure, with the reason in why; status says which exit.
std::optional<std::vector<std::string>> readMessage(const std::string& path, std::string& why, int& status) {
    const InputFile in = readInputFile(path, kLargestMessageFile);
    if (!in.ok()) {
        why = inputFileProblem(path, in, "сообщение напоминания");
        status = in.badInput() ? Usage : FileError;
        return std::nullopt;
    }
    status = Usage;
    const UserText converted = userTextToCp1251(in.content);
    if (!converted.cp1251) {
        why = path + ": " + converted.problem;
        return std::nullopt;
    }
    const std::string& bytes = *converted.cp1251;
    std::vector<std::string> lines;
    std::istringstream text(bytes);
    std::string line;
    int number = 0;
    while (std::getline(text, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!fitsOneField(line)) {
            why = path + ": line " + std::to_string(number) + " holds ';' or a control character";
            return std::nullopt;
        }
        if (line.size() > svc::kReminderLineLength) {
            why = path + ": line " + std::to_string(number) + " is longer than " +
                  std::to_string(svc::kReminderLineLength) + " characters";
            return std::nullopt;
        }
        lines.push_back(line);
    }
    // A file of nothing but empty lines leaves the stored message as it is, as an empty memo does.
    bool any = false;
    for (const std::string& l : lines) any = any || !l.empty();
    if (!any) lines.clear();
    return lines;
}

std::string flagNames(uint8_t mask) {
    std::string names;
    for (int bit = 0; bit < 5; ++bit) {
        if (!(mask & (1u << bit))) continue;
        if (!names.empty()) names += ",";
        names += svc::kReminderFlagNames[bit];
    }
    return names.empty() ? "none" : names;
}

std::optional<uint8_t> parseFlags(const std::string& list) {
    if (list == "none" || list.empty()) return uint8_t{0};
    uint8_t mask = 0;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, end - start);
        int bit = -1;
        for (int b = 0; b < 5; ++b)
            if (name == svc::kReminderFlagNames[b]) bit = b;
        if (bit < 0) return std::nullopt;
        mask |= static_cast<uint8_t>(1u << bit);
        start = end + 1;
    }
    return mask;
}

// A password option: at most six characters, no ';' or control characters.
std::optional<std::string> passwordOption(const std::string& name, const std::string& value, std::string& why) {
    const FieldCheck c = checkField(value);
    if (!c.value) {
        why = fieldMessage(name, c);
        return std::nullopt;
    }
    if (c.value->size() > 6) {
        why = name + " holds more than 6 characters";
        return std::nullopt;
    }
    return c.value;
}

int reminder(CliContext& c, const std::vector<std::string>& args) {
    if (args.empty()) return c.usage("reminder needs get, set or report");
    const std::string& what = args[0];
    if (what == "get" || what == "report") {
        if (args.size() > 1) return c.usage("unexpected argument " + args[1]);
        if (const int s = c.connect(); s != Ok) return s;
        if (what == "report") {
            int first = Ok;
            const OperationOutcome o = svc::reminderReport(c.session(), true, [&](const OperationOutcome& step) {
                const int s = c.report(step, "отчет о напоминании ТО");
                if (first == Ok) first = s;
            });
            if (o.ok()) c.out() << "отчет о напоминании ТО: успешно\n";
            return o.ok() ? Ok : first;
        }
        const svc::ReadReminder r = svc::getReminder(c.session());
        if (!r.outcome.ok()) return c.report(r.outcome, "чтение напоминания ТО");
        c.out() << "Дата события: " << *reports::displayDate(r.reminder.date) << "\n"
                << "Напоминать за дней: " << r.reminder.days << "\n"
                << "Маска события: " << hexByte(r.reminder.mask) << " (" << flagNames(r.reminder.mask) << ")\n";
        return Ok;
    }
    if (what != "set") return c.usage("reminder takes get, set or report: " + what);
    std::map<std::string, std::string> v;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name != "--date" && name != "--days" && name != "--flags" && name != "--old-password" &&
            name != "--new-password" && name != "--message")
            return c.usage("unexpected argument " + name);
        if (i + 1 >= args.size()) return c.usage(name + " needs a value");
        if (v.count(name)) return c.usage(name + " is given twice");
        v[name] = args[++i];
    }
    for (const char* required : {"--date", "--days", "--flags", "--old-password", "--new-password"})
        if (!v.count(required)) return c.usage(std::string(required) + " is required");
    const auto date = reports::parseDisplayDate(v["--date"]);
    if (!date) return c.usage("--date must be a date DD.MM.YY that exists: " + v["--date"]);
    const auto days = parseInteger(v["--days"], 0, 365);
    if (!days) return c.usage("--days must be a whole number from 0 to 365: " + v["--days"]);
    const auto flags = parseFlags(v["--flags"]);
    if (!flags) return c.usage("--flags is a comma-separated list of once, display, printer, key, beep (or none)");
    std::string why;
    const auto oldPassword = passwordOption("--old-password", v["--old-password"], why);
    if (!oldPassword) return c.usage(why);
    const auto newPassword = passwordOption("--new-password", v["--new-password"], why);
    if (!newPassword) return c.usage(why);
    std::vector<std::string> lines;
    if (v.count("--message")) {
        int status = Usage;
        auto read = readMessage(v["--message"], why, status);
        if (!read) {
            c.err() << "kasmon-cli: " << why << "\n";
            return status;
        }
        lines = std::move(*read);
    }
    if (const int s = c.connect(); s != Ok) return s;
    const svc::Reminder r{*date, static_cast<int>(*days), *flags};
    int first = Ok;
    const OperationOutcome o = svc::setReminder(c.session(), lines, *oldPassword, *newPassword, r,
                                                [&](const OperationOutcome& step) {
                                                    const int s = c.report(step, "установка напоминания ТО");
                                                    if (first == Ok) first = s;
                                                });
    if (o.ok()) c.out() << "установка напоминания ТО: успешно\n";
    return o.ok() ? Ok : first;
}

const svc::Counter* findCounter(const std::string& text) {
    const auto n = parseInteger(text, 0, 255);
    if (!n) return nullptr;
    for (const svc::Counter& counter : svc::counters())
        if (counter.number == *n) return &counter;
    return nullptr;
}

int counter(CliContext& c, const std::vector<std::string>& args) {
    if (args.empty()) return c.usage("counter needs get or set");
    if (args[0] == "get") {
        if (args.size() != 2) return c.usage("counter get takes one counter number or all");
        std::vector<const svc::Counter*> which;
        if (args[1] == "all") {
            for (const svc::Counter& counter : svc::counters())
                if (counter.readable) which.push_back(&counter);
        } else {
            const svc::Counter* counter = findCounter(args[1]);
            if (!counter) return c.usage("no service counter " + args[1]);
            if (!counter->readable) return c.usage("service counter " + args[1] + " cannot be read");
            which.push_back(counter);
        }
        if (const int s = c.connect(); s != Ok) return s;
        for (const svc::Counter* counter : which) {
            const svc::CounterValue v = svc::readCounter(c.session(), c.password(), counter->number);
            if (!v.outcome.ok()) return c.report(v.outcome, "чтение служебного счетчика " + std::to_string(counter->number));
            c.out() << counter->number << " " << counter->name << ": " << printable(svc::counterText(counter->number, v.raw))
                    << "\n";
        }
        return Ok;
    }
    if (args[0] == "set") {
        if (args.size() != 3) return c.usage("counter set takes a counter number and a value");
        const svc::Counter* counter = findCounter(args[1]);
        if (!counter) return c.usage("no service counter " + args[1]);
        if (!counter->settable) return c.usage("service counter " + args[1] + " cannot be set");
        const auto value = parseInteger(args[2], INT_MIN, INT_MAX);
        if (!value) return c.usage("the value must be a whole number from " + std::to_string(INT_MIN) + " to " +
                                   std::to_string(INT_MAX) + ": " + args[2]);
        if (counter->number == svc::kStorageModeCounter &&
            !c.confirmed("storage mode (the registrar leaves the serial link)"))
            return Usage;
        if (const int s = c.connect(); s != Ok) return s;
        const OperationOutcome o =
            svc::setCounter(c.session(), c.password(), counter->number, static_cast<int>(*value));
        if (!o.ok()) return c.report(o, "установка служебного счетчика");
        c.out() << "установка служебного счетчика: успешно\n";
        if (counter->number == svc::kStorageModeCounter)
            c.out() << "регистратор перешел в режим USB накопителя и больше не отвечает по последовательному порту\n";
        return Ok;
    }
    return c.usage("counter takes get or set: " + args[0]);
}

// DD.MM.YYYY of a day that exists in 2000-2099, as the registrar's DDMMYY.
std::optional<std::string> eventDate(const std::string& text) {
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
    const auto day = parseInteger(text.substr(0, 2), 1, 31);
    const auto month = parseInteger(text.substr(3, 2), 1, 12);
    const auto year = parseInteger(text.substr(6, 4), 2000, 2099);
    if (!day || !month || !year) return std::nullopt;
    if (!dateExists(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day))) return std::nullopt;
    return text.substr(0, 2) + text.substr(3, 2) + text.substr(8, 2);
}

// HH:MM with hours below limit and minutes below 60, as HHMM.
std::optional<std::string> eventTime(const std::string& text, int hourLimit) {
    const auto digits = svc::timeField(text);
    if (!digits) return std::nullopt;
    if (std::stoi(digits->substr(0, 2)) >= hourLimit || std::stoi(digits->substr(2, 2)) >= 60) return std::nullopt;
    return digits;
}

int printEvents(CliContext& c) {
    const svc::EventList list = svc::readEvents(c.session(), c.password());
    if (!list.outcome.ok()) return c.report(list.outcome, "чтение событий");
    c.out() << "Всего запрограммировано событий: " << list.count << "\n";
    for (const svc::ScheduledEvent& e : list.events)
        c.out() << printable(e.number) << " " << printable(svc::eventDateText(e.date)) << " "
                << printable(svc::eventTimeText(e.start)) << " " << printable(svc::eventTimeText(e.period)) << " "
                << printable(e.type) << "\n";
    return Ok;
}

int events(CliContext& c, const std::vector<std::string>& args) {
    if (args.empty()) return c.usage("events needs list, add or delete");
    const std::string& what = args[0];
    if (what == "list") {
        if (args.size() != 1) return c.usage("events list takes no arguments");
        if (const int s = c.connect(); s != Ok) return s;
        return printEvents(c);
    }
    if (what == "add") {
        if (args.size() != 5) return c.usage("events add takes DD.MM.YYYY HH:MM HH:MM TYPE");
        const auto date = eventDate(args[1]);
        if (!date) return c.usage("the start date must be a day DD.MM.YYYY of 2000-2099: " + args[1]);
        const auto start = eventTime(args[2], 24);
        if (!start) return c.usage("the start time must be HH:MM: " + args[2]);
        const auto period = eventTime(args[3], 100);
        if (!period) return c.usage("the repetition period must be HH:MM (hours up to 99): " + args[3]);
        const auto type = parseInteger(args[4], 1, 6);
        if (!type) return c.usage("the event type must be a whole number from 1 to 6: " + args[4]);
        if (const int s = c.connect(); s != Ok) return s;
        const OperationOutcome o =
            svc::addEvent(c.session(), c.password(), *date, *start, *period, static_cast<int>(*type));
        if (!o.ok()) return c.report(o, "добавление события");
        c.out() << "Успешно! Событие добавлено!\n";
        return Ok;
    }
    if (what == "delete") {
        if (args.size() != 2) return c.usage("events delete takes the event's index (from 0)");
        const auto index = parseInteger(args[1], 0, 254);
        if (!index) return c.usage("the event index must be a whole number from 0 to 254: " + args[1]);
        if (const int s = c.connect(); s != Ok) return s;
        const OperationOutcome o = svc::deleteEvent(c.session(), c.password(), static_cast<long>(*index));
        if (!o.ok()) return c.report(o, "удаление события");
        c.out() << "Успешно! Событие удалено!\n";
        return Ok;
    }
    return c.usage("events takes list, add or delete: " + what);
}

// Ctrl-C stops the log read after the record in progress.
class CliLogObserver final : public svc::LogObserver {
public:
    explicit CliLogObserver(CliContext& c) : c_(c) {}
    bool stopRequested() override { return c_.stopRequested(); }

private:
    CliContext& c_;
};

int eventLog(CliContext& c, const std::vector<std::string>& args) {
    std::string file;
    long first = svc::kWholeLogFirst;
    long last = svc::kWholeLogLast;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--first" || args[i] == "--last") {
            if (i + 1 >= args.size()) return c.usage(args[i] + " needs a record number");
            const auto n = parseInteger(args[i + 1], svc::kWholeLogFirst, svc::kWholeLogLast);
            if (!n)
                return c.usage(args[i] + " must be a record number from " + std::to_string(svc::kWholeLogFirst) +
                               " to " + std::to_string(svc::kWholeLogLast) + ": " + args[i + 1]);
            (args[i] == "--first" ? first : last) = static_cast<long>(*n);
            ++i;
        } else if (file.empty() && !args[i].empty() && args[i][0] != '-') {
            file = args[i];
        } else {
            return c.usage("event-log takes FILE [--first N] [--last M]: " + args[i]);
        }
    }
    if (file.empty()) return c.usage("event-log needs FILE");
    if (last < first) return c.usage("the last record comes before the first");
    if (auto problem = svc::unwritableFile(file)) {
        c.err() << "kasmon-cli: " << *problem << "\n";
        return FileError;
    }
    if (const int s = c.connect(false); s != Ok) return s;
    CliLogObserver observer(c);
    const svc::LogReadResult r = svc::readInternalLog(c.session(), first, last, observer);
    if (!r.lengthRead) return c.report(r.outcome, "чтение длины очереди");
    c.out() << "Всего в очереди: " << r.queueLength << "\n";
    if (r.outcome.kind == OperationOutcome::Kind::InvalidData) return c.report(r.outcome, "чтение лога");
    // What was read is kept even when the read stopped: the file holds every good record, or the
    // old file stays as it was.
    if (auto problem = svc::writeWholeFile(file, svc::logFileText(r.lines))) {
        c.err() << "kasmon-cli: " << *problem << "\n";
        return FileError;
    }
    c.out() << "Корректно считано: " << r.good << "\n" << "Ошибочных записей: " << r.errors << "\n";
    c.out() << "Записано в файл " << file << ": " << r.lines.size() << " строк\n";
    if (!r.outcome.ok()) {
        c.out() << "Чтение остановлено на записи " << r.stoppedAt << " из диапазона " << r.first << "-" << r.last
                << "\n";
        return c.report(r.outcome, "чтение лога");
    }
    if (r.errors > 0) {
        c.err() << "kasmon-cli: чтение лога: регистратор не выдал " << r.errors << " из " << (r.last - r.first + 1)
                << " записей\n";
        return DeviceError;
    }
    return Ok;
}

}  // namespace

void addServiceCommands(std::vector<Subcommand>& table) {
    table.push_back({"reminder",
                     "reminder get                      reads the maintenance reminder\n"
                     "reminder set --date DD.MM.YY --days N --flags LIST --old-password P --new-password P\n"
                     "             [--message FILE]     LIST: once,display,printer,key,beep or none\n"
                     "reminder report                   prints the reminder report",
                     reminder});
    table.push_back({"counter",
                     "counter get N|all                 reads service counters\n"
                     "counter set N VALUE               sets a service counter (3, storage mode, needs --yes)",
                     counter});
    table.push_back({"events",
                     "events list                       reads the scheduled events\n"
                     "events add DD.MM.YYYY HH:MM HH:MM TYPE\n"
                     "                                  adds an event (start date, start time, repetition\n"
                     "                                  period, type 1-6)\n"
                     "events delete INDEX               deletes the event at INDEX (from 0); later ones move up",
                     events});
    table.push_back({"event-log",
                     "event-log FILE [--first N] [--last M]\n"
                     "                                  reads the internal log queue (records N-M, the whole\n"
                     "                                  queue by default) into FILE, one record a line; prints\n"
                     "                                  how many records were read and how many failed",
                     eventLog});
}

}  // namespace kasmon::cli
