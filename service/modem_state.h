// The fiscal modem's state report (command 234) in its two layouts, and its reading. The older
// fiscal models answer ID_DEV, the personalisation, the end of the 72 hours, the first receipt not
// passed to the modem and their count; every other model answers the modem flags and the dates and
// times of the first undelivered document and of the personalisation. Shared by the two modem
// state windows and kasmon-cli.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "i18n/catalogue.h"
#include "shell/operation.h"

namespace kasmon {
class RegistrarSession;
}

namespace kasmon::service {

inline constexpr const char* kModemStateError = txMark("Состояние модема. Ошибка!");

// The modem flags of field 0, bit 0x01 first.
inline constexpr std::array<const char*, 8> kModemFlagCaptions = {
    txMark("МБ_SAM неисправен"),         txMark("Карта памяти неисправна"),
    txMark("Блокировка по неотправке док. 72 час"), txMark("ID_DEV установлен"),
    txMark("Техническая регистрация выполнена"),    txMark("ЭККР персонализирован"),
    txMark("Кабель Ethernet подключен"), txMark("Есть данные для отправки")};

// "2103151230" (year, month, day, hour, minute) as "21-03-15 12:30"; an empty field stays empty
// (nothing to tell); any other field is not valid (nothing).
std::optional<std::string> modemStamp(std::string_view field);

// The older layout, its times shown as modemStamp gives them.
struct OlderModemReport {
    std::string idDev;
    std::string personalised;
    std::string deadline;     // when the 72 hours run out
    std::string firstUnsent;  // the first receipt not passed to the modem
    std::string unsentCount;
};
// Nothing when a field is not valid: ID_DEV and the count decimal digits (or empty), the times as
// modemStamp takes them.
std::optional<OlderModemReport> decodeOlderModemReport(std::string_view data);

// The newer layout: the flags read from two hexadecimal digits, the dates and times as received.
struct ModemReport {
    unsigned flags = 0;
    std::string unsentDate, unsentTime;
    std::string personalDate, personalTime;
};
// Nothing when field 0 is not two hexadecimal digits.
std::optional<ModemReport> decodeModemReport(std::string_view data);

// 234 with the password alone (older layout), or with 1 (print the report too) or 0.
struct ModemStateRead {
    OperationOutcome outcome;
    std::string data;  // the reply's data text (code page 1251) when it passed
};
ModemStateRead readModemState(RegistrarSession& session, std::string_view password, std::optional<bool> print);

// Has the modem send the acquirer what waits for it: command 136 with the registrar's service password
// and service parameter 6 set to 6, "806979;06;6;".
OperationOutcome sendModemDataToAcquirer(RegistrarSession& session);

}  // namespace kasmon::service
