// What a kasmon-cli subcommand works with: the options, the output streams, the registrar session
// (opened on demand, after the arguments were checked) and the ways every outcome is told.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/cli.h"
#include "i18n/catalogue.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "link/exchange_log.h"
#include "shell/operation.h"
#include "shell/registrar_session.h"

namespace kasmon::cli {

struct Options {
    std::string port;
    bool usb = false;
    long speed = 9600;
    bool speedGiven = false;  // --speed was given (detect tries it first)
    long retries = 1;
    std::string logFile;
    std::string password;  // code page 1251; the factory password unless --password gives another
    bool yes = false;
};

// Bad usage or bad input, said in one line on err with the pointer to the help: nothing was sent.
// Returns the exit status (2).
int usageError(std::ostream& err, const std::string& why);

// Why the link options cannot name the registrar's link (both --port and --usb, or neither), in the
// words of a usage error; empty when they can.
std::string linkChoiceProblem(const Options& options);

// A monitor line or a reply field for a terminal: UTF-8, with control bytes written as \xNN so that
// every line stays one line of output.
std::string printable(std::string_view cp1251);
// "Статус: 80 80 ..." for six status bytes.
std::string statusLine(const StatusBytes& bytes);
std::string hexByte(uint8_t b);
// Said of a command that may have been carried out although no sound answer confirms it.
extern const char* const kOutcomeUnknown;

class CliContext : public Progress {
public:
    CliContext(const Options& options, Environment& env, std::ostream& out, std::ostream& err);
    ~CliContext() override;

    const Options& options() const { return o_; }
    // The access password of --password (code page 1251), as a window takes its password box.
    const std::string& password() const { return o_.password; }
    std::ostream& out() { return out_; }
    std::ostream& err() { return err_; }
    Clock& clock() { return env_.clock; }
    RegistrarSession& session() { return session_; }
    CommandExchange& exchange() { return exchange_; }

    // Bad usage or bad input, said in one line: nothing was sent. Returns the exit status (2).
    int usage(const std::string& why);
    // An irreversible subcommand goes on only with --yes; without it the usage error says so.
    bool confirmed(std::string_view what);

    // Reads an input file (standard input for "-") whole within the limit of its kind, before anything
    // is sent. On failure says why in one line and sets status: 2 for a file too large, 130 for a
    // Ctrl-C, 5 for one that cannot be read (a folder, a FIFO, a device). kind names the file ("чек").
    std::optional<std::string> readInput(const std::string& path, std::size_t limit, const std::string& kind,
                                         int& status);

    // Opens the link, and with greet (the default) the read-only status query that opens every run
    // that may change the registrar's state. Ok or the exit status of the failure (told); a stop
    // asked for before the first command gives Interrupted with nothing sent.
    int connect(bool greet = true);

    // An operation's outcome: nothing on success, one line on stderr otherwise ("what: message",
    // the error code and status of a refusal, whether a command's outcome is unknown). Returns the
    // exit status.
    int report(const OperationOutcome& outcome, std::string_view what);
    // One exchange's outcome, told the same way.
    int judge(const CommandReply* reply, std::string_view what);

    // Ctrl-C, for long operations.
    bool stopRequested() override { return env_.interrupted(); }

    Environment& environment() { return env_; }

    // The first failure report() told since the last call, and whether the failing command may
    // have been carried out all the same; cleared by the call. A caller that tells outcomes to
    // another program (the HTTP service) gives them back in fields as well as in words.
    struct Failure {
        OperationOutcome outcome;
        bool outcomeUnknown = false;
    };
    std::optional<Failure> takeFirstFailure();

private:
    void useLog(const std::string& name);
    int stoppedBeforeSending();

    const Options& o_;
    Environment& env_;
    std::ostream& out_;
    std::ostream& err_;
    ExchangeLog log_;
    CommandExchange exchange_;
    DeviceCommandSet commands_;
    RegistrarSession session_;
    std::optional<Failure> firstFailure_;
};

}  // namespace kasmon::cli
