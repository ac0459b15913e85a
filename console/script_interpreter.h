// The script interpreter of the monitor window: runs a script file of registrar commands, text
// variables, conditions and loops line by line from disk, and executes single lines of it ("Шаг")
// or the rest of it ("Продолжить"). It sees its window only through ScriptHost.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/script_file.h"
#include "console/script_host.h"
#include "link/clock.h"

namespace kasmon {

// How a run, a step or a continuation ended.
enum class ScriptOutcome {
    EndOfFile,     // the end of the file was reached ("Конец файла!")
    StepDone,      // a step executed or passed its line
    Stopped,       // a stop was requested and a device-command line has been executed since
    DeviceError,   // a device-command line was answered with an error code
    LinkFailure,   // no reply (timeout), a NAK, a reply with a checksum error, or the command
                   // could not be sent at all
    ScriptError,   // a refused statement, a conversion or arithmetic error, a limit of the
                   // interpreter, a character with no code page 1251 form, a line too long, a
                   // file that mixes UTF-8 with other bytes
    NotStarted,    // no file chosen, the file cannot be opened, or another run is in progress
};

struct ScriptVariable {
    std::string name;   // the declaration section's prefix followed by the declared name
    std::string value;  // code page 1251 text, empty when declared
};

class ScriptInterpreter {
public:
    ScriptInterpreter(ScriptHost& host, Clock& clock);

    // Runs the script file from its first line to its end, to the first error, or to a stop
    // request (examined after each device-command line and at the end of each pass of a "While"
    // loop). An empty path means no file is chosen.
    ScriptOutcome run(const std::string& path);
    // Whether the file can run at all (readable, a script's size, no over-long line, one encoding),
    // checked as run() checks it first, with the same message, but without running anything:
    // nothing when it can, otherwise NotStarted (cannot be read) or ScriptError (refused).
    std::optional<ScriptOutcome> check(const std::string& path);
    // "Шаг": passes over the first linesDone lines and executes the next line that is not empty
    // as a device-command line (comments, remarks and statements of the script language are only
    // passed); the new count is shown with ScriptHost::showLineNumber.
    ScriptOutcome step(const std::string& path, long linesDone);
    // "Продолжить": passes over the first linesDone lines and executes device-command lines and
    // remarks from there to the end of the file, to the first failure, or to a stop request.
    ScriptOutcome continueFrom(const std::string& path, long linesDone);

    // The "Стоп" button, or Ctrl-C of kasmon-cli: the run, step or continuation ends after its next
    // device-command line, or at the end of the current pass of a "While" loop. Safe to call from a
    // signal handler.
    void requestStop() { stopRequested_.store(true, std::memory_order_relaxed); }
    bool stopRequested() const { return stopRequested_.load(std::memory_order_relaxed); }
    // A run, step or continuation is in progress (a second start is refused).
    bool busy() const { return busy_; }

    // Empties the variable table, as choosing another script file does. Ignored while a run is in
    // progress: its conditions refer to the table (the next run starts with an empty table anyway).
    void clearVariables() {
        if (!busy_) variables_.clear();
    }
    const std::vector<ScriptVariable>& variables() const { return variables_; }
    // The value of the first variable of that full name, or nothing.
    std::optional<std::string> variable(std::string_view name) const;
    // Lines read in the current or last run.
    long lineCounter() const { return lineCounter_; }

    // Limits of a run; beyond them the statement is refused and the run ends.
    static constexpr size_t kMaxVariables = 100;
    static constexpr size_t kMaxConditionLines = 100;  // distinct "If" lines, and "While" lines
    static constexpr size_t kMaxNesting = 100;         // entries of the If stack, and the While stack
    static constexpr size_t kMaxRunCommandParams = 20;
    static constexpr int kMaxRepeatedChars = 4096;     // longest text operation 8 builds

    // Text tests of the language.
    // Every character is a decimal digit (true for an empty text).
    static bool IsNumb(std::string_view text);
    // Digits, one separator ('.', or ',' when the text has no '.'), digits; either run may be empty.
    static bool IsNumbX(std::string_view text);
    // At least two characters, the first and the last a double quote.
    static bool IsStr(std::string_view text);
    // N of a reply reference "%Ret"N (after trimming); -1 when the text is not one; -2 when it is
    // one whose N is missing or too large to be a number.
    static int GetAnsiString(std::string_view text);

private:
    enum class Section : uint8_t { None, Declaring, Declared, Running };
    // What a pass over the file does with its lines: a run interprets the script language; a step
    // and a continuation know only device-command lines and remarks, a step ending after its line.
    enum class Reading : uint8_t { Run, Step, Continue };
    // A kind of line of the script language: how it is told, where it may stand, what carries it out.
    struct LineKind;
    enum class Compare : uint8_t { Le, Eq, Ge, Lt, Gt };
    // The texts a forward search looks for.
    enum class Mark : uint8_t { Else, EndIf };

    // An operand of a condition, an operation or a command: a variable or a literal text.
    struct Operand {
        enum class Kind : uint8_t { Variable, Integer, Decimal, Quoted } kind = Kind::Integer;
        int variable = -1;
        std::string text;  // a literal's digits, or the inside of the quotes
    };
    // An operand's value at the time of use; quoted tells a quoted text.
    struct Value {
        std::string text;
        bool quoted = false;
    };
    struct Condition {
        Compare compare = Compare::Eq;
        Operand left;
        Operand right;
        // Literals converted once, when the line is first met.
        double leftReal = 0, rightReal = 0;
        int32_t leftInt = 0, rightInt = 0;
    };
    struct IfRecord {
        long position = 0;
        long thenPosition = -1;
        long elsePosition = -1;
        bool thenMet = false;
        bool elseMet = false;
        size_t level = 0;  // 1 for the bottom of the stack
        Condition condition;
        bool result = false;
    };
    enum class LoopState : uint8_t { New, Looping, Finished };
    struct WhileRecord {
        long position = 0;
        long endPosition = -1;
        LoopState state = LoopState::New;
        size_t level = 0;
        Condition condition;
        bool result = false;
    };

