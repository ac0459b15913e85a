/*
 * Moves ranges of the registrar's flash memory between the device and local files, block by block,
 * and clears the memory. parseFlashRange and rangeFromFileName turn text into a checked range.
 * readFlash asks for each block through readBlock, which repeats blocks answered with an error,
 * and appends the bytes to a ReadTarget that is committed only after the loop. writeFlash sends
 * each block of the file as hex with WriteFlashBlock. Every ending passes through ended, which
 * copies the byte counts into the outcome, and each step reports to the TransferObserver so the
 * caller can show progress and ask to stop.
 */
#include "service/flash_memory.h"


#include <cerrno>
#include <cstdio>
#include <memory>

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "service/transfer_fields.h"
#include "shell/registrar_session.h"

namespace kasmon::service {

namespace {

using Kind = OperationOutcome::Kind;

struct FileCloser {
    // The deleter closes the file on every return from writeFlash, each error path included.
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// r is taken by value, so each ending records the counts reached so far without changing the
// caller's copy.
TransferResult ended(TransferResult r, Kind kind, std::string message, const CommandReply* reply = nullptr,
                     uint8_t command = 0) {
    r.outcome.kind = kind;
    r.outcome.message = std::move(message);
    if (reply) r.outcome.reply = *reply;
    r.outcome.command = command;
    r.outcome.done = static_cast<long>(r.bytes);
    r.outcome.total = static_cast<long>(r.total);
    return r;
}

// A reply counts as good only with a zero status word and the error code "0000".
bool goodReply(const CommandReply& r) { return r.statusWord == 0 && r.errorCode == "0000"; }

}  // namespace

std::optional<FlashRange> parseFlashRange(std::string_view start, std::string_view count, std::string& why) {
    // Example: a start of kLastFlashAddress passes with a count of 1, but with a count of 2 the
    // range check below refuses it.
    const auto a = decimalCount(start, kLastFlashAddress);
    if (!a) {
        why = txf("начальный адрес - десятичное число от 0 до %1", kLastFlashAddress);
        return std::nullopt;
    }
    const auto n = decimalCount(count, kLastFlashAddress + 1);
    // A count of 0 is refused here, so end is always greater than start in the transfers.
    if (!n || *n < 1) {
        why = txf("количество байтов - десятичное число от 1 до %1", kLastFlashAddress + 1);
        return std::nullopt;
    }
    if (*a + *n - 1 > kLastFlashAddress) {
        why = txf("диапазон выходит за последний адрес %1", kLastFlashAddress);
        return std::nullopt;
    }
    return FlashRange{*a, *n};
}

std::optional<NamedRange> rangeFromFileName(std::string_view path) {
    // Only '/' is taken as a directory separator. The start and count are the two fields between
    // the last two underscores and the dot: "dump_1024_4096.bin" gives "1024" and "4096", while
    // "flash_4096.bin" has one underscore and gives nothing.
    const size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const size_t last = name.rfind('_', dot);
    // last == 0 is rejected before last - 1 is taken, since that subtraction would wrap around.
    if (last == std::string_view::npos || last == 0) return std::nullopt;
    const size_t before = name.rfind('_', last - 1);
    if (before == std::string_view::npos) return std::nullopt;
    const std::string_view start = name.substr(before + 1, last - before - 1);
    const std::string_view count = name.substr(last + 1, dot - last - 1);
    auto digits = [](std::string_view t) {
        if (t.empty()) return false;
        for (char c : t)
            if (c < '0' || c > '9') return false;
        return true;
    };
    if (!digits(start) || !digits(count)) return std::nullopt;
    // The values are returned as text so the boxes show them as named; parseFlashRange still
    // checks their limits.
    return NamedRange{std::string(start), std::string(count)};
}

namespace {

// One block of command 241 at an address, repeated as the read allows: its bytes, or how the read
// ends there.
struct Block {
    // readBlock always sets exactly one of the two fields.
    std::optional<std::string> bytes;
    std::optional<TransferResult> failed;
};

Block readBlock(RegistrarSession& session, const std::string& head, uint64_t address, int repeats, TransferResult& r,
                TransferObserver& observer) {
    // A block is sent at most repeats + 1 times, so with repeats 2 it is sent up to three times.
    for (int used = 0;; ++used) {
        const CommandReply* reply = session.send(cmd::ReadFlashBlock, head + std::to_string(address) + ";");
        // A null reply means the command never left; the read ends without repeating.
        if (!reply) return {std::nullopt, ended(r, Kind::NotSent, session.whyNotSent())};
        observer.replied(*reply);
        // A timeout and undecodable data both end the read at once; only error replies are
        // repeated.
        if (reply->noReply())
            return {std::nullopt, ended(r, Kind::NoReply, tx("Ошибка! Таймаут устройства! Чтение данных остановлено."),
                                        reply, cmd::ReadFlashBlock)};
        if (goodReply(*reply)) {
            const auto fields = twoFields(reply->dataText);
            auto decoded = fields ? decodeFlashBlock(fields->first, fields->second) : std::nullopt;
            if (!decoded)
                return {std::nullopt,
                        ended(r, Kind::InvalidData,
                              tx("Информация переданная регистратором неверна. Чтение данных остановлено."), reply,
                              cmd::ReadFlashBlock)};
            return {std::move(decoded), std::nullopt};
        }
        // A refusal, a NAK or a damaged reply: the block failed, its data is not taken.
        if (used >= repeats) {
            // Once the repeats are used up, a nonzero status word gives LinkError with judgeStep's
            // message added. Otherwise the ending is a DeviceError carrying the error code.
            const OperationOutcome judged = judgeStep(session, cmd::ReadFlashBlock, reply);
            std::string message =
                txf("Ошибка чтения данных из флеш-памяти. \nЧтение данных остановлено. ErrCode=%1", reply->errorCode);
            if (reply->statusWord != 0) message += "\n" + judged.message;
            return {std::nullopt, ended(r, reply->statusWord != 0 ? Kind::LinkError : Kind::DeviceError,
                                        std::move(message), reply, cmd::ReadFlashBlock)};
        }
        // r.repeats counts over the whole transfer, not per block, and the observer shows that
        // running total.
        observer.repeated(++r.repeats);
    }
}

}  // namespace

TransferResult readFlash(RegistrarSession& session, std::string_view password, FlashRange range, int repeats,
                         const std::string& path, TransferObserver& observer) {
    TransferResult r;
    // next is the address of the first byte not yet read; bytes and next always advance together.
    r.start = r.next = range.start;
    r.total = range.count;
    r.path = path;
    // Without a link nothing is touched: no file is created, nothing is sent.
    if (!session.connected()) return ended(r, Kind::NotSent, tx("Нет связи с регистратором: команда не отправлена."));
    ReadTarget file(path);
    if (auto problem = file.create()) return ended(r, Kind::FileError, std::move(*problem));
    r.fileCreated = true;
    // Every ending but a whole read keeps the bytes in the part file and the file as it was.
    auto failed = [&](TransferResult result) {
        file.keep(result);
        return result;
    };
    // The observer first sees 0 of the total, so the displays start from empty.
    observer.advance(0, static_cast<long>(range.count));

    const uint64_t end = range.start + range.count;
    const std::string head = std::string(password) + ";";
    while (r.next < end) {
        const uint64_t at = r.next;
        Block block = readBlock(session, head, at, repeats, r, observer);
        if (block.failed) return failed(std::move(*block.failed));
        const std::string& bytes = *block.bytes;
        // The last block is cut to the range: if 100 bytes remain and a full block comes back,
        // only 100 are written.
        const uint64_t take = std::min<uint64_t>(bytes.size(), end - r.next);
        if (auto problem = file.append(std::string_view(bytes).substr(0, take)))
            return failed(ended(r, Kind::FileError, std::move(*problem)));
        r.bytes += take;
        r.next += take;
        observer.advance(static_cast<long>(r.bytes), static_cast<long>(r.total));
        if (bytes.size() < static_cast<size_t>(kFlashBlockBytes)) {
            // A short block that reaches the end of the range is an ordinary last block.
            if (r.next >= end) break;
            // A short block is the end of the registrar's data. Asked at the address after it, a
            // registrar whose memory ends there has nothing more (or refuses the address); data
            // there means the short block was a fault, and the read is not whole.
            Block after = readBlock(session, head, r.next, repeats, r, observer);
            // A DeviceError at the next address is taken as the memory's end. Any other failure of
            // this probe ends the read with that failure, and the probe's repeats are counted too.
            if (after.failed && after.failed->outcome.kind != Kind::DeviceError)
                return failed(std::move(*after.failed));
            if (after.bytes && !after.bytes->empty())
                return failed(ended(r, Kind::InvalidData,
                                    txf("Блок по адресу %1 пришёл неполным (%2 из %3 байтов), а после него в памяти "
                                        "регистратора есть данные. Чтение данных остановлено.",
                                        at, bytes.size(), kFlashBlockBytes),
                                    nullptr, cmd::ReadFlashBlock));
            r.endedEarly = true;  // the memory has no more data
            break;
        }
        // Stop is checked only while bytes remain, so a click after the last block still gives a
        // whole read.
        if (r.next < end && observer.stopRequested())
            return failed(ended(r, Kind::Stopped, tx("Чтение данных остановлено пользователем.")));
    }
    // A commit failure still goes through failed, like every other ending but a whole read.
    if (auto problem = file.commit()) return failed(ended(r, Kind::FileError, std::move(*problem)));
    std::string message = tx("Успешно. Чтение данных завершено.");
    if (r.endedEarly) message += "\n" + txf("У регистратора нет данных с адреса %1.", r.next);
    return ended(r, Kind::Done, std::move(message));
}

TransferResult writeFlash(RegistrarSession& session, std::string_view password, FlashRange range,
                          const std::string& path, TransferObserver& observer) {
    TransferResult r;
    r.start = r.next = range.start;
    r.total = range.count;
    // Without a link nothing is touched: no file is created, nothing is sent.
    if (!session.connected()) return ended(r, Kind::NotSent, tx("Нет связи с регистратором: команда не отправлена."));
    // The file is checked against the byte count before any command is sent. A file that ends too
    // soon is refused, other problems are file errors, and in both cases nothing is sent.
    if (auto problem = unreadableFile(path, range.count)) {
        const bool shortFile = problem->rfind(tx(kUnexpectedFileEnd), 0) == 0;
        r.outcome = shortFile ? OperationOutcome::refused(std::move(*problem))
                              : OperationOutcome::fileError(std::move(*problem));
        return r;
    }
    File file(std::fopen(path.c_str(), "rb"));
    // errno is read right after fopen fails, before any other call can change it.
    if (!file) return ended(r, Kind::FileError, fileProblem(tx("открыть"), path, errno));
    observer.advance(0, static_cast<long>(range.count));

    const uint64_t end = range.start + range.count;
    char block[kFlashBlockBytes];
    while (r.next < end) {
        // Each block is at most kFlashBlockBytes; the last one may be shorter.
        const size_t b = static_cast<size_t>(std::min<uint64_t>(end - r.next, kFlashBlockBytes));
        if (std::fread(block, 1, b, file.get()) != b)
            return ended(r, Kind::FileError, tx(kUnexpectedFileEnd));
        std::string hex = toHex(std::string_view(block, b));
        // The hex is padded with '0' to a full block's width, while the count field gives the real
        // length: 10 bytes left give 20 hex digits, then zeros, and a count of 10.
        hex.resize(2 * kFlashBlockBytes, '0');
        const std::string params =
            std::string(password) + ";" + std::to_string(r.next) + ";" + std::to_string(b) + ";" + hex + ";";
        const CommandReply* reply = session.send(cmd::WriteFlashBlock, params);
        if (!reply) return ended(r, Kind::NotSent, session.whyNotSent());
        observer.replied(*reply);
        // judgeStep's verdict comes first. Even when it passes, an error code other than "0000"
        // stops the write as a device error.
        const OperationOutcome judged = judgeStep(session, cmd::WriteFlashBlock, reply);
        if (!judged.ok())
            return ended(r, judged.kind, txf("Ошибка записи в флеш-память:\n  %1", judged.message), reply,
                         cmd::WriteFlashBlock);
        if (reply->errorCode != "0000")
            return ended(r, Kind::DeviceError, tx("Ошибка записи данных в флеш-память. Запись данных остановлена."), reply,
                         cmd::WriteFlashBlock);
        r.bytes += b;
        r.next += b;
        observer.advance(static_cast<long>(r.bytes), static_cast<long>(r.total));
        if (r.next < end && observer.stopRequested())
            return ended(r, Kind::Stopped, tx("Запись данных остановлено пользователем."));
    }
    return ended(r, Kind::Done, tx("Успешно. Запись данных завершена."));
}

OperationOutcome clearFlash(RegistrarSession& session, std::string_view password) {
    // Unlike the transfers, clearing does not check connected first; judgeStep decides the outcome
    // from the reply as it came.
    const CommandReply* reply = session.send(cmd::ClearFlash, std::string(password) + ";");
    OperationOutcome o = judgeStep(session, cmd::ClearFlash, reply);
    // On success the message is replaced. A failure with a reply gets the clearing context put
    // before it, and a failure without a reply keeps judgeStep's message.
    if (o.ok())
        o.message = tx("Успешно!");
    else if (reply)
        o.message = txf("Ошибка обнуления флеш-памяти:\n  %1", o.message);
    return o;
}

}  // namespace kasmon::service
