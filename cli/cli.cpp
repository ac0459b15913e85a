#include "cli/cli.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>

#include "console/script_interpreter.h"
#include "link/command_exchange.h"
#include "link/cp1251.h"
#include "link/exchange_log.h"
#include "link/serial_transport.h"
#include "link/usb_transport.h"
#include "shell/ports.h"
#include "status/error_catalogue.h"

namespace kasmon::cli {
namespace {

constexpr const char* kUsage =
    "usage: kasmon-cli --port PATH [--speed N] [--retries N] [--log FILE] send CODE [PARAMS]\n"
    "       kasmon-cli --port PATH [--speed N] [--retries N] [--log FILE] identify\n"
    "       kasmon-cli --usb [--retries N] [--log FILE] send CODE [PARAMS]\n"
    "       kasmon-cli --usb [--retries N] [--log FILE] identify\n"
    "       kasmon-cli --port PATH [--speed N] [--retries N] [--log FILE] run SCRIPT\n"
    "       kasmon-cli --usb [--retries N] [--log FILE] run SCRIPT\n"
    "       kasmon-cli ports\n"
    "--usb talks to the registrar over raw USB through the library KASMON_LIBUSB names\n"
    "(libusb-0.1.so.4 by default); ports lists the serial ports and marks the registrar's own.\n"
    "run executes a script file: monitor lines and remarks on stdout, messages on stderr.\n"
    "Exit status: 0 success (run: the end of the script), 1 the registrar reported an error,\n"
    "2 bad usage, 3 no reply or the port failed, 4 the script stopped at an error of its own.\n";

enum Exit { Ok = 0, DeviceError = 1, Usage = 2, LinkFailure = 3, ScriptFailure = 4 };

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
    UsbTransport usb{clock};
    CommandExchange exchange{clock, &log};
};

// The serial ports, one a line, the registrar's USB virtual port marked.
int listPorts(std::ostream& out) {
    const std::string registrarPort = detectVirtualPort();
    for (const std::string& port : listSerialPorts()) {
        out << port;
        if (!registrarPort.empty() && port == registrarPort) out << " (виртуальный порт регистратора)";
        out << "\n";
    }
    return 0;
}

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

// A monitor line for a terminal: UTF-8, with the frames' control bytes written as \xNN so that
// every monitor line stays one line of output.
std::string printable(std::string_view cp1251) {
    std::string out;
    for (char c : cp1251ToUtf8(cp1251)) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            char t[8];
            std::snprintf(t, sizeof t, "\\x%02X", b);
            out += t;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The script interpreter's window on a terminal: monitor lines on stdout, each message as one
// line on stderr; the command fields, the line counter and the variables grid are not shown.
class ConsoleHost final : public ScriptHost {
public:
    ConsoleHost(Session& s, std::string port, bool usb, std::ostream& out, std::ostream& err)
        : s_(s), port_(std::move(port)), usb_(usb), out_(out), err_(err) {}

    const CommandReply* sendCommand(uint8_t code, std::string_view params, std::string& whyNot) override {
        const CommandReply* r = s_.exchange.SendCommand(code, params);
        if (!r) whyNot = s_.exchange.refusal();
        return r;
    }
    const CommandReply& lastReply() const override { return s_.exchange.reply(); }
    std::string portName() const override { return port_; }
    bool reopenPort(int speed) override {
        if (usb_) return false;  // a USB link has no line speed
        s_.exchange.setTransport(nullptr);
        s_.serial.close();
        const bool opened = s_.serial.open(port_, speed);
        // A port that did not open stays attached: the next command then ends the run as a timeout.
        s_.exchange.setTransport(&s_.serial);
        return opened;
    }
    void showMessage(std::string_view text) override {
        std::string line(text);
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        err_ << "kasmon-cli: " << line;
        // A device error names the code the registrar gave and the catalogue's words for it.
        if (!failedCode_.empty()) {
            const ReplyVerdict v = judgeErrorCode(failedCode_);
            err_ << ": код ошибки " << cp1251ToUtf8(failedCode_);
            if (!v.message.empty()) err_ << " (" << v.message << ")";
            err_ << ", статус " << failedStatus_;
            failedCode_.clear();
        }
        err_ << "\n";
    }
    void addMonitorLine(std::string_view line) override { out_ << printable(line) << "\n"; }
    void showReplyFields(std::string_view code, std::string_view status) override {
        if (code == "0000") {
            failedCode_.clear();
            return;
        }
        failedCode_.assign(code);
        failedStatus_.assign(status);
        while (!failedStatus_.empty() && failedStatus_.back() == ' ') failedStatus_.pop_back();
    }

private:
    Session& s_;
    std::string port_;
    bool usb_;
    std::ostream& out_;
    std::ostream& err_;
    std::string failedCode_;
    std::string failedStatus_;
};

int runScript(Session& s, const std::string& port, bool usb, const std::string& script, std::ostream& out,
              std::ostream& err) {
    ConsoleHost host(s, port, usb, out, err);
    ScriptInterpreter interpreter(host, s.clock);
    const ScriptOutcome outcome = interpreter.run(script);
    out.flush();
    switch (outcome) {
    case ScriptOutcome::EndOfFile:
    case ScriptOutcome::StepDone:
    case ScriptOutcome::Stopped: return Ok;
    case ScriptOutcome::DeviceError: return DeviceError;
    case ScriptOutcome::LinkFailure: return LinkFailure;
    case ScriptOutcome::ScriptError:
    case ScriptOutcome::NotStarted: return ScriptFailure;
    }
    return ScriptFailure;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string port;
    std::string logFile;
    long speed = 9600;
    long retries = 1;
    bool usb = false;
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
        if (opt == "--usb") {
            usb = true;
            continue;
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
    if (command == "ports") {
        if (i < args.size()) return usage("unexpected argument " + args[i]);
        if (usb || !port.empty()) return usage("ports takes no --port or --usb");
        return listPorts(out);
    }
    if (command != "send" && command != "identify" && command != "run") return usage("unknown command " + command);
    if (usb && !port.empty()) return usage("--port and --usb exclude each other");
    if (!usb && port.empty()) return usage("--port or --usb is required");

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
    std::string script;
    if (command == "run") {
        if (i >= args.size()) return usage("run needs a script file");
        script = args[i++];
        // A script that cannot be read is found out before the port is touched.
        if (!std::ifstream(script)) {
            err << "kasmon-cli: " << script << ": cannot open the script file: " << std::strerror(errno) << "\n";
            return Usage;
        }
    }
    if (i < args.size()) return usage("unexpected argument " + args[i]);

    Session s;
    if (!logFile.empty()) s.log.setLogName(logFile);
    s.exchange.setRetryCount(static_cast<int>(retries));
    if (usb) {
        if (!s.usb.usbProbeLibrary()) {
            err << "kasmon-cli: библиотека USB " << s.usb.libraryPath() << " не загружается\n";
            return LinkFailure;
        }
        if (s.usb.usbConnect() != 1) {
            err << "kasmon-cli: регистратор USB 0483:5740 не найден или не открывается\n";
            return LinkFailure;
        }
        // Attaching the transport marks the exchange's link idle.
        s.exchange.setTransport(&s.usb);
    } else {
        if (!s.serial.open(port, static_cast<int>(speed))) {
            err << "kasmon-cli: " << port << ": " << s.serial.errorText() << "\n";
            return LinkFailure;
        }
        s.exchange.setTransport(&s.serial);
    }

    int status;
    if (command == "identify") {
        status = identify(s, out, err);
    } else if (command == "run") {
        status = runScript(s, port, usb, script, out, err);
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
    if (usb)
        s.usb.usbRelease();
    else
        s.serial.close();
    return status;
}

}  // namespace kasmon::cli
