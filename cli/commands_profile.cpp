// Configuration profiles: save a registrar's settings to a file, compare a file with a registrar,
// apply a file to a registrar.
#include <sys/stat.h>

#include <chrono>
#include <ctime>

#include "cli/options.h"
#include "cli/subcommands.h"
#include "config/profile.h"
#include "shell/file_replace.h"

namespace kasmon::cli {
namespace {

// Far beyond any profile (a few kilobytes), far below any harm.
constexpr std::size_t kProfileFileLimit = 1024 * 1024;

// --only AREA,...: the areas chosen, or every area without it. Nothing on a bad name (told).
std::optional<std::set<ProfileArea>> onlyAreas(CliContext& c, const Arguments& a, const std::string& command,
                                               int& status) {
    // Without `--only`, the empty set is returned. The status is set only when a name is bad, and
    // the returned empty optional tells the caller to stop.
    if (!a.has("--only")) return std::set<ProfileArea>{};
    std::string problem;
    auto areas = parseProfileAreas(a.value("--only"), problem);
    if (!areas) status = c.usage(command + ": --only: " + problem);
    return areas;
}

std::string localDate(const Clock& clock) {
    // The time comes from the context's clock, not straight from the system, and is formatted in
    // local time as "YYYY-MM-DD HH:MM". Those 16 characters fit the 32-byte buffer.
    const std::time_t t = std::chrono::system_clock::to_time_t(clock.now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[32];
    std::strftime(b, sizeof b, "%Y-%m-%d %H:%M", &tm);
    return b;
}

// The profile file read and checked whole before anything is sent.
std::shared_ptr<const Profile> loadProfile(CliContext& c, const std::string& path, int& status) {
    // `readInput` refuses files over `kProfileFileLimit` and sets `status` itself when it returns
    // nothing.
    const auto text = c.readInput(path, kProfileFileLimit, tx("профиль"), status);
    if (!text) return nullptr;
    ProfileParse p = parseProfile(*text);
    // A parse failure is a usage error whose message names the file and says nothing was written.
    if (!p.profile) status = c.usage(txf("%1: %2; ничего не записано", path, p.problem));
    return p.profile;
}

// The model must be known before any profile read, compare or apply.
int identified(CliContext& c) {
    const IdentifyResult id = c.session().identify();
    if (id.identified()) return Ok;
    return c.judge(id.reply, tx("идентификация регистратора"));
}

int save(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a = Syntax("config save")
                            .argument("FILE")
                            .flag("--with-secrets")
                            .flag("--with-speed")
                            .option("--only", "AREA,...")
                            .parse(args);
    if (!a.ok()) return c.usage(a.error());
    int status = Ok;
    // A bad `--only` is refused before connecting.
    const auto only = onlyAreas(c, a, "config save", status);
    if (!only) return status;
    if (const int s = c.connect(false); s != Ok) return s;
    if (const int s = identified(c); s != Ok) return s;
    ProfileReadOptions options;
    options.withSecrets = a.has("--with-secrets");
    options.withLineSpeed = a.has("--with-speed");
    options.only = *only;
    const ProfileRead r = readProfile(c.session(), c.password(), options, localDate(c.clock()), &c);
    if (!r.outcome.ok()) return c.report(r.outcome, tx("чтение профиля"));
    const std::string& path = a.value("FILE");
    int error = 0;
    if (options.withSecrets) {
        // A file with secrets is never readable by others, not even for a moment.
        ::chmod(path.c_str(), 0600);
        const mode_t old = ::umask(077);
        error = replaceFileContent(path, r.document);
        ::umask(old);
        if (!error) ::chmod(path.c_str(), 0600);
    } else {
        error = replaceFileContent(path, r.document);
    }
    if (error) {
        c.err() << "kasmon-cli: " << fileProblem(tx("записать"), path, error) << "\n";
        return FileError;
    }
    c.out() << txf("Профиль записан в %1", path) << "\n";
    // Areas the connected model does not have are listed after the path.
    for (ProfileArea area : r.absent) c.out() << tx("Нет у этой модели: ") << profileAreaName(area) << "\n";
    if (options.withSecrets) c.out() << tx("Файл содержит пароли и ключи (доступ только владельцу)") << "\n";
    return Ok;
}

int diff(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a = Syntax("config diff").argument("FILE").option("--only", "AREA,...").parse(args);
    if (!a.ok()) return c.usage(a.error());
    int status = Ok;
    const auto only = onlyAreas(c, a, "config diff", status);
    if (!only) return status;
    // The profile is read and checked before connecting, so a bad file never opens the port.
    const auto profile = loadProfile(c, a.value("FILE"), status);
    if (!profile) return status;
    if (const int s = c.connect(false); s != Ok) return s;
    if (const int s = identified(c); s != Ok) return s;
    const ProfileCompare r = compareProfile(c.session(), c.password(), *profile, *only, &c);
    if (!r.outcome.ok()) return c.report(r.outcome, tx("сравнение профиля"));
    for (const std::string& s : r.skipped) c.out() << tx("Пропущено: ") << s << "\n";
    for (const ProfileDifference& d : r.differences) c.out() << d.line() << "\n";
    // The no-differences line is printed only when the comparison found none.
    if (r.same()) c.out() << tx("Различий нет") << "\n";
    return Ok;
}

// Each change as it is made.
struct Account : ApplyObserver {
    // Prints one line for each change as `applyProfile` writes it, to the stream given.
    explicit Account(std::ostream& o) : out(o) {}
    void written(const ProfileDifference& d) override {
        out << txf("Записано: %1: %2: %3", d.area, d.item, d.fileValue) << "\n";
    }
    std::ostream& out;
};

int apply(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a =
        Syntax("config apply").argument("FILE").option("--only", "AREA,...").flag("--dry-run").parse(args);
    if (!a.ok()) return c.usage(a.error());
    int status = Ok;
    const auto only = onlyAreas(c, a, "config apply", status);
    if (!only) return status;
    const auto profile = loadProfile(c, a.value("FILE"), status);
    if (!profile) return status;
    const bool dryRun = a.has("--dry-run");
    // A dry run connects the same way the read-only commands do.
    if (const int s = c.connect(!dryRun); s != Ok) return s;
    if (const int s = identified(c); s != Ok) return s;
    Account account(c.out());
    const ProfileApply r = applyProfile(c.session(), c.password(), *profile, *only, dryRun, &account, &c);
    for (const std::string& s : r.skipped) c.out() << tx("Пропущено: ") << s << "\n";
    // A dry run that succeeded lists the changes it would make and returns. A dry run that failed
    // falls through to the full account below.
    if (dryRun && r.outcome.ok()) {
        for (const ProfileDifference& d : r.notTried) c.out() << tx("Будет записано: ") << d.line() << "\n";
        if (r.notTried.empty()) c.out() << tx("Различий нет") << "\n";
        return Ok;
    }
    // At most one difference fails, so the failure count in the total is 0 or 1.
    if (r.failed) c.out() << txf("Ошибка: %1: %2", r.failed->line(), r.outcome.message) << "\n";
    for (const ProfileDifference& d : r.notTried) c.out() << tx("Не выполнено: ") << d.line() << "\n";
    c.out() << txf("Итого: записано %1, пропущено %2, с ошибкой %3, не выполнено %4", r.written.size(), r.skipped.size(),
                   r.failed ? 1 : 0, r.notTried.size())
            << "\n";
    // The outcome decides the exit status, after the account of what was and was not written.
    return c.report(r.outcome, tx("применение профиля"));
}

int config(CliContext& c, const std::vector<std::string>& args) {
    const Arguments top = Syntax("config").word({"save", "diff", "apply"}).thenRest().parse(args);
    if (!top.ok()) return c.usage(top.error());
    // The parse allows only these three words, so anything that is not "save" or "diff" is
    // "apply". The remaining arguments go to the handler.
    if (args[0] == "save") return save(c, top.rest());  // the word checked above
    if (args[0] == "diff") return diff(c, top.rest());
    return apply(c, top.rest());
}

}  // namespace

// One entry serves all three profile subcommands, since `config` dispatches on its first word.
void addProfileCommands(std::vector<Subcommand>& table) {
    table.push_back({"config",
                     tx("config save FILE [--with-secrets] [--with-speed] [--only AREA,...]\n"
                     "                                  сохраняет настройки регистратора в профиль FILE (JSON);\n"
                     "                                  ключ WiFi только с --with-secrets, скорость линии только\n"
                     "                                  с --with-speed\n"
                     "config diff FILE [--only AREA,...]\n"
                     "                                  печатает различия между профилем и регистратором\n"
                     "config apply FILE [--only AREA,...] [--dry-run]\n"
                     "                                  записывает в регистратор только различия; --dry-run\n"
                     "                                  печатает план и ничего не записывает. AREA: parameters,\n"
                     "                                  decimal-point, header, operators, payment-types, servers,\n"
                     "                                  event-server, wifi, gsm, events, reminder"),
                     config});
}

}  // namespace kasmon::cli
