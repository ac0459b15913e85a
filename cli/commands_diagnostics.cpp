// The diagnostic subcommands: free resources and status, the test of access to the remote servers
// and ID_DEV. Each sends the command and parameter text its window sends.
#include "cli/options.h"
#include "cli/subcommands.h"
#include "link/parameter_field.h"
#include "service/diagnostics.h"

namespace kasmon::cli {
namespace {

namespace svc = service;

// Implements three diagnostic subcommands and registers them in the subcommand table. Each handler
// parses its arguments with Syntax and connects only once they are valid. It then calls one
// service function with the session, and the password too except for the server test. It prints
// the result to c.out(), or passes a failed outcome to c.report with the operation's name.
// Argument errors go to c.usage before any connection is opened.
int resources(CliContext& c, const std::vector<std::string>& args) {
    if (const Arguments a = Syntax("resources").parse(args); !a.ok()) return c.usage(a.error());
    if (const int s = c.connect(); s != Ok) return s;
    const svc::Resources r = svc::readResources(c.session(), c.password());
    if (!r.outcome.ok()) return c.report(r.outcome, tx("информация о свободных ресурсах и статусе"));
    for (size_t i = 0; i < r.permissions.size(); ++i)
        c.out() << tx(svc::kResourceNames[i]) << ": " << (r.permissions[i] ? tx("да") : tx("нет")) << "\n";
    // Names of the values follow the permission names in kResourceNames, so the index is offset by
    // the permission count; with three permissions, values[0] is printed under kResourceNames[3].
    for (size_t i = 0; i < r.values.size(); ++i)
        c.out() << tx(svc::kResourceNames[r.permissions.size() + i]) << ": " << printable(r.values[i]) << "\n";
    return Ok;
}

int servers(CliContext& c, const std::vector<std::string>& args) {
    if (const Arguments a = Syntax("servers").word({"test"}).parse(args); !a.ok()) return c.usage(a.error());
    if (const int s = c.connect(); s != Ok) return s;
    // Unlike the other service calls, the server test is given no password.
    const svc::ServerAccess a = svc::testServerAccess(c.session());
    if (!a.outcome.ok()) return c.report(a.outcome, tx("тест доступа к удаленным серверам"));
    // kTestedServerNames is indexed in step with the returned servers, one line per server with
    // its address and whether a connection was found.
    for (size_t i = 0; i < a.servers.size(); ++i)
        c.out() << tx(svc::kTestedServerNames[i]) << ": " << printable(a.servers[i].address) << ": "
                << (a.servers[i].found ? tx("соединение обнаружено") : tx("соединение не обнаружено")) << "\n";
    return Ok;
}

int idDev(CliContext& c, const std::vector<std::string>& args) {
    // The first word is checked here and everything after it is kept in rest() for the second,
    // word-specific parse.
    const Arguments top = Syntax("id-dev").word({"get", "set"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    if (args[0] == "get") {
        const Arguments a = Syntax("id-dev get").flag("--card").parse(top.rest());
        if (!a.ok()) return c.usage(a.error());
        // Without --card the value is read from fiscal memory.
        const auto source = a.has("--card") ? svc::IdDevSource::Card : svc::IdDevSource::FiscalMemory;
        if (const int s = c.connect(); s != Ok) return s;
        const svc::IdDevRead r = svc::readIdDev(c.session(), c.password(), source);
        if (!r.outcome.ok()) return c.report(r.outcome, tx("чтение ID_DEV"));
        c.out() << txf("Значение ID_DEV: %1\nЗначение ID_DEV (Hex): %2", r.value, svc::idDevHex(r.value)) << "\n";
        return Ok;
    }
    if (args[0] == "set") {
        const Arguments a = Syntax("id-dev set").argument("ID").parse(top.rest());
        if (!a.ok()) return c.usage(a.error());
        // The field guard first, so that ';' and control bytes are named as such.
        const FieldCheck f = checkField(a.value("ID"));
        // When checkField rejects the text it leaves value empty, and fieldMessage explains the
        // rejection under the ID_DEV name.
        if (!f.value) return c.usage(fieldMessage("ID_DEV", f));
        // The range check runs on the checked text, but the error quotes the raw argument as
        // typed.
        if (!svc::parseIdDev(*f.value))
            return c.usage(txf("id-dev set: ID - целое число от 0 до 4294967295, а не «%1»", a.value("ID")));
        if (const int s = c.connect(); s != Ok) return s;
        // The checked text is sent as given; parseIdDev only validated it.
        const OperationOutcome o = svc::setIdDev(c.session(), c.password(), *f.value);
        if (!o.ok()) return c.report(o, tx("установка ID_DEV"));
        c.out() << tx("установка ID_DEV: успешно") << "\n";
        return Ok;
    }
    return Usage;  // not reached: the word was checked above
}

}  // namespace

// Each entry pairs a subcommand name with its help text and handler; the help lines pad the syntax
// to a common column.
void addDiagnosticsCommands(std::vector<Subcommand>& table) {
    table.push_back({"resources",
                     tx("resources                         читает свободные ресурсы и статус, по одному именованному значению в строке"),
                     resources});
    table.push_back({"servers",
                     tx("servers test                      проверяет доступ к эквайеру, серверу удаленного доступа и\n"
                     "                                  облачному серверу продаж (всегда с заводским паролем)"),
                     servers});
    table.push_back({"id-dev",
                     tx("id-dev get [--card]               читает ID_DEV из фискальной памяти (или карты)\n"
                     "id-dev set ID                     устанавливает ID_DEV (целое число 0 .. 4294967295)"),
                     idDev});
}

}  // namespace kasmon::cli
