// The subcommands of service and diagnostics: the maintenance reminder, the service counters, the
// scheduled events and the internal log.
// Each sends the commands and parameter texts its window sends.
#include <cerrno>
#include <climits>
#include <cstring>
#include <sstream>

#include "cli/options.h"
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

// The byte limit readMessage passes to readInputFile for a reminder message file.
constexpr size_t kLargestMessageFile = 64 * 1024;

// The reminder message from a file of UTF-8 or code page 1251 text, one line per message line,
// read and checked whole: a line with ';' or a control character, or longer than the registrar
// keeps, refuses the file. Nothing on failure, with the reason in why; status says which exit.
std::optional<std::vector<std::string>> readMessage(const std::string& path, std::string& why, int& status) {
    const InputFile in = readInputFile(path, kLargestMessageFile);
    if (!in.ok()) {
        why = inputFileProblem(path, in, tx("сообщение напоминания"));
        // A file refused as bad input is a usage error; any other failure to read it is a file
        // error.
        status = in.badInput() ? Usage : FileError;
        return std::nullopt;
    }
    // Every later refusal comes from the file's content, so from here on the exit is always Usage.
    status = Usage;
    // The text is converted before the line checks, so the ';', control character and length
    // checks see the single-byte code page 1251 text the registrar receives.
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
    // getline splits on '\n' only: a last line without a newline still counts, a trailing newline
    // adds no empty line, and an empty file yields no lines at all.
    while (std::getline(text, line)) {
        ++number;
        // Dropping the '\r' of CRLF line ends keeps Windows files from failing the control
        // character check.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!fitsOneField(line)) {
            why = txf("%1: строка %2 содержит ';' или управляющий символ", path, number);
            return std::nullopt;
        }
        // A line exactly kReminderLineLength bytes long is still accepted; one byte more refuses
        // the whole file.
        if (line.size() > svc::kReminderLineLength) {
            why = txf("%1: строка %2 длиннее %3 символов", path, number, svc::kReminderLineLength);
            return std::nullopt;
        }
        lines.push_back(line);
    }
    // A file of nothing but empty lines leaves the stored message as it is, as an empty memo does.
    bool any = false;
    // Empty lines between non-empty ones are kept as they are: "a", "", "b" stays three lines.
    for (const std::string& l : lines) any = any || !l.empty();
    if (!any) lines.clear();
    return lines;
}

// Joins, in bit order, the names of the set bits among the low five; mask 0x05 gives
// kReminderFlagNames[0] and kReminderFlagNames[2] separated by a comma, while 0, or a mask with
// only bits 5-7 set, gives "none".
std::string flagNames(uint8_t mask) {
    std::string names;
    for (int bit = 0; bit < 5; ++bit) {
        if (!(mask & (1u << bit))) continue;
        if (!names.empty()) names += ",";
        names += svc::kReminderFlagNames[bit];
    }
    return names.empty() ? "none" : names;
}

// The inverse of flagNames: every comma-separated item must equal one of the five names or the
// whole list is refused, and a name given twice sets its bit once.
std::optional<uint8_t> parseFlags(const std::string& list) {
    if (list == "none" || list.empty()) return uint8_t{0};
    uint8_t mask = 0;
    size_t start = 0;
    // The loop runs while start <= size, so a trailing comma leaves start == size and one more
    // empty item is looked up; after a last item end is size and start moves past it, ending the
    // loop.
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
    // The length limit applies to the value checkField returns, not to the typed text.
    const FieldCheck c = checkField(value);
    if (!c.value) {
        why = fieldMessage(name, c);
        return std::nullopt;
    }
    if (c.value->size() > 6) {
        why = txf("reminder set: в %1 больше 6 символов", name);
        return std::nullopt;
    }
    return c.value;
}

