// Device configuration: clock, registrar parameters, decimal point, operators, payment types,
// network servers, WiFi and GSM.
#include <cstdio>
#include "config/reply_fields.h"
#include <ctime>
#include <map>
#include <set>
#include <tuple>

#include "cli/subcommands.h"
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
    const FieldCheck check = checkField(text);
    if (!check.value) status = c.usage(fieldMessage(what, check));
    return check.value;
}

// Options of the form --name VALUE after the positional arguments; flags without a value.
struct Flags {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::vector<std::string> positional;
};
std::optional<Flags> parseFlags(CliContext& c, const Args& args, size_t from, const std::set<std::string>& withValue,
                                const std::set<std::string>& bare, int& status) {
    Flags f;
    for (size_t i = from; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (withValue.count(a)) {
            if (i + 1 >= args.size()) {
                status = c.usage(a + " needs a value");
                return std::nullopt;
            }
            f.values[a] = args[++i];
        } else if (bare.count(a)) {
            f.flags.insert(a);
        } else if (a.rfind("--", 0) == 0) {
            status = c.usage("unknown option " + a);
            return std::nullopt;
        } else {
            f.positional.push_back(a);
        }
    }
    return f;
}

std::string withDots(const std::string& ddmmyy) {
    return ddmmyy.substr(0, 2) + "." + ddmmyy.substr(2, 2) + "." + ddmmyy.substr(4, 2);
}

int clockCommand(CliContext& c, const Args& args) {
    if (args.empty()) return c.usage("clock get | clock set DDMMYY HHMM [--restart] | clock set --now [--restart]");
    if (args[0] == "get") {
        if (args.size() > 1) return c.usage("unexpected argument " + args[1]);
        if (const int s = c.connect(false); s != Ok) return s;
        const ClockRead r = readRegistrarClock(c.session(), c.password());
        if (!r.outcome.ok()) return c.report(r.outcome, "дата и время");
        const std::time_t here = std::chrono::system_clock::to_time_t(c.clock().now());
        const long drift = static_cast<long>(localSeconds(r.date, r.time) - here);
        c.out() << "Дата: " << withDots(r.date) << "\nВремя: " << r.time.substr(0, 2) << ":" << r.time.substr(2)
                << "\nРасхождение с компьютером: " << (drift > 0 ? "+" : "") << drift << " с\n";
        return Ok;
    }
    if (args[0] != "set") return c.usage("clock get | clock set DDMMYY HHMM [--restart] | clock set --now [--restart]");
    // --restart: a registrar that takes a new clock only after a restart (a new one, before its
    // serial number) is restarted once the clock is set.
    Args set;
    bool restart = false;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--restart" && !restart) restart = true;
        else set.push_back(args[i]);
    }
    const bool now = set.size() == 1 && set[0] == "--now";
    if (!now) {
        if (set.size() != 2) return c.usage("clock set DDMMYY HHMM [--restart] | clock set --now [--restart]");
        if (!validDdmmyy(set[0])) return c.usage("date must be DDMMYY of a day that exists: " + set[0]);
        if (!validHhmm(set[1])) return c.usage("time must be HHMM (00:00-23:59): " + set[1]);
    }
    if (const int s = c.connect(); s != Ok) return s;
    std::string date = now ? "" : set[0];
    std::string time = now ? "" : set[1];
    if (now) {
        // The time at the moment of sending, after the link has opened.
        std::tie(date, time) = localDdmmyyHhmm(std::chrono::system_clock::to_time_t(c.clock().now()));
    }
    const OperationOutcome o = restart ? setRegistrarClockAndRestart(c.session(), c.password(), date, time)
                                       : setRegistrarClock(c.session(), c.password(), date, time);
    if (o.ok())
        c.out() << "Установлено: " << withDots(date) << " " << time << (restart ? "; регистратор перезагружается" : "")
                << "\n";
    return c.report(o, "установка даты и времени");
}

