// kasmon-cli's usage errors and help: one Russian line on stderr for each kind of bad command line,
// status 2 and nothing sent; the help in Russian with the command words and options as typed.
#include <gtest/gtest.h>

#include "tests/support/cli_in_process.h"

using kasmon::test::CliRun;
using kasmon::test::InProcessCli;

namespace {

const std::string kHelp = " (справка: kasmon-cli --help)\n";

}  // namespace

TEST(CliUsage, EachBadCommandLineIsOneRussianLine) {
    struct Case {
        std::vector<std::string> args;  // after --port
        std::string message;            // between "kasmon-cli: " and the pointer to the help
    };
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
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        InProcessCli cli;
        const CliRun r = cli.onPort(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "kasmon-cli: " + c.message + kHelp);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(cli.registrar.journal().empty());
    }
}

TEST(CliUsage, HelpIsRussianWithTheCommandsAsTyped) {
    InProcessCli cli;
    const CliRun r = cli.run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Использование: kasmon-cli [КЛЮЧИ] КОМАНДА [АРГУМЕНТЫ]\n\nКлючи:\n  --port PATH      ", 0), 0u)
        << r.out;
    for (const char* line : {"\nКоманды:\n  ports               перечисляет последовательные порты",
                             "\n  send CODE [PARAMS]  отправляет одну команду",
                             "\n  flash-clear --yes   обнуляет всю фискальную память\n",
                             "\n  report goods --first CODE --last CODE\n",
                             "\n  events delete INDEX               удаляет событие", "\nКод завершения: 0 успешно, "})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}