int reminder(CliContext& c, const std::vector<std::string>& args) {
    // The first word picks the action; thenRest hands everything after it to the action's own
    // Syntax.
    const Arguments top = Syntax("reminder").word({"get", "set", "report"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    // Indexing is only reached after parse accepted a required word, so args holds at least one
    // element.
    const std::string& what = args[0];  // the word checked above
    if (what == "get" || what == "report") {
        // get and report take no further words, so an empty Syntax refuses anything left over.
        if (const Arguments a = Syntax("reminder " + what).parse(top.rest()); !a.ok()) return c.usage(a.error());
        // The link is opened only after the syntax was accepted, so a usage error never touches
        // the port.
        if (const int s = c.connect(); s != Ok) return s;
        if (what == "report") {
            int first = Ok;
            // Each step's outcome is reported as it happens; first keeps the status of the first
            // report that was not Ok, which becomes the exit status when the whole operation
            // fails.
            const OperationOutcome o = svc::reminderReport(c.session(), true, [&](const OperationOutcome& step) {
                const int s = c.report(step, tx("отчет о напоминании ТО"));
                if (first == Ok) first = s;
            });
            if (o.ok()) c.out() << tx("отчет о напоминании ТО: успешно") << "\n";
            return o.ok() ? Ok : first;
        }
        const svc::ReadReminder r = svc::getReminder(c.session());
        // When the read fails, its reported status is the exit status and nothing is printed.
        if (!r.outcome.ok()) return c.report(r.outcome, tx("чтение напоминания ТО"));
        c.out() << txf("Дата события: %1\nНапоминать за дней: %2\nМаска события: %3 (%4)",
                       *reports::displayDate(r.reminder.date), r.reminder.days, hexByte(r.reminder.mask),
                       flagNames(r.reminder.mask))
                << "\n";
        return Ok;
    }
    const Arguments v = Syntax("reminder set")
                            .option("--date", "DD.MM.YY").required()
                            .option("--days", "N").range(0, 365).required()
                            .option("--flags", "LIST").required()
                            .option("--old-password", "P").required()
                            .option("--new-password", "P").required()
                            .option("--message", "FILE")
                            .parse(top.rest());
    if (!v.ok()) return c.usage(v.error());
    const auto date = reports::parseDisplayDate(v.value("--date"));
    if (!date) return c.usage(txf("reminder set: --date - существующая дата DD.MM.YY, а не «%1»", v.value("--date")));
    // Dereferencing is sound here: --days is required and ranged, so a successful parse always
    // stored its number.
    const long long days = *v.number("--days");
    // The flag list is checked after the date and the days, and refusals are reported in that
    // order, each as a usage error.
    const auto flags = parseFlags(v.value("--flags"));
    if (!flags)
        return c.usage(txf("reminder set: --flags - список через запятую из once, display, printer, key, beep (или none), "
                           "а не «%1»",
                           v.value("--flags")));
    // One why string serves both password checks; each check overwrites it only when it refuses.
    std::string why;
    const auto oldPassword = passwordOption("--old-password", v.value("--old-password"), why);
    if (!oldPassword) return c.usage(why);
    const auto newPassword = passwordOption("--new-password", v.value("--new-password"), why);
    if (!newPassword) return c.usage(why);
    std::vector<std::string> lines;
    // Without --message lines stays empty, the same as a message file of only empty lines, so the
    // stored message is left alone.
    if (v.has("--message")) {
        int status = Usage;
        auto read = readMessage(v.value("--message"), why, status);
        if (!read) {
            c.err() << "kasmon-cli: " << why << "\n";
            // The message file's status goes out unchanged, so an unreadable file exits FileError
            // while a bad line exits Usage, with the reason printed on the error stream.
            return status;
        }
        lines = std::move(*read);
    }
    // Every check, including reading the whole message file, is done before the link is opened.
    if (const int s = c.connect(); s != Ok) return s;
    // The cast to int is sound because --days was limited to 0-365.
    const svc::Reminder r{*date, static_cast<int>(days), *flags};
    int first = Ok;
    const OperationOutcome o = svc::setReminder(c.session(), lines, *oldPassword, *newPassword, r,
                                                [&](const OperationOutcome& step) {
                                                    const int s = c.report(step, tx("установка напоминания ТО"));
                                                    if (first == Ok) first = s;
                                                });
    if (o.ok()) c.out() << tx("установка напоминания ТО: успешно") << "\n";
    return o.ok() ? Ok : first;
}

const svc::Counter* findCounter(const std::string& text) {
    // A number outside 0-255 or not a number gives nullptr, as does a number absent from the
    // counters table.
    const auto n = parseInteger(text, 0, 255);
    if (!n) return nullptr;
    for (const svc::Counter& counter : svc::counters())
        if (counter.number == *n) return &counter;
    return nullptr;
}

int counter(CliContext& c, const std::vector<std::string>& args) {
    const Arguments top = Syntax("counter").word({"get", "set"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    if (args[0] == "get") {
        const Arguments a = Syntax("counter get").argument("N|all").parse(top.rest());
        if (!a.ok()) return c.usage(a.error());
        const std::string& n = a.value("N|all");
        std::vector<const svc::Counter*> which;
        // "all" quietly skips the counters that are not readable, whereas naming one of them is a
        // usage error.
        if (n == "all") {
            for (const svc::Counter& counter : svc::counters())
                if (counter.readable) which.push_back(&counter);
        } else {
            const svc::Counter* counter = findCounter(n);
            if (!counter) return c.usage(txf("counter get: нет служебного счетчика «%1»", n));
            if (!counter->readable) return c.usage(txf("counter get: служебный счетчик %1 не читается", n));
            which.push_back(counter);
        }
        if (const int s = c.connect(); s != Ok) return s;
        // Counters are read one after another; the first failed read stops the loop and its
        // reported status is the exit status, after the earlier counters were already printed.
        for (const svc::Counter* counter : which) {
            const svc::CounterValue v = svc::readCounter(c.session(), c.password(), counter->number);
            if (!v.outcome.ok()) return c.report(v.outcome, txf("чтение служебного счетчика %1", counter->number));
            c.out() << counter->number << " " << counter->name << ": " << printable(svc::counterText(counter->number, v.raw))
                    << "\n";
        }
        return Ok;
    }
    if (args[0] == "set") {
        // VALUE is limited to the int range, so the cast passed to setCounter cannot overflow.
        const Arguments a = Syntax("counter set").argument("N").argument("VALUE").range(INT_MIN, INT_MAX).parse(top.rest());
        if (!a.ok()) return c.usage(a.error());
        const svc::Counter* counter = findCounter(a.value("N"));
        if (!counter) return c.usage(txf("counter set: нет служебного счетчика «%1»", a.value("N")));
        if (!counter->settable) return c.usage(txf("counter set: служебный счетчик %1 не устанавливается", a.value("N")));
        const auto value = a.number("VALUE");
        // Switching to storage mode needs confirmation; without it the command ends as a usage
        // error before connecting.
        if (counter->number == svc::kStorageModeCounter &&
            !c.confirmed(tx("переход в режим USB накопителя (регистратор перестанет отвечать по последовательному порту)")))
            return Usage;
        if (const int s = c.connect(); s != Ok) return s;
        const OperationOutcome o =
            svc::setCounter(c.session(), c.password(), counter->number, static_cast<int>(*value));
        if (!o.ok()) return c.report(o, tx("установка служебного счетчика"));
        c.out() << tx("установка служебного счетчика: успешно") << "\n";
        // After storage mode was set the registrar no longer answers on the serial port, so the
        // user is told that as well.
        if (counter->number == svc::kStorageModeCounter)
            c.out() << tx("регистратор перешел в режим USB накопителя и больше не отвечает по последовательному порту") << "\n";
        return Ok;
    }
    return Usage;  // not reached: the word was checked above
}

// DD.MM.YYYY of a day that exists in 2000-2099, as the registrar's DDMMYY.
std::optional<std::string> eventDate(const std::string& text) {
    // The shape is fixed: exactly ten characters with dots at positions 2 and 5.
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
    const auto day = parseInteger(text.substr(0, 2), 1, 31);
    const auto month = parseInteger(text.substr(3, 2), 1, 12);
    const auto year = parseInteger(text.substr(6, 4), 2000, 2099);
    if (!day || !month || !year) return std::nullopt;
    if (!dateExists(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day))) return std::nullopt;
    // The result takes day, month and the last two year digits: "05.03.2024" gives "05" + "03" +
    // "24" = "050324".
    return text.substr(0, 2) + text.substr(3, 2) + text.substr(8, 2);
}

// HH:MM with hours below limit and minutes below 60, as HHMM.
std::optional<std::string> eventTime(const std::string& text, int hourLimit) {
    // timeField yields the HHMM digits; the limits are then applied to each pair: with hourLimit
    // 24, "24:00" is refused, while with 100 a period of "99:59" passes.
    const auto digits = svc::timeField(text);
    if (!digits) return std::nullopt;
    if (std::stoi(digits->substr(0, 2)) >= hourLimit || std::stoi(digits->substr(2, 2)) >= 60) return std::nullopt;
    return digits;
}

int printEvents(CliContext& c) {
    const svc::EventList list = svc::readEvents(c.session(), c.password());
    if (!list.outcome.ok()) return c.report(list.outcome, tx("чтение событий"));
    // The total is the count the registrar reports; each following line prints one event's number,
    // date, start, period and type through printable.
    c.out() << tx("Всего запрограммировано событий: ") << list.count << "\n";
    for (const svc::ScheduledEvent& e : list.events)
        c.out() << printable(e.number) << " " << printable(svc::eventDateText(e.date)) << " "
                << printable(svc::eventTimeText(e.start)) << " " << printable(svc::eventTimeText(e.period)) << " "
                << printable(e.type) << "\n";
    return Ok;
}

int events(CliContext& c, const std::vector<std::string>& args) {
    const Arguments top = Syntax("events").word({"list", "add", "delete"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    const std::string& what = args[0];  // the word checked above
    if (what == "list") {
        if (const Arguments a = Syntax("events list").parse(top.rest()); !a.ok()) return c.usage(a.error());
        if (const int s = c.connect(); s != Ok) return s;
        // list takes no further words and prints through printEvents once the link is open.
        return printEvents(c);
    }
    if (what == "add") {
        const Arguments a = Syntax("events add")
                                .argument("DATE")
                                .argument("START")
                                .argument("PERIOD")
                                .argument("TYPE").range(1, 6)
                                .parse(top.rest());
        // TYPE was limited to 1-6 by its range, so its number is present whenever the parse
        // succeeded.
        if (!a.ok()) return c.usage(a.error());
        const auto date = eventDate(a.value("DATE"));
        if (!date) return c.usage(txf("events add: DATE - день DD.MM.YYYY 2000-2099 годов, а не «%1»", a.value("DATE")));
        // START is a time of day, so its hours are limited to below 24, while PERIOD may run up to
        // 99 hours.
        const auto start = eventTime(a.value("START"), 24);
        if (!start) return c.usage(txf("events add: START - время HH:MM, а не «%1»", a.value("START")));
        const auto period = eventTime(a.value("PERIOD"), 100);
        if (!period)
            return c.usage(txf("events add: PERIOD - HH:MM (часы до 99), а не «%1»", a.value("PERIOD")));
        const auto type = a.number("TYPE");
        if (const int s = c.connect(); s != Ok) return s;
        const OperationOutcome o =
            svc::addEvent(c.session(), c.password(), *date, *start, *period, static_cast<int>(*type));
        if (!o.ok()) return c.report(o, tx("добавление события"));
        c.out() << tx("Успешно! Событие добавлено!") << "\n";
        return Ok;
    }
    if (what == "delete") {
        // INDEX is limited to 0-254 by the Syntax; events after the deleted one move up, as the
        // help text says.
        const Arguments a = Syntax("events delete").argument("INDEX").range(0, 254).parse(top.rest());
        if (!a.ok()) return c.usage(a.error());
        const auto index = a.number("INDEX");
        if (const int s = c.connect(); s != Ok) return s;
        const OperationOutcome o = svc::deleteEvent(c.session(), c.password(), static_cast<long>(*index));
        if (!o.ok()) return c.report(o, tx("удаление события"));
        c.out() << tx("Успешно! Событие удалено!") << "\n";
        return Ok;
    }
    return Usage;  // not reached: the word was checked above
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
    const Arguments a = Syntax("event-log")
                            .argument("FILE")
                            .option("--first", "N").range(svc::kWholeLogFirst, svc::kWholeLogLast)
                            .option("--last", "M").range(svc::kWholeLogFirst, svc::kWholeLogLast)
                            .parse(args);
    if (!a.ok()) return c.usage(a.error());
    const std::string& file = a.value("FILE");
    // Without --first or --last the whole log range is read; both ends are already limited to
    // kWholeLogFirst-kWholeLogLast by their ranges.
    const long first = static_cast<long>(a.number("--first").value_or(svc::kWholeLogFirst));
    const long last = static_cast<long>(a.number("--last").value_or(svc::kWholeLogLast));
    // A reversed range is refused before the file or the link is touched.
    if (last < first) return c.usage(tx("event-log: последняя запись раньше первой"));
    // The output file is checked before connecting, so a bad path is found before the slow log
    // read.
    if (auto problem = svc::unwritableFile(file)) {
        c.err() << "kasmon-cli: " << *problem << "\n";
        return FileError;
    }
    if (const int s = c.connect(false); s != Ok) return s;
    CliLogObserver observer(c);
    const svc::LogReadResult r = svc::readInternalLog(c.session(), first, last, observer);
    // When even the queue length was not read, nothing else is printed or written.
    if (!r.lengthRead) return c.report(r.outcome, tx("чтение длины очереди"));
    c.out() << tx("Всего в очереди: ") << r.queueLength << "\n";
    // Invalid data ends the command without writing, leaving any existing file untouched.
    if (r.outcome.kind == OperationOutcome::Kind::InvalidData) return c.report(r.outcome, tx("чтение лога"));
    // What was read is kept even when the read stopped: the file holds every good record, or the
    // old file stays as it was.
    if (auto problem = svc::writeWholeFile(file, svc::logFileText(r.lines))) {
        c.err() << "kasmon-cli: " << *problem << "\n";
        return FileError;
    }
    // Good and failed record counts are printed before the outcome is judged, so they appear even
    // on a stopped read.
    c.out() << txf("Корректно считано: %1\nОшибочных записей: %2", r.good, r.errors) << "\n";
    c.out() << txf(txn("Записано в файл %1: %n строк", "Записано в файл %1: %n строк", r.lines.size()).c_str(), file) << "\n";
    // A read that stopped early was still written; the stopping record and the requested range are
    // printed before the outcome is reported.
    if (!r.outcome.ok()) {
        c.out() << txf("Чтение остановлено на записи %1 из диапазона %2-%3", r.stoppedAt, r.first, r.last) << "\n";
        return c.report(r.outcome, tx("чтение лога"));
    }
    // A complete read with bad records exits DeviceError: with the range 1-10 and 2 errors it
    // prints 2 of 10.
    if (r.errors > 0) {
        c.err() << "kasmon-cli: " << txf("чтение лога: регистратор не выдал %1 из %2 записей", r.errors, r.last - r.first + 1)
                << "\n";
        return DeviceError;
    }
    return Ok;
}

}  // namespace

// Appends the four service subcommands, each with its help text and its handler, to the table of
// subcommands.
void addServiceCommands(std::vector<Subcommand>& table) {
    table.push_back({"reminder",
                     tx("reminder get                      читает напоминание о ТО\n"
                     "reminder set --date DD.MM.YY --days N --flags LIST --old-password P --new-password P\n"
                     "             [--message FILE]     LIST: once,display,printer,key,beep или none\n"
                     "reminder report                   печатает отчет о напоминании"),
                     reminder});
    table.push_back({"counter",
                     tx("counter get N|all                 читает служебные счетчики\n"
                     "counter set N VALUE               устанавливает служебный счетчик (3, режим USB накопителя, требует --yes)"),
                     counter});
    table.push_back({"events",
                     tx("events list                       читает запланированные события\n"
                     "events add DATE START PERIOD TYPE\n"
                     "                                  добавляет событие (дата начала DD.MM.YYYY, время начала HH:MM,\n"
                     "                                  период повторения HH:MM, тип 1-6)\n"
                     "events delete INDEX               удаляет событие номер INDEX (с 0); следующие сдвигаются вверх"),
                     events});
    table.push_back({"event-log",
                     tx("event-log FILE [--first N] [--last M]\n"
                     "                                  читает очередь внутреннего лога (записи N-M, по умолчанию\n"
                     "                                  всю очередь) в FILE, по записи в строке; печатает, сколько\n"
                     "                                  записей прочитано и сколько с ошибкой"),
                     eventLog});
}

}  // namespace kasmon::cli