void printParameters(CliContext& c, const RegistrarParameters& p) {
    char line[512];
    std::snprintf(line, sizeof line,
                  "Скорость: %d\nКонтрастность: %d\nПараметры документа: %04X\nРасширенные параметры печати: %02X\n"
                  "Импульс открытия ящика: %02X\nИмпульс закрытия ящика: %02X\nСимволов в линии: %d\n",
                  p.lineSpeed, p.contrast, p.documentFlags, p.extendedFlags, p.drawerOpen, p.drawerClose,
                  p.charsPerLine);
    c.out() << line;
}

int paramsCommand(CliContext& c, const Args& args) {
    if (args.empty() || (args[0] != "get" && args[0] != "set"))
        return c.usage("params get | params set [--speed N] [--contrast N] [--doc-flags HHHH] [--print-flags HH] "
                       "[--drawer-open HH] [--drawer-close HH] [--chars N]");
    if (args[0] == "get") {
        if (args.size() > 1) return c.usage("unexpected argument " + args[1]);
        if (const int s = c.connect(false); s != Ok) return s;
        const ParametersRead r = readRegistrarParameters(c.session(), c.password());
        if (!r.outcome.ok()) return c.report(r.outcome, "параметры регистратора");
        printParameters(c, r.values);
        return Ok;
    }
    int status = Ok;
    auto f = parseFlags(c, args, 1,
                        {"--speed", "--contrast", "--doc-flags", "--print-flags", "--drawer-open", "--drawer-close",
                         "--chars"},
                        {}, status);
    if (!f) return status;
    if (!f->positional.empty()) return c.usage("unexpected argument " + f->positional[0]);
    std::optional<long long> speed, contrast, chars;
    std::optional<unsigned> doc, print, open, close;
    auto has = [&](const char* k) { return f->values.count(k) > 0; };
    if (has("--speed") && (!(speed = parseInteger(f->values["--speed"], 0, 115200)) || (*speed != 0 && !lineSpeedIndex(*speed))))
        return c.usage("--speed must be 0 or one of 110 300 600 1200 2400 4800 9600 19200 38400 57600 115200");
    if (has("--contrast") && !(contrast = parseInteger(f->values["--contrast"], 0, 4)))
        return c.usage("--contrast must be 0-4");
    if (has("--doc-flags") && !(doc = parseHexOfWidth(f->values["--doc-flags"], 4)))
        return c.usage("--doc-flags must be 1-4 hexadecimal digits");
    if (has("--print-flags") && !(print = parseHexOfWidth(f->values["--print-flags"], 2)))
        return c.usage("--print-flags must be 1-2 hexadecimal digits");
    if (has("--drawer-open") && !(open = parseHexOfWidth(f->values["--drawer-open"], 2)))
        return c.usage("--drawer-open must be 1-2 hexadecimal digits");
    if (has("--drawer-close") && !(close = parseHexOfWidth(f->values["--drawer-close"], 2)))
        return c.usage("--drawer-close must be 1-2 hexadecimal digits");
    if (has("--chars") && !(chars = parseInteger(f->values["--chars"], 0, 99))) return c.usage("--chars must be 0-99");

    if (const int s = c.connect(); s != Ok) return s;
    const ParametersRead r = readRegistrarParameters(c.session(), c.password());
    if (!r.outcome.ok()) return c.report(r.outcome, "параметры регистратора");
    RegistrarParameters p = r.values;
    p.lineSpeed = speed ? static_cast<int>(*speed) : 0;  // 0 keeps the registrar's speed
    if (contrast) p.contrast = static_cast<int>(*contrast);
    if (doc) p.documentFlags = static_cast<uint16_t>(*doc);
    if (print) p.extendedFlags = static_cast<uint8_t>(*print);
    if (open) p.drawerOpen = static_cast<uint8_t>(*open);
    if (close) p.drawerClose = static_cast<uint8_t>(*close);
    if (chars) p.charsPerLine = static_cast<int>(*chars);
    const ParametersWrite w = writeRegistrarParameters(c.session(), c.password(), p);
    if (!w.outcome.ok()) return c.report(w.outcome, "запись параметров регистратора");
    if (w.reopenFailed) {
        c.err() << "kasmon-cli: порт не открылся на скорости " << p.lineSpeed << ": " << c.session().linkError() << "\n";
        return LinkFailure;
    }
    if (w.reopened) {
        // The next command shows that the registrar answers at the new speed.
        if (const int s = c.judge(c.session().readStatus(), "состояние регистратора на новой скорости"); s != Ok)
            return s;
        c.out() << "Скорость порта: " << p.lineSpeed << "\n";
    }
    c.out() << "Записано\n";
    return Ok;
}

