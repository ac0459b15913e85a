#include "config/registrar_parameters.h"
#include "config/reply_fields.h"

#include "link/command_codes.h"
#include "link/hex.h"
#include "link/parameter_field.h"
#include "shell/registrar_session.h"

namespace kasmon {

const std::array<FlagBox, 11> kDocumentFlags = {{
    {0x0100, 1, "Не печатать рекламу в конце чека"},
    {0x0200, 2, "Выключить обрезчик"},
    {0x0400, 3, "Печатать логотип пользователя"},
    {0x0800, 4, "Прогон бумаги под обрезку пустыми строками"},
    {0x1000, 5, "Не осуществлять прогон бумаги под линию отреза "},
    {0x2000, 6, "Всегда печатать количество товара"},
    {0x4000, 7, "Печатать количество позиций в чеке"},
    {0x8000, 8, "Печатать код товара"},
    {0x0001, 9, "Печатать количество-цену вместе"},
    {0x0002, 10, "Не обнулять базы продаж/товаров"},
    {0x0008, 19, "Отображать опер. продажи на дисплее"},
}};

const std::array<FlagBox, 6> kExtendedPrintFlags = {{
    {0x01, 11, "Не печатать контрольную ленту для нефискализированного регистратора"},
    {0x02, 12, "Печатать сокращенную контр. ленту "},
    {0x08, 14, "Продолжить печать после восстановления принтера "},
    {0x10, 16, "Мелкий шрифт в чековой ленте"},
    {0x20, 17, "Мелкий шрифт в контрольной ленте"},
    {0x40, 18, "Использовать бумагу шириной 57 мм"},
}};

std::optional<unsigned> parseHexOfWidth(std::string_view text, size_t digits) {
    if (text.empty() || text.size() > digits) return std::nullopt;
    unsigned v = 0;
    for (char c : text) {
        const int d = hexDigitValue(c);
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return v;
}

std::optional<uint8_t> parseImpulse(std::string_view text) {
    auto v = parseHexOfWidth(text, 2);
    if (!v) return std::nullopt;
    return static_cast<uint8_t>(*v);
}

ParametersRead readRegistrarParameters(RegistrarSession& session, std::string_view password) {
    ParametersRead r;
    const std::string pw(password);
    const CommandReply* reply = session.run([&](DeviceCommandSet& c) { return c.GetRegistratorParams(pw); });
    r.outcome = judgeStep(session, cmd::GetRegistratorParams, reply);
    if (reply && !reply->noReply()) r.errorCode = reply->errorCode;
    if (!r.outcome.ok()) return r;
    auto speed = parseInteger(kasmon::dataField(*reply, 0), 0, 10'000'000);
    auto contrast = parseInteger(kasmon::dataField(*reply, 1), 0, 4);
    auto doc = parseHexOfWidth(kasmon::dataField(*reply, 2), 4);
    auto ext = parseHexOfWidth(kasmon::dataField(*reply, 3), 2);
    auto open = parseImpulse(kasmon::dataField(*reply, 4));
    auto close = parseImpulse(kasmon::dataField(*reply, 5));
    auto chars = parseInteger(kasmon::dataField(*reply, 6), 0, 99);
    if (!speed || !contrast || !doc || !ext || !open || !close || !chars) {
        r.outcome.kind = OperationOutcome::Kind::InvalidData;
        r.outcome.message = "Данные, переданные регистратором, неверны";
        return r;
    }
    r.values = {static_cast<int>(*speed), static_cast<int>(*contrast), static_cast<uint16_t>(*doc),
                static_cast<uint8_t>(*ext), *open, *close, static_cast<int>(*chars)};
    return r;
}

ParametersWrite writeRegistrarParameters(RegistrarSession& session, std::string_view password,
                                         const RegistrarParameters& p) {
    ParametersWrite w;
    if (p.lineSpeed != 0 && !lineSpeedIndex(p.lineSpeed)) {
        w.outcome = OperationOutcome::refused("Скорость " + std::to_string(p.lineSpeed) + " не из списка скоростей");
        return w;
    }
    if (p.contrast < 0 || p.contrast > 4 || p.charsPerLine < 0 || p.charsPerLine > 99) {
        w.outcome = OperationOutcome::refused("Контрастность 0-4, символов в линии 0-99");
        return w;
    }
    const std::string pw(password);
    const CommandReply* reply = session.run([&](DeviceCommandSet& c) {
        return c.SetRegistratorParams(pw, p.lineSpeed, p.contrast, p.documentFlags & kDocumentFlagMask,
                                      p.extendedFlags & kExtendedFlagMask, p.drawerOpen, p.drawerClose,
                                      p.charsPerLine);
    });
    w.outcome = judgeStep(session, cmd::SetRegistratorParams, reply);
    if (reply && !reply->noReply()) w.errorCode = reply->errorCode;
    if (!w.outcome.ok()) return w;
    // The registrar now listens at the new speed: the program's own port follows it. A USB link
    // has no line speed.
    if (p.lineSpeed != 0 && session.linkKind() == LinkKind::Serial) {
        w.reopened = session.reopenSerial(p.lineSpeed);
        w.reopenFailed = !w.reopened;
    }
    return w;
}

}  // namespace kasmon
