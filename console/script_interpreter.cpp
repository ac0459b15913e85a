/*
 * Runs a script file line by line against a ScriptHost. readScript opens the file through
 * ScriptFile, then calls nextLine repeatedly; each call reads, converts and dispatches one line
 * until a line yields a ScriptOutcome that ends the run. In a full run, execute picks a LineKind
 * by lead character and keyword prefix, checks the declaration section, and calls the kind's
 * handler. Handlers work on the run's variables, the If and While records with their stacks, and
 * the registrar through the host. A step or a continuation acts only on device-command lines and
 * remarks. Jumps go to recorded line positions; when an If or Else target is not yet known, a
 * forward search is requested, and the next nextLine carries it out using marks that noteLine kept
 * for lines already read.
 */
#include "console/script_interpreter.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "i18n/catalogue.h"
#include "link/command_exchange.h"
#include "link/cp1251.h"
#include "link/frame_codec.h"
#include "link/line_speeds.h"
#include "link/tcp_transport.h"
#include "status/error_catalogue.h"

namespace kasmon {
namespace {

// --- the texts the interpreter shows (UTF-8) ---
constexpr const char* kNoFile = txMark("Внимание! Файл не выбран!");
constexpr const char* kEndOfFile = txMark("Конец файла!");
constexpr const char* kDeclareBegAgain = txMark("Ошибка - ошибка в описаниях. DeclareBeg уже был ранее.");
constexpr const char* kOutsideDeclarations = txMark("Ошибка - ошибка в описаниях. Оператор New расположен вне секции описаний.");
constexpr const char* kDeclareEndMisplaced = txMark("Ошибка - ошибка в описаниях. Ошибочное расположение DeclareEnd.");
constexpr const char* kSetSection = txMark("Ошибка - ошибка в описаниях. Секция определений неверна.");
constexpr const char* kPrintSection = txMark("Ошибка - ошибка в описаниях.");
constexpr const char* kIfSection = txMark("Ошибка - ошибка в If-Then. Оператор New расположен вне секции описаний.");
constexpr const char* kMisplacedDeclaration = txMark("Ошибка - неверное расположение описания данных.");
constexpr const char* kSetSyntax = txMark("Ошибка - ошибка в операторе Set.");
constexpr const char* kSetUndeclared = txMark("Ошибка - присвоение несуществующей переменной.");
constexpr const char* kIfNoOperator = txMark("Некорректная операция в операторе If - ошибка!");
constexpr const char* kWhileNoOperator = txMark("Некорректная операция в операторе While - ошибка!");
constexpr const char* kBadVariable = txMark("Ошибка переменной!");
constexpr const char* kFirstParameter = txMark("Ошибка первого параметра!");
constexpr const char* kSecondParameter = txMark("Ошибка второго параметра!");
constexpr const char* kBadOperation = txMark("Ошибка операции!");
constexpr const char* kBadResult = txMark("Ошибка результата операции!");
constexpr const char* kTimeout = txMark("Ошибка выполнения команды. Таймаут");
constexpr const char* kCommandFailed = txMark("Ошибка выполнения команды");
constexpr const char* kChecksum = txMark("Неверная контрольная сумма");
constexpr const char* kBadCode = txMark("Неверный код команды!");
// These texts go to the monitor list through toMonitor in code page 1251, while the txMark texts
// above are shown as messages through tx.
constexpr std::string_view kPortOpened = asIs("Подключение порта - успешно!");
constexpr std::string_view kPortFailed = asIs("Ошибка подключения порта!");
constexpr std::string_view kSpeedNotForTcp = asIs("SetSpeed: скорость линии не применяется к TCP-подключению");
constexpr std::string_view kRemarkStart = asIs("Комментарий:: ");
constexpr std::string_view kRemarkEnd = "!!!";

// Limits of the interpreter and lines it cannot carry out: the run ends with one of these.
constexpr const char* kBusy = txMark("Скрипт уже выполняется: дождитесь его окончания или нажмите «Стоп».");
constexpr const char* kTooManyVariables = txMark("Ошибка - ошибка в описаниях. Больше 100 переменных.");
constexpr const char* kTooManyIfs = txMark("Ошибка - ошибка в If-Then. Больше 100 операторов If в скрипте.");
constexpr const char* kIfNesting = txMark("Ошибка - ошибка в If-Then. Вложенность If больше 100.");
constexpr const char* kTooManyWhiles = txMark("Ошибка - ошибка в While. Больше 100 операторов While в скрипте.");
constexpr const char* kWhileNesting = txMark("Ошибка - ошибка в While. Вложенность While больше 100.");
constexpr const char* kThenWithoutIf = txMark("Ошибка - ошибка в If-Then. Then без открытого If.");
constexpr const char* kElseWithoutIf = txMark("Ошибка - ошибка в If-Then. Else без открытого If.");
constexpr const char* kEndIfWithoutIf = txMark("Ошибка - ошибка в If-Then. EndIf без открытого If.");
constexpr const char* kEndWhileWithoutWhile = txMark("Ошибка - ошибка в While. EndWhile без открытого While.");
constexpr const char* kTooManyParameters = txMark("Ошибка - больше 20 параметров в RunCommand.");
constexpr const char* kRunCommandSyntax = txMark("Ошибка - ошибка в операторе RunCommand: нужна форма (код, параметры).");
constexpr const char* kOperSyntax = txMark("Ошибка - ошибка в операторе Oper: нужна форма (a, b, операция, результат).");
constexpr const char* kShortLine = txMark("Ошибка - в строке команды нет кода команды (две шестнадцатеричные цифры).");
constexpr const char* kNotSent = txMark("Команда не отправлена: нет связи с регистратором.");

// Speeds of the main window's speed list, in its order.

constexpr uint32_t kPortRetryPauseMs = 500;

// The operations of "Oper", by their codes in scripts.
enum class Operation : uint8_t {
    Add = 0,               // a + b, integers
    Subtract = 1,          // a - b, integers
    Multiply = 2,          // a * b, integers
    Divide = 3,            // a / b, integers, truncated toward zero
    Remainder = 4,         // remainder of a / b, with the sign of a
    Concatenate = 5,       // text a followed by text b
    DivideReal = 6,        // a / b, reals
    Random = 7,            // a pseudo-random integer from a to b
    RepeatCharacter = 8,   // b characters of code a
    Length = 9,            // length of text a
    Equal = 10,            // "1" when the texts are equal, else "0"
    DateTime = 11,         // the local date and time by the pattern a
    ReverseDate = 12,      // characters 5-6, 3-4, 1-2 of a
    NotEmpty = 13,         // "0" when a is empty, else "1"
    MultiplyReal = 14,     // a * b, reals
    AddReal = 15,          // a + b, reals
    SubtractReal = 16,     // a - b, reals
    CharacterAt = 17,      // character b (from 1) of a
    StatusByte = 18,       // status byte a of the last reply, bit 7 set, in hexadecimal
};
struct OperationRule {
    Operation id;
    bool numbersOnly;  // a quoted text in either place is refused
};
// Indexed by the operation's code. numbersOnly is true for the five integer operations,
// DivideReal, NotEmpty and StatusByte; the other operations take quoted texts too.
constexpr OperationRule kOperations[] = {
    {Operation::Add, true},          {Operation::Subtract, true},     {Operation::Multiply, true},
    {Operation::Divide, true},       {Operation::Remainder, true},    {Operation::Concatenate, false},
    {Operation::DivideReal, true},   {Operation::Random, false},      {Operation::RepeatCharacter, false},
    {Operation::Length, false},      {Operation::Equal, false},       {Operation::DateTime, false},
    {Operation::ReverseDate, false}, {Operation::NotEmpty, true},     {Operation::MultiplyReal, false},
    {Operation::AddReal, false},     {Operation::SubtractReal, false}, {Operation::CharacterAt, false},
    {Operation::StatusByte, true},
};
// The table is indexed by the code.
static_assert([] {
    // The build fails if an entry stands at an index other than its code, because oper looks
    // operations up by the code.
    for (size_t i = 0; i < std::size(kOperations); ++i)
        if (static_cast<size_t>(kOperations[i].id) != i) return false;
    return true;
}());

// What a forward search looks for, by Mark: the text anywhere in a line.
constexpr std::string_view kMarkTexts[] = {"%Else", "%EndIf"};

// A blank is any byte up to 0x20, so control characters count as blanks as well as spaces.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Gives the value of one hexadecimal digit in either case, or -1 for any other character;
// deviceCommand combines two of them, so "1A" and "1a" both give 26.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Removes the control characters (line end, carriage return, tab...) at the end of a line.
std::string_view stripLineEnd(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) < 0x20) s.remove_suffix(1);
    return s;
}

