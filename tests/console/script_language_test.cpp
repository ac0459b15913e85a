// The script language run against the simulated registrar: a table of small scripts, each with the
// requests the registrar must receive, the monitor lines and messages, and the variables left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/console/script_test_support.h"

using namespace kasmon;
using kasmon::test::ScriptTest;

namespace {

// The usual declaration section: variables x and y, empty.
const std::string D = "%DeclareBeg\n%New x\n%New y\n%DeclareEnd\n";

// Formats one byte as exactly two uppercase hexadecimal digits, so 128 gives "80" and 10 gives
// "0A"; the four-character buffer holds the two digits plus the terminator, which is enough for
// any uint8_t.
std::string hex2(uint8_t b) {
    // Two digits and the terminating zero need three characters, so four leaves one spare.
    char t[4];
    std::snprintf(t, sizeof t, "%02X", b);
    return t;
}

// A monitor line with the frames abbreviated: "PC CC params" for a request, "FP EEEE" for a reply
// with its error code; every other line in UTF-8 as it is.
std::string abbreviate(const std::string& raw) {
    // rfind with position 0 only tests the prefix. The length floor of 13 is the four-character
    // "PC: " prefix, the three leading bytes LEN SEQ CMD and the six trailing bytes from 05 to 03,
    // so the substrings below never run past the end.
    if (raw.rfind("PC: ", 0) == 0 && raw.size() >= 4 + 3 + 6) {
        // Everything after the prefix is the raw frame, so its offsets start at zero here.
        const std::string frame = raw.substr(4);  // LEN SEQ CMD params 05 checksum 03
        // frame[2] is the CMD byte, shown in hex, and the parameters run from index 3 up to the
        // six trailing bytes. For example, a request carrying command byte 128 and parameters
        // "418263;" becomes "PC 80 418263;". The parameters go through cp1251ToUtf8, so the
        // expectations can be written in UTF-8.
        return "PC " + hex2(static_cast<uint8_t>(frame[2])) + " " + cp1251ToUtf8(frame.substr(3, frame.size() - 3 - 6));
    }
    // A reply keeps only the four bytes that follow "FP: " and the three leading frame bytes; the
    // length floor of 11 guarantees those four exist. In the table, every request the registrar
    // accepts is followed by "FP 0000".
    if (raw.rfind("FP: ", 0) == 0 && raw.size() >= 4 + 7) return "FP " + raw.substr(4 + 3, 4);
    // Lines that are not frames pass through unchanged apart from the encoding. These include
    // remark lines, ";name=value" lines from Print and the echoed text of a script line that
    // caused an error, such as "8" or "G0418263;".
    return cp1251ToUtf8(raw);
}

// One row of the table: a script and everything the run must leave behind in the registrar, on the
// monitor, in the message list and in the declared variables.
struct Case {
    // Used both as the printed name and as the generated test name, so it must stay unique and be
    // made of letters, digits and underscores only.
    const char* name;
    std::string script;
    // Each entry is the command code in two hex digits, a space and the parameter text, so a
    // command without parameters appears as "21 " with the trailing space.
    std::vector<std::string> requests;  // "CC params"
    // Each line passes through abbreviate before comparison, so the LEN, SEQ and checksum bytes
    // never appear in the expectations.
    std::vector<std::string> monitor;   // abbreviated as above
    std::vector<std::string> messages;
    // One entry per declared variable, duplicates included: in DuplicateNamesPrintBothSetTheFirst,
    // "x=1" and "x=" are both listed. Names carry any DeclareBeg prefix, as in "v_x=1".
    std::vector<std::string> variables;  // "name=value", in declaration order
    // How runScript reported the end of the run: end of file, a device error or a script error.
    ScriptOutcome outcome;
};

// gtest calls this to print a parameter in failure output, and it prints only the row name instead
// of dumping the strings and vectors of the whole struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Every EndOfFile row below expects this text as its only message.
const std::string kEnd = "Конец файла!";
// Two different rows expect this same text: New after the body has begun, and RunCommand with no
// declaration section.
const std::string kOutside = "Ошибка - ошибка в описаниях. Оператор New расположен вне секции описаний.";

// Returns n copies of ", 1", which are appended after a command code to give n parameters. For
// example, n = 2 gives ", 1, 1". With 20 the row expects twenty "1;" fields in the request; with
// 21 the row expects a refusal and no request.
std::string twentyOnes(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += ", 1";
    return s;
}

// Each row runs in its own fixture object, because gtest constructs a fresh ScriptTest for every
// parameter. Decimal command codes appear in hex in the requests: RunCommand(33) sends "21 " and
// RunCommand(254) sends "FE ". When a row ends with a script error, the offending line is echoed
// raw as the last monitor line and nothing from it reaches the registrar. The If and While rows
// pin down which branch lines reach the monitor, so reordering lines inside a script string
// changes the expected monitor list.
const std::vector<Case> kCases = {
    // --- device-command lines, remarks, comments ---
    {"DeviceLinesNeedNoDeclarations", "80418263;\n28418263;\n", {"80 418263;", "28 418263;"},
     {"PC 80 418263;", "FP 0000", "PC 28 418263;", "FP 0000"}, {kEnd}, {}, ScriptOutcome::EndOfFile},
    {"BlankAndSpacedLinesAreTrimmed", "\n   \n  \t80418263;   \r\n", {"80 418263;"}, {"PC 80 418263;", "FP 0000"},
     {kEnd}, {}, ScriptOutcome::EndOfFile},
    {"RemarksAreShownCommentsIgnored", "+hello there\n;80418263;\n+\n", {},
     {"Комментарий:: hello there!!!", "Комментарий:: !!!"}, {kEnd}, {}, ScriptOutcome::EndOfFile},
    {"DeviceErrorEndsTheRun", "FE418263;\n80418263;\n", {"FE 418263;"}, {}, {"Ошибка выполнения команды"}, {},
     ScriptOutcome::DeviceError},
    // A line of the code alone is a command without parameters; shorter ones carry no code at all.
    // (The registrar refuses command 21 without its password: the run ends there, after sending it.)
    {"ShortDeviceLinesAreSentAsTheyStand", "80418263;\n21\n80418263;\n", {"80 418263;", "21 "},
     {"PC 80 418263;", "FP 0000"}, {"Ошибка выполнения команды"}, {}, ScriptOutcome::DeviceError},
    {"LineOfOneCharacterIsRefused", "80418263;\n8\n80418263;\n", {"80 418263;"},
     {"PC 80 418263;", "FP 0000", "8"}, {"Ошибка - в строке команды нет кода команды (две шестнадцатеричные цифры)."},
     {}, ScriptOutcome::ScriptError},
    {"NonHexadecimalCodeIsNeverSent", "G0418263;\n", {}, {"G0418263;"}, {"Неверный код команды!"}, {},
     ScriptOutcome::ScriptError},
    {"LowercaseHexadecimalCode", "a1418263;1;\n", {"A1 418263;1;"}, {"PC A1 418263;1;", "FP 0000"}, {kEnd}, {},
     ScriptOutcome::EndOfFile},
    {"CodeBelow32IsRefused", "1F418263;\n", {}, {"1F418263;"},
     {"Недопустимый код команды 31: допустимы коды от 32 до 255."}, {}, ScriptOutcome::ScriptError},
    {"KeywordOfAPercentLineThatMatchesNothingIsADeviceLine", "%Hello418263;\n", {}, {"%Hello418263;"},
     {"Неверный код команды!"}, {}, ScriptOutcome::ScriptError},

    // --- declarations ---
    {"SetOfABareNumberDoesNothingQuotedStores", D + "%Set x = 5\n%Print x\n%Set x = \"5\"\n%Print x\n", {},
     {";x=", ";x=5"}, {kEnd}, {"x=5", "y="}, ScriptOutcome::EndOfFile},
    {"SetCopiesAVariableAndEmptiesWithEmptyQuotes", D + "%Set x = \"a b\"\n%Set y = x\n%Set x = \"\"\n", {}, {},
     {kEnd}, {"x=", "y=a b"}, ScriptOutcome::EndOfFile},
    {"SetWithEqualsInsideTheQuotesIsRefused", D + "%Set x = \"a=b\"\n", {}, {}, {"Ошибка - ошибка в операторе Set."},
     {"x=", "y="}, ScriptOutcome::ScriptError},
    {"SetWithoutEqualsIsRefused", D + "%Set x \"1\"\n", {}, {}, {"Ошибка - ошибка в операторе Set."}, {"x=", "y="},
     ScriptOutcome::ScriptError},
    {"PrefixMakesTheFullName", "%DeclareBeg v_\n%New x\n%DeclareEnd\n%Set v_x = \"1\"\n%Set x = \"2\"\n", {}, {},
     {"Ошибка - присвоение несуществующей переменной."}, {"v_x=1"}, ScriptOutcome::ScriptError},
    {"DuplicateNamesPrintBothSetTheFirst", "%DeclareBeg\n%New x\n%New x\n%DeclareEnd\n%Set x = \"1\"\n%Print x\n", {},
     {";x=1", ";x="}, {kEnd}, {"x=1", "x="}, ScriptOutcome::EndOfFile},
    {"SetBeforeDeclareEndIsRefused", "%DeclareBeg\n%New x\n%Set x = \"1\"\n", {}, {},
     {"Ошибка - ошибка в описаниях. Секция определений неверна."}, {"x="}, ScriptOutcome::ScriptError},
    {"NewRightAfterDeclareEndIsMisplaced", D + "%Delay 0\n%New z\n", {}, {},
     {"Ошибка - неверное расположение описания данных."}, {"x=", "y="}, ScriptOutcome::ScriptError},
    {"NewAfterTheBodyBeganIsOutsideTheSection", D + "%Print x\n%New z\n", {}, {";x="}, {kOutside}, {"x=", "y="},
     ScriptOutcome::ScriptError},
    {"SecondDeclareBegIsRefused", D + "%Print x\n%DeclareBeg\n", {}, {";x="},
     {"Ошибка - ошибка в описаниях. DeclareBeg уже был ранее."}, {"x=", "y="}, ScriptOutcome::ScriptError},
    {"DeclareEndWithoutDeclareBeg", "%DeclareEnd\n", {}, {},
     {"Ошибка - ошибка в описаниях. Ошибочное расположение DeclareEnd."}, {}, ScriptOutcome::ScriptError},
    {"PrintWithoutDeclarations", "%Print x\n", {}, {}, {"Ошибка - ошибка в описаниях."}, {}, ScriptOutcome::ScriptError},
    {"IfWithoutDeclarations", "%If (1 == 1)\n", {}, {},
     {"Ошибка - ошибка в If-Then. Оператор New расположен вне секции описаний."}, {}, ScriptOutcome::ScriptError},
    {"RunCommandWithoutDeclarationsSendsNothing", "%RunCommand(33)\n", {}, {}, {kOutside}, {},
     ScriptOutcome::ScriptError},
    {"StatementsWorkInTheDeclaredStateWithoutDeclareEnd", "%DeclareBeg\n%New x\n%Oper(2, 3, 0, x)\n%Print x\n", {},
     {";x=5"}, {kEnd}, {"x=5"}, ScriptOutcome::EndOfFile},

    // --- comments that are statements ---
    {"CommentLeadStillRunsSecondGroupKeywords",
     D + "%Set x = \"0\"\n;Set x = \"1\"\n%Print x\n;While (x < 3)\n%Oper(x, 1, 0, x)\n;EndWhile\n%Print x\n", {},
     {";x=0", ";x=3"}, {kEnd}, {"x=3", "y="}, ScriptOutcome::EndOfFile},

    // --- Print and reply references ---
    {"PrintReplyReference", "%DeclareBeg\n%DeclareEnd\n80418263;\n%Print %Ret0\n%Print %Ret25\n", {"80 418263;"},
     {"PC 80 418263;", "FP 0000", ";%Ret0=Voltra RG-T371", ";%Ret25="}, {kEnd}, {}, ScriptOutcome::EndOfFile},
    {"SetFromAReplyField", D + "80418263;\n%Set x = %Ret1\n%Set y = %Ret11\n", {"80 418263;"},
     {"PC 80 418263;", "FP 0000"}, {kEnd}, {"x=3.01", "y="}, ScriptOutcome::EndOfFile},
    {"ReplyReferenceWithoutDigits", D + "%Print %Ret\n", {}, {"%Print %Ret"},
     {"Ошибка преобразования: в ссылке «%Ret» нет номера поля ответа."}, {"x=", "y="}, ScriptOutcome::ScriptError},

    // --- If ---
    {"GreaterOrEqualAndGreaterDifferAtTheBound",
     D + "%Set x = \"5\"\n%If (x >= 5)\n%Then\n%Set y = \"ge\"\n%Else\n%Set y = \"lt\"\n%EndIf\n"
         "%If (x > 5)\n%Then\n%Set y = \"gt\"\n%Else\n%Print y\n%EndIf\n",
     {}, {";y=ge"}, {kEnd}, {"x=5", "y=ge"}, ScriptOutcome::EndOfFile},
    {"SpacesAroundTheOperatorDoNotMatter",
     D + "%Set x = \"4\"\n%If (x<5)\n%Then\n%Print x\n%Else\n%EndIf\n%If(x < 5)\n%Then\n%Print x\n%Else\n%EndIf\n", {},
     {";x=4", ";x=4"}, {kEnd}, {"x=4", "y="}, ScriptOutcome::EndOfFile},
    {"DecimalLiteralsAndValuesCompareAsReals",
     D + "%Set x = \"1.5\"\n%If (x < 2.25)\n%Then\n%Print x\n%Else\n%EndIf\n%If (x == 1.50)\n%Then\n%Print x\n%Else\n%EndIf\n",
     {}, {";x=1.5", ";x=1.5"}, {kEnd}, {"x=1.5", "y="}, ScriptOutcome::EndOfFile},
    {"FalseIfSearchesTheNextLineHoldingElse",
     D + "%If (1 > 2)\n%Then\n+skipped\n+note %Else here\n+then tail\n%Else\n+else branch\n%EndIf\n", {},
     {"Комментарий:: note %Else here!!!", "Комментарий:: then tail!!!", "Комментарий:: else branch!!!"}, {kEnd},
     {"x=", "y="}, ScriptOutcome::EndOfFile},
    {"TrueIfSkipsTheElseBranchToEndIf",
     D + "%If (2 > 1)\n%Then\n+then\n%Else\n+else\n80418263;\n%EndIf\n+after\n", {},
     {"Комментарий:: then!!!", "Комментарий:: after!!!"}, {kEnd}, {"x=", "y="}, ScriptOutcome::EndOfFile},
    {"FalseIfWithoutElseRunsToTheEndOfTheFile", D + "%If (1 > 2)\n%Then\n80418263;\n%EndIf\n", {}, {}, {kEnd},
     {"x=", "y="}, ScriptOutcome::EndOfFile},
    {"IfWithoutOperator", D + "%If (x = 1)\n", {}, {"%If (x = 1)"}, {"Некорректная операция в операторе If - ошибка!"},
     {"x=", "y="}, ScriptOutcome::ScriptError},
    {"IfWithAnUndeclaredOperand", D + "%If (z == 1)\n", {}, {"%If (z == 1)"}, {"Ошибка переменной!"}, {"x=", "y="},
     ScriptOutcome::ScriptError},
    {"IfWithACommaDecimal", D + "%If (x < 1,5)\n", {}, {"%If (x < 1,5)"},
     {"Ошибка преобразования: «1,5» не является числом (разделитель - точка)."}, {"x=", "y="},
     ScriptOutcome::ScriptError},
    {"IfOnAVariableThatIsNotANumber", D + "%Set x = \"abc\"\n  %If (x < 1)\n", {}, {"  %If (x < 1)"},
     {"Ошибка преобразования: «abc» не является числом (разделитель - точка)."}, {"x=abc", "y="},
     ScriptOutcome::ScriptError},
    {"ThenWithoutIf", D + "%Then\n", {}, {"%Then"}, {"Ошибка - ошибка в If-Then. Then без открытого If."},
     {"x=", "y="}, ScriptOutcome::ScriptError},
    {"ElseWithoutIf", D + "%Else\n", {}, {"%Else"}, {"Ошибка - ошибка в If-Then. Else без открытого If."},
     {"x=", "y="}, ScriptOutcome::ScriptError},
    {"EndIfWithoutIf", D + "%If (1 == 1)\n%Then\n%Else\n%EndIf\n%EndIf\n", {}, {"%EndIf"},
     {"Ошибка - ошибка в If-Then. EndIf без открытого If."}, {"x=", "y="}, ScriptOutcome::ScriptError},

    // --- While ---
    {"WhileFalseAtTheFirstVisitRunsItsBodyOnce", D + "%Set x = \"9\"\n%While (x < 3)\n%Print x\n%EndWhile\n%Print y\n",
     {}, {";x=9", ";y="}, {kEnd}, {"x=9", "y="}, ScriptOutcome::EndOfFile},
    {"WhileLoopOfRunCommand",
     D + "%Set x = \"0\"\n%While (x < 3)\n%RunCommand(33)\n%Oper(x, 1, 0, x)\n%EndWhile\n%Print x\n",
     {"21 ", "21 ", "21 "}, {";x=3"}, {kEnd}, {"x=3", "y="}, ScriptOutcome::EndOfFile},
    {"NestedLoopsWithAnIfUseTheirRecords",
     "%DeclareBeg\n%New i\n%New j\n%New n\n%DeclareEnd\n%Set i = \"0\"\n%Set n = \"0\"\n"
     "%While (i < 2)\n%Set j = \"0\"\n%While (j < 3)\n%If (j == 1)\n%Then\n%Oper(n, 10, 0, n)\n%Else\n%Oper(n, 1, 0, n)\n"
     "%EndIf\n%Oper(j, 1, 0, j)\n%EndWhile\n%Oper(i, 1, 0, i)\n%EndWhile\n%Print n\n",
     {}, {";n=24"}, {kEnd}, {"i=2", "j=3", "n=24"}, ScriptOutcome::EndOfFile},
    {"KnownThenLineIsJumpedTo",
     "%DeclareBeg\n%New i\n%DeclareEnd\n%Set i = \"0\"\n%While (i < 3)\n%If (i > 0)\n+between\n%Then\n+then\n%Else\n"
     "+else\n%EndIf\n%Oper(i, 1, 0, i)\n%EndWhile\n",
     {}, {"Комментарий:: else!!!", "Комментарий:: between!!!", "Комментарий:: then!!!", "Комментарий:: then!!!"},
     {kEnd}, {"i=3"}, ScriptOutcome::EndOfFile},
    {"KnownElseLineIsJumpedToNotSearchedAgain",
     "%DeclareBeg\n%New i\n%DeclareEnd\n%Set i = \"0\"\n%While (i < 2)\n%If (i > 5)\n%Then\n+has %Else inside\n%Else\n"
     "+else\n%EndIf\n%Oper(i, 1, 0, i)\n%EndWhile\n",
     {}, {"Комментарий:: has %Else inside!!!", "Комментарий:: else!!!", "Комментарий:: else!!!"}, {kEnd}, {"i=2"},
     ScriptOutcome::EndOfFile},
    {"WhileWithoutOperator", D + "%While (x)\n", {}, {"%While (x)"},
     {"Некорректная операция в операторе While - ошибка!"}, {"x=", "y="}, ScriptOutcome::ScriptError},
    {"WhileRefusesDecimals", D + "%While (x < 1.5)\n", {}, {"%While (x < 1.5)"}, {"Ошибка переменной!"},
     {"x=", "y="}, ScriptOutcome::ScriptError},
    {"WhileOnAnEmptyVariable", D + "%While (x < 1)\n", {}, {"%While (x < 1)"},
     {"Ошибка преобразования: «» не является целым числом."}, {"x=", "y="}, ScriptOutcome::ScriptError},
    {"EndWhileWithoutWhile", D + "%EndWhile\n", {}, {"%EndWhile"},
     {"Ошибка - ошибка в While. EndWhile без открытого While."}, {"x=", "y="}, ScriptOutcome::ScriptError},

    // --- RunCommand ---
    {"RunCommandWithoutParameters", D + "%RunCommand(33)\n", {"21 "}, {}, {kEnd}, {"x=", "y="},
     ScriptOutcome::EndOfFile},
    {"RunCommandBuildsTheParameterText", D + "%Set x = \"\"q\"\"\n%RunCommand( 254 , \"Tea\", 1, x, y, \"\")\n",
     {"FE Tea;1;q;;;"}, {}, {kEnd}, {"x=\"q\"", "y="}, ScriptOutcome::EndOfFile},
    {"RunCommandTakesTwentyParameters", D + "%RunCommand(254" + twentyOnes(20) + ")\n",
     {"FE 1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;"}, {}, {kEnd}, {"x=", "y="}, ScriptOutcome::EndOfFile},
    {"RunCommandRefusesTwentyOneParameters", D + "%RunCommand(254" + twentyOnes(21) + ")\n", {},
     {"%RunCommand(254" + twentyOnes(21) + ")"}, {"Ошибка - больше 20 параметров в RunCommand."}, {"x=", "y="},
     ScriptOutcome::ScriptError},
    {"RunCommandParameterThatIsNoOperand", D + "%RunCommand(33, 1, zz)\n", {}, {"%RunCommand(33, 1, zz)"},
     {"Ошибка первого параметра!"}, {"x=", "y="}, ScriptOutcome::ScriptError},
    {"RunCommandCodeThatIsNoNumber", D + "%RunCommand(3x)\n", {}, {"%RunCommand(3x)"},
     {"Ошибка преобразования: «3x» не является целым числом."}, {"x=", "y="}, ScriptOutcome::ScriptError},
    {"RunCommandCodeOutOfRange", D + "%RunCommand(300)\n", {}, {"%RunCommand(300)"},
     {"Недопустимый код команды 300: допустимы коды от 32 до 255."}, {"x=", "y="}, ScriptOutcome::ScriptError},
    {"RunCommandWithoutParentheses", D + "%RunCommand 33\n", {}, {"%RunCommand 33"},
     {"Ошибка - ошибка в операторе RunCommand: нужна форма (код, параметры)."}, {"x=", "y="},
     ScriptOutcome::ScriptError},
    {"RunCommandDeviceErrorLetsTheRunGoOn", D + "%RunCommand(254)\n%Print %Ret0\n", {"FE "}, {";%Ret0="}, {kEnd},
     {"x=", "y="}, ScriptOutcome::EndOfFile},

    // --- Oper errors ---
    {"OperFirstOperand", D + "%Oper(zz, 1, 0, x)\n", {}, {"%Oper(zz, 1, 0, x)"}, {"Ошибка первого параметра!"},
     {"x=", "y="}, ScriptOutcome::ScriptError},
    {"OperSecondOperand", D + "%Oper(1, zz, 0, x)\n", {}, {"%Oper(1, zz, 0, x)"}, {"Ошибка второго параметра!"},
     {"x=", "y="}, ScriptOutcome::ScriptError},
    {"OperCodeNotDigits", D + "%Oper(1, 2, +, x)\n", {}, {"%Oper(1, 2, +, x)"}, {"Ошибка операции!"}, {"x=", "y="},
     ScriptOutcome::ScriptError},
    {"OperResultNotDeclared", D + "%Oper(1, 2, 0, zz)\n", {}, {"%Oper(1, 2, 0, zz)"}, {"Ошибка результата операции!"},
     {"x=", "y="}, ScriptOutcome::ScriptError},
    {"OperLengthOfQuotedTextAndSumRefusingIt", D + "%Oper(\"abc\", 0, 9, x)\n%Print x\n%Oper(\"abc\", 0, 0, y)\n", {},
     {";x=3", "%Oper(\"abc\", 0, 0, y)"}, {"Ошибка операции!"}, {"x=3", "y="}, ScriptOutcome::ScriptError},

    // --- Delay ---
    {"DelayThatIsNoNumber", "%Delay abc\n", {}, {"%Delay abc"}, {"Ошибка преобразования: «abc» не является целым числом."},
     {}, ScriptOutcome::ScriptError},
    {"NegativeDelay", "%Delay -5\n", {}, {"%Delay -5"}, {"Ошибка - пауза Delay не может быть отрицательной: «-5»."}, {},
     ScriptOutcome::ScriptError},
};

// Combines the fixture that provides runScript, requests, variables, host and interpreter with the
// parameter interface that hands each Case to the test body.
class ScriptLanguage : public ScriptTest, public ::testing::WithParamInterface<Case> {};

// A single body checks every row. EXPECT is used instead of ASSERT, so one run reports every field
// that differs, not just the first.
TEST_P(ScriptLanguage, RunsAsDocumented) {
    const Case& c = GetParam();
    // The script must run first, because each comparison after it reads the state this call left
    // in the fixture.
    EXPECT_EQ(runScript(c.script), c.outcome);
    EXPECT_EQ(requests(), c.requests);
    std::vector<std::string> monitor;
    // Raw monitor lines are abbreviated here, on the actual side only; the expected side is
    // already written in abbreviated form.
    for (const auto& line : host.monitorRaw) monitor.push_back(abbreviate(line));
    EXPECT_EQ(monitor, c.monitor);
    EXPECT_EQ(host.messages, c.messages);
    // Compared in declaration order, so a script that declares nothing must leave an empty list.
    EXPECT_EQ(variables(), c.variables);
    // After any outcome, including a device or script error, the interpreter must not be left
    // busy.
    EXPECT_FALSE(interpreter.busy());
}

// Each test gets the row name as its suffix, which makes a failing row identifiable by name. gtest
// rejects empty, duplicate or non-alphanumeric names here.
INSTANTIATE_TEST_SUITE_P(Table, ScriptLanguage, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
