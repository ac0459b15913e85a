#include "cli/cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>

#include "console/script_interpreter.h"
#include "link/command_exchange.h"
#include "link/command_codes.h"
#include "link/command_set.h"
#include "link/cp1251.h"
#include "link/exchange_log.h"
#include "link/parameter_field.h"
#include "link/protocol.h"
#include "shell/ports.h"
#include "shell/registrar_session.h"
#include "status/error_catalogue.h"

namespace kasmon::cli {
namespace {

constexpr const char* kUsage =
    "usage: kasmon-cli [OPTIONS] COMMAND [ARGUMENTS]\n"
    "\n"
    "Options:\n"
    "  --port PATH      the registrar's serial port\n"
    "  --usb            the registrar on raw USB, through the library KASMON_LIBUSB names\n"
    "                   (libusb-0.1.so.4 by default)\n"
    "  --speed N        line speed of the serial port, 1 .. 4000000 (9600)\n"
    "  --retries N      how often a missing or damaged reply is asked for again, 0 .. 100 (1)\n"
    "  --log FILE       write every exchange into FILE (it reads back as a script)\n"
    "  --password P     the access password where a window takes it from its password box (418263)\n"
    "  --yes            confirms an irreversible command\n"
    "\n"
    "Commands:\n"
    "  ports            lists the serial ports and marks the registrar's own\n"
    "  identify         prints the model, firmware version, tax groups, payment types and paper width\n"
    "  status           reads the registrar's state and prints its six status bytes\n"
    "  send CODE [PARAMS]  sends one command (CODE: two hexadecimal digits; PARAMS: the whole\n"
    "                   parameter text, password included) and prints the reply\n"
    "  run SCRIPT       runs a script file: monitor lines on stdout, messages on stderr\n"
    "\n"
    "Exit status: 0 success, 1 the registrar refused or its data is invalid, 2 bad usage or bad\n"
    "input (nothing sent), 3 no reply or the port failed, 4 a script error, 5 a local file error,\n"
    "130 stopped by Ctrl-C.\n";

// Said of a command that may have been carried out although no sound answer confirms it.
constexpr const char* kOutcomeUnknown = "; выполнена ли команда, неизвестно";

constexpr long kMaxSpeed = 4000000;
constexpr long kMaxRetries = 100;

struct Options {
    std::string port;
    bool usb = false;
    long speed = 9600;
    long retries = 1;
    std::string logFile;
    std::string password{protocol::kDefaultPassword};  // code page 1251
    bool yes = false;
};

std::string hexByte(uint8_t b) {
    char t[4];
    std::snprintf(t, sizeof t, "%02X", b);
    return t;
}

std::optional<uint8_t> parseCode(const std::string& s) {
    if (s.size() != 2) return std::nullopt;
    unsigned v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return static_cast<uint8_t>(v);
}

// A monitor line or a reply field for a terminal: UTF-8, with control bytes written as \xNN so that
// every line stays one line of output.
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

std::string statusLine(const StatusBytes& bytes) {
    std::string s = "Статус:";
    for (uint8_t b : bytes) s += " " + hexByte(b);
    return s;
}

// One run: the link, the session over it, and how each outcome is told.
class Run {
public:
    Run(const Options& options, Environment& env, std::ostream& out, std::ostream& err)
        : o_(options), env_(env), out_(out), err_(err), log_(env.clock), exchange_(env.clock, &log_),
          commands_(exchange_), session_(env.clock, exchange_, commands_, env.links) {
        exchange_.setRetryCount(static_cast<int>(o_.retries));
        exchange_.setStopCheck([this] { return env_.interrupted(); });
        exchange_.setStopHandler([](std::string_view) {});
        env_.links.attachLog(&log_);
    }
    ~Run() {
        session_.disconnect();
        env_.links.attachLog(nullptr);
    }

    RegistrarSession& session() { return session_; }
    CommandExchange& exchange() { return exchange_; }