int decimalPointCommand(CliContext& c, const Args& args) {
    if (args.size() == 1 && args[0] == "get") {
        if (const int s = c.connect(false); s != Ok) return s;
        const DecimalPointRead r = readDecimalPoint(c.session(), c.password());
        if (r.outcome.ok()) c.out() << "Позиция десятичной точки: " << r.position << "\n";
        return c.report(r.outcome, "позиция десятичной точки");
    }
    if (args.size() == 2 && args[0] == "set") {
        auto n = parseInteger(args[1], 0, 3);
        if (!n) return c.usage("the decimal point position is 0-3: " + args[1]);
        if (const int s = c.connect(); s != Ok) return s;
        return c.report(setDecimalPoint(c.session(), c.password(), static_cast<int>(*n)), "позиция десятичной точки");
    }
    return c.usage("decimal-point get | decimal-point set N");
}

int operatorCommand(CliContext& c, const Args& args) {
    if (args.size() < 2) return c.usage("operator get N | operator set N --name NAME [--op-password P] | operator clear N|all");
    const std::string& action = args[0];
    std::optional<long long> n;
    if (action == "clear" && args[1] == "all") n = -1;
    else n = parseInteger(args[1], 0, 255);
    if (!n) return c.usage("operator number must be a number from 0: " + args[1]);
    const int number = static_cast<int>(*n);
    const std::string pw = c.password();
    if (action == "get" || action == "clear") {
        if (args.size() > 2) return c.usage("unexpected argument " + args[2]);
        if (const int s = c.connect(action == "clear"); s != Ok) return s;
        if (action == "clear") {
            return c.report(judgeStep(c.session(), cmd::ClearOpetratorPsw,
                                      c.session().run([&](DeviceCommandSet& d) { return d.ClearOpetratorPsw(pw, number); })),
                            "удаление оператора");
        }
        const CommandReply* r = c.session().run([&](DeviceCommandSet& d) { return d.GetOperatorParams(pw, number); });
        const OperationOutcome o = judgeStep(c.session(), cmd::GetOperatorParams, r);
        if (o.ok())
            c.out() << "Оператор " << number << ": " << printable(kasmon::dataField(*r, 1))
                    << (kasmon::dataField(*r, 0) == "1" ? " (выполнялись продажи)" : "") << "\n";
        return c.report(o, "чтение оператора");
    }
    if (action != "set") return c.usage("operator get|set|clear");
    int status = Ok;
    auto f = parseFlags(c, args, 2, {"--name", "--op-password"}, {}, status);
    if (!f) return status;
    if (!f->positional.empty()) return c.usage("unexpected argument " + f->positional[0]);
    if (!f->values.count("--name")) return c.usage("operator set needs --name NAME");
    auto name = oneField(c, "Имя", f->values["--name"], status);
    if (!name) return status;
    if (name->size() > 20) return c.usage("an operator's name has at most 20 characters");
    const std::string opPw = f->values.count("--op-password") ? f->values["--op-password"] : std::string(protocol::kDefaultPassword);
    if (opPw.size() > 6 || !parseInteger(opPw, 0, 999999)) return c.usage("--op-password is at most 6 digits");
    if (const int s = c.connect(); s != Ok) return s;
    return c.report(judgeStep(c.session(), cmd::SetOperatorParams, c.session().run([&](DeviceCommandSet& d) {
                                  return d.SetOperatorParams(pw, number, opPw, *name);
                              })),
                    "программирование оператора");
}

