/*
 * Reads and writes the registrar's general parameters and defines the flag tables that tie each
 * flag bit to a checkbox number and a caption. Reading runs the get command, keeps its error code,
 * then parses seven ';'-separated fields and rejects the whole read if any one fails. Writing
 * checks speed, contrast and characters before sending and masks the flags to the bits the tables
 * list. After success on a serial link it reopens the port at the new speed.
 */
#include "config/registrar_parameters.h"
#include "config/reply_fields.h"

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/hex.h"
#include "link/parameter_field.h"
#include "shell/registrar_session.h"

namespace kasmon {

// Each entry holds a bit of the 16-bit document flags, the window's checkbox number and a caption.
// The high-byte bits map to checkboxes 1-8, and 0x0001, 0x0002 and 0x0008 map to 9, 10 and 19. All
// masks OR to 0xFF0B, which is kDocumentFlagMask.
const std::array<FlagBox, 11> kDocumentFlags = {{
    {0x0100, 1, txMark("Не печатать рекламу в конце чека")},
    {0x0200, 2, txMark("Выключить обрезчик")},
    {0x0400, 3, txMark("Печатать логотип пользователя")},
    {0x0800, 4, txMark("Прогон бумаги под обрезку пустыми строками")},
    {0x1000, 5, txMark("Не осуществлять прогон бумаги под линию отреза ")},
    {0x2000, 6, txMark("Всегда печатать количество товара")},
    {0x4000, 7, txMark("Печатать количество позиций в чеке")},
    {0x8000, 8, txMark("Печатать код товара")},
    {0x0001, 9, txMark("Печатать количество-цену вместе")},
    {0x0002, 10, txMark("Не обнулять базы продаж/товаров")},
    {0x0008, 19, txMark("Отображать опер. продажи на дисплее")},
}};

// These masks OR to 0x01|0x02|0x08|0x10|0x20|0x40 = 0x7B, which is kExtendedFlagMask; checkbox
// numbers 13 and 15 have no entry.
const std::array<FlagBox, 6> kExtendedPrintFlags = {{
    {0x01, 11, txMark("Не печатать контрольную ленту для нефискализированного регистратора")},
    {0x02, 12, txMark("Печатать сокращенную контр. ленту ")},
    {0x08, 14, txMark("Продолжить печать после восстановления принтера ")},
    {0x10, 16, txMark("Мелкий шрифт в чековой ленте")},
    {0x20, 17, txMark("Мелкий шрифт в контрольной ленте")},
    {0x40, 18, txMark("Использовать бумагу шириной 57 мм")},
}};

// Empty text, or text longer than digits, fails. For "1a" with width 2 the result is 1*16+10 = 26;
// a negative hexDigitValue means a character that is not a hexadecimal digit.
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

// Width 2 caps the value at 0xFF, so the uint8_t cast keeps it.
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
    // The error code is kept even when judgeStep fails, as long as an answer arrived, so the
    // caller can show the code of a rejected command.
    if (reply && !reply->noReply()) r.errorCode = reply->errorCode;
    if (!r.outcome.ok()) return r;
    // Field order: 0 speed, 1 contrast, 2 document flags, 3 extended flags, 4 open impulse, 5
    // close impulse, 6 characters. Here the speed need only be an integer up to 10,000,000;
    // whether it is in the speed list is left to the caller.
    auto speed = parseInteger(kasmon::dataField(*reply, 0), 0, 10'000'000);
    auto contrast = parseInteger(kasmon::dataField(*reply, 1), 0, 4);
    auto doc = parseHexOfWidth(kasmon::dataField(*reply, 2), 4);
    auto ext = parseHexOfWidth(kasmon::dataField(*reply, 3), 2);
    auto open = parseImpulse(kasmon::dataField(*reply, 4));
    auto close = parseImpulse(kasmon::dataField(*reply, 5));
    auto chars = parseInteger(kasmon::dataField(*reply, 6), 0, 99);
    // One bad field fails the whole read, and values keep their defaults.
    if (!speed || !contrast || !doc || !ext || !open || !close || !chars) {
        r.outcome.kind = OperationOutcome::Kind::InvalidData;
        r.outcome.message = tx("Данные, переданные регистратором, неверны");
        return r;
    }
    r.values = {static_cast<int>(*speed), static_cast<int>(*contrast), static_cast<uint16_t>(*doc),
                static_cast<uint8_t>(*ext), *open, *close, static_cast<int>(*chars)};
    return r;
}

ParametersWrite writeRegistrarParameters(RegistrarSession& session, std::string_view password,
                                         const RegistrarParameters& p) {
    ParametersWrite w;
    // A speed of 0 means keep the current speed and skips the list check; any other speed must
    // have an index in the speed list.
    if (p.lineSpeed != 0 && !lineSpeedIndex(p.lineSpeed)) {
        w.outcome = OperationOutcome::refused(txf("Скорость %1 не из списка скоростей", p.lineSpeed));
        return w;
    }
    if (p.contrast < 0 || p.contrast > 4 || p.charsPerLine < 0 || p.charsPerLine > 99) {
        w.outcome = OperationOutcome::refused(tx("Контрастность 0-4, символов в линии 0-99"));
        return w;
    }
    const std::string pw(password);
    const CommandReply* reply = session.run([&](DeviceCommandSet& c) {
        // The masks clear bits that have no checkbox: documentFlags 0xFFFF goes out as 0xFF0B.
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