// Gives the text from offset from on, or an empty view when from lies at or past the end, so a
// keyword length can be cut off a line no longer than the keyword without substr throwing.
std::string_view tail(std::string_view s, size_t from) { return from < s.size() ? s.substr(from) : std::string_view{}; }

// A system text (UTF-8) in the monitor's code page.
std::string toMonitor(std::string_view utf8) {
    // When the text has no code page 1251 form, its UTF-8 bytes go to the monitor as they stand.
    auto converted = utf8ToCp1251(utf8);
    return converted ? std::move(*converted) : std::string(utf8);
}

// Converts script bytes, which are code page 1251, to UTF-8 and wraps them in «» for the error
// messages, which are UTF-8.
std::string quoted(std::string_view cp1251) { return "«" + cp1251ToUtf8(cp1251) + "»"; }

// A signed 32-bit decimal integer; blanks around it are allowed.
std::optional<int32_t> toInt32(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    // A lone sign is refused. Only digits may follow the sign, so "12a" or "1 2" fail here, even
    // though the outer blanks were trimmed.
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (!isDigit(c)) return std::nullopt;
    int64_t value = 0;
    // The parse is done in 64 bits, so a value just past the 32-bit range, such as 2147483648,
    // parses and is then refused by the range check below; a digit string too long even for 64
    // bits fails inside from_chars.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

// A decimal number with '.' as the separator (an exponent is allowed); blanks around it are allowed.
std::optional<double> toReal(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const std::string_view unsigned_ = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    // The first character after the sign must be a digit or '.', which keeps out texts that
    // from_chars would otherwise read, such as "inf" or "nan"; ".5", "5." and "1e3" are accepted.
    if (unsigned_.empty() || !(isDigit(unsigned_.front()) || unsigned_.front() == '.')) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text must be consumed and the value must be finite, so "1.5x" and "1e999" are
    // refused.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// General decimal form with up to 15 significant digits and '.', whatever the locale.
std::string formatReal(double value) {
    if (value == 0) value = 0;  // no "-0"
    char buffer[64];
    // At most 15 significant digits are written, so binary rounding noise is dropped: 0.1 + 0.2
    // gives "0.3", and 1e20 gives "1e+20".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

// Six two-digit upper-case hexadecimal numbers, each followed by a space.
std::string statusText(const StatusBytes& bytes) { return statusBytesText(bytes) + " "; }

// Operation 11: d dd m mm yy yyyy h hh n nn s ss of the local time; other characters are copied.
std::string formatDateTime(std::string_view pattern, Clock::TimePoint now) {
    const std::time_t t = Clock::TimePoint::clock::to_time_t(now);
    std::tm tm{};
    // localtime_r fills the local tm in the local time zone, without the shared buffer that
    // localtime uses.
    localtime_r(&t, &tm);
    std::string out;
    char number[16];
    // The pattern is read in runs of one repeated character. A run of two or more of d, m, h, n or
    // s consumes two characters and is zero-padded, so "ddd" gives the two-digit day followed by
    // the one-digit day.
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        int value = -1;
        switch (c) {
        case 'd': value = tm.tm_mday; break;
        case 'm': value = tm.tm_mon + 1; break;
        case 'h': value = tm.tm_hour; break;
        case 'n': value = tm.tm_min; break;
        case 's': value = tm.tm_sec; break;
        case 'y':
            // Four or more y consume four characters and give the four-digit year; two or three
            // consume two and give the year within the century. A single y leaves value at -1 and
            // is copied below.
            if (run >= 4) {
                std::snprintf(number, sizeof number, "%04d", tm.tm_year + 1900);
                out += number;
                i += 4;
                continue;
            }
            if (run >= 2) {
                std::snprintf(number, sizeof number, "%02d", (tm.tm_year + 1900) % 100);
                out += number;
                i += 2;
                continue;
            }
            break;
        default: break;
        }
        // Characters with no field, a lone y included, are copied unchanged and consume one
        // character.
        if (value < 0) {
            out.push_back(c);
            ++i;
            continue;
        }
        const bool doubled = run >= 2;
        std::snprintf(number, sizeof number, doubled ? "%02d" : "%d", value);
        out += number;
        i += doubled ? 2 : 1;
    }
    return out;
}

// What the exchange would refuse to send, in its words, told before anything is sent: the failing
// line is shown, the run ends as a script error, and a script line never reaches the link to be
// refused there (without a link the session would report the missing link instead). A "RunCommand"
// code may also lie beyond a byte.
std::optional<std::string> sendRefusal(int32_t code, std::string_view params) {
    // An empty text from refusalFor means the exchange would accept the command.
    std::string why = CommandExchange::refusalFor(code, params);
    if (why.empty()) return std::nullopt;
    return why;
}

// Splits at commas; each part trimmed.
std::vector<std::string_view> splitCommas(std::string_view text, size_t maxParts) {
    std::vector<std::string_view> parts;
    for (;;) {
        // Only the first maxParts - 1 commas split; the last part keeps the rest, commas included,
        // so splitCommas("a, b, c", 2) gives "a" and "b, c". An empty text still gives one empty
        // part.
        const size_t comma = parts.size() + 1 < maxParts ? text.find(',') : std::string_view::npos;
        parts.push_back(trim(text.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return parts;
}

// The text between "(" at the start and the last ")"; nothing when either is missing.
std::optional<std::string_view> parenthesised(std::string_view argument) {
    // The argument must begin with '(', and the last ')' closes it; anything after that ')' is
    // ignored, so "(1, 2) x" gives "1, 2". Without a ')' the argument is refused.
    if (argument.empty() || argument.front() != '(') return std::nullopt;
    const size_t close = argument.rfind(')');
    if (close == std::string_view::npos || close == 0) return std::nullopt;
    return argument.substr(1, close - 1);
}

}  // namespace

// Marks the interpreter busy for one run and clears the mark on every way out of readScript.
// Because of it, refuseToBegin turns away a start requested while this run lets input through the
// host.
class ScriptInterpreter::BusyGuard {
public:
    explicit BusyGuard(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyGuard() { busy_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& busy_;
};

// The value -1 in a slot of the If or While stack means the slot holds no record; conditionalThen,
// conditionalElse and loopEndWhile test for it.
ScriptInterpreter::ScriptInterpreter(ScriptHost& host, Clock& clock) : host_(host), clock_(clock) {
    ifStack_.fill(-1);
    whileStack_.fill(-1);
}

// ------------------------------------------------------------------ text tests

bool ScriptInterpreter::IsNumb(std::string_view text) {
    for (char c : text)
        if (!isDigit(c)) return false;
    return true;
}

// Tests for a decimal literal: one separator, the first '.' or, without any '.', the first ',';
// every other character must be a digit. "1.5", "1,5" and "." pass, while "1.2.3" does not. toReal
// takes only '.', so "1,5" and "." are refused later.
bool ScriptInterpreter::IsNumbX(std::string_view text) {
    size_t separator = text.find('.');
    if (separator == std::string_view::npos) separator = text.find(',');
    if (separator == std::string_view::npos) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != separator && !isDigit(text[i])) return false;
    return true;
}

// Needs at least two characters with '"' at both ends: a single '"' is not a quoted text, while ""
// is an empty one.
bool ScriptInterpreter::IsStr(std::string_view text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

// Reads a reply-field reference. "%Ret3" gives 3; a text that does not start with "%Ret", or that
// has anything but digits after it, gives -1; "%Ret" with no digits, or with a number past 32
// bits, gives -2, which callers report as a missing field number.
int ScriptInterpreter::GetAnsiString(std::string_view text) {
    text = trim(text);
    if (text.substr(0, 4) != "%Ret") return -1;
    const std::string_view digits = text.substr(4);
    if (!IsNumb(digits)) return -1;
    const auto n = toInt32(digits);
    return n ? *n : -2;
}

// Returns a copy of a variable's value by its full name, or nothing when no variable has that
// name.
std::optional<std::string> ScriptInterpreter::variable(std::string_view name) const {
    const int i = findVariable(name);
    if (i < 0) return std::nullopt;
    return variables_[i].value;
}

// Searches by exact name and returns the first match, so of two variables declared with the same
// name, only the first is ever set or read by name.
int ScriptInterpreter::findVariable(std::string_view name) const {
    for (size_t i = 0; i < variables_.size(); ++i)
        if (variables_[i].name == name) return static_cast<int>(i);
    return -1;
}

// ------------------------------------------------------------------ runs

std::optional<ScriptOutcome> ScriptInterpreter::start(const std::string& path) {
    // On success nothing is returned and the file stays open for the caller. A refused content
    // ends as ScriptError, with a message naming the line or the limit; a file that cannot be
    // opened at all ends as NotStarted.
    std::string error;
    if (file_.open(path, error)) return std::nullopt;
    const std::string line = std::to_string(file_.refusedLine());
    switch (file_.refusal()) {
    case ScriptFile::Refusal::LineTooLong:
        host_.showMessage(txf("Ошибка - строка %1 скрипта «%2» длиннее %3 символов: скрипт не выполняется.", line, path,
                              ScriptFile::kLineChars));
        return ScriptOutcome::ScriptError;
    case ScriptFile::Refusal::MixedEncoding:
        host_.showMessage(txf("Ошибка - в строке %1 скрипта «%2» байт не в UTF-8, хотя файл записан в UTF-8: сохраните весь файл "
                              "в одной кодировке (UTF-8 или 1251). Скрипт не выполняется.",
                              line, path));
        return ScriptOutcome::ScriptError;
    case ScriptFile::Refusal::TooLarge:
        host_.showMessage(txf("Ошибка - скрипт «%1» больше %2 МБ (%3 байт): скрипт не выполняется.", path,
                              ScriptFile::kMaxBytes / (1024 * 1024), ScriptFile::kMaxBytes));
        return ScriptOutcome::ScriptError;
    case ScriptFile::Refusal::TooManyLines:
        host_.showMessage(txf("Ошибка - в скрипте «%1» больше %2 строк: скрипт не выполняется.", path, ScriptFile::kMaxLines));
        return ScriptOutcome::ScriptError;
    // CannotRead, and None with it, fall through to the message that carries open's own reason.
    case ScriptFile::Refusal::None:
    case ScriptFile::Refusal::CannotRead: break;
    }
    host_.showMessage(txf("Ошибка - не удалось открыть файл скрипта «%1»: %2.", path, error));
    return ScriptOutcome::NotStarted;
}

// Refuses a second run while one is going on, and a run with no chosen file; each shows a message,
// returns NotStarted and opens nothing.
std::optional<ScriptOutcome> ScriptInterpreter::refuseToBegin(const std::string& path) {
    if (busy_) {
        host_.showMessage(tx(kBusy));
        return ScriptOutcome::NotStarted;
    }
    if (path.empty()) {
        host_.showMessage(tx(kNoFile));
        return ScriptOutcome::NotStarted;
    }
    return std::nullopt;
}

// Opens and surveys the script as a run would, shows why it is refused if it is, then closes it.
// Nothing is executed and no run state changes. The check goes through refuseToBegin too, so it is
// also refused during a run.
std::optional<ScriptOutcome> ScriptInterpreter::check(const std::string& path) {
    if (auto refused = refuseToBegin(path)) return refused;
    std::optional<ScriptOutcome> refused = start(path);
    file_.close();
    return refused;
}

// The line number comes from the byte offset where the line started, not from lineCounter_, so it
// names the right line after jumps and forward searches.
std::optional<ScriptOutcome> ScriptInterpreter::lineTooLong(long position) {
    host_.showMessage(txf("Ошибка - строка %1 скрипта длиннее %2 символов: она не выполняется, скрипт остановлен.",
                          file_.lineNumberAt(position), ScriptFile::kLineChars));
    return ScriptOutcome::ScriptError;
}

// Clears everything of the previous run: variables, If and While records with their stacks, the
// declaration section and any pending search. lineMarks_ gets one zeroed entry per line recorded
// at open; lines appended later have no entry and are never marked.
void ScriptInterpreter::resetRun() {
    lineCounter_ = 0;
    search_.reset();
    lineMarks_.assign(static_cast<size_t>(file_.lineCount()), 0);
    section_ = Section::None;
    afterDeclareEnd_ = false;
    prefix_.clear();
    variables_.clear();
    ifs_.clear();
    whiles_.clear();
    ifStack_.fill(-1);
    whileStack_.fill(-1);
    ifTop_ = 0;
    whileTop_ = 0;
}

ScriptOutcome ScriptInterpreter::run(const std::string& path) { return readScript(path, Reading::Run, 0); }

ScriptOutcome ScriptInterpreter::step(const std::string& path, long linesDone) {
    return readScript(path, Reading::Step, linesDone);
}

ScriptOutcome ScriptInterpreter::continueFrom(const std::string& path, long linesDone) {
    return readScript(path, Reading::Continue, linesDone);
}

ScriptOutcome ScriptInterpreter::readScript(const std::string& path, Reading reading, long linesDone) {
    if (auto refused = refuseToBegin(path)) return *refused;
    BusyGuard guard(busy_);
    // Only a full run reseeds the generator, from the clock's tick count cut to 32 bits; a step or
    // continuation keeps the current sequence.
    if (reading == Reading::Run) random_.seed(static_cast<uint32_t>(clock_.now().time_since_epoch().count()));
    // A stop pressed before a run or a continuation is forgotten; a step executes one command at most.
    if (reading != Reading::Step) stopRequested_ = false;
    // start leaves the file open only when it returns nothing.
    if (auto refused = start(path)) return *refused;
    if (reading == Reading::Run) {
        resetRun();
    } else {
        // A step or continuation resumes after linesDone lines, and the counter is set so that the
        // next line read is reported as line linesDone + 1. Variables and If/While records are not
        // reset, since these readings carry out no statements.
        lineCounter_ = linesDone > 0 ? linesDone : 0;
        file_.passOver(lineCounter_);
    }
    std::optional<ScriptOutcome> ended;
    // Each pass handles one line, and only an outcome ends the loop, so the end of the file ends a
    // run at the latest.
    do {
        ended = nextLine(reading);
    } while (!ended);
    // The file is closed whatever the outcome; only a step skips the repaint.
    file_.close();
    if (reading != Reading::Step) host_.repaint();
    return *ended;
}

std::optional<ScriptOutcome> ScriptInterpreter::nextLine(Reading reading) {
    // A search requested by the previous line is done before reading, so the next line read is the
    // one the search stopped at.
    if (search_) {
        searchInFile(*search_);  // not found: the file is left at its end
        search_.reset();
    }
    Line line;
    line.position = file_.position();
    const bool got = file_.readLine(raw_);
    ++lineCounter_;
    // The host shows the counter and then handles pending input, a stop included, before the line
    // is acted on.
    host_.showLineNumber(lineCounter_);
    host_.processPendingInput();
    // The end of the file shows its message in every reading mode, a step included, and sets the
    // host's line display back to 0.
    if (!got) {
        host_.showMessage(tx(kEndOfFile));
        host_.showLineNumber(0);
        return ScriptOutcome::EndOfFile;
    }
    if (file_.lastLineTooLong()) return lineTooLong(line.position);
    // Only a full run records marks, because only If, Then and Else handlers, which run only in a
    // full run, request searches.
    if (reading == Reading::Run) noteLine(line.position);
    // Passed over unread, whatever its length and bytes; a step passes it as its line.
    if (file_.lastLineComment()) {
        if (reading == Reading::Step) return ScriptOutcome::StepDone;
        return std::nullopt;
    }
    std::string badChar;
    // A line of a UTF-8 script is converted here; a character with no code page 1251 form ends the
    // run, naming that character.
    if (!file_.toCp1251(raw_, badChar)) return readError(badChar, raw_);
    // asRead keeps leading blanks but loses the line end and any other trailing control bytes; it
    // is what a failing line shows in the monitor.
    line.asRead = stripLineEnd(raw_);
    if (reading == Reading::Run) {
        // In a run the line is trimmed. Its first character is the lead, and the body is
        // everything after it, so "%Set x = 1" has the body "Set x = 1".
        line.text = trim(line.asRead);
        if (line.text.empty()) return std::nullopt;
        line.body = line.text.substr(1);
        return execute(line);
    }
    if (line.asRead.empty()) return std::nullopt;  // an empty line: a step goes on with the next one
    const auto ended = executeDeviceLine(line.asRead);
    // A continuation goes on until a line ends it; a step ends after its one device line, with
    // StepDone when nothing else ended it.
    if (ended || reading == Reading::Continue) return ended;
    return ScriptOutcome::StepDone;
}

std::optional<ScriptOutcome> ScriptInterpreter::executeDeviceLine(std::string_view asRead) {
    // Comments and statements of the script language are passed; a device-command line is sent as
    // it was read, not trimmed.
    switch (asRead.front()) {
    // A '+' line is a remark whose text is the rest of the line. ';' and '%' lines are neither
    // sent nor executed in a step or continuation.
    case '+': remark(asRead.substr(1)); return std::nullopt;
    case ';':
    case '%': return std::nullopt;
    default: return deviceCommand(asRead, asRead);
    }
}

// badChar is UTF-8 from toCp1251; the line shown is the raw line, still unconverted, with its line
// end and outer blanks removed.
std::optional<ScriptOutcome> ScriptInterpreter::readError(const std::string& badChar, std::string_view raw) {
    host_.showMessage(txf("Ошибка - символа «%1» нет в кодовой странице 1251, строка скрипта: %2", badChar,
                          trim(stripLineEnd(raw))));
    return ScriptOutcome::ScriptError;
}

// ------------------------------------------------------------------ forward search

void ScriptInterpreter::noteLine(long position) {
    // Only a line read as the file was when it was opened, up to its line end: the last line of a
    // file that grows while the script runs is read again whole.
    const long index = file_.lineStartingAt(position);
    // Nothing is recorded for a line not recorded at open, for the last recorded line, or when the
    // file did not stop exactly at the next recorded start. Keeping the last line unmarked also
    // keeps searchInFile's look-up from asking for a start past the recorded ones.
    if (index < 0 || index + 1 >= file_.lineCount() || file_.position() != file_.lineStart(index + 1)) return;
    // A line read without its line end, at the end of the file, is not recorded either.
    if (raw_.empty() || raw_.back() != '\n') return;
    // kLineRead says the line was read in this run; bit m says kMarkTexts[m] occurs anywhere in
    // the line.
    uint8_t marks = kLineRead;
    for (size_t m = 0; m < std::size(kMarkTexts); ++m)
        if (raw_.find(kMarkTexts[m]) != std::string::npos) marks |= static_cast<uint8_t>(1u << m);
    lineMarks_[static_cast<size_t>(index)] = marks;
}

bool ScriptInterpreter::searchInFile(Mark mark) {
    // kMarkTexts and the bits in lineMarks_ are both indexed by the numeric value of Mark, so
    // Mark's order must match kMarkTexts.
    const std::string_view text = kMarkTexts[static_cast<size_t>(mark)];
    const auto bit = static_cast<uint8_t>(1u << static_cast<unsigned>(mark));
    // Over lines read before in this run the search is a look-up ...
    long at = file_.position();
    // Walks forward from the current line while each line is marked as read, and jumps to the
    // first one that carries the mark. The walk stays inside the recorded starts because the last
    // recorded line never carries kLineRead.
    for (long index = file_.lineStartingAt(at); index >= 0 && (lineMarks_[static_cast<size_t>(index)] & kLineRead);
         at = file_.lineStart(++index)) {
        if (lineMarks_[static_cast<size_t>(index)] & bit) {
            jumpTo(at);
            return true;
        }
    }
    // ... and from the first line not read yet the file is read on.
    jumpTo(at);
    for (;;) {
        const long start = file_.position();
        // At the end of the file the search returns false and the file stays at its end, so the
        // run then meets the end of the file.
        if (!file_.readLine(raw_)) return false;
        // An over-long line ends the search too: the run then refuses it.
        if (file_.lastLineTooLong() || raw_.find(text) != std::string::npos) {
            // The file goes back to the start of the found line, so nextLine reads and executes
            // that line next.
            jumpTo(start);
            return true;
        }
        // Lines passed over are recorded, so a later search over them is only a look-up.
        noteLine(start);
    }
}

// ------------------------------------------------------------------ dispatch

// A kind of line: how it is told, where it may stand, and what carries it out.
struct ScriptInterpreter::LineKind {
    std::string_view keyword;  // a prefix of the body; empty for the kinds told by the lead character
    uint8_t sections;          // bit per Section in which the line may stand
    // This is null for kinds allowed in every section; those kinds never reach the section
    // refusal.
    const char* refusal;  // shown when it stands elsewhere (a marked text)
    bool declaration;          // DeclareBeg, New, DeclareEnd: misplaced right after DeclareEnd
    bool clearsAfterDeclareEnd;  // clears the after-DeclareEnd mark
    // The handler takes the parsed line and returns an outcome that ends the run, or nothing to go
    // on.
    std::optional<ScriptOutcome> (ScriptInterpreter::*carryOut)(const Line&);
};

namespace {
// Section values are bit positions, so a LineKind's sections byte holds one bit per Section.
constexpr uint8_t sectionBit(uint8_t section) { return static_cast<uint8_t>(1u << section); }
}  // namespace

std::optional<ScriptOutcome> ScriptInterpreter::execute(const Line& line) {
    // The sections in which a line may stand.
    constexpr uint8_t kNone = sectionBit(static_cast<uint8_t>(Section::None));
    constexpr uint8_t kDeclaring = sectionBit(static_cast<uint8_t>(Section::Declaring));
    constexpr uint8_t kDeclared = sectionBit(static_cast<uint8_t>(Section::Declared));
    constexpr uint8_t kRunning = sectionBit(static_cast<uint8_t>(Section::Running));
    constexpr uint8_t kDeclaringOrDeclared = kDeclaring | kDeclared;
    constexpr uint8_t kDeclaredOrRunning = kDeclared | kRunning;
    constexpr uint8_t kAny = kNone | kDeclaring | kDeclared | kRunning;
    using I = ScriptInterpreter;
    // Statements of a "%" line, tried in this order as prefixes of the body ("SetSpeed" before "Set").
    static constexpr LineKind kPercentStatements[] = {
        {"DeclareBeg", kNone, kDeclareBegAgain, true, true, &I::declareBeg},
        {"New", kDeclaringOrDeclared, kOutsideDeclarations, true, true, &I::declareNew},
        {"DeclareEnd", kDeclaringOrDeclared, kDeclareEndMisplaced, true, false, &I::declareEnd},
        {"Delay", kAny, {}, false, false, &I::delay},
        {"SetSpeed", kAny, {}, false, false, &I::setSpeed},
        {"Set", kRunning, kSetSection, false, false, &I::set},
    };
    // Statements whatever the lead character, tried in this order.
    static constexpr LineKind kStatements[] = {
        {"While", kDeclaredOrRunning, kOutsideDeclarations, false, true, &I::loopWhile},
        {"EndWhile", kDeclaredOrRunning, kOutsideDeclarations, false, true, &I::loopEndWhile},
        {"If", kDeclaredOrRunning, kIfSection, false, true, &I::conditionalIf},
        {"Then", kDeclaredOrRunning, kOutsideDeclarations, false, true, &I::conditionalThen},
        {"Else", kDeclaredOrRunning, kOutsideDeclarations, false, true, &I::conditionalElse},
        {"EndIf", kDeclaredOrRunning, kOutsideDeclarations, false, true, &I::conditionalEndIf},
        {"RunCommand", kDeclaredOrRunning, kOutsideDeclarations, false, true, &I::runCommand},
        {"Oper", kDeclaredOrRunning, kOutsideDeclarations, false, true, &I::oper},
        {"Print", kDeclaredOrRunning, kPrintSection, false, true, &I::print},
    };
    // Kinds told by the lead character alone are allowed anywhere and leave the after-DeclareEnd
    // mark as it is.
    static constexpr LineKind kComment{{}, kAny, {}, false, false, &I::comment};
    static constexpr LineKind kRemark{{}, kAny, {}, false, false, &I::remarkLine};
    static constexpr LineKind kDeviceCommand{{}, kAny, {}, false, false, &I::deviceLine};
    // The script file tells comments by the same keywords, in the same order.
    static_assert([] {
        // Keeps the interpreter and ScriptFile::isComment in agreement: a ';' line whose body
        // starts with one of these keywords runs as a statement, and any other ';' line is a
        // comment.
        for (size_t i = 0; i < ScriptFile::kAnyLeadKeywords.size(); ++i)
            if (kStatements[i].keyword != ScriptFile::kAnyLeadKeywords[i]) return false;
        return std::size(kStatements) == ScriptFile::kAnyLeadKeywords.size();
    }());

    // text is never empty here, because nextLine returns before execute for an empty line.
    const char lead = line.text.front();
    const LineKind* kind = nullptr;
    // Keywords are prefixes of the body, tried in table order. "%Printx" is therefore a Print
    // line, and "SetSpeed" must come before "Set", or every SetSpeed line would be taken for Set.
    auto match = [&](const auto& table) {
        for (const LineKind& k : table)
            if (line.body.substr(0, k.keyword.size()) == k.keyword) return &k;
        return static_cast<const LineKind*>(nullptr);
    };
    // Only a '%' line may be a declaration, Delay, SetSpeed or Set. The other statements match
    // after any lead character, and only then does the lead choose between comment, remark and
    // device command.
    if (lead == '%') kind = match(kPercentStatements);
    if (!kind) kind = match(kStatements);
    if (!kind) kind = lead == ';' ? &kComment : lead == '+' ? &kRemark : &kDeviceCommand;

    // The after-DeclareEnd test comes first, so a DeclareBeg or New right after DeclareEnd reports
    // a misplaced declaration. The mark lasts over comments, remarks, device lines, Delay,
    // SetSpeed and Set; an If, While, RunCommand, Oper or Print clears it, and a New after those
    // is refused by section instead.
    if (afterDeclareEnd_ && kind->declaration) return fail(tx(kMisplacedDeclaration));
    // Sections move from None to Declaring (DeclareBeg), then to Declared (New), then to Running
    // (DeclareEnd or Print). For example, a While before any declaration stands in None and is
    // refused with kOutsideDeclarations, and Set is accepted only in Running.
    if (!(kind->sections & sectionBit(static_cast<uint8_t>(section_)))) return fail(tx(kind->refusal));
    if (kind->clearsAfterDeclareEnd) afterDeclareEnd_ = false;
    return (this->*kind->carryOut)(line);
}

// Shows the failing line in the monitor first when one is given, then the message, and always
// yields ScriptError. Callers that need another outcome call it for the message and return their
// own outcome.
std::optional<ScriptOutcome> ScriptInterpreter::fail(std::string_view message, std::string_view failingLine) {
    if (!failingLine.empty()) host_.addMonitorLine(failingLine);
    host_.showMessage(message);
    return ScriptOutcome::ScriptError;
}

std::optional<ScriptOutcome> ScriptInterpreter::notAnInteger(std::string_view text, std::string_view failingLine) {
    return fail(txf("Ошибка преобразования: %1 не является целым числом.", quoted(text)), failingLine);
}

std::optional<ScriptOutcome> ScriptInterpreter::notANumber(std::string_view text, std::string_view failingLine) {
    return fail(txf("Ошибка преобразования: %1 не является числом (разделитель - точка).", quoted(text)),
                failingLine);
}

// ------------------------------------------------------------------ declarations and utilities

std::optional<ScriptOutcome> ScriptInterpreter::declareBeg(const Line& line) {
    // The text after the 10-character keyword, trimmed, becomes the prefix of every variable
    // declared after it: "%DeclareBeg dev_" followed by "%New speed" declares "dev_speed".
    prefix_.assign(trim(tail(line.body, 10)));
    section_ = Section::Declaring;
    return std::nullopt;
}

std::optional<ScriptOutcome> ScriptInterpreter::declareNew(const Line& line) {
    // kMaxVariables bounds the declarations of one run; a duplicate name is still added as another
    // row.
    if (variables_.size() >= kMaxVariables) return fail(tx(kTooManyVariables), line.asRead);
    ScriptVariable v;
    v.name = prefix_;
    v.name.append(trim(tail(line.body, 3)));
    variables_.push_back(std::move(v));
    // The grid row is the variable's position counted from 1, the same row that Set later writes
    // as target + 1.
    host_.addVariableRow(static_cast<int>(variables_.size()), variables_.back().name);
    section_ = Section::Declared;
    return std::nullopt;
}

std::optional<ScriptOutcome> ScriptInterpreter::declareEnd(const Line&) {
    section_ = Section::Running;
    afterDeclareEnd_ = true;
    return std::nullopt;
}

std::optional<ScriptOutcome> ScriptInterpreter::comment(const Line&) { return std::nullopt; }

std::optional<ScriptOutcome> ScriptInterpreter::remarkLine(const Line& line) {
    remark(line.body);
    return std::nullopt;
}

std::optional<ScriptOutcome> ScriptInterpreter::deviceLine(const Line& line) {
    return deviceCommand(line.text, line.asRead);
}

std::optional<ScriptOutcome> ScriptInterpreter::set(const Line& line) {
    const std::string_view body = line.body;
    const size_t equals = body.find('=');
    // The first '=' separates the name from the value; a value holding another '=' is refused.
    if (equals == std::string_view::npos) return fail(tx(kSetSyntax));
    const std::string_view value = trim(body.substr(equals + 1));
    if (value.find('=') != std::string_view::npos) return fail(tx(kSetSyntax));
    // The name starts at offset 4, past "Set" and one character after it, and ends at '='. With
    // '=' at or before offset 4 the name is empty, and the assignment fails as undeclared.
    const std::string_view name = equals > 4 ? trim(body.substr(4, equals - 4)) : std::string_view{};
    const int target = findVariable(name);
    if (target < 0) return fail(tx(kSetUndeclared));

    std::string newValue;
    // Sources are tried in order: a quoted text, with its quotes removed; a reply field "%RetN";
    // "%Ret" with no usable number, which is an error; another variable's value. "Set b = a"
    // copies a's value, while "Set b = "a"" stores the letter a.
    if (IsStr(value)) {
        newValue.assign(value.substr(1, value.size() - 2));
    } else if (const int field = GetAnsiString(value); field >= 0) {
        newValue.assign(host_.lastReply().field(field));
    } else if (field == -2) {
        return fail(txf("Ошибка преобразования: в ссылке %1 нет номера поля ответа.", quoted(value)), line.asRead);
    } else if (const int source = findVariable(value); source >= 0) {
        newValue = variables_[source].value;
    } else {
        return std::nullopt;  // anything else leaves the variable as it is
    }
    variables_[target].value = std::move(newValue);
    host_.setVariableValue(target + 1, variables_[target].value);
    return std::nullopt;
}

std::optional<ScriptOutcome> ScriptInterpreter::print(const Line& line) {
    const std::string_view argument = trim(tail(line.body, 5));
    const int field = GetAnsiString(argument);
    if (field == -2)
        return fail(txf("Ошибка преобразования: в ссылке %1 нет номера поля ответа.", quoted(argument)), line.asRead);
    // A reply-field reference prints ";%RetN=" followed by that field of the last reply. Every
    // variable with exactly the argument as its name is then printed as ";name=value", so an
    // argument that is neither prints nothing.
    if (field >= 0) {
        monitor_.assign(";").append(argument).append("=").append(host_.lastReply().field(field));
        host_.addMonitorLine(monitor_);
    }
    for (const ScriptVariable& v : variables_) {
        if (v.name != argument) continue;
        monitor_.assign(";").append(v.name).append("=").append(v.value);
        host_.addMonitorLine(monitor_);
    }
    // Printing also moves the section to Running, as DeclareEnd does, so Set is accepted after it.
    section_ = Section::Running;
    return std::nullopt;
}

std::optional<ScriptOutcome> ScriptInterpreter::delay(const Line& line) {
    // Offset 7 is taken from the trimmed line, '%' lead included: "%Delay" and one character after
    // it. The pause is in whole milliseconds, 0 included, and is passed to the clock.
    const std::string_view argument = trim(tail(line.text, 7));
    const auto ms = toInt32(argument);
    if (!ms) return notAnInteger(argument, line.asRead);
    if (*ms < 0)
        return fail(txf("Ошибка - пауза Delay не может быть отрицательной: %1.", quoted(argument)), line.asRead);
    clock_.sleepMs(*ms);
    return std::nullopt;
}

std::optional<ScriptOutcome> ScriptInterpreter::setSpeed(const Line& line) {
    // Offset 10 skips "%SetSpeed" and one character. Any positive integer is accepted here, and
    // the monitor line shows the port and the speed as written.
    const std::string_view argument = trim(tail(line.text, 10));
    const auto speed = toInt32(argument);
    if (!speed) return notAnInteger(argument, line.asRead);
    if (*speed <= 0)
        return fail(txf("Ошибка - скорость SetSpeed должна быть больше нуля: %1.", quoted(argument)), line.asRead);
    monitor_.assign("SetSpeed Port=").append(toMonitor(host_.portName())).append("  Speed=").append(argument);
    host_.addMonitorLine(monitor_);
    // A bridge on the network sets the registrar's line speed itself: the connection stays.
    if (isTcpPortName(host_.portName())) {
        host_.addMonitorLine(toMonitor(kSpeedNotForTcp));
        return std::nullopt;
    }
    // A failed reopen is reported in the monitor and followed by a pause of kPortRetryPauseMs, but
    // the run goes on; the speed list changes only for a speed that lineSpeedIndex knows.
    if (host_.reopenPort(*speed)) {
        host_.addMonitorLine(toMonitor(kPortOpened));
        if (lineSpeedIndex(*speed)) host_.selectSpeed(*speed);
    } else {
        host_.addMonitorLine(toMonitor(kPortFailed));
        clock_.sleepMs(kPortRetryPauseMs);
    }
    return std::nullopt;
}

void ScriptInterpreter::remark(std::string_view rest) {
    // The remark is skipped when data output is suppressed at this moment. The prefix is converted
    // to code page 1251 once, on first use, and the remark text is the line's bytes as they stand.
    if (host_.suppressData()) return;
    static const std::string start = toMonitor(kRemarkStart);
    monitor_.assign(start).append(rest).append(kRemarkEnd);
    host_.addMonitorLine(monitor_);
}

// ------------------------------------------------------------------ operands

std::optional<ScriptInterpreter::Operand> ScriptInterpreter::classify(std::string_view text, bool decimals,
                                                                      bool quotedText) const {
    // Tries in order: a declared variable, then digits only (an integer literal, the empty text
    // included), then a decimal literal when decimals is set, then a quoted text when quotedText
    // is set. A variable wins over a literal of the same spelling; anything else gives nothing,
    // which callers report as a bad parameter or variable.
    Operand operand;
    if (const int v = findVariable(text); v >= 0) {
        operand.kind = Operand::Kind::Variable;
        operand.variable = v;
        return operand;
    }
    if (IsNumb(text)) {
        operand.kind = Operand::Kind::Integer;
        operand.text.assign(text);
        return operand;
    }
    if (decimals && IsNumbX(text)) {
        operand.kind = Operand::Kind::Decimal;
        operand.text.assign(text);
        return operand;
    }
    if (quotedText && IsStr(text)) {
        operand.kind = Operand::Kind::Quoted;
        operand.text.assign(text.substr(1, text.size() - 2));
        return operand;
    }
    return std::nullopt;
}

// With quotes set, a variable whose value is itself wrapped in '"' yields the inner text marked as
// quoted, so numbersOnly operations refuse it just as they refuse a quoted literal.
ScriptInterpreter::Value ScriptInterpreter::valueOf(const Operand& operand, bool quotes) const {
    Value value;
    if (operand.kind == Operand::Kind::Variable) {
        const std::string& text = variables_[operand.variable].value;
        if (quotes && IsStr(text)) {
            value.text = text.substr(1, text.size() - 2);
            value.quoted = true;
        } else {
            value.text = text;
        }
        return value;
    }
    value.text = operand.text;
    value.quoted = operand.kind == Operand::Kind::Quoted;
    return value;
}

// ------------------------------------------------------------------ RunCommand and Oper

std::optional<ScriptOutcome> ScriptInterpreter::runCommand(const Line& line) {
    // Offset 10 is the length of "RunCommand". The parenthesised part holds the code first, then
    // the parameters.
    const auto inner = parenthesised(trim(tail(line.body, 10)));
    if (!inner) return fail(tx(kRunCommandSyntax), line.asRead);
    const size_t comma = inner->find(',');
    const std::string_view codeText = trim(inner->substr(0, comma));
    // The code is a decimal integer here, unlike a device-command line, where it is two
    // hexadecimal digits.
    const auto code = toInt32(codeText);
    if (!code) return notAnInteger(codeText, line.asRead);
    // The code is checked alone before the parameters are built, then checked again together with
    // them.
    if (auto refused = sendRefusal(*code, {})) return fail(*refused, line.asRead);
    params_.clear();
    if (comma != std::string_view::npos) {
        // Every comma splits here; more than kMaxRunCommandParams parts are refused.
        const auto parts = splitCommas(inner->substr(comma + 1), SIZE_MAX);
        if (parts.size() > kMaxRunCommandParams) return fail(tx(kTooManyParameters), line.asRead);
        for (std::string_view part : parts) {
            const auto operand = classify(part, false, true);
            if (!operand) return fail(tx(kFirstParameter), line.asRead);
            // Each parameter contributes its value, quotes removed, followed by ';': (5, "ab", x)
            // with x holding 7 sends code 5 with "ab;7;". A decimal literal is not a valid
            // parameter and is refused.
            params_.append(valueOf(*operand, true).text).push_back(';');
        }
    }
    if (auto refused = sendRefusal(*code, params_)) return fail(*refused, line.asRead);
    std::string whyNot;
    // The code reaches this byte cast only after refusalFor accepted it as a 32-bit value.
    const CommandReply* reply = host_.sendCommand(static_cast<uint8_t>(*code), params_, whyNot);
    if (!reply) {
        // fail supplies the message, but the outcome is LinkFailure, not ScriptError.
        fail(whyNot.empty() ? std::string_view(tx(kNotSent)) : std::string_view(whyNot));
        return ScriptOutcome::LinkFailure;
    }
    // A device error code lets the run go on; a reply that did not arrive whole does not, since
    // "%Ret" would read the fields of an earlier one.
    return linkFailure(*reply);
}

std::optional<ScriptOutcome> ScriptInterpreter::oper(const Line& line) {
    // Offset 4 is the length of "Oper".
    const auto inner = parenthesised(trim(tail(line.body, 4)));
    if (!inner) return fail(tx(kOperSyntax), line.asRead);
    // There are at most four parts: a, b, the operation code and the result variable. A fourth
    // comma stays inside the result name, which is then not found.
    const auto parts = splitCommas(*inner, 4);
    // A missing part reads as empty text. An empty a or b classifies as an integer literal and is
    // refused only by an operation that needs a number.
    auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::string_view{}; };

    const auto a = classify(part(0), false, true);
    if (!a) return fail(tx(kFirstParameter), line.asRead);
    const auto b = classify(part(1), false, true);
    if (!b) return fail(tx(kSecondParameter), line.asRead);
    const std::string_view opText = part(2);
    // IsNumb passes an empty text, hence the separate empty test; a code too large for 32 bits is
    // reported as not an integer.
    if (opText.empty() || !IsNumb(opText)) return fail(tx(kBadOperation), line.asRead);
    const auto op = toInt32(opText);
    if (!op) return notAnInteger(opText, line.asRead);
    // The result must be a declared variable, and this is checked before the operation code is
    // looked up.
    const int target = findVariable(part(3));
    if (target < 0) return fail(tx(kBadResult), line.asRead);

    const Value va = valueOf(*a, true);
    const Value vb = valueOf(*b, true);
    if (*op < 0 || static_cast<size_t>(*op) >= std::size(kOperations)) return std::nullopt;  // the result stays
    const OperationRule& operation = kOperations[*op];
    // Oper("1", 2, 0, r) is refused here, because Add takes numbers only, while Concatenate (5)
    // accepts the same operands.
    if (operation.numbersOnly && (va.quoted || vb.quoted)) return fail(tx(kBadOperation), line.asRead);

    auto integer = [&](const Value& v, int32_t& out) -> std::optional<ScriptOutcome> {
        if (auto n = toInt32(v.text)) {
            out = *n;
            return std::nullopt;
        }
        return notAnInteger(v.text, line.asRead);
    };
    auto real = [&](const Value& v, double& out) -> std::optional<ScriptOutcome> {
        if (auto n = toReal(v.text)) {
            out = *n;
            return std::nullopt;
        }
        return notANumber(v.text, line.asRead);
    };
    auto divisionByZero = [&]() {
        return fail(txf("Ошибка вычисления: деление %1 на ноль.", quoted(va.text)), line.asRead);
    };

    std::string result;
    switch (operation.id) {
    case Operation::Add:
    case Operation::Subtract:
    case Operation::Multiply:
    case Operation::Divide:
    case Operation::Remainder: {
        int32_t x = 0, y = 0;
        if (auto e = integer(va, x)) return e;
        if (auto e = integer(vb, y)) return e;
        // Results are computed in 64 bits so that results past 32 bits are caught below:
        // 2147483647 + 1 gives 2147483648 and is refused, and so is -2147483648 / -1.
        int64_t r = 0;
        switch (operation.id) {
        case Operation::Add: r = int64_t{x} + y; break;
        case Operation::Subtract: r = int64_t{x} - y; break;
        case Operation::Multiply: r = int64_t{x} * y; break;
        case Operation::Divide:
            if (y == 0) return divisionByZero();
            // Division truncates toward zero: -7 / 2 gives -3.
            r = int64_t{x} / y;
            break;
        default:  // Remainder
            if (y == 0) return divisionByZero();
            // The remainder takes the sign of a: -7 % 2 gives -1, and 7 % -2 gives 1.
            r = int64_t{x} % y;
            break;
        }
        if (r < INT32_MIN || r > INT32_MAX)
            return fail(txf("Ошибка вычисления: результат операции над %1 и %2 не помещается в 32 бита.", quoted(va.text),
                                quoted(vb.text)),
                        line.asRead);
        result = std::to_string(r);
        break;
    }
    case Operation::Concatenate: result = va.text + vb.text; break;
    case Operation::DivideReal:
    case Operation::MultiplyReal:
    case Operation::AddReal:
    case Operation::SubtractReal: {
        double x = 0, y = 0;
        if (auto e = real(va, x)) return e;
        if (auto e = real(vb, y)) return e;
        double r = 0;
        switch (operation.id) {
        case Operation::DivideReal:
            if (y == 0) return divisionByZero();
            r = x / y;
            break;
        case Operation::MultiplyReal: r = x * y; break;
        case Operation::AddReal: r = x + y; break;
        default: r = x - y; break;  // SubtractReal
        }
        // A result that overflows to infinity is refused. formatReal writes up to 15 significant
        // digits, so 1 / 3 gives 0.333333333333333 and 10 / 4 gives 2.5.
        if (!std::isfinite(r))
            return fail(txf("Ошибка вычисления: результат операции над %1 и %2 слишком велик.", quoted(va.text),
                                quoted(vb.text)),
                        line.asRead);
        result = formatReal(r);
        break;
    }
    case Operation::Random: {
        int32_t x = 0, y = 0;
        if (auto e = integer(va, x)) return e;
        if (auto e = integer(vb, y)) return e;
        // span is the count of integers from x to y: with x = 1 and y = 6 it is 6, and the result
        // is 1 + r % 6, from 1 to 6. y = x - 1 makes span 0, so x itself is returned instead of
        // dividing by zero.
        const int64_t span = int64_t{y} - x + 1;
        // Only the low 31 bits of the generator's output are kept, so r is never negative.
        const int64_t r = static_cast<int64_t>(random_() & 0x7FFFFFFFu);
        result = std::to_string(span == 0 ? int64_t{x} : x + r % span);
        break;
    }
    case Operation::RepeatCharacter: {
        int32_t code = 0, count = 0;
        if (auto e = integer(va, code)) return e;
        if (auto e = integer(vb, count)) return e;
        // The count is bounded by kMaxRepeatedChars; a count of zero or below gives an empty text.
        if (count > kMaxRepeatedChars)
            return fail(txf("Ошибка вычисления: текст из %1 символов длиннее 4096.", quoted(vb.text)), line.asRead);
        // Only the low byte of the code is used, so 321 and 65 both give the byte 65.
        if (count > 0) result.assign(static_cast<size_t>(count), static_cast<char>(code & 0xFF));
        break;
    }
    // The length counts bytes, and in code page 1251 each byte is one character.
    case Operation::Length: result = std::to_string(va.text.size()); break;
    // The texts are compared after quotes are removed, so "5" and 5 are equal.
    case Operation::Equal: result = va.text == vb.text ? "1" : "0"; break;
    case Operation::DateTime: result = formatDateTime(va.text, clock_.now()); break;
    case Operation::ReverseDate: {
        const std::string_view s = va.text;
        // From a six-character text such as "250131" it makes "310125". Missing characters are
        // left out, so "2501" gives "0125".
        result.append(tail(s, 4).substr(0, 2)).append(tail(s, 2).substr(0, 2)).append(s.substr(0, 2));
        break;
    }
    case Operation::NotEmpty: result = va.text.empty() ? "0" : "1"; break;
    case Operation::CharacterAt: {
        int32_t index = 0;
        if (auto e = integer(vb, index)) return e;
        // An index outside 1 to the text's length gives an empty result, which is still written to
        // the variable.
        if (index >= 1 && static_cast<size_t>(index) <= va.text.size()) result.assign(1, va.text[index - 1]);
        break;
    }
    case Operation::StatusByte: {
        int32_t index = 0;
        if (auto e = integer(va, index)) return e;
        // An index outside the status bytes leaves the result variable as it was.
        if (index < 0 || index >= static_cast<int32_t>(kStatusByteCount)) return std::nullopt;
        char two[4];
        // Bit 7 is set before printing, so a status byte of 0x05 is written as "85".
        std::snprintf(two, sizeof two, "%02X", host_.lastReply().statusBytes[index] | 0x80);
        result = two;
        break;
    }
    }
    // Every operation that gets here replaces the result variable's value, even with an empty
    // text.
    variables_[target].value = std::move(result);
    return std::nullopt;
}

// ------------------------------------------------------------------ conditions

std::optional<ScriptOutcome> ScriptInterpreter::parseCondition(std::string_view text, bool isIf, const Line& line,
                                                               Condition& out) {
    // Two-character operators are tried first, so "a<=b" is not cut at "<" with "=b" on the right.
    // A lone "=" is not an operator, and the condition is cut at the first occurrence of the
    // operator found.
    static constexpr std::pair<std::string_view, Compare> kOperators[] = {
        {"<=", Compare::Le}, {"==", Compare::Eq}, {">=", Compare::Ge}, {"<", Compare::Lt}, {">", Compare::Gt},
    };
    size_t at = std::string_view::npos;
    size_t length = 0;
    for (const auto& [symbol, compare] : kOperators) {
        at = text.find(symbol);
        if (at != std::string_view::npos) {
            out.compare = compare;
            length = symbol.size();
            break;
        }
    }
    if (at == std::string_view::npos) return fail(isIf ? tx(kIfNoOperator) : tx(kWhileNoOperator), line.asRead);
    // If conditions accept decimal literals and compare as reals; While conditions take integers
    // only. Neither accepts quoted text.
    const auto left = classify(trim(text.substr(0, at)), isIf, false);
    const auto right = classify(trim(text.substr(at + length)), isIf, false);
    if (!left || !right) return fail(tx(kBadVariable), line.asRead);
    out.left = *left;
    out.right = *right;
    // Literals are converted once; variables at every evaluation.
    struct Side {
        // The members are references into out, so each converted literal is stored in the
        // Condition record.
        const Operand& operand;
        double& real;
        int32_t& integer;
    };
    for (Side side : {Side{out.left, out.leftReal, out.leftInt}, Side{out.right, out.rightReal, out.rightInt}}) {
        if (side.operand.kind == Operand::Kind::Variable) continue;
        // A literal that classify accepted can still be refused here: "1,5" is a decimal for
        // IsNumbX but not a number for toReal.
        if (isIf) {
            const auto r = toReal(side.operand.text);
            if (!r) return notANumber(side.operand.text, line.asRead);
            side.real = *r;
        } else {
            const auto n = toInt32(side.operand.text);
            if (!n) return notAnInteger(side.operand.text, line.asRead);
            side.integer = *n;
        }
    }
    return std::nullopt;
}

std::optional<ScriptOutcome> ScriptInterpreter::evaluate(const Condition& c, bool isIf, const Line& line,
                                                         bool& result) {
    // One comparison serves both kinds: If compares doubles, and While compares 32-bit integers.
    auto compare = [&](auto x, auto y) {
        switch (c.compare) {
        case Compare::Le: return x <= y;
        case Compare::Eq: return x == y;
        case Compare::Ge: return x >= y;
        case Compare::Lt: return x < y;
        case Compare::Gt: return x > y;
        }
        return false;
    };
    // Literal sides use the numbers parseCondition stored. Variable sides are converted from their
    // current value at every evaluation, and a value that is not a number ends the run.
    if (isIf) {
        double x = c.leftReal, y = c.rightReal;
        for (auto [operand, value] : {std::pair{&c.left, &x}, std::pair{&c.right, &y}}) {
            if (operand->kind != Operand::Kind::Variable) continue;
            const std::string& text = variables_[operand->variable].value;
            const auto r = toReal(text);
            if (!r) return notANumber(text, line.asRead);
            *value = *r;
        }
        result = compare(x, y);
    } else {
        int32_t x = c.leftInt, y = c.rightInt;
        for (auto [operand, value] : {std::pair{&c.left, &x}, std::pair{&c.right, &y}}) {
            if (operand->kind != Operand::Kind::Variable) continue;
            const std::string& text = variables_[operand->variable].value;
            const auto n = toInt32(text);
            if (!n) return notAnInteger(text, line.asRead);
            *value = *n;
        }
        result = compare(x, y);
    }
    return std::nullopt;
}

// ------------------------------------------------------------------ If ... Then ... Else ... EndIf

namespace {
// The condition of an If or While line: the text inside the brackets after the keyword.
std::string_view conditionText(std::string_view body, size_t keywordLength) {
    // The first and last characters of the trimmed argument are dropped as its brackets, without
    // checking them: "If(x < 5)" gives "x < 5". An argument shorter than two characters gives
    // empty text, which then has no operator.
    const std::string_view argument = trim(tail(body, keywordLength));
    return argument.size() >= 2 ? argument.substr(1, argument.size() - 2) : std::string_view{};
}
}  // namespace

std::optional<ScriptOutcome> ScriptInterpreter::conditionalIf(const Line& line) {
    // Records are keyed by the byte position of the If line, so each If line keeps one record for
    // the whole run however often it is met.
    int index = -1;
    for (size_t i = 0; i < ifs_.size(); ++i)
        if (ifs_[i].position == line.position) index = static_cast<int>(i);
    if (index >= 0) {
        // Met again: the stack is cut back to the record's level and the record is on top.
        ifTop_ = ifs_[index].level;
        ifStack_[ifTop_ - 1] = index;
    } else {
        // A new record needs room among kMaxConditionLines records and kMaxNesting stack levels;
        // its condition is parsed once and kept.
        if (ifs_.size() >= kMaxConditionLines) return fail(tx(kTooManyIfs), line.asRead);
        if (ifTop_ >= kMaxNesting) return fail(tx(kIfNesting), line.asRead);
        const std::string_view text = conditionText(line.body, 2);
        IfRecord record;
        if (auto e = parseCondition(text, true, line, record.condition)) return e;
        record.position = line.position;
        // level is the stack depth, counted from 1, with this If on top.
        record.level = ifTop_ + 1;
        ifs_.push_back(std::move(record));
        index = static_cast<int>(ifs_.size() - 1);
        ifStack_[ifTop_++] = index;
    }
    IfRecord& record = ifs_[index];
    if (auto e = evaluate(record.condition, true, line, record.result)) return e;
    // Once the target is known, the file jumps to the recorded Then or Else line, which runs again
    // and finds its position already set. The first time a false If is met, the next read searches
    // forward for "%Else"; a true If with no known Then simply reads on.
    if (record.result && record.thenPosition >= 0)
        jumpTo(record.thenPosition);
    else if (!record.result && record.elsePosition >= 0)
        jumpTo(record.elsePosition);
    else if (!record.result)
        requestSearch(Mark::Else);
    return std::nullopt;
}

std::optional<ScriptOutcome> ScriptInterpreter::conditionalThen(const Line& line) {
    // Then works on the If on top of the stack. The first Then met records its position; when the
    // condition was false, the run searches forward to "%Else", past the Then branch.
    if (ifTop_ == 0 || ifStack_[ifTop_ - 1] < 0) return fail(tx(kThenWithoutIf), line.asRead);
    IfRecord& record = ifs_[ifStack_[ifTop_ - 1]];
    record.thenMet = true;
    if (record.thenPosition < 0) record.thenPosition = line.position;
    if (!record.result) requestSearch(Mark::Else);
    return std::nullopt;
}

std::optional<ScriptOutcome> ScriptInterpreter::conditionalElse(const Line& line) {
    if (ifTop_ == 0 || ifStack_[ifTop_ - 1] < 0) return fail(tx(kElseWithoutIf), line.asRead);
    IfRecord& record = ifs_[ifStack_[ifTop_ - 1]];
    record.elseMet = true;
    if (record.elsePosition < 0) record.elsePosition = line.position;
    // Reaching Else with a true condition means the Then branch has run, so the run searches on to
    // "%EndIf"; with a false condition, the Else branch follows.
    if (record.result) requestSearch(Mark::EndIf);
    return std::nullopt;
}

std::optional<ScriptOutcome> ScriptInterpreter::conditionalEndIf(const Line& line) {
    // EndIf only pops the If stack; the record stays, to be found again by its position.
    if (ifTop_ == 0) return fail(tx(kEndIfWithoutIf), line.asRead);
    --ifTop_;
    return std::nullopt;
}

// ------------------------------------------------------------------ While ... EndWhile

std::optional<ScriptOutcome> ScriptInterpreter::loopWhile(const Line& line) {
    int index = -1;
    for (size_t i = 0; i < whiles_.size(); ++i)
        if (whiles_[i].position == line.position) index = static_cast<int>(i);
    if (index >= 0) {
        WhileRecord& record = whiles_[index];
        // A finished loop met again starts afresh one level above the current top. A loop met
        // again through EndWhile's jump cuts the stack back to its own level.
        if (record.state == LoopState::Finished) {
            if (whileTop_ >= kMaxNesting) return fail(tx(kWhileNesting), line.asRead);
            record.level = ++whileTop_;
        } else {
            whileTop_ = record.level;
        }
        whileStack_[record.level - 1] = index;
    } else {
        if (whiles_.size() >= kMaxConditionLines) return fail(tx(kTooManyWhiles), line.asRead);
        if (whileTop_ >= kMaxNesting) return fail(tx(kWhileNesting), line.asRead);
        const std::string_view text = conditionText(line.body, 5);
        WhileRecord record;
        if (auto e = parseCondition(text, false, line, record.condition)) return e;
        record.position = line.position;
        record.level = whileTop_ + 1;
        whiles_.push_back(std::move(record));
        index = static_cast<int>(whiles_.size() - 1);
        whileStack_[whileTop_++] = index;
    }
    WhileRecord& record = whiles_[index];
    if (auto e = evaluate(record.condition, false, line, record.result)) return e;
    // A false condition jumps to the EndWhile line once its position is known; EndWhile then sees
    // the false result and closes the loop.
    if (!record.result && record.endPosition >= 0) jumpTo(record.endPosition);
    return std::nullopt;
}

std::optional<ScriptOutcome> ScriptInterpreter::loopEndWhile(const Line& line) {
    // EndWhile works on the While on top of the stack. Its first meeting records the EndWhile
    // position for later jumps.
    if (whileTop_ == 0 || whileStack_[whileTop_ - 1] < 0) return fail(tx(kEndWhileWithoutWhile), line.asRead);
    WhileRecord& record = whiles_[whileStack_[whileTop_ - 1]];
    if (record.endPosition < 0) record.endPosition = line.position;
    if (record.result) {
        // Each pass lets the stop through, so a loop without device lines (or one that never ends)
        // can be stopped.
        if (stopRequested()) return ScriptOutcome::Stopped;
        record.state = LoopState::Looping;
        // The jump returns to the While line, which evaluates the condition again.
        jumpTo(record.position);
    } else {
        // A finished record is marked so that meeting its While line again opens a new level.
        record.state = LoopState::Finished;
        --whileTop_;
    }
    return std::nullopt;
}

// ------------------------------------------------------------------ device-command lines

std::optional<ScriptOutcome> ScriptInterpreter::linkFailure(const CommandReply& reply) {
    // Checks, in this order, the reply faults that end the run as LinkFailure: no reply at all (a
    // timeout), a refusal by the registrar (Nak), and a bad checksum. The ScriptError from fail is
    // dropped in favour of LinkFailure.
    if (reply.noReply()) {
        fail(tx(kTimeout));
        return ScriptOutcome::LinkFailure;
    }
    if (reply.statusWord & Nak) {
        // The record still holds an earlier reply's error code and fields: the command was refused.
        fail(CheckReply(reply).message);
        return ScriptOutcome::LinkFailure;
    }
    if (reply.statusWord & ChecksumError) {
        fail(tx(kChecksum));
        return ScriptOutcome::LinkFailure;
    }
    return std::nullopt;
}

std::optional<ScriptOutcome> ScriptInterpreter::deviceCommand(std::string_view text, std::string_view asRead) {
    // The code and the parameter text that follows it, of any length: a command without
    // parameters is its code alone, as the exchange log writes it.
    if (text.size() < 2) return fail(tx(kShortLine), asRead);
    // The first two characters are the command code in hexadecimal, so "1A" is 26.
    const int high = hexValue(text[0]);
    const int low = hexValue(text[1]);
    if (high < 0 || low < 0) return fail(tx(kBadCode), asRead);
    const int code = high * 16 + low;
    // The code is checked alone first, then with the parameters; both checks happen before the
    // fields are shown or anything is sent.
    if (auto refused = sendRefusal(code, {})) return fail(*refused, asRead);
    const std::string_view params = text.substr(2);
    if (auto refused = sendRefusal(code, params)) return fail(*refused, asRead);
    // The fields show two characters of code, the next six as the password, and the data from
    // offset 9, one character past the password: "1A123456 DATA" shows 1A, 123456 and DATA.
    // Shorter lines give shorter or empty fields.
    host_.showCommandFields(text.substr(0, 2), text.substr(2, 6), tail(text, 9));

    std::string whyNot;
    // The parameters are all of the line after the code as it stands, not only the data field.
    const CommandReply* reply = host_.sendCommand(static_cast<uint8_t>(code), params, whyNot);
    if (!reply) {
        fail(whyNot.empty() ? std::string_view(tx(kNotSent)) : std::string_view(whyNot));
        return ScriptOutcome::LinkFailure;
    }
    if (auto failed = linkFailure(*reply)) return failed;
    // Any error code other than "0000" shows the reply fields and ends the run as DeviceError.
    if (reply->errorCode != "0000") {
        host_.showReplyFields(reply->errorCode, statusText(reply->statusBytes));
        fail(tx(kCommandFailed));
        return ScriptOutcome::DeviceError;
    }
    if (!host_.suppressData()) {
        // Both frames are shown without their first byte. When data output is suppressed, the
        // reply fields are not filled for a successful command.
        monitor_.assign("PC: ").append(tail(reply->requestFrame, 1));
        host_.addMonitorLine(monitor_);
        monitor_.assign("FP: ").append(tail(reply->rawReply, 1));
        host_.addMonitorLine(monitor_);
        host_.showReplyFields(reply->errorCode, statusText(reply->statusBytes));
    }
    // Input is let through after every command sent; a stop pressed then ends the run after the
    // command, before the repaint.
    host_.processPendingInput();
    if (stopRequested_) return ScriptOutcome::Stopped;
    host_.repaint();
    return std::nullopt;
}

}  // namespace kasmon
