// The diagnostic subcommands: free resources and status, the test of access to the remote servers
// and ID_DEV. Each sends the command and parameter text its window sends.
#include "cli/subcommands.h"
#include "link/parameter_field.h"
#include "service/diagnostics.h"

namespace kasmon::cli {
namespace {

namespace svc = service;

int resources(CliContext& c, const std::vector<std::string>& args) {
    if (!args.empty()) return c.usage("resources takes no arguments");
    if (const int s = c.connect(); s != Ok) return s;
    const svc::Resources r = svc::readResources(c.session(), c.password());
    if (!r.outcome.ok()) return c.report(r.outcome, "информация о свободных ресурсах и статусе");
    for (size_t i = 0; i < r.permissions.size(); ++i)
        c.out() << svc::kResourceNames[i] << ": " << (r.permissions[i] ? "да" : "нет") << "\n";
    for (size_t i = 0; i < r.values.size(); ++i)
        c.out() << svc::kResourceNames[r.permissions.size() + i] << ": " << printable(r.values[i]) << "\n";
    return Ok;
}

int servers(CliContext& c, const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0] != "test") return c.usage("servers takes test");
    if (const int s = c.connect(); s != Ok) return s;
    const svc::ServerAccess a = svc::testServerAccess(c.session());
    if (!a.outcome.ok()) return c.report(a.outcome, "тест доступа к удаленным серверам");
    for (size_t i = 0; i < a.servers.size(); ++i)
        c.out() << svc::kTestedServerNames[i] << ": " << printable(a.servers[i].address) << ": "
                << (a.servers[i].found ? "соединение обнаружено" : "соединение не обнаружено") << "\n";
    return Ok;
}

int idDev(CliContext& c, const std::vector<std::string>& args) {
    if (args.empty()) return c.usage("id-dev needs get or set");
    if (args[0] == "get") {
        if (args.size() > 2 || (args.size() == 2 && args[1] != "--card"))
            return c.usage("id-dev get takes only --card");
        const auto source = args.size() == 2 ? svc::IdDevSource::Card : svc::IdDevSource::FiscalMemory;
        if (const int s = c.connect(); s != Ok) return s;
        const svc::IdDevRead r = svc::readIdDev(c.session(), c.password(), source);
        if (!r.outcome.ok()) return c.report(r.outcome, "чтение ID_DEV");
        c.out() << "Значение ID_DEV: " << r.value << "\n"
                << "Значение ID_DEV (Hex): " << svc::idDevHex(r.value) << "\n";
        return Ok;
    }
    if (args[0] == "set") {
        if (args.size() != 2) return c.usage("id-dev set takes the ID_DEV");
        // The field guard first, so that ';' and control bytes are named as such.
        const FieldCheck f = checkField(args[1]);
        if (!f.value) return c.usage(fieldMessage("ID_DEV", f));
        if (!svc::parseIdDev(*f.value))
            return c.usage("ID_DEV must be a whole number from 0 to 4294967295: " + args[1]);
        if (const int s = c.connect(); s != Ok) return s;
        const OperationOutcome o = svc::setIdDev(c.session(), c.password(), *f.value);
        if (!o.ok()) return c.report(o, "установка ID_DEV");
        c.out() << "установка ID_DEV: успешно\n";
        return Ok;
    }
    return c.usage("id-dev takes get or set: " + args[0]);
}

}  // namespace

void addDiagnosticsCommands(std::vector<Subcommand>& table) {
    table.push_back({"resources",
                     "resources                         reads the free resources and status, one named value a line",
                     resources});
    table.push_back({"servers",
                     "servers test                      tests access to the acquirer, the remote-access server and\n"
                     "                                  the cloud sales server (always the factory password)",
                     servers});
    table.push_back({"id-dev",
                     "id-dev get [--card]               reads ID_DEV from the fiscal memory (or the card)\n"
                     "id-dev set ID                     sets ID_DEV (a whole number 0 .. 4294967295)",
                     idDev});
}

}  // namespace kasmon::cli