    void useLog(const std::string& name) {
        // The log is worth having, not worth stopping for: a file that cannot be written is said
        // so and the exchange goes on without it.
        std::FILE* probe = std::fopen(name.c_str(), "ab");
        if (!probe) {
            err_ << "kasmon-cli: " << name << ": журнал обмена не записывается (" << std::strerror(errno)
                 << "); обмен продолжается без журнала\n";
            return;
        }
        std::fclose(probe);
        log_.setLogName(name);
    }

    int open() {
        const bool opened = o_.usb ? session_.openUsb() : session_.openSerial(o_.port, static_cast<int>(o_.speed));
        if (!opened) {
            err_ << "kasmon-cli: " << session_.linkError() << "\n";
            return LinkFailure;
        }
        return Ok;
    }

    // A reply that did not come, was refused or damaged, or was stopped: its exit status, after
    // telling why; Ok for a sound reply with error code "0000".
    int judge(const CommandReply* r, std::string_view what) {
        if (!r) {
            err_ << "kasmon-cli: " << what << ": " << session_.whyNotSent() << "\n";
            return Usage;
        }
        if (exchange_.stoppedByUser()) {
            err_ << "kasmon-cli: " << what << ": остановлено; выполнена ли команда, неизвестно\n";
            return Interrupted;
        }
        // A failed link says whether the command may have been carried out all the same: its
        // answer lost, cut short or damaged, or a NAK to a resend after such an answer.
        if (exchange_.portFailed()) {
            err_ << "kasmon-cli: " << what << ": " << exchange_.portFailure();
            if (exchange_.outcomeUnknown()) err_ << kOutcomeUnknown;
            err_ << "\n";
            return LinkFailure;
        }
        const ReplyVerdict v = CheckReply(*r);
        if (r->statusWord != 0) {
            err_ << "kasmon-cli: " << what << ": " << v.message;
            if (exchange_.outcomeUnknown()) err_ << kOutcomeUnknown;
            err_ << "\n";
            return LinkFailure;
        }
        if (!v.passed) {
            err_ << "kasmon-cli: " << what << ": " << v.message << " (код ошибки " << printable(r->errorCode)
                 << ", " << statusLine(r->statusBytes) << ")\n";
            return DeviceError;
        }
        return Ok;
    }

    // The opening exchange of every run that may change the registrar's state. An answer with an
    // error code (another password) serves as well: the registrar has seen a new sequence number.
    int greet() {
        const CommandReply* r = session_.greet();
        if (r && r->statusWord == 0) return Ok;
        return judge(r, "состояние регистратора");
    }

    int identify() {
        const IdentifyResult r = session_.identify();
        if (!r.identified()) {
            return judge(r.reply, r.step == cmd::GetRegistratorParams ? "параметры регистратора"
                                                                       : "диагностическая информация");
        }
        const Identity& id = session_.identity();
        out_ << "Модель: " << printable(id.modelName) << "\n"
             << "Версия: " << printable(id.reportedVersion) << "\n"
             << "Сведения: " << printable(id.info) << "\n"
             << "Налоговых групп: " << id.taxGroupCount << "\n"
             << "Типов оплаты: " << id.paymentTypeCount << "\n"
             << "Лента: " << (id.narrowTape ? "узкая (57 мм)" : "широкая") << "\n";
        if (id.serviceMode) out_ << "Сервисный режим\n";
        return Ok;
    }

    int status() {
        const CommandReply* r = session_.readStatus();
        const int status = judge(r, "состояние регистратора");
        if (status != Ok) return status;
        out_ << statusLine(r->statusBytes) << "\n";
        if (r->statusBytes[0] & protocol::kS0ServiceMode) out_ << "Сервисный режим\n";
        return Ok;
    }