int operatorsList(CliContext& c, const Args& args) {
    if (!args.empty()) return c.usage("unexpected argument " + args[0]);
    if (const int s = c.connect(false); s != Ok) return s;
    const std::string pw = c.password();
    // Operator numbers are below 256; a registrar that answers every number does not keep the run going.
    for (int n = 0; n < 256; ++n) {
        const CommandReply* r = c.session().run([&](DeviceCommandSet& d) { return d.GetOperatorParams(pw, n); });
        const OperationOutcome o = judgeStep(c.session(), cmd::GetOperatorParams, r);
        // The registrar's table ends where it refuses the number as out of range.
        if (o.kind == OperationOutcome::Kind::DeviceError && n > 0 && r->errorCode.substr(2) == "04") return Ok;
        if (!o.ok()) return c.report(o, "чтение операторов");
        c.out() << n << ": " << printable(kasmon::dataField(*r, 1)) << (kasmon::dataField(*r, 0) == "1" ? " (выполнялись продажи)" : "") << "\n";
    }
    return Ok;
}

int paymentsList(CliContext& c, const Args& args) {
    if (!args.empty()) return c.usage("unexpected argument " + args[0]);
    if (const int s = c.connect(false); s != Ok) return s;
    const int count = c.session().identify().identified() ? c.session().identity().paymentTypeCount : 10;
    const std::string pw(protocol::kDefaultPassword);
    for (int n = 0; n < count; ++n) {
        const CommandReply* r = c.session().run([&](DeviceCommandSet& d) { return d.GetPaymentParams(pw, n); });
        OperationOutcome o = judgeStep(c.session(), cmd::GetPaymentParams, r);
        std::optional<unsigned> mask;
        if (o.ok() && !(kasmon::dataField(*r, 0).size() == 2 && (mask = parseHexOfWidth(kasmon::dataField(*r, 0), 2)))) {
            o.kind = OperationOutcome::Kind::InvalidData;
            o.message = "Некорректные числовые данные... Ошибка.";
        }
        if (!o.ok()) return c.report(o, "чтение форм оплаты");
        c.out() << n << ": " << printable(kasmon::dataField(*r, 1)) << " [" << hexByte(static_cast<uint8_t>(*mask)) << "]"
                << ((*mask & 0x01) ? " продажа" : "") << ((*mask & 0x02) ? " возврат" : "")
                << ((*mask & 0x80) ? " сдача" : "") << ((*mask & 0x10) ? " терминал" : "") << "\n";
    }
    return Ok;
}

int paymentSet(CliContext& c, const Args& args) {
    if (args.empty()) return c.usage("payment set N --name NAME [--sale] [--return] [--change] [--terminal]");
    if (args[0] != "set" || args.size() < 2) return c.usage("payment set N --name NAME [--sale] [--return] [--change] [--terminal]");
    auto n = parseInteger(args[1], 0, 9);
    if (!n) return c.usage("payment number is 0-9: " + args[1]);
    int status = Ok;
    auto f = parseFlags(c, args, 2, {"--name"}, {"--sale", "--return", "--change", "--terminal"}, status);
    if (!f) return status;
    if (!f->positional.empty()) return c.usage("unexpected argument " + f->positional[0]);
    if (!f->values.count("--name")) return c.usage("payment set needs --name NAME");
    auto name = oneField(c, "Наименование", f->values["--name"], status);
    if (!name) return status;
    if (name->size() > 20) return c.usage("a payment name has at most 20 characters");
    uint8_t mask = 0;
    if (f->flags.count("--sale")) mask |= 0x01;
    if (f->flags.count("--return")) mask |= 0x02;
    if (f->flags.count("--change")) mask |= 0x80;
    if (f->flags.count("--terminal") && *n != 0) mask |= 0x10;
    if (const int s = c.connect(); s != Ok) return s;
    const std::string pw(protocol::kDefaultPassword);
    return c.report(judgeStep(c.session(), cmd::SetPaymentParams, c.session().run([&](DeviceCommandSet& d) {
                                  return d.SetPaymentParams(pw, static_cast<int>(*n), mask, *name);
                              })),
                    "добавление формы оплаты");
}

