// The subcommands of service and diagnostics: the fiscal memory (read, write, clear) and the bulk
// readout of the firmware and the other data sources.
#include <algorithm>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "cli/subcommands.h"
#include "service/flash_memory.h"
#include "service/memory_readout.h"
#include "service/sha256.h"
#include "service/transfer_fields.h"

namespace kasmon::cli {

namespace {

using service::TransferResult;

// Follows a transfer: Ctrl-C stops it after the block in progress.
class CliObserver final : public service::TransferObserver {
public:
    explicit CliObserver(CliContext& c) : c_(c) {}
    bool stopRequested() override { return c_.stopRequested(); }

private:
    CliContext& c_;
};

// A plain file, whose digest can be taken without consuming what a FIFO or a device delivers.
bool plainFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What every transfer prints: the bytes moved, the range, the SHA-256 of the file that holds them
// (the file after a whole read, its part file after a read that did not end whole) and where they
// are; then its outcome.
int finish(CliContext& c, const TransferResult& r, const std::string& path, bool reading, bool fileMatters,
           std::string_view what) {
    if (fileMatters) {
        c.out() << r.summary(reading) << "\n";
        const std::string& holder = r.outcome.ok() ? path : r.keptIn;
        if (!holder.empty() && plainFile(holder))
            if (const auto digest = service::fileSha256Hex(holder))
                c.out() << "SHA-256 " << holder << ": " << *digest << "\n";
        if (const std::string note = r.fileNote(); !note.empty()) c.out() << note << "\n";
    }
    if (r.outcome.ok()) {
        c.out() << r.outcome.message << "\n";
        return Ok;
    }
    service::TransferResult told = r;
    told.outcome.total = 0;  // the bytes were said above
    const int status = c.report(told.outcome, what);
    return c.stopRequested() ? Interrupted : status;
}

int fileError(CliContext& c, const std::string& problem) {
    c.err() << "kasmon-cli: " << problem << "\n";
    return FileError;
}

std::optional<int> parseRepeats(const std::string& text) {
    const auto v = service::decimalCount(text, 100);
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

int flashRead(CliContext& c, const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    int repeats = 2;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--repeats") {
            if (i + 1 >= args.size()) return c.usage("--repeats needs a number");
            const auto r = parseRepeats(args[++i]);
            if (!r) return c.usage("--repeats must be a number from 0 to 100: " + args[i]);
            repeats = *r;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 3) return c.usage("flash-read needs START COUNT FILE");
    std::string why;
    const auto range = service::parseFlashRange(positional[0], positional[1], why);
    if (!range) return c.usage(why);
    if (auto problem = service::unwritableReadTarget(positional[2])) return fileError(c, *problem);
    if (const int s = c.connect(); s != Ok) return s;
    CliObserver observer(c);
    const TransferResult r = service::readFlash(c.session(), c.password(), *range, repeats, positional[2], observer);
    if (r.repeats > 0) c.out() << "Повторов: " << r.repeats << "\n";
    return finish(c, r, positional[2], true, r.fileCreated, "чтение фискальной памяти");
}

// "--yes" written after the subcommand's arguments, as the irreversible subcommands are usually typed.
bool takeYes(std::vector<std::string>& args) {
    const auto at = std::find(args.begin(), args.end(), "--yes");
    if (at == args.end()) return false;
    args.erase(at);
    return true;
}

int flashWrite(CliContext& c, const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    const bool yes = takeYes(args);
    if (args.size() != 1 && args.size() != 3) return c.usage("flash-write needs FILE [START COUNT]");
    const std::string& path = args[0];
    std::string start, count;
    if (args.size() == 3) {
        start = args[1];
        count = args[2];
    } else if (const auto named = service::rangeFromFileName(path)) {
        start = named->start;
        count = named->count;
    } else {
        return c.usage("no range: give START COUNT, or name the file *_START_COUNT.ext");
    }
    std::string why;
    const auto range = service::parseFlashRange(start, count, why);
    if (!range) return c.usage(why);
    const std::string what = "запись " + std::to_string(range->count) + " байтов из " + path +
                             " в фискальную память с адреса " + std::to_string(range->start) + " (адреса " +
                             std::to_string(range->start) + "-" + std::to_string(range->start + range->count - 1) + ")";
    if (auto problem = service::unreadableFile(path, range->count)) {
        if (problem->rfind("Ошибка!", 0) == 0) return c.usage(*problem);
        return fileError(c, *problem);
    }
    if (!yes && !c.confirmed(what)) return Usage;
    if (const int s = c.connect(); s != Ok) return s;
    CliObserver observer(c);
    const TransferResult r = service::writeFlash(c.session(), c.password(), *range, path, observer);
    const bool sentAny = r.outcome.kind != OperationOutcome::Kind::Refused &&
                         r.outcome.kind != OperationOutcome::Kind::FileError;
    if (sentAny || r.bytes > 0) c.out() << r.summary(false) << "\n";
    if (r.outcome.kind == OperationOutcome::Kind::Done) {
        if (const auto digest = service::fileSha256Hex(path)) c.out() << "SHA-256 " << path << ": " << *digest << "\n";
    }
    return finish(c, r, path, false, false, "запись фискальной памяти");
}

int flashClear(CliContext& c, const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    const bool yes = takeYes(args);
    if (!args.empty()) return c.usage("unexpected argument " + args[0]);
    if (!yes && !c.confirmed("обнуление всей фискальной памяти регистратора")) return Usage;
    if (const int s = c.connect(); s != Ok) return s;
    const OperationOutcome o = service::clearFlash(c.session(), c.password());
    if (o.ok()) {
        c.out() << o.message << "\n";
        return Ok;
    }
    return c.report(o, "обнуление фискальной памяти");
}

int readout(CliContext& c, const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    service::ReadoutRequest request;
    bool numberGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--source" || args[i] == "--number") {
            if (i + 1 >= args.size()) return c.usage(args[i] + " needs a number");
            const auto v = service::decimalCount(args[i + 1], 2147483647);
            if (!v) return c.usage(args[i] + " must be a whole number: " + args[i + 1]);
            (args[i] == "--source" ? request.source : request.number) = static_cast<int>(*v);
            numberGiven |= args[i] == "--number";
            ++i;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 1) return c.usage("readout needs FILE");
    const int s = request.source;
    if (s != 0 && s != 1 && s != 2 && s != 3 && s != 5) return c.usage("--source must be 0, 1, 2, 3 or 5");
    if ((s == 0 || s == 1 || s == 3) && !numberGiven) return c.usage("--source " + std::to_string(s) + " needs --number");
    if (s == 3 && request.number > 2) return c.usage("--number of source 3 (the key) is 0, 1 or 2");
    if (auto problem = service::unwritableReadTarget(positional[0])) return fileError(c, *problem);
    if (const int st = c.connect(); st != Ok) return st;
    CliObserver observer(c);
    const TransferResult r = service::readOut(c.session(), c.password(), request, positional[0], observer);
    return finish(c, r, positional[0], true, r.fileCreated, "чтение данных");
}

}  // namespace

void addMemoryCommands(std::vector<Subcommand>& table) {
    table.push_back({"flash-read",
                     "flash-read START COUNT FILE [--repeats R]\n"
                     "                    reads COUNT bytes of the fiscal memory from address START into FILE\n"
                     "                    (R repeats of a failed block, default 2); prints the bytes and SHA-256;\n"
                     "                    a read that does not end whole leaves FILE as it was, its bytes in FILE.part",
                     flashRead});
    table.push_back({"flash-write",
                     "flash-write FILE [START COUNT] --yes\n"
                     "                    writes FILE into the fiscal memory (the range from a name *_START_COUNT.ext\n"
                     "                    when not given); a file shorter than COUNT is refused before writing",
                     flashWrite});
    table.push_back({"flash-clear", "flash-clear --yes   clears the whole fiscal memory", flashClear});
    table.push_back({"readout",
                     "readout FILE [--source N] [--number N]\n"
                     "                    reads a data source into FILE (5 the firmware, the default; 0, 1 and 3\n"
                     "                    take --number); prints the bytes and SHA-256; data shorter or longer than\n"
                     "                    the registrar announced fails, FILE left as it was, its bytes in FILE.part",
                     readout});
}

}  // namespace kasmon::cli
