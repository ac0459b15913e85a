#include "cli/cli.h"

#include <algorithm>
#include <exception>
#include <new>
#include <ostream>
#include <sstream>

#include "cli/subcommands.h"
#include "link/parameter_field.h"
#include "link/protocol.h"
#include "shell/ports.h"
#include "shell/version.h"

namespace kasmon::cli {
namespace {

constexpr long kMaxSpeed = 4000000;
constexpr long kMaxRetries = 100;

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
    return table;
}

std::string usageText(const std::vector<Subcommand>& table) {
    std::ostringstream s;
    s << "usage: kasmon-cli [OPTIONS] COMMAND [ARGUMENTS]\n"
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
         "  --version        prints the version and exits\n"
         "  --help           this text\n"
         "\n"
         "Commands:\n"
         "  ports               lists the serial ports and marks the registrar's own\n";
    for (const Subcommand& c : table) {
        std::istringstream lines(c.usage);
        for (std::string line; std::getline(lines, line);) s << "  " << line << "\n";
    }
    s << "\n"
         "Exit status: 0 success, 1 the registrar refused or its data is invalid, 2 bad usage or bad\n"
         "input (nothing sent), 3 no reply or the port failed, 4 a script error, 5 a local file error,\n"
         "130 stopped by Ctrl-C (129, 131, 143 by SIGHUP, SIGQUIT, SIGTERM).\n";
    return s.str();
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

static int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Environment& env) {
    const std::vector<Subcommand> table = subcommands();
    Options o;
    o.password = std::string(protocol::kDefaultPassword);
    size_t i = 0;
    auto usage = [&](const std::string& why) {
        err << "kasmon-cli: " << why << " (kasmon-cli --help shows the usage)\n";
        return Usage;
    };
    auto number = [](const std::string& value, long min, long max, long& into) {
        const auto v = parseInteger(value, min, max);
        if (v) into = static_cast<long>(*v);
        return v.has_value();
    };
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        const std::string& opt = args[i];
        if (opt == "--help") {
            out << usageText(table);
            return Ok;
        }
        if (opt == "--version") {
            out << "kasmon-cli " << kVersion << " (" << kVersionDate << ")\n";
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
            if (!number(value, 1, kMaxSpeed, o.speed))
                return usage("--speed must be a whole number from 1 to " + std::to_string(kMaxSpeed) + ", not '" +
                             value + "'");
        } else if (opt == "--retries") {
            if (!number(value, 0, kMaxRetries, o.retries))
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
    const std::vector<std::string> rest(args.begin() + static_cast<long>(i), args.end());
    if (command == "ports") {
        if (!rest.empty()) return usage("unexpected argument " + rest[0]);
        if (o.usb || !o.port.empty()) return usage("ports takes no --port or --usb");
        return listPorts(out);
    }
    for (const Subcommand& s : table) {
        if (s.name != command) continue;
        // The link options are checked before the subcommand's own arguments.
        if (o.usb && !o.port.empty()) return usage("--port and --usb exclude each other");
        // Printing a logo's lines needs no registrar.
        const bool portless = command == "logo" && std::find(rest.begin(), rest.end(), "--print-lines") != rest.end();
        if (!o.usb && o.port.empty() && !portless) return usage("--port or --usb is required");
        CliContext context(o, env, out, err);
        return s.run(context, rest);
    }
    return usage("unknown command " + command);
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Environment& env) {
    // Whatever a subcommand did not foresee ends the run with one line and status 1, never an abort;
    // the session and the port were released on the way out.
    try {
        return runCommand(args, out, err, env);
    } catch (const std::bad_alloc&) {
        err << "kasmon-cli: внутренняя ошибка: не хватило памяти\n";
    } catch (const std::exception& e) {
        err << "kasmon-cli: внутренняя ошибка: " << e.what() << "\n";
    } catch (...) {
        err << "kasmon-cli: внутренняя ошибка\n";
    }
    return DeviceError;
}

}  // namespace kasmon::cli