    // One line being executed.
    struct Line {
        long position = 0;
        std::string_view asRead;  // without the control characters at its end, not trimmed
        std::string_view text;    // trimmed
        std::string_view body;    // text without its lead character
    };

    class BusyGuard;

    // A run, step or continuation cannot begin while one is under way, nor without a file.
    std::optional<ScriptOutcome> refuseToBegin(const std::string& path);
    // Opens the file; on failure shows why and returns how the run ends.
    std::optional<ScriptOutcome> start(const std::string& path);
    // The one reading loop of run(), step() and continueFrom().
    ScriptOutcome readScript(const std::string& path, Reading reading, long linesDone);
    // Reads and carries out the next line; how the pass ends, or nothing to go on.
    std::optional<ScriptOutcome> nextLine(Reading reading);
    std::optional<ScriptOutcome> lineTooLong(long position);
    void resetRun();
    std::optional<ScriptOutcome> readError(const std::string& badChar, std::string_view raw);
    std::optional<ScriptOutcome> execute(const Line& line);
    // A line of a step or a continuation.
    std::optional<ScriptOutcome> executeDeviceLine(std::string_view asRead);
    std::optional<ScriptOutcome> declareBeg(const Line& line);
    std::optional<ScriptOutcome> declareNew(const Line& line);
    std::optional<ScriptOutcome> declareEnd(const Line& line);
    std::optional<ScriptOutcome> comment(const Line& line);
    std::optional<ScriptOutcome> remarkLine(const Line& line);
    std::optional<ScriptOutcome> deviceLine(const Line& line);
    std::optional<ScriptOutcome> set(const Line& line);
    std::optional<ScriptOutcome> print(const Line& line);
    std::optional<ScriptOutcome> delay(const Line& line);
    std::optional<ScriptOutcome> setSpeed(const Line& line);
    std::optional<ScriptOutcome> runCommand(const Line& line);
    std::optional<ScriptOutcome> oper(const Line& line);
    std::optional<ScriptOutcome> conditionalIf(const Line& line);
    std::optional<ScriptOutcome> conditionalThen(const Line& line);
    std::optional<ScriptOutcome> conditionalElse(const Line& line);
    std::optional<ScriptOutcome> conditionalEndIf(const Line& line);
    std::optional<ScriptOutcome> loopWhile(const Line& line);
    std::optional<ScriptOutcome> loopEndWhile(const Line& line);
    void remark(std::string_view rest);
    // Sends a device-command line and judges the reply: no reply, a NAK, a checksum error and an
    // error code each end the run.
    std::optional<ScriptOutcome> deviceCommand(std::string_view text, std::string_view asRead);
    // The link outcome of a reply: a timeout, a NAK or a checksum error ends the run with its
    // message, as the windows judge them; nothing for a reply that arrived whole.
    std::optional<ScriptOutcome> linkFailure(const CommandReply& reply);

    // Fails the run with a message; the failing line is added to the monitor first when given.
    std::optional<ScriptOutcome> fail(std::string_view message, std::string_view failingLine = {});
    std::optional<ScriptOutcome> notAnInteger(std::string_view text, std::string_view failingLine);
    std::optional<ScriptOutcome> notANumber(std::string_view text, std::string_view failingLine);

    int findVariable(std::string_view name) const;
    std::optional<Operand> classify(std::string_view text, bool decimals, bool quoted) const;
    Value valueOf(const Operand& operand, bool quotes) const;
    // Parses a condition; on failure returns the message to show.
    std::optional<ScriptOutcome> parseCondition(std::string_view text, bool isIf, const Line& line, Condition& out);
    std::optional<ScriptOutcome> evaluate(const Condition& condition, bool isIf, const Line& line, bool& result);
    // Positions the file at the first line from the current position on that holds the mark, or at
    // the end of the file (false).
    bool searchInFile(Mark mark);
    void requestSearch(Mark mark) { search_ = mark; }
    void jumpTo(long position) { file_.seek(position); }
    // Records a line just read (raw, as it stands in the file) in the table of lines read.
    void noteLine(long position);

    ScriptHost& host_;
    Clock& clock_;
    ScriptFile file_;
    std::mt19937 random_;

    bool busy_ = false;
    std::atomic<bool> stopRequested_{false};
    static_assert(std::atomic<bool>::is_always_lock_free, "requestStop is called from signal handlers");
    long lineCounter_ = 0;
    std::optional<Mark> search_;
    // The lines of the file read in this run, by line index: kLineRead, and a bit per Mark the line
    // holds. A forward search over lines read before is a look-up.
    static constexpr uint8_t kLineRead = 0x80;
    std::vector<uint8_t> lineMarks_;
    Section section_ = Section::None;
    bool afterDeclareEnd_ = false;
    std::string prefix_;
    std::vector<ScriptVariable> variables_;
    std::vector<IfRecord> ifs_;
    std::array<int, kMaxNesting> ifStack_{};
    size_t ifTop_ = 0;
    std::vector<WhileRecord> whiles_;
    std::array<int, kMaxNesting> whileStack_{};
    size_t whileTop_ = 0;

    // Working buffers reused from line to line.
    std::string raw_;
    std::string monitor_;
    std::string params_;
};

}  // namespace kasmon
