// kasmon-cli's usage errors and help: one Russian line on stderr for each kind of bad command line,
// status 2 and nothing sent; the help in Russian with the command words and options as typed.
#include <gtest/gtest.h>

#include "tests/support/cli_in_process.h"

using kasmon::test::CliRun;
using kasmon::test::InProcessCli;

namespace {

const std::string kHelp = " (справка: kasmon-cli --help)\n";

}  // namespace

// Each case is a separate in-process run. It must end with status 2, exactly one expected line on
// standard error, nothing on standard output and an empty registrar journal. So the refusal has to
// happen before the program talks to the registrar at all.
TEST(CliUsage, EachBadCommandLineIsOneRussianLine) {
    // The arguments go to onPort, which already supplies one --port. That is why the case
    // {"--port", "/dev/ttyS1", "status"} is reported as a duplicate --port even though it names
    // the option only once.
    struct Case {
        std::vector<std::string> args;  // after --port
        std::string message;            // between "kasmon-cli: " and the pointer to the help
    };
    // Some refusals are guards, not syntax errors, and they end the same way: flash-clear, report
    // z and fiscalise without --yes give status 2 and send nothing. Ranges are checked at their
    // edges: send takes codes 20 to FF, so "1F" is refused. --retries takes 0 to 100, so "101" is
    // refused. gsm set with no option gives a warning sentence, but it still carries the
    // "kasmon-cli: " prefix and the help suffix.
    const std::vector<Case> cases = {
        // The program's own options and the subcommand.
        {{"--speed", "fast", "status"}, "--speed - целое число от 1 до 4000000, а не «fast»"},
        {{"--retries", "101", "status"}, "--retries - целое число от 0 до 100, а не «101»"},
        {{"--colour", "status"}, "неизвестный ключ --colour"},
        {{"--log"}, "после --log не указано значение FILE"},
        {{"--port", "/dev/ttyS1", "status"}, "ключ --port указан дважды"},
        {{"--usb", "status"}, "--port и --usb исключают друг друга"},
        {{}, "не указана команда"},
        {{"dance"}, "неизвестная команда dance"},
        {{"ports"}, "ports: --port и --usb не нужны"},
        // The subcommands' arguments, one of each kind of refusal.
        {{"identify", "now"}, "identify: лишний аргумент «now»"},
        {{"send"}, "send: не указан аргумент CODE"},
        {{"send", "1F"}, "send: CODE - две шестнадцатеричные цифры от 20 до FF, а не «1F»"},
        {{"run", "a.txt", "--fast"}, "run: неизвестный ключ --fast"},
        {{"flash-read", "0", "16"}, "flash-read: не указан аргумент FILE"},
        {{"flash-read", "0", "16", "f.bin", "--repeats", "101"}, "flash-read: --repeats - целое число от 0 до 100, а не «101»"},
        {{"flash-write", "f.bin", "0"}, "flash-write: не указан аргумент COUNT"},
        {{"flash-clear"}, "обнуление всей фискальной памяти регистратора: этого не отменить, добавьте --yes, чтобы выполнить"},
        {{"readout", "f.hex", "--source", "4"}, "readout: --source - 0, 1, 2, 3 или 5, а не «4»"},
        {{"report"}, "report: не указан аргумент x|z|tape-print|tape-zero|tape-upload|periodic|goods|additional"},
        {{"report", "y"}, "report: x|z|tape-print|tape-zero|tape-upload|periodic|goods|additional - x, z, tape-print, "
                          "tape-zero, tape-upload, periodic, goods или additional, а не «y»"},
        {{"report", "z"}, "Z-отчет: этого не отменить, добавьте --yes, чтобы выполнить"},
        {{"report", "goods", "--first", "1"}, "report goods: не указан ключ --last CODE"},
        {{"report", "periodic", "--first", "1", "--last"}, "report periodic: после --last не указано значение M"},
        {{"copy", "z", "--first", "1", "--last", "2", "--kind", "all"},
         "copy z: --kind - reports, cash или both, а не «all»"},
        {{"id-dev", "set"}, "id-dev set: не указан аргумент ID"},
        {{"servers"}, "servers: не указан аргумент test"},
        {{"modem", "state", "--pretty"}, "modem: неизвестный ключ --pretty"},
        {{"speed-test", "--echo", "10.0.0.1"}, "speed-test: не указан ключ --bytes N"},
        {{"counter", "get", "all", "1"}, "counter get: лишний аргумент «1»"},
        {{"events", "delete", "255"}, "events delete: INDEX - целое число от 0 до 254, а не «255»"},
        {{"events", "add", "05.03.2021", "9:30", "01:00", "3"}, "events add: START - время HH:MM, а не «9:30»"},
        {{"event-log", "f.txt", "--first", "3", "--last", "2"}, "event-log: последняя запись раньше первой"},
        {{"reminder", "set", "--date", "01.03.24"}, "reminder set: не указан ключ --days N"},
        // Device configuration.
        {{"logo"}, "logo: не указан аргумент FILE.bmp"},
        {{"logo", "f.bmp", "--size=16"}, "logo: --size - XxY, целые числа от 1 до 65535, а не «16»"},
        {{"logo", "f.bmp", "--print-lines=1"}, "logo: ключ --print-lines указывается без значения"},
        {{"header"}, "header: не указан аргумент read|write"},
        {{"header", "read", "--out", "a.txt", "--out", "b.txt"}, "header read: ключ --out указан дважды"},
        {{"header", "write", "h.txt", "--center"}, "header write: неизвестный ключ --center"},
        {{"fiscal-params", "read", "f.txt"}, "fiscal-params read: лишний аргумент «f.txt»"},
        {{"fiscal-params", "write"}, "fiscal-params write: не указан аргумент FILE"},
        {{"set-serial", "VT1234"}, "set-serial: SERIAL - от 7 до 11 символов, а не «VT1234»"},
        {{"mode-passwords", "1", "2", "3"}, "mode-passwords: не указан аргумент NEWADMIN"},
        {{"mode-passwords", "1", "2", "3", "1234567"}, "mode-passwords: Новый пароль администратора - от 1 до 6 символов"},
        {{"fiscalise", "--serial", "VT1"}, "fiscalise: не указан ключ --inspector-password N"},
        {{"fiscalise", "--serial", "VT1", "--inspector-password", "12345"}, "fiscalise: --inspector-password - 6 цифр"},
        {{"fiscalise", "--serial", "VT1", "--inspector-password", "123456"},
         "фискализация регистратора VT1: этого не отменить, добавьте --yes, чтобы выполнить"},
        {{"clock"}, "clock: не указан аргумент get|set"},
        {{"clock", "get", "now"}, "clock get: лишний аргумент «now»"},
        {{"clock", "set"}, "clock set: не указан аргумент DDMMYY или ключ --now"},
        {{"clock", "set", "050321", "--restart"}, "clock set: не указан аргумент HHMM"},
        {{"clock", "set", "--now", "050321"}, "clock set: лишний аргумент «050321»"},
        {{"clock", "set", "--now", "--restart", "--restart"}, "clock set: ключ --restart указан дважды"},
        {{"clock", "set", "310221", "1200"}, "clock set: DDMMYY - дата существующего дня, а не «310221»"},
        {{"clock", "set", "010121", "2460", "--restart"}, "clock set: HHMM - время от 0000 до 2359, а не «2460»"},
        {{"params", "set", "--speed", "14400"},
         "params set: --speed - 0 или одна из скоростей 110 300 600 1200 2400 4800 9600 19200 38400 57600 115200, "
         "а не «14400»"},
        {{"params", "set", "--drawer-open", "XYZ"},
         "params set: --drawer-open - от 1 до 2 шестнадцатеричных цифр, а не «XYZ»"},
        {{"params", "set", "--contrast", "5"}, "params set: --contrast - целое число от 0 до 4, а не «5»"},
        {{"params", "get", "--speed", "1"}, "params get: неизвестный ключ --speed"},
        {{"decimal-point", "set", "4"}, "decimal-point set: N - целое число от 0 до 3, а не «4»"},
        {{"decimal-point", "put"}, "decimal-point: get|set - get или set, а не «put»"},
        {{"operator", "set", "1"}, "operator set: не указан ключ --name NAME"},
        {{"operator", "set", "256", "--name", "A"}, "operator set: N - целое число от 0 до 255, а не «256»"},
        {{"operator", "set", "1", "--name", std::string(21, 'A')}, "operator set: --name - не длиннее 20 символов"},
        {{"operator", "clear", "some"}, "operator clear: N|all - all или целое число от 0 до 255, а не «some»"},
        {{"operator", "get", "1", "2"}, "operator get: лишний аргумент «2»"},
        {{"operators"}, "operators: не указан аргумент list"},
        {{"payments", "list", "all"}, "payments list: лишний аргумент «all»"},
        {{"payment", "set", "12", "--name", "X"}, "payment set: N - целое число от 0 до 9, а не «12»"},
        {{"payment", "set", "1", "--name", "X", "--cash"}, "payment set: неизвестный ключ --cash"},
        {{"network", "get", "--server", "nowhere"},
         "network get: --server - acquirer, remote, storage или sales, а не «nowhere»"},
        {{"network", "get", "--server", "sales", "--file", "f.TX2"}, "network get: неизвестный ключ --file"},
        {{"network", "set", "--server", "sales"}, "network set: не указан ключ --file FILE"},
        {{"wifi"}, "wifi: не указан аргумент get|set|on|off|status"},
        {{"wifi", "on", "now"}, "wifi on: лишний аргумент «now»"},
        {{"wifi", "set", "Shop", "4", "4", "key"}, "wifi set: AUTH - целое число от 0 до 3, а не «4»"},
        {{"gsm", "set"}, "Внимание! Ни одна из настроек сети не отмечена на установку!"},
        {{"gsm", "set", "--pin", std::string(25, '1')}, "gsm set: --pin - не длиннее 24 символов"},
        {{"gsm", "info", "4"}, "gsm info: N - целое число от 0 до 3, а не «4»"},
        // Sales documents.
        {{"articles"}, "articles: не указан аргумент FILE"},
        {{"nonfiscal", "a.txt", "b.txt"}, "nonfiscal: лишний аргумент «b.txt»"},
        {{"receipt"}, "receipt: не указан аргумент FILE"},
        {{"receipt-state", "now"}, "receipt-state: лишний аргумент «now»"},
        {{"void-receipt", "--yes"}, "void-receipt: неизвестный ключ --yes"},
        {{"close-receipt", "1"}, "close-receipt: лишний аргумент «1»"},
        {{"cash-in"}, "cash-in: не указан аргумент AMOUNT"},
        {{"cash-in", "abc"}, "cash-in: AMOUNT - сумма с не более чем двумя знаками после точки, а не «abc»"},
        {{"cash-out", "-1"}, "cash-out: AMOUNT - сумма не меньше нуля, а не «-1»"},
        {{"cash-in", "100000000"}, "cash-in: AMOUNT - сумма не больше 99999999.99, а не «100000000»"},
        {{"cash-in", "1", "--operator", "16"}, "cash-in: --operator - целое число от 0 до 15, а не «16»"},
        {{"cash-out", "1", "2"}, "cash-out: лишний аргумент «2»"},
        {{"card-payment", "--type", "1", "--amount", "1"}, "card-payment: не указан ключ --terminal PATH"},
        {{"card-payment", "--terminal", "t", "--type", "0", "--amount", "1"},
         "card-payment: --type - целое число от 1 до 9, а не «0»"},
        {{"card-payment", "--terminal", "t", "--type", "1", "--amount", "-1"},
         "card-payment: --amount - сумма больше нуля, не больше 99999999.99, с не более чем двумя знаками после "
         "точки, а не «-1»"},
    };
    // Each case is checked on its own, so a failing case does not stop the rest of the table from
    // running.
    for (const Case& c : cases) {
        // A space-joined copy of the arguments, trailing space included, is built only for the
        // trace, so a failure names its command line. For example, {"send", "1F"} is traced as
        // "send 1F ".
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        // A fresh InProcessCli per case keeps one case's journal or state from hiding or causing
        // another case's failure.
        InProcessCli cli;
        const CliRun r = cli.onPort(c.args);
        // Status 2 marks a usage error. The help test expects 0, and device and link failures
        // elsewhere expect 1 and 3.
        EXPECT_EQ(r.status, 2);
        // Exact equality, not a substring search, so any second line or extra text on standard
        // error fails the case.
        EXPECT_EQ(r.err, "kasmon-cli: " + c.message + kHelp);
        EXPECT_TRUE(r.out.empty()) << r.out;
        // The journal must be empty, not just free of the command itself. A successful run opens
        // with a status query, so even that first query must not be sent once the command line is
        // refused.
        EXPECT_TRUE(cli.registrar.journal().empty());
    }
}

