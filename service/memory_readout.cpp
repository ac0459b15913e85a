#include "service/memory_readout.h"


#include <cerrno>
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "link/command_codes.h"
#include "service/transfer_fields.h"
#include "shell/registrar_session.h"

namespace kasmon::service {

namespace {

using Kind = OperationOutcome::Kind;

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

}  // namespace

TransferResult readOut(RegistrarSession& session, std::string_view password, const ReadoutRequest& request,
                       const std::string& path, TransferObserver& observer) {
    TransferResult r;
    r.addressed = false;
    // Without a link nothing is touched: no file is created, nothing is sent.
    if (!session.connected()) return ended(r, Kind::NotSent, "Нет связи с регистратором: команда не отправлена.");
    if (auto problem = unwritableFile(path)) return ended(r, Kind::FileError, std::move(*problem));

    const CommandReply* reply =
        session.run([&](DeviceCommandSet& c) { return c.SetDataSource(password, request.source, request.number); });
    if (reply) observer.replied(*reply);
    const OperationOutcome selected = judgeStep(session, cmd::SetDataSource, reply);
    if (!selected.ok()) {
        TransferResult failed = ended(r, selected.kind, reply ? "SetDataSource ошибка:\n  " + selected.message
                                                              : selected.message,
                                      reply, cmd::SetDataSource);
        return failed;
    }
    const auto size = decimalCount(reply->field(0), UINT64_MAX / 2);
    if (!size)
        return ended(r, Kind::InvalidData, "Информация переданная регистратором неверна. Чтение остановлено.", reply,
                     cmd::SetDataSource);
    r.total = *size;
    if (r.total == 0) return ended(r, Kind::Done, "Нет данных!");

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return ended(r, Kind::FileError, fileProblem("создать", path, errno));
    r.fileCreated = true;
    auto finish = [&](Kind kind, std::string message, const CommandReply* last = nullptr) {
        const bool closed = std::fclose(file) == 0;
        if (!closed && kind != Kind::FileError) return ended(r, Kind::FileError, fileProblem("записать", path, errno));
        return ended(r, kind, std::move(message), last, last ? cmd::ReadDataFromBuf : 0);
    };
    observer.advance(0, static_cast<long>(r.total));

    for (long packet = 0;; ++packet) {
        if (observer.stopRequested()) return finish(Kind::Stopped, "Чтение остановлено по запросу пользователя!");
        reply = session.run([&](DeviceCommandSet& c) { return c.ReadDataFromBuf(password); });
        // A damaged reply or a NAK: the same request again with the same sequence number, so that
        // the registrar answers its stored packet instead of handing out the next one.
        for (int again = 0; reply && !reply->noReply() && reply->statusWord != 0 && again < request.resends; ++again)
            reply = session.resendLast(false);
        if (!reply) return finish(Kind::NotSent, session.whyNotSent());
        observer.replied(*reply);
        const OperationOutcome judged = judgeStep(session, cmd::ReadDataFromBuf, reply);
        if (!judged.ok()) return finish(judged.kind, "ReadDataFromBuf ошибка:\n  " + judged.message, reply);
        const auto fields = twoFields(reply->dataText);
        if (!fields)
            return finish(Kind::InvalidData, "Информация переданная регистратором неверна. Чтение остановлено.", reply);
        const auto number = decimalCount(fields->first, UINT64_MAX / 2);
        if (!number || *number != static_cast<uint64_t>(packet))
            return finish(Kind::InvalidData, "Ошибка последовательного номера пакета - чтение остановлено!", reply);
        if (fields->second.empty()) {
            r.endedEarly = r.bytes < r.total;
            return finish(Kind::Done, request.source == 5 ? "Чтение внутреннего ПО - успешно!" : "Чтение данных - успешно!");
        }
        const auto bytes = decodeEscaped(fields->second);
        if (!bytes)
            return finish(Kind::InvalidData, "Информация переданная регистратором неверна. Чтение остановлено.", reply);
        if (std::fwrite(bytes->data(), 1, bytes->size(), file) != bytes->size())
            return finish(Kind::FileError, fileProblem("записать", path, errno));
        r.bytes += bytes->size();
        r.next = r.bytes;
        // The announced size is the progress range; a registrar that hands out more never takes the
        // progress past its end.
        observer.advance(static_cast<long>(std::min(r.bytes, r.total)), static_cast<long>(r.total));
    }
}

}  // namespace kasmon::service
