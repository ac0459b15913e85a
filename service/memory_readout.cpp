#include "service/memory_readout.h"


#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "i18n/catalogue.h"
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
    if (reply) r.outcome.reply = *reply;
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
    r.path = path;
    // Without a link nothing is touched: no file is created, nothing is sent.
    if (!session.connected()) return ended(r, Kind::NotSent, tx("Нет связи с регистратором: команда не отправлена."));
    if (auto problem = unwritableReadTarget(path)) return ended(r, Kind::FileError, std::move(*problem));

    const CommandReply* reply =
        session.run([&](DeviceCommandSet& c) { return c.SetDataSource(password, request.source, request.number); });
    if (reply) observer.replied(*reply);
    const OperationOutcome selected = judgeStep(session, cmd::SetDataSource, reply);
    if (!selected.ok()) {
        TransferResult failed = ended(r, selected.kind, reply ? txf("SetDataSource ошибка:\n  %1", selected.message)
                                                              : selected.message,
                                      reply, cmd::SetDataSource);
        return failed;
    }
    const auto size = decimalCount(reply->field(0), UINT64_MAX / 2);
    if (!size)
        return ended(r, Kind::InvalidData, tx("Информация переданная регистратором неверна. Чтение остановлено."), reply,
                     cmd::SetDataSource);
    r.total = *size;
    if (r.total == 0) return ended(r, Kind::Done, tx("Нет данных!"));

    ReadTarget file(path);
    if (auto problem = file.create()) return ended(r, Kind::FileError, std::move(*problem));
    r.fileCreated = true;
    // Every ending but a whole read keeps the bytes in the part file and the file as it was.
    auto finish = [&](Kind kind, std::string message, const CommandReply* last = nullptr) {
        TransferResult result = ended(r, kind, std::move(message), last, last ? cmd::ReadDataFromBuf : 0);
        file.keep(result);
        return result;
    };
    observer.advance(0, static_cast<long>(r.total));

    for (long packet = 0;; ++packet) {
        if (observer.stopRequested()) return finish(Kind::Stopped, tx("Чтение остановлено по запросу пользователя!"));
        reply = session.run([&](DeviceCommandSet& c) { return c.ReadDataFromBuf(password); });
        // A damaged reply or a NAK: the same request again with the same sequence number, so that
        // the registrar answers its stored packet instead of handing out the next one.
        for (int again = 0; reply && !reply->noReply() && reply->statusWord != 0 && again < request.resends; ++again)
            reply = session.resendLast(false);
        if (!reply) return finish(Kind::NotSent, session.whyNotSent());
        observer.replied(*reply);
        const OperationOutcome judged = judgeStep(session, cmd::ReadDataFromBuf, reply);
        if (!judged.ok()) return finish(judged.kind, txf("ReadDataFromBuf ошибка:\n  %1", judged.message), reply);
        const auto fields = twoFields(reply->dataText);
        if (!fields)
            return finish(Kind::InvalidData, tx("Информация переданная регистратором неверна. Чтение остановлено."), reply);
        const auto number = decimalCount(fields->first, UINT64_MAX / 2);
        if (!number || *number != static_cast<uint64_t>(packet))
            return finish(Kind::InvalidData, tx("Ошибка последовательного номера пакета - чтение остановлено!"), reply);
        if (fields->second.empty()) {
            // The data ended: whole only when it is as long as the registrar announced.
            if (r.bytes < r.total)
                return finish(Kind::InvalidData,
                              txf("Данные кончились после %1 байтов из объявленных %2 (пакет %3 пуст). Чтение неполное.",
                                  r.bytes, r.total, packet),
                              reply);
            if (auto problem = file.commit()) return finish(Kind::FileError, std::move(*problem));
            return ended(r, Kind::Done,
                         request.source == 5 ? tx("Чтение внутреннего ПО - успешно!") : tx("Чтение данных - успешно!"));
        }
        const auto bytes = decodeEscaped(fields->second);
        if (!bytes)
            return finish(Kind::InvalidData, tx("Информация переданная регистратором неверна. Чтение остановлено."), reply);
        if (auto problem = file.append(*bytes)) return finish(Kind::FileError, std::move(*problem));
        r.bytes += bytes->size();
        r.next = r.bytes;
        // The announced size is the progress range; a registrar that hands out more never takes the
        // progress past its end, and its read stops at the packet that went beyond the size.
        observer.advance(static_cast<long>(std::min(r.bytes, r.total)), static_cast<long>(r.total));
        if (r.bytes > r.total)
            return finish(Kind::InvalidData,
                          txf("Регистратор передаёт больше объявленных %1 байтов: пакет %2 довёл данные до %3 байтов. "
                              "Чтение остановлено.",
                              r.total, packet, r.bytes),
                          reply);
    }
}

}  // namespace kasmon::service