void printServer(CliContext& c, ServerKind kind, const ServerSettings& s) {
    if (kind == ServerKind::Acquirer || kind == ServerKind::Remote)
        c.out() << "DHCP: " << (s.dhcp ? "1" : "0") << "\nIP адрес: " << s.ownAddress << "\nМаска: " << s.mask
                << "\nШлюз: " << s.gateway << "\n";
    if (kind == ServerKind::Storage) c.out() << "Сетевой номер: " << s.networkNumber << "\n";
    c.out() << "Адрес сервера: " << s.serverAddress << "\nПорт: " << s.port << "\n";
    if (!s.period.empty()) c.out() << "Периодичность: " << s.period << "\n";
    if (!s.retry.empty()) c.out() << "Повтор: " << s.retry << "\n";
    c.out() << "DNS имя: " << printable(s.dnsName) << "\nИспользовать имя: " << (s.useName ? "1" : "0") << "\n";
}

int networkCommand(CliContext& c, const Args& args) {
    const char* usageText = "network get --server acquirer|remote|storage|sales [--save FILE] | "
                            "network set --server ... --file FILE";
    if (args.empty() || (args[0] != "get" && args[0] != "set")) return c.usage(usageText);
    int status = Ok;
    auto f = parseFlags(c, args, 1, {"--server", "--save", "--file"}, {}, status);
    if (!f) return status;
    if (!f->positional.empty()) return c.usage("unexpected argument " + f->positional[0]);
    auto kind = serverKindNamed(f->values["--server"]);
    if (!kind) return c.usage("--server must be acquirer, remote, storage or sales");
    if (args[0] == "get") {
        if (f->values.count("--file")) return c.usage("network get takes --save FILE");
        if (const int s = c.connect(false); s != Ok) return s;
        const ServerRead r = readServer(c.session(), c.password(), *kind);
        if (!r.dns.outcome.ok()) c.err() << "kasmon-cli: DNS имя не прочитано: " << r.dns.outcome.message << "\n";
        if (!r.settings.outcome.ok()) return c.report(r.settings.outcome, "чтение параметров сервера");
        printServer(c, *kind, r.values);
        if (f->values.count("--save")) {
            std::string problem;
            if (!writeServerFile(*kind, r.values, f->values["--save"], problem))
                return c.report(OperationOutcome::fileError(problem), "файл параметров");
        }
        return r.dns.outcome.ok() ? Ok : r.dns.outcome.exitStatus();
    }
    if (!f->values.count("--file")) return c.usage("network set needs --file FILE");
    // The whole file and every value in it are checked before anything is sent.
    const ServerFile file = readServerFile(*kind, f->values["--file"]);
    if (!file.settings) {
        if (file.unreadable) return c.report(OperationOutcome::fileError(file.problem), "файл параметров");
        return c.usage(file.problem);
    }
    if (auto problem = serverSettingsProblem(*kind, *file.settings)) return c.usage(*problem);
    if (const int s = c.connect(); s != Ok) return s;
    const ServerWrite w = writeServer(c.session(), c.password(), *kind, *file.settings);
    if (!w.dns.outcome.ok()) c.err() << "kasmon-cli: DNS имя не записано: " << w.dns.outcome.message << "\n";
    if (!w.settings.outcome.ok()) return c.report(w.settings.outcome, "запись параметров сервера");
    return w.dns.outcome.ok() ? Ok : w.dns.outcome.exitStatus();
}