    int send(uint8_t code, const std::string& params) {
        if (const int s = greet(); s != Ok) return s;
        const CommandReply* r = session_.send(code, params);
        const int status = judge(r, "команда " + hexByte(code));
        if (status != Ok && status != DeviceError) return status;
        const ReplyVerdict v = CheckReply(*r);
        out_ << "Код ошибки: " << printable(r->errorCode) << " (" << (v.passed ? "успешно" : "ошибка") << ")";
        if (!v.message.empty()) out_ << ": " << v.message;
        out_ << "\n";
        for (int i = 0; i < r->fieldCount; ++i) out_ << "Поле " << i << ": " << printable(r->field(i)) << "\n";
        out_ << statusLine(r->statusBytes) << "\n";
        return status;
    }

    int runScript(const std::string& script);

private:
    const Options& o_;
    Environment& env_;
    std::ostream& out_;
    std::ostream& err_;
    ExchangeLog log_;
    CommandExchange exchange_;
    DeviceCommandSet commands_;
    RegistrarSession session_;
};

// The script interpreter's window on a terminal: monitor lines on stdout, each message as one
// line on stderr; the command fields, the line counter and the variables grid are not shown.
class ConsoleHost final : public ScriptHost {
public:
    ConsoleHost(RegistrarSession& session, Environment& env, std::ostream& out, std::ostream& err)
        : session_(session), env_(env), out_(out), err_(err) {}

    void attach(ScriptInterpreter& interpreter) { interpreter_ = &interpreter; }
    bool interrupted() const { return interrupted_; }

