// The subcommands of the device link and the console: identify, status, send and run.

#include <algorithm>

#include "cli/options.h"
#include "cli/subcommands.h"
#include "console/script_interpreter.h"
#include "link/command_codes.h"
#include "link/line_speeds.h"
#include "link/cp1251.h"
#include "link/frame_codec.h"
#include "link/hex.h"
#include "link/protocol.h"
#include "shell/registrar_search.h"
#include "status/error_catalogue.h"

namespace kasmon::cli {
namespace {

std::optional<uint8_t> parseCode(const std::string& s) {
    if (s.size() != 2) return std::nullopt;
    unsigned v = 0;
    for (char c : s) {
        const int d = hexDigitValue(c);
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return static_cast<uint8_t>(v);
}

// Takes no arguments and connects with `false`, as read-only. On a failed identification, the
// reply's `step` picks the label for `judge`: `GetRegistratorParams` is reported as the registrar
// parameters, and any other step as the diagnostic information.
int identify(CliContext& c, const std::vector<std::string>& args) {
    if (const Arguments a = Syntax("identify").parse(args); !a.ok()) return c.usage(a.error());
    // Identification is read-only itself: it opens the run.
    if (const int s = c.connect(false); s != Ok) return s;
    const IdentifyResult r = c.session().identify();
    if (!r.identified()) {
        return c.judge(r.reply, r.step == cmd::GetRegistratorParams ? tx("параметры регистратора")
                                                                     : tx("диагностическая информация"));
    }
    // The identity is read from the session only after `identify()` reported success, so every
    // field printed below comes from this run.
    const Identity& id = c.session().identity();
    c.out() << txf("Модель: %1\nВерсия: %2\nСведения: %3\nНалоговых групп: %4\nТипов оплаты: %5\nЛента: %6",
                   printable(id.modelName), printable(id.reportedVersion), printable(id.info), id.taxGroupCount,
                   id.paymentTypeCount, id.narrowTape ? tx("узкая (57 мм)") : tx("широкая"))
            << "\n";
    // The service-mode line is an extra line printed only when the flag is set, after the six
    // fixed lines.
    if (id.serviceMode) c.out() << tx("Сервисный режим") << "\n";
    return Ok;
}

// Finds the registrar: every port named (else every serial port the system lists) at every speed,
// one read-only probe each; one line "PORT SPEED MODEL VERSION" for each registrar that answered.
int detect(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a = Syntax("detect").repeated("--port", "P").option("--speeds", "LIST").parse(args);
    if (!a.ok()) return c.usage(a.error());
    if (c.options().usb) return c.usage(tx("detect: --usb не нужен: регистратор ищется на последовательных портах"));
    // The default search order comes from `searchSpeeds`, which is given the `--speed` option when
    // one was given and 0 otherwise. A valid `--speeds` list replaces that order whole rather than
    // adding to it.
    std::vector<int> speeds = searchSpeeds(c.options().speedGiven ? static_cast<int>(c.options().speed) : 0);
    if (a.has("--speeds")) {
        const auto list = parseSpeedList(a.value("--speeds"));
        if (!list) return c.usage(txf("detect: --speeds - скорости из списка через запятую, а не «%1»", a.value("--speeds")));
        speeds = *list;
    }
    // The global port comes first, then each `--port` value once. For example, a global A with
    // `--port A --port B` gives A, B. The system's port list is used only when neither source
    // named a port.
    std::vector<std::string> ports;
    if (!c.options().port.empty()) ports.push_back(c.options().port);
    for (const std::string& p : a.values("--port"))
        if (std::find(ports.begin(), ports.end(), p) == ports.end()) ports.push_back(p);
    if (ports.empty()) ports = c.session().links().listPorts();
    const RegistrarSearch search = findRegistrars(c.session(), ports, speeds, c);
    // Ports that could not be opened are reported on stderr but do not by themselves decide the
    // exit status.
    for (const std::string& why : search.unopened) c.err() << "kasmon-cli: detect: " << why << "\n";
    for (const FoundRegistrar& f : search.found)
        c.out() << f.port << " " << f.speed << " " << printable(f.model) << " " << printable(f.version) << "\n";
    // An interruption outranks the results: registrars found before Ctrl-C are still printed, but
    // the status is `Interrupted`, not `Ok`.
    if (search.stopped) return Interrupted;
    if (search.found.empty()) {
        c.err() << "kasmon-cli: " << tx("detect: регистратор не ответил ни на одном порту и скорости") << "\n";
        return LinkFailure;
    }
    return Ok;
}

// Read-only like identify: it sends the status read and prints the status bytes. The dereferences
// below rely on `judge` returning `Ok` only for a usable reply.
int status(CliContext& c, const std::vector<std::string>& args) {
    if (const Arguments a = Syntax("status").parse(args); !a.ok()) return c.usage(a.error());
    if (const int s = c.connect(false); s != Ok) return s;
    const CommandReply* r = c.session().readStatus();
    if (const int s = c.judge(r, tx("состояние регистратора")); s != Ok) return s;
    c.out() << statusLine(r->statusBytes) << "\n";
    // Bit `kS0ServiceMode` of the first status byte adds a separate service-mode line.
    if (r->statusBytes[0] & protocol::kS0ServiceMode) c.out() << tx("Сервисный режим") << "\n";
    return Ok;
}

// CODE must be exactly two hex digits, and PARAMS is optional. Input errors are found before the
// port is opened, so a typo never reaches the registrar.
int send(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a = Syntax("send").argument("CODE").argument("PARAMS").optional().parse(args);
    if (!a.ok()) return c.usage(a.error());
    const auto code = parseCode(a.value("CODE"));
    // Codes 00–1F are refused, even though they parse. For example, "1F" gives 31, which is below
    // 0x20.
    if (!code || *code < 0x20)
        return c.usage(txf("send: CODE - две шестнадцатеричные цифры от 20 до FF, а не «%1»", a.value("CODE")));
    std::string params;
    if (a.has("PARAMS")) {
        // The parameter text is raw by design: it carries the fields with their separators.
        auto converted = utf8ToCp1251(a.value("PARAMS"));
        if (!converted) return c.usage(tx("send: в PARAMS есть символ, которого нет в кодовой странице 1251"));
        params = *converted;
        // The limit counts bytes after conversion to code page 1251. A Cyrillic word of 6 letters
        // is 12 bytes of UTF-8 but 6 bytes here.
        if (params.size() > kMaxParamText)
            return c.usage(txf("send: PARAMS - %1 байтов, а команда несет не больше %2", params.size(), kMaxParamText));
    }
    if (const int s = c.connect(); s != Ok) return s;

    const CommandReply* r = c.session().send(*code, params);
    const int status = c.judge(r, txf("команда %1", hexByte(*code)));
    // A device error still falls through so the reply is printed, and the function then returns
    // `DeviceError`. Any other failure returns at once with nothing printed.
    if (status != Ok && status != DeviceError) return status;
    const ReplyVerdict v = CheckReply(*r);
    c.out() << txf("Код ошибки: %1 (%2)", printable(r->errorCode), v.passed ? tx("успешно") : tx("ошибка"));
    if (!v.message.empty()) c.out() << ": " << v.message;
    c.out() << "\n";
    // Fields are numbered from 0, up to `fieldCount` − 1.
    for (int i = 0; i < r->fieldCount; ++i) c.out() << txf("Поле %1: %2", i, printable(r->field(i))) << "\n";
    c.out() << statusLine(r->statusBytes) << "\n";
    // The status from `judge` is returned, so a command the registrar rejected exits non-zero even
    // after its full reply was shown.
    return status;
}

// The script interpreter's window on a terminal: monitor lines on stdout, each message as one
// line on stderr; the command fields, the line counter and the variables grid are not shown.
class ConsoleHost final : public ScriptHost {
public:
    explicit ConsoleHost(CliContext& c) : c_(c) {}

    // Must be called before the script runs. Until then, `stop()` can only set the flag and cannot
    // ask the interpreter to stop.
    void attach(ScriptInterpreter& interpreter) { interpreter_ = &interpreter; }
    bool interrupted() const { return interrupted_; }

    // `whyNot` is filled only when there is no reply. A user stop seen during the exchange also
    // stops the interpreter.
    const CommandReply* sendCommand(uint8_t code, std::string_view params, std::string& whyNot) override {
        const CommandReply* r = c_.session().send(code, params);
        if (!r) whyNot = c_.session().whyNotSent();
        if (c_.exchange().stoppedByUser()) stop();
        // A link failure ends the run; its message then says whether the line may have been
        // carried out.
        outcomeUnknown_ = r && r->statusWord != 0 && c_.exchange().outcomeUnknown();
        return r;
    }
    // The session's stored exchange reply is returned, not the pointer from the last
    // `sendCommand`.
    const CommandReply& lastReply() const override { return c_.session().exchange().reply(); }
    std::string portName() const override { return c_.session().portName(); }
    bool reopenPort(int speed) override { return c_.session().reopenSerial(speed); }
    void showMessage(std::string_view text) override {
        // Line breaks inside the text become spaces, so each message stays one stderr line.
        std::string line(text);
        for (char& ch : line)
            if (ch == '\n' || ch == '\r') ch = ' ';
        c_.err() << "kasmon-cli: " << line;
        // A device error names the code the registrar gave and the catalogue's words for it.
        if (!failedCode_.empty()) {
            const ReplyVerdict v = judgeErrorCode(failedCode_);
            c_.err() << txf(": код ошибки %1", printable(failedCode_));
            if (!v.message.empty()) c_.err() << " (" << v.message << ")";
            c_.err() << txf(", статус %1", failedStatus_);
            failedCode_.clear();
        }
        if (outcomeUnknown_) c_.err() << tx(kOutcomeUnknown);
        // Reset after being shown, so the warning is not repeated on later messages.
        outcomeUnknown_ = false;
        c_.err() << "\n";
    }
    void addMonitorLine(std::string_view line) override { c_.out() << printable(line) << "\n"; }
    void showReplyFields(std::string_view code, std::string_view status) override {
        // A code of "0000" is taken as success and forgets any earlier failure. Any other code is
        // kept for the next message, together with its status.
        if (code == "0000") {
            failedCode_.clear();
            return;
        }
        failedCode_.assign(code);
        failedStatus_.assign(status);
        while (!failedStatus_.empty() && failedStatus_.back() == ' ') failedStatus_.pop_back();
    }
    // Polled by the interpreter so that a Ctrl-C between commands stops the script.
    void processPendingInput() override {
        if (c_.stopRequested()) stop();
    }

private:
    // Sets the flag that `runScript` checks after the run, and asks the attached interpreter, if
    // any, to stop.
    void stop() {
        interrupted_ = true;
        if (interpreter_) interpreter_->requestStop();
    }

    CliContext& c_;
    ScriptInterpreter* interpreter_ = nullptr;
    bool interrupted_ = false;
    bool outcomeUnknown_ = false;  // the last command failed on the link and may have been carried out
    // Non-empty only between a failing reply's fields and the message that reports them.
    std::string failedCode_;
    std::string failedStatus_;
};

// The interpreter is built with the host and the context's clock, and the host is attached before
// any check or run.
int runScript(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a = Syntax("run").argument("SCRIPT").parse(args);
    if (!a.ok()) return c.usage(a.error());
    const std::string& script = a.value("SCRIPT");
    ConsoleHost host(c);
    ScriptInterpreter interpreter(host, c.clock());
    host.attach(interpreter);
    // A script that cannot be read or would be refused is found out before the port is touched.
    if (const auto refused = interpreter.check(script))
        return *refused == ScriptOutcome::NotStarted ? FileError : Usage;
    if (const int s = c.connect(); s != Ok) return s;
    const ScriptOutcome outcome = interpreter.run(script);
    // Stdout is flushed first, so the monitor lines appear before the stderr stop message.
    c.out().flush();
    // A user interruption outranks whatever outcome the interpreter gave.
    if (host.interrupted()) {
        c.err() << "kasmon-cli: " << tx("выполнение скрипта остановлено") << "\n";
        return Interrupted;
    }
    switch (outcome) {
    case ScriptOutcome::EndOfFile:
    case ScriptOutcome::StepDone:
    // A stop coming from the script itself, and a run that ends at end of file or after a step,
    // all count as success.
    case ScriptOutcome::Stopped: return Ok;
    case ScriptOutcome::DeviceError: return DeviceError;
    case ScriptOutcome::LinkFailure: return LinkFailure;
    case ScriptOutcome::ScriptError:
    case ScriptOutcome::NotStarted: return ScriptFailure;
    }
    // Reached only for a value outside the listed outcomes, which is treated as a script failure.
    return ScriptFailure;
}

}  // namespace

// Each entry is the subcommand's name, its help text and its handler. The help lines are indented
// to line up under the command column.
void addLinkCommands(std::vector<Subcommand>& table) {
    table.push_back({"identify", tx("identify            печатает модель, версию прошивки, налоговые группы, типы оплаты и ширину ленты"), identify});
    table.push_back({"detect",
                     tx("detect [--port P]... [--speeds LIST]\n"
                     "                    ищет регистратор: каждый порт (без --port - все последовательные порты)\n"
                     "                    на каждой скорости (сначала --speed, затем 115200, 9600 и остальные по\n"
                     "                    убыванию, или скорости LIST через запятую), одним запросом 128; печатает\n"
                     "                    «ПОРТ СКОРОСТЬ МОДЕЛЬ ВЕРСИЯ» для каждого ответившего; 3 - никто не ответил"),
                     detect});
    table.push_back({"status", tx("status              читает состояние регистратора и печатает шесть байтов статуса"), status});
    table.push_back({"send",
                     tx("send CODE [PARAMS]  отправляет одну команду (CODE: две шестнадцатеричные цифры; PARAMS: весь\n"
                     "                    текст параметров вместе с паролем) и печатает ответ"),
                     send});
    table.push_back({"run", tx("run SCRIPT          выполняет файл скрипта: строки монитора в stdout, сообщения в stderr"), runScript});
}

}  // namespace kasmon::cli