int wifiCommand(CliContext& c, const Args& args) {
    const char* usageText = "wifi get | wifi set SSID AUTH ENC KEY | wifi on | wifi off | wifi status";
    if (args.empty()) return c.usage(usageText);
    const std::string pw = c.password();
    const std::string& a = args[0];
    if (a == "set") {
        if (args.size() != 5) return c.usage("wifi set SSID AUTH ENC KEY");
        int status = Ok;
        auto ssid = oneField(c, "SSID", args[1], status);
        if (!ssid) return status;
        auto auth = parseInteger(args[2], 0, kLastWifiAuthorisation);
        if (!auth) return c.usage("AUTH is 0-3 (0 OPEN, 1 SHARED, 2 WPAPSK, 3 WPA2PSK)");
        auto enc = parseInteger(args[3], 0, kLastWifiEncryption);
        if (!enc) return c.usage("ENC is 0-4 (0 NONE, 1 WEP_H, 2 WEP_A, 3 TKIP, 4 AES)");
        auto key = oneField(c, "Пароль", args[4], status);
        if (!key) return status;
        if (const int s = c.connect(); s != Ok) return s;
        const WifiSettings settings{*ssid, static_cast<int>(*auth), static_cast<int>(*enc), *key};
        return c.report(writeWifiSettings(c.session(), pw, settings), "настройка WiFi");
    }
    if (args.size() != 1) return c.usage(usageText);
    if (a == "get") {
        if (const int s = c.connect(false); s != Ok) return s;
        const WifiSettingsRead r = readWifiSettings(c.session(), pw);
        if (r.outcome.ok())
            c.out() << "SSID: " << printable(r.values.ssid) << "\nАвторизация: " << r.values.authorisation
                    << "\nШифрование: " << r.values.encryption << "\nПароль: " << printable(r.values.key) << "\n";
        return c.report(r.outcome, "чтение WiFi");
    }
    if (a == "status") {
        if (const int s = c.connect(false); s != Ok) return s;
        const RouterConnection r = readRouterConnection(c.session(), pw);
        if (r.outcome.ok())
            c.out() << (r.text.empty() ? std::string("Нет соединения") : "Соединение установлено: " + printable(r.text))
                    << "\n";
        return c.report(r.outcome, "связь с роутером");
    }
    if (a == "on") {
        if (const int s = c.connect(); s != Ok) return s;
        const WifiOnResult r = switchWifiOn(c.session(), pw);
        if (!r.outcome.ok())
            return c.report(r.outcome, r.failedStep < 0 ? std::string_view("включение WiFi")
                                                        : kWifiOnSteps[static_cast<size_t>(r.failedStep)].title);
        c.out() << "Выполнено!\n";
        return Ok;
    }
    if (a == "off") {
        if (const int s = c.connect(); s != Ok) return s;
        return c.report(switchWifiOff(c.session(), pw), kWifiOffStep.title);
    }
    return c.usage(usageText);
}

