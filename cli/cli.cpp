/*
 * Parses the kasmon-cli command line and hands it to one subcommand. The global options before the
 * command word are read into Options. That word picks an entry from a table built by the
 * add…Commands calls, and the entry runs on a CliContext made from the options, the environment
 * and the two output streams. "ports" is answered here without a registrar. run sets the message
 * language before anything else and turns any exception that escapes into one error line and
 * status DeviceError.
 */
#include "cli/cli.h"

#include <algorithm>
#include <exception>
#include <new>
#include <ostream>
#include <sstream>

#include "cli/options.h"
#include "cli/subcommands.h"
#include "i18n/language_choice.h"
#include "link/parameter_field.h"
#include "link/protocol.h"
#include "shell/ports.h"
#include "shell/version.h"

namespace kasmon::cli {
namespace {

// Upper bound for --speed, enforced by range() while parsing; it matches the 1 .. 4000000 printed
// in the usage text.
constexpr long kMaxSpeed = 4000000;
// Upper bound for --retries, enforced the same way; the usage text shows 0 .. 100.
constexpr long kMaxRetries = 100;

// The table order is the order in which usageText lists the commands. If a name appeared twice,
// runCommand's loop would run the first entry.
std::vector<Subcommand> subcommands() {
    std::vector<Subcommand> table;
    addLinkCommands(table);
    addSalesCommands(table);
    addReportCommands(table);
    addConfigCommands(table);
    addConfigNetworkCommands(table);
    addServiceCommands(table);
    addMemoryCommands(table);
    addDiagnosticsCommands(table);
    addModemCommands(table);
    addProfileCommands(table);
    addServeCommands(table);
    return table;
}

std::string usageText(const std::vector<Subcommand>& table) {
    std::ostringstream s;
    s << tx("Использование: kasmon-cli [КЛЮЧИ] КОМАНДА [АРГУМЕНТЫ]\n"
         "\n"
         "Ключи:\n"
         "  --port PATH      последовательный порт регистратора, или tcp://АДРЕС:ПОРТ - регистратор за\n"
         "                   мостом «последовательный порт - сеть» (скорость задает мост, --speed не действует)\n"
         "  --usb            регистратор по USB напрямую, через библиотеку, которую называет KASMON_LIBUSB\n"
         "                   (по умолчанию libusb-0.1.so.4)\n"
         "  --speed N        скорость последовательного порта, 1 .. 4000000 (9600)\n"
         "  --retries N      сколько раз снова запрашивать пропавший или поврежденный ответ, 0 .. 100 (1)\n"
         "  --log FILE       записывать каждый обмен в FILE (он читается обратно как скрипт)\n"
         "  --password P     пароль доступа там, где окно берет его из поля пароля (418263)\n"
         "  --yes            подтверждает необратимую команду\n"
         "  --language ru|uk язык сообщений: русский или украинский (по умолчанию [Interface] Language\n"
         "                   в dovevo.ini, иначе язык окружения: uk - украинский)\n"
         "  --version        печатает версию и завершает работу\n"
         "  --help           этот текст\n"
         "\n"
         "Команды:\n"
         "  ports               перечисляет последовательные порты и отмечает порт регистратора\n");
    // A subcommand's usage may span several lines; each one is indented by two spaces so that it
    // lines up under the command list header.
    for (const Subcommand& c : table) {
        std::istringstream lines(c.usage);
        for (std::string line; std::getline(lines, line);) s << "  " << line << "\n";
    }
    s << tx("\n"
         "Код завершения: 0 успешно, 1 регистратор отказал или его данные неверны, 2 неверный вызов\n"
         "или неверные входные данные (ничего не отправлено), 3 нет ответа или отказ порта, 4 ошибка\n"
         "скрипта, 5 ошибка локального файла, 130 остановлено по Ctrl-C (129, 131, 143 по SIGHUP,\n"
         "SIGQUIT, SIGTERM).\n");
    return s.str();
}

// The serial ports, one a line, the registrar's USB virtual port marked.
int listPorts(std::ostream& out) {
    // An empty result means no registrar port was detected; the empty check then keeps any port
    // from being marked.
    const std::string registrarPort = detectVirtualPort();
    for (const std::string& port : listSerialPorts()) {
        out << port;
        if (!registrarPort.empty() && port == registrarPort) out << tx(" (виртуальный порт регистратора)");
        out << "\n";
    }
    return Ok;
}

}  // namespace

static int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Environment& env) {
    const std::vector<Subcommand> table = subcommands();
    auto usage = [&](const std::string& why) { return usageError(err, why); };
    // Options are read only before the command word; thenRest stops parsing there, so the
    // subcommand's own arguments reach it untouched through rest().
    const Arguments a = Syntax()
                            .flag("--help")
                            .flag("--version")
                            .option("--port", "PATH")
                            .flag("--usb")
                            .option("--speed", "N").range(1, kMaxSpeed)
                            .option("--retries", "N").range(0, kMaxRetries)
                            .option("--log", "FILE")
                            .option("--password", "P")
                            .flag("--yes")
                            .option("--language", "ru|uk")
                            .thenRest()
                            .parse(args);
    // Parse errors, including an out-of-range --speed or --retries, end here with a usage error
    // before any port is opened.
    if (!a.ok()) return usage(a.error());
    if (a.has("--help")) {
        out << usageText(table);
        return Ok;
    }
    if (a.has("--version")) {
        out << "kasmon-cli " << kVersion << " (" << kVersionDate << ")\n";
        return Ok;
    }
    Options o;
    o.port = a.value("--port");
    o.usb = a.has("--usb");
    // speedGiven records that --speed was given explicitly, so later code can tell an explicit
    // 9600 from the default.
    if (const auto speed = a.number("--speed")) {
        o.speed = static_cast<long>(*speed);
        o.speedGiven = true;
    }
    if (const auto retries = a.number("--retries")) o.retries = static_cast<long>(*retries);
    o.logFile = a.value("--log");
    // The default password holds unless --password is given; a given value must pass checkField,
    // or the run stops with a usage error that names the option.
    o.password = std::string(protocol::kDefaultPassword);
    if (a.has("--password")) {
        const FieldCheck c = checkField(a.value("--password"));
        if (!c.value) return usage(fieldMessage("--password", c));
        o.password = *c.value;
    }
    o.yes = a.has("--yes");
    // For example, "kasmon-cli --yes" has no command word and ends here.
    if (a.rest().empty()) return usage(tx("не указана команда"));
    const std::string& command = a.rest()[0];
    // rest leaves out the command word. For example, "logo --print-lines x" gives the command
    // "logo" and rest {"--print-lines", "x"}.
    const std::vector<std::string> rest(a.rest().begin() + 1, a.rest().end());
    if (command == "ports") {
        // ports takes no arguments, so Syntax("ports") with no options rejects any word after it.
        if (const Arguments p = Syntax("ports").parse(rest); !p.ok()) return usage(p.error());
        if (o.usb || !o.port.empty()) return usage(tx("ports: --port и --usb не нужны"));
        return listPorts(out);
    }
    for (const Subcommand& s : table) {
        if (s.name != command) continue;
        // The link options are checked before the subcommand's own arguments.
        // Printing a logo's lines needs no registrar.
        const bool portless = (command == "logo" && std::find(rest.begin(), rest.end(), "--print-lines") != rest.end()) ||
                              command == "detect";
        // A portless command skips the link-choice check, unless both --usb and --port were given;
        // that conflict is still reported.
        if (!portless || (o.usb && !o.port.empty()))
            if (const std::string problem = linkChoiceProblem(o); !problem.empty()) return usage(problem);
        CliContext context(o, env, out, err);
        return s.run(context, rest);
    }
    // No table entry matched, so the unknown word is echoed in the usage error.
    return usage(txf("неизвестная команда %1", command));
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Environment& env) {
    // The language is taken first, so that even the usage text and the first error speak it.
    const i18n::LanguageOption language = i18n::findLanguageOption(args);
    if (!language.error.empty()) return usageError(err, language.error);
    if (language.language) i18n::setLanguage(*language.language);
    // Whatever a subcommand did not foresee ends the run with one line and status 1, never an abort;
    // the session and the port were released on the way out.
    try {
        return runCommand(args, out, err, env);
    } catch (const std::bad_alloc&) {
        err << "kasmon-cli: " << tx("внутренняя ошибка: не хватило памяти") << "\n";
    } catch (const std::exception& e) {
        err << "kasmon-cli: " << txf("внутренняя ошибка: %1", e.what()) << "\n";
    } catch (...) {
        err << "kasmon-cli: " << tx("внутренняя ошибка") << "\n";
    }
    // Reached only after one of the catches above, so every caught exception ends the run with the
    // same status.
    return DeviceError;
}

}  // namespace kasmon::cli
