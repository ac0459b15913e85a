#include "service/flash_memory.h"


#include <cerrno>
#include <cstdio>
#include <memory>

#include "link/command_codes.h"
#include "service/transfer_fields.h"
#include "shell/registrar_session.h"

namespace kasmon::service {

namespace {

using Kind = OperationOutcome::Kind;

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

TransferResult ended(TransferResult r, Kind kind, std::string message, const CommandReply* reply = nullptr,
                     uint8_t command = 0) {
    r.outcome.kind = kind;
    r.outcome.message = std::move(message);
    r.outcome.reply = reply;
    r.outcome.command = command;
    r.outcome.done = static_cast<long>(r.bytes);
    r.outcome.total = static_cast<long>(r.total);
    return r;
}

bool goodReply(const CommandReply& r) { return r.statusWord == 0 && r.errorCode == "0000"; }

}  // namespace

std::optional<FlashRange> parseFlashRange(std::string_view start, std::string_view count, std::string& why) {
    const auto a = decimalCount(start, kLastFlashAddress);
    if (!a) {
        why = "начальный адрес - десятичное число от 0 до " + std::to_string(kLastFlashAddress);
        return std::nullopt;
    }
    const auto n = decimalCount(count, kLastFlashAddress + 1);
    if (!n || *n < 1) {
        why = "количество байтов - десятичное число от 1 до " + std::to_string(kLastFlashAddress + 1);
        return std::nullopt;
    }
    if (*a + *n - 1 > kLastFlashAddress) {
        why = "диапазон выходит за последний адрес " + std::to_string(kLastFlashAddress);
        return std::nullopt;
    }
    return FlashRange{*a, *n};
}

std::optional<NamedRange> rangeFromFileName(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const size_t last = name.rfind('_', dot);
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
    return NamedRange{std::string(start), std::string(count)};
}

TransferResult readFlash(RegistrarSession& session, std::string_view password, FlashRange range, int repeats,
                         const std::string& path, TransferObserver& observer) {
    TransferResult r;
    r.start = r.next = range.start;
    r.total = range.count;
    // Without a link nothing is touched: no file is created, nothing is sent.
    if (!session.connected()) return ended(r, Kind::NotSent, "Нет связи с регистратором: команда не отправлена.");
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return ended(r, Kind::FileError, fileProblem("создать", path, errno));
    r.fileCreated = true;
    observer.advance(0, static_cast<long>(range.count));

    const uint64_t end = range.start + range.count;
    const std::string head = std::string(password) + ";";
    while (r.next < end) {
        const CommandReply* reply = nullptr;
        std::string bytes;
        for (int used = 0;; ++used) {
            reply = session.send(cmd::ReadFlashBlock, head + std::to_string(r.next) + ";");
            if (!reply) return ended(r, Kind::NotSent, session.whyNotSent());
            observer.replied(*reply);
            if (reply->noReply())
                return ended(r, Kind::NoReply, "Ошибка! Таймаут устройства! Чтение данных остановлено.", reply,
                             cmd::ReadFlashBlock);
            if (goodReply(*reply)) {
                const auto fields = twoFields(reply->dataText);
                auto decoded = fields ? decodeFlashBlock(fields->first, fields->second) : std::nullopt;
                if (!decoded)
                    return ended(r, Kind::InvalidData,
                                 "Информация переданная регистратором неверна. Чтение данных остановлено.", reply,
                                 cmd::ReadFlashBlock);
                bytes = std::move(*decoded);
                break;
            }
            // A refusal, a NAK or a damaged reply: the block failed, its data is not taken.
            if (used >= repeats) {
                const OperationOutcome judged = judgeStep(session, cmd::ReadFlashBlock, reply);
                std::string message = "Ошибка чтения данных из флеш-памяти. \nЧтение данных остановлено. ErrCode=" +
                                      reply->errorCode;
                if (reply->statusWord != 0) message += "\n" + judged.message;
                return ended(r, reply->statusWord != 0 ? Kind::LinkError : Kind::DeviceError, std::move(message),
                             reply, cmd::ReadFlashBlock);
            }
            observer.repeated(++r.repeats);
        }
        const uint64_t take = std::min<uint64_t>(bytes.size(), end - r.next);
        if (take > 0 && std::fwrite(bytes.data(), 1, take, file.get()) != take)
            return ended(r, Kind::FileError, fileProblem("записать", path, errno));
        r.bytes += take;
        r.next += take;
        observer.advance(static_cast<long>(r.bytes), static_cast<long>(r.total));
        if (bytes.size() < static_cast<size_t>(kFlashBlockBytes)) {
            r.endedEarly = r.next < end;  // the memory has no more data
            break;
        }
        if (r.next < end && observer.stopRequested())
            return ended(r, Kind::Stopped, "Чтение данных остановлено пользователем.");
    }
    if (std::fflush(file.get()) != 0 || std::fclose(file.release()) != 0)
        return ended(r, Kind::FileError, fileProblem("записать", path, errno));
    return ended(r, Kind::Done, "Успешно. Чтение данных завершено.");
}

TransferResult writeFlash(RegistrarSession& session, std::string_view password, FlashRange range,
                          const std::string& path, TransferObserver& observer) {
    TransferResult r;
    r.start = r.next = range.start;
    r.total = range.count;
    // Without a link nothing is touched: no file is created, nothing is sent.
    if (!session.connected()) return ended(r, Kind::NotSent, "Нет связи с регистратором: команда не отправлена.");
    if (auto problem = unreadableFile(path, range.count)) {
        const bool shortFile = problem->rfind("Ошибка!", 0) == 0;
        r.outcome = shortFile ? OperationOutcome::refused(std::move(*problem))
                              : OperationOutcome::fileError(std::move(*problem));
        return r;
    }
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return ended(r, Kind::FileError, fileProblem("открыть", path, errno));
    observer.advance(0, static_cast<long>(range.count));

    const uint64_t end = range.start + range.count;
    char block[kFlashBlockBytes];
    while (r.next < end) {
        const size_t b = static_cast<size_t>(std::min<uint64_t>(end - r.next, kFlashBlockBytes));
        if (std::fread(block, 1, b, file.get()) != b)
            return ended(r, Kind::FileError, "Ошибка! Незапланированный конец файла!\n   Чтение прервано");
        std::string hex = toHex(std::string_view(block, b));
        hex.resize(2 * kFlashBlockBytes, '0');
        const std::string params =
            std::string(password) + ";" + std::to_string(r.next) + ";" + std::to_string(b) + ";" + hex + ";";
        const CommandReply* reply = session.send(cmd::WriteFlashBlock, params);
        if (!reply) return ended(r, Kind::NotSent, session.whyNotSent());
        observer.replied(*reply);
        const OperationOutcome judged = judgeStep(session, cmd::WriteFlashBlock, reply);
        if (!judged.ok())
            return ended(r, judged.kind, "Ошибка записи в флеш-память:\n  " + judged.message, reply,
                         cmd::WriteFlashBlock);
        if (reply->errorCode != "0000")
            return ended(r, Kind::DeviceError, "Ошибка записи данных в флеш-память. Запись данных остановлена.", reply,
                         cmd::WriteFlashBlock);
        r.bytes += b;
        r.next += b;
        observer.advance(static_cast<long>(r.bytes), static_cast<long>(r.total));
        if (r.next < end && observer.stopRequested())
            return ended(r, Kind::Stopped, "Запись данных остановлено пользователем.");
    }
    return ended(r, Kind::Done, "Успешно. Запись данных завершена.");
}

OperationOutcome clearFlash(RegistrarSession& session, std::string_view password) {
    const CommandReply* reply = session.send(cmd::ClearFlash, std::string(password) + ";");
    OperationOutcome o = judgeStep(session, cmd::ClearFlash, reply);
    if (o.ok())
        o.message = "Успешно!";
    else if (reply)
        o.message = "Ошибка обнуления флеш-памяти:\n  " + o.message;
    return o;
}

}  // namespace kasmon::service
