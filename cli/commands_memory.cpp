// The subcommands of service and diagnostics: the fiscal memory (read, write, clear) and the bulk
// readout of the firmware and the other data sources.
#include <optional>
#include <string>

#include <sys/stat.h>

#include "cli/fast_option.h"
#include "cli/options.h"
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
    // Polled by the transfer, so a stop request takes effect where the transfer next asks.
    bool stopRequested() override { return c_.stopRequested(); }

private:
    CliContext& c_;
};

// A plain file, whose digest can be taken without consuming what a FIFO or a device delivers.
bool plainFile(const std::string& path) {
    // `stat` follows symbolic links. Only a regular file passes; a missing path, a FIFO or a
    // device gives false.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What every transfer prints: the bytes moved, the range, the SHA-256 of the file that holds them
// (the file after a whole read, its part file after a read that did not end whole) and where they
// are; then its outcome.
int finish(CliContext& c, const TransferResult& r, const std::string& path, bool reading, bool fileMatters,
           std::string_view what) {
    // With `fileMatters` false, nothing about the file is printed, only the outcome below.
    if (fileMatters) {
        c.out() << r.summary(reading) << "\n";
        // After a whole transfer the digest is of the target file. Otherwise it is of the file
        // named in `keptIn`, and there is none when that name is empty or not a plain file.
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
    // A copy is made so the caller's result is untouched. Zeroing `total` keeps `report` from
    // repeating the byte count already printed in the summary.
    service::TransferResult told = r;
    told.outcome.total = 0;  // the bytes were said above
    const int status = c.report(told.outcome, what);
    // A stop request turns any failure into `Interrupted`, whatever `report` returned.
    return c.stopRequested() ? Interrupted : status;
}

// Prints the problem with the program prefix and returns `FileError`, for failures found before
// the port is opened.
int fileError(CliContext& c, const std::string& problem) {
    c.err() << "kasmon-cli: " << problem << "\n";
    return FileError;
}

int flashRead(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a = Syntax("flash-read")
                            .argument("START")
                            .argument("COUNT")
                            .argument("FILE")
                            .option("--repeats", "R").range(0, 100)
                            .flag("--fast")
                            .parse(args);
    if (!a.ok()) return c.usage(a.error());
    // Without `--repeats`, a failed block is retried 2 times. The syntax limits R to 0–100.
    const int repeats = static_cast<int>(a.number("--repeats").value_or(2));
    const std::string& file = a.value("FILE");
    std::string why;
    // Range, then target file, then connection: bad input is refused before the registrar is
    // touched.
    const auto range = service::parseFlashRange(a.value("START"), a.value("COUNT"), why);
    if (!range) return c.usage(why);
    if (auto problem = service::unwritableReadTarget(file)) return fileError(c, *problem);
    if (const int s = c.connect(); s != Ok) return s;
    return runMaybeFast(c, a.has("--fast"), [&] {
        CliObserver observer(c);
        const TransferResult r = service::readFlash(c.session(), c.password(), *range, repeats, file, observer);
        // The retry count is printed only when at least one retry happened.
        if (r.repeats > 0) c.out() << tx("Повторов: ") << r.repeats << "\n";
        // The file part of the report depends on `fileCreated`, so a read that never created its
        // file prints only the outcome.
        return finish(c, r, file, true, r.fileCreated, tx("чтение фискальной памяти"));
    });
}

// The irreversible subcommands take "--yes" after their arguments too, as they are usually typed.
int flashWrite(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a = Syntax("flash-write")
                            .argument("FILE")
                            .argument("START").optional()
                            .argument("COUNT").optional()
                            .flag("--yes")
                            .flag("--fast")
                            .parse(args);
    if (!a.ok()) return c.usage(a.error());
    // START without COUNT is refused rather than read from the file name.
    if (a.has("START") && !a.has("COUNT")) return c.usage(tx("flash-write: не указан аргумент COUNT"));
    const bool yes = a.has("--yes");
    const std::string& path = a.value("FILE");
    std::string start, count;
    if (a.has("START")) {
        start = a.value("START");
        count = a.value("COUNT");
    } else if (const auto named = service::rangeFromFileName(path)) {
        start = named->start;
        count = named->count;
    } else {
        return c.usage(tx("flash-write: нет диапазона: укажите START COUNT или назовите файл *_START_COUNT.ext"));
    }
    std::string why;
    const auto range = service::parseFlashRange(start, count, why);
    if (!range) return c.usage(why);
    // The last address is START + COUNT − 1. For example, START 256 and COUNT 16 give addresses
    // 256-271.
    const std::string what = txf("запись %1 байтов из %2 в фискальную память с адреса %3 (адреса %3-%4)", range->count,
                                 path, range->start, range->start + range->count - 1);
    if (auto problem = service::unreadableFile(path, range->count)) {
        // A message beginning with `kUnexpectedFileEnd` means the file is shorter than COUNT. That
        // is a usage error, while other problems with the file are file errors.
        if (problem->rfind(tx(service::kUnexpectedFileEnd), 0) == 0) return c.usage(*problem);
        return fileError(c, *problem);
    }
    // Without `--yes` the user is asked. A refusal exits with `Usage`, before connecting.
    if (!yes && !c.confirmed(what)) return Usage;
    if (const int s = c.connect(); s != Ok) return s;
    return runMaybeFast(c, a.has("--fast"), [&] {
        CliObserver observer(c);
        const TransferResult r = service::writeFlash(c.session(), c.password(), *range, path, observer);
        // A refusal or a file error means nothing was sent. The summary is printed only if
        // something may have gone out or some bytes were counted.
        const bool sentAny = r.outcome.kind != OperationOutcome::Kind::Refused &&
                             r.outcome.kind != OperationOutcome::Kind::FileError;
        if (sentAny || r.bytes > 0) c.out() << r.summary(false) << "\n";
        if (r.outcome.kind == OperationOutcome::Kind::Done) {
            // The digest is printed only after a complete write, and is of the source file.
            if (const auto digest = service::fileSha256Hex(path)) c.out() << "SHA-256 " << path << ": " << *digest << "\n";
        }
        // `fileMatters` is false because the summary and digest were already handled above.
        // `finish` adds only the outcome.
        return finish(c, r, path, false, false, tx("запись фискальной памяти"));
    });
}

int flashClear(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a = Syntax("flash-clear").flag("--yes").parse(args);
    if (!a.ok()) return c.usage(a.error());
    // The clear is confirmed like a write, unless `--yes` is given.
    if (!a.has("--yes") && !c.confirmed(tx("обнуление всей фискальной памяти регистратора"))) return Usage;
    if (const int s = c.connect(); s != Ok) return s;
    const OperationOutcome o = service::clearFlash(c.session(), c.password());
    if (o.ok()) {
        c.out() << o.message << "\n";
        return Ok;
    }
    return c.report(o, tx("обнуление фискальной памяти"));
}

int readout(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a = Syntax("readout")
                            .argument("FILE")
                            .option("--source", "N").range(0, 2147483647)
                            .option("--number", "N").range(0, 2147483647)
                            .flag("--fast")
                            .parse(args);
    if (!a.ok()) return c.usage(a.error());
    service::ReadoutRequest request;
    // Options not given leave `ReadoutRequest`'s own defaults.
    if (const auto source = a.number("--source")) request.source = static_cast<int>(*source);
    if (const auto number = a.number("--number")) request.number = static_cast<int>(*number);
    const int s = request.source;
    // Only sources 0, 1, 2, 3 and 5 are accepted, even though the syntax allows any non-negative
    // number.
    if (s != 0 && s != 1 && s != 2 && s != 3 && s != 5)
        return c.usage(txf("readout: --source - 0, 1, 2, 3 или 5, а не «%1»", a.value("--source")));
    // Sources 0, 1 and 3 need an explicit `--number`. Source 3 accepts only numbers 0 to 2.
    if ((s == 0 || s == 1 || s == 3) && !a.has("--number"))
        return c.usage(txf("readout: источнику %1 нужен --number", s));
    if (s == 3 && request.number > 2) return c.usage(tx("readout: --number источника 3 (ключа) - 0, 1 или 2"));
    const std::string& file = a.value("FILE");
    if (auto problem = service::unwritableReadTarget(file)) return fileError(c, *problem);
    // The name `st` keeps `s`, the source, visible inside the lambda below.
    if (const int st = c.connect(); st != Ok) return st;
    return runMaybeFast(c, a.has("--fast"), [&] {
        CliObserver observer(c);
        const TransferResult r = service::readOut(c.session(), c.password(), request, file, observer);
        return finish(c, r, file, true, r.fileCreated, tx("чтение данных"));
    });
}

}  // namespace

// These are the entries for the four memory subcommands. The readout help also describes `--fast`
// for the other transfer commands.
void addMemoryCommands(std::vector<Subcommand>& table) {
    table.push_back({"flash-read",
                     tx("flash-read START COUNT FILE [--repeats R] [--fast]\n"
                     "                    читает COUNT байтов фискальной памяти с адреса START в FILE\n"
                     "                    (R повторов неудачного блока, по умолчанию 2); печатает байты и SHA-256;\n"
                     "                    чтение, не дошедшее до конца, оставляет FILE как был, его байты в FILE.part"),
                     flashRead});
    table.push_back({"flash-write",
                     tx("flash-write FILE [START COUNT] --yes [--fast]\n"
                     "                    записывает FILE в фискальную память (без диапазона - по имени *_START_COUNT.ext);\n"
                     "                    файл короче COUNT отвергается до записи"),
                     flashWrite});
    table.push_back({"flash-clear", tx("flash-clear --yes   обнуляет всю фискальную память"), flashClear});
    table.push_back({"readout",
                     tx("readout FILE [--source N] [--number N] [--fast]\n"
                     "                    читает источник данных в FILE (5 - прошивка, по умолчанию; 0, 1 и 3\n"
                     "                    требуют --number); печатает байты и SHA-256; данные короче или длиннее\n"
                     "                    объявленных регистратором - ошибка, FILE как был, его байты в FILE.part;\n"
                     "                    --fast (здесь и в flash-read, flash-write, logo, articles): обмен на 115200,\n"
                     "                    затем прежняя скорость регистратора; сказано, на какой он оставлен"),
                     readout});
}

}  // namespace kasmon::cli