    const CommandReply* sendCommand(uint8_t code, std::string_view params, std::string& whyNot) override {
        const CommandReply* r = session_.send(code, params);
        if (!r) whyNot = session_.whyNotSent();
        if (session_.exchange().stoppedByUser()) stop();
        // A link failure ends the run; its message then says whether the line may have been
        // carried out.
        outcomeUnknown_ = r && r->statusWord != 0 && session_.exchange().outcomeUnknown();
        return r;
    }
    const CommandReply& lastReply() const override { return session_.exchange().reply(); }
    std::string portName() const override { return session_.portName(); }
    bool reopenPort(int speed) override { return session_.reopenSerial(speed); }
    void showMessage(std::string_view text) override {
        std::string line(text);
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        err_ << "kasmon-cli: " << line;
        // A device error names the code the registrar gave and the catalogue's words for it.
        if (!failedCode_.empty()) {
            const ReplyVerdict v = judgeErrorCode(failedCode_);
            err_ << ": код ошибки " << printable(failedCode_);
            if (!v.message.empty()) err_ << " (" << v.message << ")";
            err_ << ", статус " << failedStatus_;
            failedCode_.clear();
        }
        if (outcomeUnknown_) err_ << kOutcomeUnknown;
        outcomeUnknown_ = false;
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
    void processPendingInput() override {
        if (env_.interrupted()) stop();
    }

private:
    void stop() {
        interrupted_ = true;
        if (interpreter_) interpreter_->requestStop();
    }

    RegistrarSession& session_;
    Environment& env_;
    std::ostream& out_;
    std::ostream& err_;
    ScriptInterpreter* interpreter_ = nullptr;
    bool interrupted_ = false;
    bool outcomeUnknown_ = false;  // the last command failed on the link and may have been carried out
    std::string failedCode_;
    std::string failedStatus_;
};

int Run::runScript(const std::string& script) {
    if (const int s = greet(); s != Ok) return s;
    ConsoleHost host(session_, env_, out_, err_);
    ScriptInterpreter interpreter(host, env_.clock);
    host.attach(interpreter);
    const ScriptOutcome outcome = interpreter.run(script);
    out_.flush();
    if (host.interrupted()) {
        err_ << "kasmon-cli: выполнение скрипта остановлено\n";
        return Interrupted;
    }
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

// The serial ports, one a line, the registrar's USB virtual port marked.
int listPorts(std::ostream& out) {
    const std::string registrarPort = detectVirtualPort();
    for (const std::string& port : listSerialPorts()) {
        out << port;
        if (!registrarPort.empty() && port == registrarPort) out << " (виртуальный порт регистратора)";
        out << "\n";
    }
    return Ok;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Environment& env) {
    Options o;
    size_t i = 0;
    auto usage = [&](const std::string& why) {
        err << "kasmon-cli: " << why << " (kasmon-cli --help shows the usage)\n";
        return Usage;
    };
    auto number = [&](const std::string& opt, const std::string& value, long min, long max, long& into) {
        const auto v = parseInteger(value, min, max);
        if (!v) return false;
        into = static_cast<long>(*v);
        (void)opt;
        return true;
    };
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        const std::string& opt = args[i];
        if (opt == "--help") {
            out << kUsage;
            return Ok;
        }
        if (opt == "--usb") {
            o.usb = true;
            continue;
        }
        if (opt == "--yes") {
            o.yes = true;
            continue;
        }
        if (i + 1 >= args.size()) return usage("option " + opt + " needs a value");
        const std::string& value = args[++i];
        if (opt == "--port") {
            o.port = value;
        } else if (opt == "--log") {
            o.logFile = value;
        } else if (opt == "--speed") {
            if (!number(opt, value, 1, kMaxSpeed, o.speed))
                return usage("--speed must be a whole number from 1 to " + std::to_string(kMaxSpeed) + ", not '" +
                             value + "'");
        } else if (opt == "--retries") {
            if (!number(opt, value, 0, kMaxRetries, o.retries))
                return usage("--retries must be a whole number from 0 to " + std::to_string(kMaxRetries) +
                             ", not '" + value + "'");
        } else if (opt == "--password") {
            const FieldCheck c = checkField(value);
            if (!c.value) return usage(fieldMessage("--password", c));
            o.password = *c.value;
        } else {
            return usage("unknown option " + opt);
        }
    }
    if (i >= args.size()) return usage("no command given");
    const std::string command = args[i++];
    if (command == "ports") {
        if (i < args.size()) return usage("unexpected argument " + args[i]);
        if (o.usb || !o.port.empty()) return usage("ports takes no --port or --usb");
        return listPorts(out);
    }
    if (command != "send" && command != "identify" && command != "run" && command != "status")
        return usage("unknown command " + command);
    if (o.usb && !o.port.empty()) return usage("--port and --usb exclude each other");
    if (!o.usb && o.port.empty()) return usage("--port or --usb is required");

    // Every argument is checked before the port is touched.
    uint8_t code = 0;
    std::string params;
    std::string script;
    if (command == "send") {
        if (i >= args.size()) return usage("send needs a command code");
        const auto parsed = parseCode(args[i]);
        if (!parsed || *parsed < 0x20)
            return usage("command code must be two hexadecimal digits from 20 to FF: " + args[i]);
        code = *parsed;
        ++i;
        if (i < args.size()) {
            // The parameter text is raw by design: it carries the fields with their separators.
            auto converted = utf8ToCp1251(args[i]);
            if (!converted) return usage("parameters hold a character that code page 1251 cannot carry");
            params = *converted;
            if (params.size() > kMaxParamText)
                return usage("parameters are " + std::to_string(params.size()) +
                             " bytes long; a command carries at most " + std::to_string(kMaxParamText));
            ++i;
        }
    } else if (command == "run") {
        if (i >= args.size()) return usage("run needs a script file");
        script = args[i++];
        if (i < args.size()) return usage("unexpected argument " + args[i]);
        // A script that cannot be read is found out before the port is touched.
        if (std::FILE* f = std::fopen(script.c_str(), "rb")) {
            std::fclose(f);
        } else {
            err << "kasmon-cli: " << script << ": cannot open the script file: " << std::strerror(errno) << "\n";
            return FileError;
        }
    }
    if (i < args.size()) return usage("unexpected argument " + args[i]);

    Run r(o, env, out, err);
    if (!o.logFile.empty()) r.useLog(o.logFile);
    if (const int s = r.open(); s != Ok) return s;
    if (command == "identify") return r.identify();
    if (command == "status") return r.status();
    if (command == "run") return r.runScript(script);
    return r.send(code, params);
}

}  // namespace kasmon::cli
