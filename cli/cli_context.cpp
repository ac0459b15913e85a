#include "cli/cli_context.h"

#include <unistd.h>

#include <cstdio>

#include "link/cp1251.h"
#include "link/tcp_transport.h"
#include "shell/input_file.h"
#include "status/error_catalogue.h"

namespace kasmon::cli {

const char* const kOutcomeUnknown = txMark("; выполнена ли команда, неизвестно");

std::string hexByte(uint8_t b) {
    char t[4];
    std::snprintf(t, sizeof t, "%02X", b);
    return t;
}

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

std::string linkChoiceProblem(const Options& options) {
    if (options.usb && !options.port.empty()) return tx("--port и --usb исключают друг друга");
    if (!options.usb && options.port.empty()) return tx("не указан --port или --usb");
    // A network port name that cannot be right is bad usage: nothing is tried.
    if (std::string why; isTcpPortName(options.port) && !parseTcpPortName(options.port, &why)) return why;
    return {};
}

std::string statusLine(const StatusBytes& bytes) { return txf("Статус: %1", statusBytesText(bytes)); }

CliContext::CliContext(const Options& options, Environment& env, std::ostream& out, std::ostream& err)
    : o_(options), env_(env), out_(out), err_(err), log_(env.clock), exchange_(env.clock, &log_),
      commands_(exchange_), session_(env.clock, exchange_, commands_, env.links) {
    exchange_.setRetryCount(static_cast<int>(o_.retries));
    exchange_.setStopCheck([this] { return env_.interrupted(); });
    exchange_.setStopHandler([](std::string_view) {});
    env_.links.attachLog(&log_);
}

CliContext::~CliContext() {
    session_.disconnect();
    env_.links.attachLog(nullptr);
}

int usageError(std::ostream& err, const std::string& why) {
    // One line whatever the text: a window's message of several lines is joined.
    std::string line;
    for (size_t i = 0; i < why.size(); ++i) {
        if (why[i] != '\n') {
            line.push_back(why[i]);
            continue;
        }
        while (i + 1 < why.size() && (why[i + 1] == ' ' || why[i + 1] == '\n')) ++i;
        if (i + 1 < why.size()) line.push_back(' ');
    }
    err << "kasmon-cli: " << txf("%1 (справка: kasmon-cli --help)", line) << "\n";
    return Usage;
}

int CliContext::usage(const std::string& why) { return usageError(err_, why); }

std::optional<std::string> CliContext::readInput(const std::string& path, std::size_t limit, const std::string& kind,
                                                 int& status) {
    const InputFile f = path == "-" ? readInputStream(STDIN_FILENO, limit, [this] { return stopRequested(); })
                                    : readInputFile(path, limit);
    if (f.ok()) return f.content;
    err_ << "kasmon-cli: " << inputFileProblem(path, f, kind) << "\n";
    status = f.badInput() ? Usage : f.status == InputFile::Status::Stopped ? Interrupted : FileError;
    return std::nullopt;
}

bool CliContext::confirmed(std::string_view what) {
    if (o_.yes) return true;
    usage(txf("%1: этого не отменить, добавьте --yes, чтобы выполнить", what));
    return false;
}

void CliContext::useLog(const std::string& name) {
    // The log is worth having, not worth stopping for: a file that cannot be written is said so
    // and the exchange goes on without it. Only a regular file is a log, and finding out never
    // blocks (a FIFO would hold the run until something reads it).
    std::string why;
    if (!ExchangeLog::canWrite(name, why)) {
        err_ << "kasmon-cli: " << txf("%1: журнал обмена не записывается (%2); обмен продолжается без журнала", name, why)
             << "\n";
        return;
    }
    log_.setLogName(name);
}

int CliContext::stoppedBeforeSending() {
    err_ << "kasmon-cli: " << tx("остановлено; команда не отправлена") << "\n";
    return Interrupted;
}

int CliContext::connect(bool greet) {
    if (const std::string problem = linkChoiceProblem(o_); !problem.empty()) return usage(problem);
    // A stop asked for before the first command ends the run with nothing sent, at every step of
    // getting ready.
    if (stopRequested()) return stoppedBeforeSending();
    if (!o_.logFile.empty()) useLog(o_.logFile);
    if (stopRequested()) return stoppedBeforeSending();
    const bool opened = o_.usb ? session_.openUsb() : session_.openSerial(o_.port, static_cast<int>(o_.speed));
    if (!opened) {
        err_ << "kasmon-cli: " << session_.linkError() << "\n";
        return LinkFailure;
    }
    if (stopRequested()) return stoppedBeforeSending();
    if (!greet) return Ok;
    // An answer with an error code (another password) serves as well: the registrar has seen a new
    // sequence number.
    const CommandReply* r = session_.greet();
    if (r && r->statusWord == 0) return Ok;
    return judge(r, tx("состояние регистратора"));
}

int CliContext::report(const OperationOutcome& outcome, std::string_view what) {
    using Kind = OperationOutcome::Kind;
    if (outcome.ok()) return Ok;
    err_ << "kasmon-cli: " << what;
    if (outcome.command) err_ << txf(", команда %1", hexByte(outcome.command));
    err_ << ": " << outcome.message;
    if (outcome.kind == Kind::DeviceError && outcome.reply)
        err_ << txf(" (код ошибки %1, %2)", printable(outcome.reply->errorCode), statusLine(outcome.reply->statusBytes));
    // A failed link says whether the command may have been carried out all the same: its answer
    // lost, cut short or damaged, or a NAK to a resend after such an answer.
    const bool unknown = (outcome.kind == Kind::NoReply || outcome.kind == Kind::LinkError) &&
                         (outcome.outcomeUnknown || exchange_.outcomeUnknown());
    if (unknown) err_ << tx(kOutcomeUnknown);
    if (!firstFailure_) firstFailure_ = Failure{outcome, unknown};
    if (outcome.total > 0) err_ << txf(" (выполнено %1 из %2)", outcome.done, outcome.total);
    err_ << "\n";
    return outcome.exitStatus();
}

std::optional<CliContext::Failure> CliContext::takeFirstFailure() {
    std::optional<Failure> f = std::move(firstFailure_);
    firstFailure_.reset();
    return f;
}

int CliContext::judge(const CommandReply* reply, std::string_view what) {
    OperationOutcome o = judgeStep(session_, 0, reply);
    return report(o, what);
}

}  // namespace kasmon::cli