int gsmCommand(CliContext& c, const Args& args) {
    const char* usageText = "gsm set [--provider X] [--ussd X] [--pin X] | gsm state | gsm info N";
    if (args.empty()) return c.usage(usageText);
    const std::string pw = c.password();
    if (args[0] == "set") {
        int status = Ok;
        auto f = parseFlags(c, args, 1, {"--provider", "--ussd", "--pin"}, {}, status);
        if (!f) return status;
        if (!f->positional.empty()) return c.usage("unexpected argument " + f->positional[0]);
        GsmSettings settings;
        const std::pair<const char*, std::optional<std::string>*> order[] = {
            {"--provider", &settings.provider}, {"--ussd", &settings.ussd}, {"--pin", &settings.pin}};
        bool any = false;
        for (const auto& [flag, value] : order) {
            if (!f->values.count(flag)) continue;
            auto v = oneField(c, flag + 2, f->values[flag], status);
            if (!v) return status;
            if (v->size() > kLongestGsmSetting) return c.usage(std::string(flag) + " has at most 24 characters");
            *value = *v;
            any = true;
        }
        if (!any) return c.usage(std::string(kNoGsmSettingChosen));
        if (const int s = c.connect(); s != Ok) return s;
        if (const int s = c.report(writeGsmSettings(c.session(), pw, settings), "Установить настройки сети"); s != Ok)
            return s;
        c.out() << "Успешно!\n";
        return Ok;
    }
    if (args[0] == "state" && args.size() == 1) {
        if (const int s = c.connect(false); s != Ok) return s;
        const ModemConnection m = readModemConnection(c.session(), pw);
        if (!m.outcome.ok()) return c.report(m.outcome, "Информация о соединении");
        c.out() << "Качество связи (0-31): " << (m.quality ? std::to_string(*m.quality) : std::string("неизвестно")) << "\n"
                << "Было подключение GPRS: " << (m.gprsHappened ? 1 : 0) << "\nGPRS подключение: " << (m.gprsConnected ? 1 : 0)
                << "\nBluetooth подключение: " << (m.bluetoothConnected ? 1 : 0)
                << "\nМодем выполняет USSD запрос: " << (m.ussdBusy ? 1 : 0)
                << "\nФлаги: " << hexByte(static_cast<uint8_t>(m.flags)) << "\n";
        for (size_t b = 0; b < kModemConnectionFlags.size(); ++b)
            if (m.flags & (1u << b)) c.out() << "  " << kModemConnectionFlags[b] << "\n";
        return Ok;
    }
    if (args[0] == "info" && args.size() == 2) {
        auto n = parseInteger(args[1], 0, kLastOperatorInfoItem);
        if (!n) return c.usage("gsm info N: 0 USSD request code, 1 USSD reply, 2 operator name, 3 APN");
        if (const int s = c.connect(false); s != Ok) return s;
        const OperatorInfo r = readOperatorInfo(c.session(), pw, static_cast<int>(*n));
        if (r.outcome.ok()) c.out() << printable(r.text) << "\n";
        return c.report(r.outcome, "Информация о мобильном операторе");
    }
    return c.usage(usageText);
}

}  // namespace

void addConfigNetworkCommands(std::vector<Subcommand>& table) {
    table.push_back({"clock",
                     "clock get | clock set DDMMYY HHMM [--restart] | clock set --now [--restart]   the registrar's "
                     "date and time (--restart: restart the registrar after setting it)",
                     clockCommand});
    table.push_back({"params",
                     "params get | params set [--speed N] [--contrast N] [--doc-flags HHHH] [--print-flags HH] "
                     "[--drawer-open HH] [--drawer-close HH] [--chars N]",
                     paramsCommand});
    table.push_back({"decimal-point", "decimal-point get | decimal-point set N", decimalPointCommand});
    table.push_back({"operator", "operator get N | operator set N --name NAME [--op-password P] | operator clear N|all",
                     operatorCommand});
    table.push_back({"operators", "operators list", [](CliContext& c, const Args& a) {
                         if (a.size() != 1 || a[0] != "list") return c.usage("operators list");
                         return operatorsList(c, {});
                     }});
    table.push_back({"payments", "payments list", [](CliContext& c, const Args& a) {
                         if (a.size() != 1 || a[0] != "list") return c.usage("payments list");
                         return paymentsList(c, {});
                     }});
    table.push_back({"payment", "payment set N --name NAME [--sale] [--return] [--change] [--terminal]", paymentSet});
    table.push_back({"network",
                     "network get --server acquirer|remote|storage|sales [--save FILE] | network set --server ... --file FILE",
                     networkCommand});
    table.push_back({"wifi", "wifi get | wifi set SSID AUTH ENC KEY | wifi on | wifi off | wifi status", wifiCommand});
    table.push_back({"gsm", "gsm set [--provider X] [--ussd X] [--pin X] | gsm state | gsm info N", gsmCommand});
}

}  // namespace kasmon::cli
