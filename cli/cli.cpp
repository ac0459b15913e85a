#include "cli/cli.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "link/command_exchange.h"
#include "link/cp1251.h"
#include "link/exchange_log.h"
#include "link/serial_transport.h"
#include "status/error_catalogue.h"

namespace kasmon::cli {
namespace {

constexpr const char* kUsage =
    "usage: kasmon-cli --port PATH [--speed N] [--retries N] [--log FILE] send CODE [PARAMS]\n"
    "       kasmon-cli --port PATH [--speed N] [--retries N] [--log FILE] identify\n";

enum Exit { Ok = 0, DeviceError = 1, Usage = 2, LinkFailure = 3 };

std::optional<long> parseInt(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0') return std::nullopt;
    return v;
}

std::optional<uint8_t> parseCode(const std::string& s) {
    if (s.size() != 2) return std::nullopt;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return static_cast<uint8_t>(std::strtoul(s.c_str(), nullptr, 16));
}

std::string hexByte(uint8_t b) {
    char t[4];
    std::snprintf(t, sizeof t, "%02X", b);
    return t;
}

struct Session {
    SystemClock clock;
    ExchangeLog log{clock};
    SerialTransport serial{&log};
    CommandExchange exchange{clock, &log};
};

// Sends one command; prints why when nothing comes back. Returns nullptr on no reply.
const CommandReply* exchangeOnce(Session& s, uint8_t code, std::string_view params, std::ostream& err) {
    const CommandReply* r = s.exchange.SendCommand(code, params);
    if (!r) {
        err << "kasmon-cli: " << (s.exchange.refusal().empty() ? "команда не отправлена" : s.exchange.refusal())
            << "\n";
        return nullptr;
    }
    if (r->noReply()) {
        err << "kasmon-cli: команда " << hexByte(code) << ": Таймаут устройства! Ошибка!\n";
        return nullptr;
    }
    return r;
}

void printReply(const CommandReply& r, const ReplyVerdict& v, std::ostream& out) {
    out << "Код ошибки: " << cp1251ToUtf8(r.errorCode) << " (" << (v.passed ? "успешно" : "ошибка") << ")";
    if (!v.message.empty()) out << ": " << v.message;
    out << "\n";
    if (r.statusWord & ChecksumError) out << "Неверная контрольная сумма\n";
    for (int i = 0; i < r.fieldCount; ++i) out << "Поле " << i << ": " << cp1251ToUtf8(r.field(i)) << "\n";
    out << "Статус:";
    for (uint8_t b : r.statusBytes) out << " " << hexByte(b);
    out << "\n";
}

int identify(Session& s, std::ostream& out, std::ostream& err) {
    const CommandReply* r = exchangeOnce(s, 40, "418263;", err);
    if (!r) return LinkFailure;
    if (auto v = CheckReply(*r); !v.passed) {
        err << "kasmon-cli: параметры регистратора: " << v.message << " " << r->errorCode << "\n";
        return DeviceError;
    }
    const unsigned long printParams = std::strtoul(std::string(r->field(3)).c_str(), nullptr, 16);
    const bool narrow = (printParams & 0x40) != 0;

    r = exchangeOnce(s, 128, "418263;", err);
    if (!r) return LinkFailure;
    if (auto v = CheckReply(*r); !v.passed) {
        err << "kasmon-cli: диагностическая информация: " << v.message << " " << r->errorCode << "\n";
        return DeviceError;
    }
    long payments = std::atol(std::string(r->field(10)).c_str());
    out << "Модель: " << cp1251ToUtf8(r->field(0)) << "\n"
        << "Версия: " << cp1251ToUtf8(r->field(1)) << "\n"
        << "Сведения: " << cp1251ToUtf8(r->field(2)) << "\n"
        << "Налоговых групп: " << std::atol(std::string(r->field(9)).c_str()) << "\n"
        << "Типов оплаты: " << (payments == 0 ? 10 : payments) << "\n"
        << "Лента: " << (narrow ? "узкая (57 мм)" : "широкая") << "\n";
    return Ok;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string port;
    std::string logFile;
    long speed = 9600;
    long retries = 1;
    size_t i = 0;
    auto usage = [&](const std::string& why) {
        err << "kasmon-cli: " << why << " (kasmon-cli --help shows the usage)\n";
        return Usage;
    };
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        const std::string& opt = args[i];
        if (opt == "--help") {
            out << kUsage;
            return Ok;
        }
        if (i + 1 >= args.size()) return usage("option " + opt + " needs a value");
        const std::string& value = args[++i];
        if (opt == "--port") {
            port = value;
        } else if (opt == "--log") {
            logFile = value;
        } else if (opt == "--speed" || opt == "--retries") {
            auto v = parseInt(value);
            if (!v || *v < (opt == "--speed" ? 1 : 0)) return usage("bad number for " + opt + ": " + value);
            (opt == "--speed" ? speed : retries) = *v;
        } else {
            return usage("unknown option " + opt);
        }
    }
    if (i >= args.size()) return usage("no command given");
    const std::string command = args[i++];
    if (command != "send" && command != "identify") return usage("unknown command " + command);
    if (port.empty()) return usage("--port is required");

    std::optional<uint8_t> code;
    std::string params;
    if (command == "send") {
        if (i >= args.size()) return usage("send needs a command code");
        code = parseCode(args[i]);
        if (!code || *code < 0x20) return usage("command code must be two hexadecimal digits from 20 to FF: " + args[i]);
        ++i;
        if (i < args.size()) {
            auto converted = utf8ToCp1251(args[i]);
            if (!converted) {
                return usage("parameters hold a character that code page 1251 cannot carry");
            }
            params = *converted;
            if (params.size() > kMaxParamText)
                return usage("parameters are " + std::to_string(params.size()) + " bytes long; a command carries at most " +
                             std::to_string(kMaxParamText));
            ++i;
        }
    }
    if (i < args.size()) return usage("unexpected argument " + args[i]);

    Session s;
    if (!logFile.empty()) s.log.setLogName(logFile);
    s.exchange.setRetryCount(static_cast<int>(retries));
    if (!s.serial.open(port, static_cast<int>(speed))) {
        err << "kasmon-cli: " << port << ": " << s.serial.errorText() << "\n";
        return LinkFailure;
    }
    s.exchange.setTransport(&s.serial);

    int status;
    if (command == "identify") {
        status = identify(s, out, err);
    } else {
        const CommandReply* r = exchangeOnce(s, *code, params, err);
        if (!r) {
            status = LinkFailure;
        } else {
            ReplyVerdict v = CheckReply(*r);
            printReply(*r, v, out);
            status = v.passed ? Ok : DeviceError;
            if (!v.passed) err << "kasmon-cli: " << v.message << "\n";
        }
    }
    s.exchange.setTransport(nullptr);
    s.serial.close();
    return status;
}

}  // namespace kasmon::cli