// The help is printed without a port and exits with 0. It is checked by a fixed opening plus a set
// of fragments that must appear somewhere in the text.
TEST(CliUsage, HelpIsRussianWithTheCommandsAsTyped) {
    InProcessCli cli;
    // run is used instead of onPort because the help needs no --port. A supplied port could also
    // change which errors apply.
    const CliRun r = cli.run({"--help"});
    EXPECT_EQ(r.status, 0);
    // rfind(text, 0) == 0 is a prefix test: it passes only if the output begins with the usage
    // line, the "Ключи:" heading and the start of the --port line, padding included.
    EXPECT_EQ(r.out.rfind("Использование: kasmon-cli [КЛЮЧИ] КОМАНДА [АРГУМЕНТЫ]\n\nКлючи:\n  --port PATH      ", 0), 0u)
        << r.out;
    // Each fragment starts with "\n", so it must begin a line. The padding spaces are part of the
    // match, so the column layout of the command list is fixed too. Usages too long for the
    // column, such as logo and cash-in, put the description on the next line, indented by 22
    // spaces. A trailing "\n" also pins where a line ends.
    for (const char* line : {"\nКоманды:\n  ports               перечисляет последовательные порты",
                             "\n  send CODE [PARAMS]  отправляет одну команду",
                             "\n  flash-clear --yes   обнуляет всю фискальную память\n",
                             "\n  report goods --first CODE --last CODE\n",
                             "\n  events delete INDEX               удаляет событие",
                             "\n  logo FILE.bmp [--size XxY] [--print-lines]\n                      загружает логотип",
                             "\n  clock set --now [--restart]       устанавливает время компьютера\n",
                             "\n  gsm info N                        0 код USSD запроса, 1 ответ USSD, 2 имя оператора, 3 APN\n",
                             "\n  cash-in AMOUNT [--operator N]\n                      служебный внос денег",
                             "\n  receipt FILE        печатает весь фискальный чек из файла JSON\n",
                             "\nКод завершения: 0 успешно, "})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}
