// Device configuration: clock, registrar parameters, decimal point, operators, payment types,
// network servers, WiFi and GSM.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <tuple>

#include "cli/options.h"
#include "cli/subcommands.h"
#include "config/operators_payment_types.h"
#include "config/reply_fields.h"
#include "config/network_codec.h"
#include "config/registrar_clock.h"
#include "config/registrar_parameters.h"
#include "config/server_parameters.h"
#include "config/wireless_modules.h"
#include "link/command_codes.h"
#include "link/cp1251.h"
#include "link/parameter_field.h"
#include "link/protocol.h"

namespace kasmon::cli {
namespace {

using Args = std::vector<std::string>;

// A typed text as one field (code page 1251), or the reason it cannot be one.
std::optional<std::string> oneField(CliContext& c, const std::string& what, const std::string& text, int& status) {
    // The text is checked as one code page 1251 field; on failure the usage error is told, status
    // becomes 2, and the empty optional tells the caller to return status.
    const FieldCheck check = checkField(text);
    if (!check.value) status = c.usage(fieldMessage(what, check));
    return check.value;
}

// A six-character date is split into pairs joined by dots, DD.MM.YY.
std::string withDots(const std::string& ddmmyy) {
    return ddmmyy.substr(0, 2) + "." + ddmmyy.substr(2, 2) + "." + ddmmyy.substr(4, 2);
}

// "get" is read-only, so it connects without the greeting; "set" greets first, like every run that
// changes the registrar.
int clockCommand(CliContext& c, const Args& args) {
    const Arguments top = Syntax("clock").word({"get", "set"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    if (args[0] == "get") {  // the word checked above
        if (const Arguments a = Syntax("clock get").parse(top.rest()); !a.ok()) return c.usage(a.error());
        if (const int s = c.connect(false); s != Ok) return s;
        const ClockRead r = readRegistrarClock(c.session(), c.password());
        if (!r.outcome.ok()) return c.report(r.outcome, tx("дата и время"));
        const std::time_t here = std::chrono::system_clock::to_time_t(c.clock().now());
        // The drift is the registrar's local time minus the computer's, in seconds. A registrar 30
        // s ahead prints "+30"; a negative drift carries its own minus sign, and zero has no sign.
        const long drift = static_cast<long>(localSeconds(r.date, r.time) - here);
        c.out() << txf("Дата: %1\nВремя: %2:%3\nРасхождение с компьютером: %4%5 с", withDots(r.date), r.time.substr(0, 2),
                       r.time.substr(2), drift > 0 ? "+" : "", drift)
                << "\n";
        return Ok;
    }
    // --restart: a registrar that takes a new clock only after a restart (a new one, before its
    // serial number) is restarted once the clock is set. Said twice it is refused, as it always was.
    if (std::count(top.rest().begin(), top.rest().end(), "--restart") > 1)
        return c.usage(tx("clock set: ключ --restart указан дважды"));
    // Both arguments are optional to the parser; which of them are needed depends on --now and is
    // checked below.
    const Arguments a = Syntax("clock set")
                            .argument("DDMMYY").optional()
                            .argument("HHMM").optional()
                            .flag("--now")
                            .flag("--restart")
                            .parse(top.rest());
    if (!a.ok()) return c.usage(a.error());
    const bool restart = a.has("--restart");
    const bool now = a.has("--now");
    // --now takes the place of both arguments, so a date given with it is refused as an extra
    // argument.
    if (now && a.has("DDMMYY")) return c.usage(txf("clock set: лишний аргумент «%1»", a.value("DDMMYY")));
    if (!now) {
        // Without --now, the date and the time are both required and both validated here, before
        // connect.
        if (!a.has("DDMMYY")) return c.usage(tx("clock set: не указан аргумент DDMMYY или ключ --now"));
        if (!a.has("HHMM")) return c.usage(tx("clock set: не указан аргумент HHMM"));
        if (!validDdmmyy(a.value("DDMMYY")))
            return c.usage(txf("clock set: DDMMYY - дата существующего дня, а не «%1»", a.value("DDMMYY")));
        if (!validHhmm(a.value("HHMM")))
            return c.usage(txf("clock set: HHMM - время от 0000 до 2359, а не «%1»", a.value("HHMM")));
    }
    if (const int s = c.connect(); s != Ok) return s;
    std::string date = a.value("DDMMYY");
    std::string time = a.value("HHMM");
    // The computer's time is read only after the link has opened and greeted, so the clock is set
    // to the moment of sending and not to the moment of parsing.
    if (now) {
        // The time at the moment of sending, after the link has opened.
        std::tie(date, time) = localDdmmyyHhmm(std::chrono::system_clock::to_time_t(c.clock().now()));
    }
    // --restart chooses the operation that sets the clock and then restarts the registrar;
    // otherwise only the clock is set.
    const OperationOutcome o = restart ? setRegistrarClockAndRestart(c.session(), c.password(), date, time)
                                       : setRegistrarClock(c.session(), c.password(), date, time);
    // The confirmation line is printed only on success; report then returns Ok, or tells the
    // failure and returns its status.
    if (o.ok())
        c.out() << txf("Установлено: %1 %2", withDots(date), time) << (restart ? tx("; регистратор перезагружается") : "")
                << "\n";
    return c.report(o, tx("установка даты и времени"));
}

void printParameters(CliContext& c, const RegistrarParameters& p) {
    // The value is written in upper-case hexadecimal and padded with zeros to the width given:
    // 0x1A with 4 digits gives "001A".
    auto hex = [](unsigned value, int digits) {
        char t[16];
        std::snprintf(t, sizeof t, "%0*X", digits, value);
        return std::string(t);
    };
    c.out() << txf("Скорость: %1\nКонтрастность: %2\nПараметры документа: %3\nРасширенные параметры печати: %4\n"
                   "Импульс открытия ящика: %5\nИмпульс закрытия ящика: %6\nСимволов в линии: %7\n",
                   p.lineSpeed, p.contrast, hex(static_cast<unsigned>(p.documentFlags), 4),
                   hex(static_cast<unsigned>(p.extendedFlags), 2), hex(static_cast<unsigned>(p.drawerOpen), 2),
                   hex(static_cast<unsigned>(p.drawerClose), 2), p.charsPerLine);
}

int paramsCommand(CliContext& c, const Args& args) {
    const Arguments top = Syntax("params").word({"get", "set"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    if (args[0] == "get") {  // the word checked above
        if (const Arguments a = Syntax("params get").parse(top.rest()); !a.ok()) return c.usage(a.error());
        // Reading the parameters changes nothing, so there is no greeting.
        if (const int s = c.connect(false); s != Ok) return s;
        const ParametersRead r = readRegistrarParameters(c.session(), c.password());
        if (!r.outcome.ok()) return c.report(r.outcome, tx("параметры регистратора"));
        printParameters(c, r.values);
        return Ok;
    }
    // --contrast and --chars are range-checked by the parser; the speed and the hexadecimal values
    // are checked by hand below.
    const Arguments a = Syntax("params set")
                            .option("--speed", "N")
                            .option("--contrast", "N").range(0, 4)
                            .option("--doc-flags", "HHHH")
                            .option("--print-flags", "HH")
                            .option("--drawer-open", "HH")
                            .option("--drawer-close", "HH")
                            .option("--chars", "N").range(0, 99)
                            .parse(top.rest());
    if (!a.ok()) return c.usage(a.error());
    std::optional<long long> speed;
    // The speed must parse as an integer from 0 to 115200, and a non-zero value must be one that
    // lineSpeedIndex knows; 0 is always accepted.
    if (a.has("--speed") &&
        (!(speed = parseInteger(a.value("--speed"), 0, 115200)) || (*speed != 0 && !lineSpeedIndex(*speed))))
        return c.usage(txf("params set: --speed - 0 или одна из скоростей 110 300 600 1200 2400 4800 9600 19200 38400 "
                           "57600 115200, а не «%1»",
                           a.value("--speed")));
    // Each hexadecimal value: its digits, or the usage error naming it (status set).
    int status = Ok;
    // An option that is not given yields nothing and leaves status alone; a bad one tells the
    // usage error and sets status. That is why each call below is followed by a check of status
    // rather than of the optional.
    auto hex = [&](const char* name, int width) -> std::optional<unsigned> {
        if (!a.has(name)) return std::nullopt;
        const auto v = parseHexOfWidth(a.value(name), width);
        if (!v)
            status = c.usage(txf("params set: %1 - от 1 до %2 шестнадцатеричных цифр, а не «%3»", name, width, a.value(name)));
        return v;
    };
    const std::optional<unsigned> doc = hex("--doc-flags", 4);
    if (status != Ok) return status;
    const std::optional<unsigned> print = hex("--print-flags", 2);
    if (status != Ok) return status;
    const std::optional<unsigned> open = hex("--drawer-open", 2);
    if (status != Ok) return status;
    const std::optional<unsigned> close = hex("--drawer-close", 2);
    if (status != Ok) return status;
    const std::optional<long long> contrast = a.number("--contrast");
    const std::optional<long long> chars = a.number("--chars");

    // Every value is checked before connect; the link opens only when all of them have passed.
    if (const int s = c.connect(); s != Ok) return s;
    // The current parameters are read first, so every field not named on the command line is
    // written back with the value the registrar already holds.
    const ParametersRead r = readRegistrarParameters(c.session(), c.password());
    if (!r.outcome.ok()) return c.report(r.outcome, tx("параметры регистратора"));
    RegistrarParameters p = r.values;
    // lineSpeed is always replaced: by the speed given, or by 0 when --speed is absent, whatever
    // speed was read.
    p.lineSpeed = speed ? static_cast<int>(*speed) : 0;  // 0 keeps the registrar's speed
    if (contrast) p.contrast = static_cast<int>(*contrast);
    if (doc) p.documentFlags = static_cast<uint16_t>(*doc);
    if (print) p.extendedFlags = static_cast<uint8_t>(*print);
    if (open) p.drawerOpen = static_cast<uint8_t>(*open);
    if (close) p.drawerClose = static_cast<uint8_t>(*close);
    if (chars) p.charsPerLine = static_cast<int>(*chars);
    const ParametersWrite w = writeRegistrarParameters(c.session(), c.password(), p);
    if (!w.outcome.ok()) return c.report(w.outcome, tx("запись параметров регистратора"));
    // The write succeeded, but the port did not open again at the new speed; this counts as a link
    // failure (3), and the port's error is told.
    if (w.reopenFailed) {
        c.err() << "kasmon-cli: " << txf("порт не открылся на скорости %1: %2", p.lineSpeed, c.session().linkError()) << "\n";
        return LinkFailure;
    }
    if (w.reopened) {
        // The next command shows that the registrar answers at the new speed.
        if (const int s = c.judge(c.session().readStatus(), tx("состояние регистратора на новой скорости")); s != Ok)
            return s;
        c.out() << tx("Скорость порта: ") << p.lineSpeed << "\n";
    }
    c.out() << tx("Записано") << "\n";
    return Ok;
}

int decimalPointCommand(CliContext& c, const Args& args) {
    const Arguments top = Syntax("decimal-point").word({"get", "set"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    if (args[0] == "get") {  // the word checked above
        if (const Arguments a = Syntax("decimal-point get").parse(top.rest()); !a.ok()) return c.usage(a.error());
        if (const int s = c.connect(false); s != Ok) return s;
        const DecimalPointRead r = readDecimalPoint(c.session(), c.password());
        // The position is printed only on success; report returns Ok, or tells the failure.
        if (r.outcome.ok()) c.out() << tx("Позиция десятичной точки: ") << r.position << "\n";
        return c.report(r.outcome, tx("позиция десятичной точки"));
    }
    // N is range-checked to 0-3 by the parser, so a.number("N") holds a value.
    const Arguments a = Syntax("decimal-point set").argument("N").range(0, 3).parse(top.rest());
    if (!a.ok()) return c.usage(a.error());
    if (const int s = c.connect(); s != Ok) return s;
    return c.report(setDecimalPoint(c.session(), c.password(), static_cast<int>(*a.number("N"))),
                    tx("позиция десятичной точки"));
}

// "get" and "clear" take a single number; "clear" also accepts "all". "set" takes a number, a name
// and an optional operator password.
int operatorCommand(CliContext& c, const Args& args) {
    const Arguments top = Syntax("operator").word({"get", "set", "clear"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    const std::string& action = args[0];  // the word checked above
    const std::string command = "operator " + action;
    const std::string pw = c.password();
    if (action == "get" || action == "clear") {
        const Arguments a = Syntax(command).argument(action == "clear" ? "N|all" : "N").parse(top.rest());
        if (!a.ok()) return c.usage(a.error());
        const std::string& typed = action == "clear" ? a.value("N|all") : a.value("N");
        // "all" becomes -1 and is passed to clearOperator as it is; "12" gives 12; "256" or any
        // other text gives nothing and a usage error.
        const std::optional<long long> n = action == "clear" && typed == "all" ? -1 : parseInteger(typed, 0, 255);
        if (!n)
            return c.usage(action == "clear" ? txf("%1: N|all - all или целое число от 0 до 255, а не «%2»", command, typed)
                                     : txf("%1: N - целое число от 0 до 255, а не «%2»", command, typed));
        const int number = static_cast<int>(*n);
        // Only "clear" changes the registrar, so only "clear" connects with the greeting.
        if (const int s = c.connect(action == "clear"); s != Ok) return s;
        if (action == "clear") return c.report(clearOperator(c.session(), pw, number), tx("удаление оператора"));
        const OperatorRead r = readOperator(c.session(), pw, number);
        if (r.outcome.ok())
            c.out() << txf("Оператор %1: %2", number, printable(r.name)) << (r.madeSales ? tx(" (выполнялись продажи)") : "")
                    << "\n";
        return c.report(r.outcome, tx("чтение оператора"));
    }
    const Arguments a = Syntax(command)
                            .argument("N").range(0, 255)
                            .option("--name", "NAME").required()
                            .option("--op-password", "P")
                            .parse(top.rest());
    if (!a.ok()) return c.usage(a.error());
    const int number = static_cast<int>(*a.number("N"));
    int status = Ok;
    auto name = oneField(c, tx("Имя"), a.value("--name"), status);
    if (!name) return status;
    // The 20-character limit applies to the name after conversion to one code page 1251 field.
    if (name->size() > 20) return c.usage(txf("%1: --name - не длиннее 20 символов", command));
    // Without --op-password, protocol::kDefaultPassword is used.
    const std::string opPw = a.has("--op-password") ? a.value("--op-password") : std::string(protocol::kDefaultPassword);
    // The operator password must be at most six characters and must parse as an integer from 0 to
    // 999999.
    if (opPw.size() > 6 || !parseInteger(opPw, 0, 999999))
        return c.usage(txf("%1: --op-password - не больше 6 цифр", command));  // a password is not repeated back
    if (const int s = c.connect(); s != Ok) return s;
    return c.report(writeOperator(c.session(), pw, number, opPw, *name), tx("программирование оператора"));
}

// Every operator that was read is printed, even when the reading stopped partway; the failure is
// told after them, and its status is returned.
int operatorsList(CliContext& c, const Args& args) {
    const Arguments top = Syntax("operators").word({"list"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    if (const Arguments a = Syntax("operators list").parse(top.rest()); !a.ok()) return c.usage(a.error());
    if (const int s = c.connect(false); s != Ok) return s;
    const std::string pw = c.password();
    const OperatorsRead r = readOperators(c.session(), pw);
    for (size_t n = 0; n < r.operators.size(); ++n)
        c.out() << n << ": " << printable(r.operators[n].name)
                << (r.operators[n].madeSales ? tx(" (выполнялись продажи)") : "") << "\n";
    return c.report(r.outcome, tx("чтение операторов"));
}

int paymentsList(CliContext& c, const Args& args) {
    const Arguments top = Syntax("payments").word({"list"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    if (const Arguments a = Syntax("payments list").parse(top.rest()); !a.ok()) return c.usage(a.error());
    if (const int s = c.connect(false); s != Ok) return s;
    // The count comes from the identity when identification succeeds, and is 10 otherwise.
    const int count = c.session().identify().identified() ? c.session().identity().paymentTypeCount : 10;
    // Each type is read in turn. The first failure is told and ends the loop, while the lines
    // already printed stay on standard output.
    for (int n = 0; n < count; ++n) {
        const PaymentTypeRead r = readPaymentType(c.session(), n);
        if (!r.outcome.ok()) return c.report(r.outcome, tx("чтение форм оплаты"));
        const uint8_t mask = r.value.mask;
        // The mask is printed in hexadecimal, followed by one word for each known bit that is set.
        c.out() << n << ": " << printable(r.value.name) << " [" << hexByte(mask) << "]"
                << ((mask & kPaymentSale) ? tx(" продажа") : "") << ((mask & kPaymentReturn) ? tx(" возврат") : "")
                << ((mask & kPaymentChange) ? tx(" сдача") : "") << ((mask & kPaymentTerminal) ? tx(" терминал") : "") << "\n";
    }
    return Ok;
}

// N is from 0 to 9, and the name is at most 20 characters after conversion. Neither this write nor
// the reading of payment types takes the password.
int paymentSet(CliContext& c, const Args& args) {
    const Arguments top = Syntax("payment").word({"set"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    const Arguments a = Syntax("payment set")
                            .argument("N").range(0, 9)
                            .option("--name", "NAME").required()
                            .flag("--sale")
                            .flag("--return")
                            .flag("--change")
                            .flag("--terminal")
                            .parse(top.rest());
    if (!a.ok()) return c.usage(a.error());
    const long long n = *a.number("N");
    int status = Ok;
    auto name = oneField(c, tx("Наименование"), a.value("--name"), status);
    if (!name) return status;
    if (name->size() > 20) return c.usage(tx("payment set: --name - не длиннее 20 символов"));
    // Each flag sets its own bit: --sale 0x01, --return 0x02, --change 0x80, --terminal 0x10. For
    // example, --sale --change gives 0x81.
    uint8_t mask = 0;
    if (a.has("--sale")) mask |= 0x01;
    if (a.has("--return")) mask |= 0x02;
    if (a.has("--change")) mask |= 0x80;
    // --terminal is ignored for payment type 0; its bit is set only for types 1 to 9.
    if (a.has("--terminal") && n != 0) mask |= 0x10;
    if (const int s = c.connect(); s != Ok) return s;
    return c.report(writePaymentType(c.session(), static_cast<int>(n), PaymentType{mask, *name}),
                    tx("добавление формы оплаты"));
}

void printServer(CliContext& c, ServerKind kind, const ServerSettings& s) {
    // The DHCP and address lines are printed only for the acquirer and remote servers, and the
    // network number only for storage. The period and retry lines appear only when they are not
    // empty.
    if (kind == ServerKind::Acquirer || kind == ServerKind::Remote)
        c.out() << txf("DHCP: %1\nIP адрес: %2\nМаска: %3\nШлюз: %4", s.dhcp ? "1" : "0", s.ownAddress, s.mask, s.gateway)
                << "\n";
    if (kind == ServerKind::Storage) c.out() << tx("Сетевой номер: ") << s.networkNumber << "\n";
    c.out() << txf("Адрес сервера: %1\nПорт: %2", s.serverAddress, s.port) << "\n";
    if (!s.period.empty()) c.out() << tx("Периодичность: ") << s.period << "\n";
    if (!s.retry.empty()) c.out() << tx("Повтор: ") << s.retry << "\n";
    c.out() << txf("DNS имя: %1\nИспользовать имя: %2", printable(s.dnsName), s.useName ? "1" : "0") << "\n";
}

int networkCommand(CliContext& c, const Args& args) {
    const Arguments top = Syntax("network").word({"get", "set"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    const std::vector<std::string> servers = {"acquirer", "remote", "storage", "sales"};
    // "get" and "set" parse different options; both require --server, limited by oneOf to the four
    // names, so serverKindNamed below always finds a kind.
    const Arguments a = args[0] == "get"  // the word checked above
                            ? Syntax("network get")
                                  .option("--server", "acquirer|remote|storage|sales").oneOf(servers).required()
                                  .option("--save", "FILE")
                                  .parse(top.rest())
                            : Syntax("network set")
                                  .option("--server", "acquirer|remote|storage|sales").oneOf(servers).required()
                                  .option("--file", "FILE").required()
                                  .parse(top.rest());
    if (!a.ok()) return c.usage(a.error());
    const ServerKind kind = *serverKindNamed(a.value("--server"));  // one of the words checked above
    if (args[0] == "get") {
        if (const int s = c.connect(false); s != Ok) return s;
        const ServerRead r = readServer(c.session(), c.password(), kind);
        // A failed DNS name read is only warned about, and the settings are still printed. A
        // failed settings read is told and ends the run.
        if (!r.dns.outcome.ok()) c.err() << "kasmon-cli: " << tx("DNS имя не прочитано: ") << r.dns.outcome.message << "\n";
        if (!r.settings.outcome.ok()) return c.report(r.settings.outcome, tx("чтение параметров сервера"));
        printServer(c, kind, r.values);
        // The file is written only after the values were printed; a failure to write it is told as
        // a file error.
        if (a.has("--save")) {
            std::string problem;
            if (!writeServerFile(kind, r.values, a.value("--save"), problem))
                return c.report(OperationOutcome::fileError(problem), tx("файл параметров"));
        }
        // If the DNS part failed, its exit status is returned even though the settings were
        // printed or saved.
        return r.dns.outcome.ok() ? Ok : r.dns.outcome.exitStatus();
    }
    // The whole file and every value in it are checked before anything is sent.
    const ServerFile file = readServerFile(kind, a.value("--file"));
    // A file that cannot be read is a file error; a file that reads but does not parse is a usage
    // error.
    if (!file.settings) {
        if (file.unreadable) return c.report(OperationOutcome::fileError(file.problem), tx("файл параметров"));
        return c.usage(file.problem);
    }
    // Every value is checked against the server kind before connect.
    if (auto problem = serverSettingsProblem(kind, *file.settings)) return c.usage(*problem);
    if (const int s = c.connect(); s != Ok) return s;
    const ServerWrite w = writeServer(c.session(), c.password(), kind, *file.settings);
    if (!w.dns.outcome.ok()) c.err() << "kasmon-cli: " << tx("DNS имя не записано: ") << w.dns.outcome.message << "\n";
    if (!w.settings.outcome.ok()) return c.report(w.settings.outcome, tx("запись параметров сервера"));
    // As with reading, a failed DNS write is warned about and decides the exit status only after
    // the settings were written.
    return w.dns.outcome.ok() ? Ok : w.dns.outcome.exitStatus();
}

int wifiCommand(CliContext& c, const Args& args) {
    const Arguments top = Syntax("wifi").word({"get", "set", "on", "off", "status"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    const std::string pw = c.password();
    const std::string& a = args[0];  // the word checked above
    if (a == "set") {
        // AUTH and ENC are range-checked by the parser; SSID and KEY must each convert to one
        // field before connect.
        const Arguments v = Syntax("wifi set")
                                .argument("SSID")
                                .argument("AUTH").range(0, kLastWifiAuthorisation)
                                .argument("ENC").range(0, kLastWifiEncryption)
                                .argument("KEY")
                                .parse(top.rest());
        if (!v.ok()) return c.usage(v.error());
        int status = Ok;
        auto ssid = oneField(c, "SSID", v.value("SSID"), status);
        if (!ssid) return status;
        const std::optional<long long> auth = v.number("AUTH");
        const std::optional<long long> enc = v.number("ENC");
        auto key = oneField(c, tx("Пароль"), v.value("KEY"), status);
        if (!key) return status;
        if (const int s = c.connect(); s != Ok) return s;
        const WifiSettings settings{*ssid, static_cast<int>(*auth), static_cast<int>(*enc), *key};
        return c.report(writeWifiSettings(c.session(), pw, settings), tx("настройка WiFi"));
    }
    // The words other than "set" take no arguments, so a single syntax named after the word
    // rejects anything extra.
    if (const Arguments v = Syntax("wifi " + a).parse(top.rest()); !v.ok()) return c.usage(v.error());
    if (a == "get") {
        // "get" and "status" only read, so they connect without the greeting; "on" and "off" greet
        // first.
        if (const int s = c.connect(false); s != Ok) return s;
        const WifiSettingsRead r = readWifiSettings(c.session(), pw);
        if (r.outcome.ok())
            c.out() << txf("SSID: %1\nАвторизация: %2\nШифрование: %3\nПароль: %4", printable(r.values.ssid),
                           r.values.authorisation, r.values.encryption, printable(r.values.key))
                    << "\n";
        return c.report(r.outcome, tx("чтение WiFi"));
    }
    if (a == "status") {
        if (const int s = c.connect(false); s != Ok) return s;
        const RouterConnection r = readRouterConnection(c.session(), pw);
        if (r.outcome.ok())
            c.out() << (r.text.empty() ? std::string(tx("Нет соединения")) : txf("Соединение установлено: %1", printable(r.text)))
                    << "\n";
        return c.report(r.outcome, tx("связь с роутером"));
    }
    if (a == "on") {
        if (const int s = c.connect(); s != Ok) return s;
        const WifiOnResult r = switchWifiOn(c.session(), pw);
        // failedStep names which step of switching WiFi on failed; when it is negative, the
        // general title is used instead.
        if (!r.outcome.ok())
            return c.report(r.outcome, r.failedStep < 0 ? std::string_view(tx("включение WiFi"))
                                                        : std::string_view(tx(kWifiOnSteps[static_cast<size_t>(r.failedStep)].title.data())));
        c.out() << tx("Выполнено!") << "\n";
        return Ok;
    }
    // off
    if (const int s = c.connect(); s != Ok) return s;
    return c.report(switchWifiOff(c.session(), pw), tx(kWifiOffStep.title.data()));
}

int gsmCommand(CliContext& c, const Args& args) {
    const Arguments top = Syntax("gsm").word({"set", "state", "info"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    const std::string pw = c.password();
    if (args[0] == "set") {  // the word checked above
        const Arguments a = Syntax("gsm set")
                                .option("--provider", "X")
                                .option("--ussd", "X")
                                .option("--pin", "X")
                                .parse(top.rest());
        if (!a.ok()) return c.usage(a.error());
        int status = Ok;
        GsmSettings settings;
        // Each option is paired with the settings field it fills; only the options given are set,
        // and the others stay empty in settings.
        const std::pair<const char*, std::optional<std::string>*> order[] = {
            {"--provider", &settings.provider}, {"--ussd", &settings.ussd}, {"--pin", &settings.pin}};
        bool any = false;
        for (const auto& [flag, value] : order) {
            if (!a.has(flag)) continue;
            // flag + 2 skips the leading "--", so "--pin" is named "pin" in a field error.
            auto v = oneField(c, flag + 2, a.value(flag), status);
            if (!v) return status;
            // The length limit applies to the converted field, and the message names the option
            // with its dashes.
            if (v->size() > kLongestGsmSetting)
                return c.usage(txf("gsm set: %1 - не длиннее %2 символов", flag, kLongestGsmSetting));
            *value = *v;
            any = true;
        }
        // At least one of the three options must be given, or nothing is sent.
        if (!any) return c.usage(tx(kNoGsmSettingChosen.data()));
        if (const int s = c.connect(); s != Ok) return s;
        if (const int s = c.report(writeGsmSettings(c.session(), pw, settings), tx("Установить настройки сети")); s != Ok)
            return s;
        c.out() << tx("Успешно!") << "\n";
        return Ok;
    }
    if (args[0] == "state") {
        if (const Arguments a = Syntax("gsm state").parse(top.rest()); !a.ok()) return c.usage(a.error());
        if (const int s = c.connect(false); s != Ok) return s;
        const ModemConnection m = readModemConnection(c.session(), pw);
        if (!m.outcome.ok()) return c.report(m.outcome, tx("Информация о соединении"));
        // When the quality is absent, the translated word for unknown is printed in its place; the
        // flags are shown as one hexadecimal byte.
        c.out() << txf("Качество связи (0-31): %1\nБыло подключение GPRS: %2\nGPRS подключение: %3\n"
                       "Bluetooth подключение: %4\nМодем выполняет USSD запрос: %5\nФлаги: %6",
                       m.quality ? std::to_string(*m.quality) : std::string(tx("неизвестно")), m.gprsHappened ? 1 : 0,
                       m.gprsConnected ? 1 : 0, m.bluetoothConnected ? 1 : 0, m.ussdBusy ? 1 : 0,
                       hexByte(static_cast<uint8_t>(m.flags)))
                << "\n";
        // One line is printed for each set bit b, with the name at kModemConnectionFlags[b]: flags
        // 0x05 list the names for bits 0 and 2.
        for (size_t b = 0; b < kModemConnectionFlags.size(); ++b)
            if (m.flags & (1u << b)) c.out() << "  " << tx(kModemConnectionFlags[b].data()) << "\n";
        return Ok;
    }
    // info
    const Arguments a = Syntax("gsm info").argument("N").range(0, kLastOperatorInfoItem).parse(top.rest());
    if (!a.ok()) return c.usage(a.error());
    if (const int s = c.connect(false); s != Ok) return s;
    // N is range-checked by the parser up to kLastOperatorInfoItem, so a.number("N") holds a
    // value.
    const OperatorInfo r = readOperatorInfo(c.session(), pw, static_cast<int>(*a.number("N")));
    if (r.outcome.ok()) c.out() << printable(r.text) << "\n";
    return c.report(r.outcome, tx("Информация о мобильном операторе"));
}

}  // namespace

// Each entry holds the subcommand's word, its help text (translated with tx) and its handler; the
// entries are only appended to the table here.
void addConfigNetworkCommands(std::vector<Subcommand>& table) {
    table.push_back({"clock",
                     tx("clock get                         читает дату и время регистратора\n"
                     "clock set DDMMYY HHMM [--restart] устанавливает дату и время\n"
                     "clock set --now [--restart]       устанавливает время компьютера\n"
                     "                                  (--restart: затем перезагружает регистратор)"),
                     clockCommand});
    table.push_back({"params",
                     tx("params get                        читает параметры регистратора\n"
                     "params set [--speed N] [--contrast N] [--doc-flags HHHH] [--print-flags HH]\n"
                     "           [--drawer-open HH] [--drawer-close HH] [--chars N]\n"
                     "                                  меняет только указанные параметры"),
                     paramsCommand});
    table.push_back({"decimal-point",
                     tx("decimal-point get                 читает позицию десятичной точки\n"
                     "decimal-point set N               устанавливает ее (0-3)"),
                     decimalPointCommand});
    table.push_back({"operator",
                     tx("operator get N | operator clear N|all\n"
                     "operator set N --name NAME [--op-password P]\n"
                     "                                  читает, удаляет и программирует операторов"),
                     operatorCommand});
    table.push_back({"operators", tx("operators list                    перечисляет операторов"), operatorsList});
    table.push_back({"payments", tx("payments list                     перечисляет формы оплаты"), paymentsList});
    table.push_back({"payment",
                     tx("payment set N --name NAME [--sale] [--return] [--change] [--terminal]\n"
                     "                                  программирует форму оплаты N (0-9)"),
                     paymentSet});
    table.push_back({"network",
                     tx("network get --server acquirer|remote|storage|sales [--save FILE]\n"
                     "network set --server acquirer|remote|storage|sales --file FILE\n"
                     "                                  читает и записывает параметры сервера"),
                     networkCommand});
    table.push_back({"wifi",
                     tx("wifi get|on|off|status            настройки, включение, выключение и связь WiFi\n"
                     "wifi set SSID AUTH ENC KEY        AUTH: 0 OPEN, 1 SHARED, 2 WPAPSK, 3 WPA2PSK;\n"
                     "                                  ENC: 0 NONE, 1 WEP_H, 2 WEP_A, 3 TKIP, 4 AES"),
                     wifiCommand});
    table.push_back({"gsm",
                     tx("gsm set [--provider X] [--ussd X] [--pin X]\n"
                     "                                  устанавливает настройки сети GSM\n"
                     "gsm state                         состояние связи модема\n"
                     "gsm info N                        0 код USSD запроса, 1 ответ USSD, 2 имя оператора, 3 APN"),
                     gsmCommand});
}

}  // namespace kasmon::cli
