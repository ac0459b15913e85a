/*
 * Runs the service diagnostic commands on a RegistrarSession and turns each reply into a result
 * struct. Each command function judges the reply with judgeStep, reads the reply's fields only on
 * success, and then marks the outcome done 1 of 1. The ID_DEV and acquirer-session reads also
 * treat any error code other than "0000" as a device error. The name tables give the labels, in
 * reply order, for the permissions and resources and for the tested servers.
 */
#include "service/diagnostics.h"

#include <climits>
#include <cstdio>

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/parameter_field.h"
#include "link/protocol.h"
#include "shell/registrar_session.h"

namespace kasmon::service {
namespace {

// Parameters are each terminated by a semicolon, with the password first: "12" becomes "12;".
std::string withPassword(std::string_view password) { return std::string(password) + ";"; }

// A sound reply whose code the catalogue lets pass but which is not "0000" still failed: its
// message is the code itself.
void requireZeroCode(OperationOutcome& o, const CommandReply* reply) {
    // ok() is tested first, so reply is read only when judgeStep accepted it.
    if (o.ok() && reply->errorCode != "0000") {
        o.kind = OperationOutcome::Kind::DeviceError;
        o.message = reply->errorCode;
    }
}

}  // namespace

// The first kPermissionCount names label the permission flags and the rest the resource values, in
// the field order readResources reads.
const std::array<const char*, kPermissionCount + kResourceCount> kResourceNames = {
    txMark("Разрешение фискализации"),
    txMark("Разрешение записи заводского номера"),
    txMark("Разрешение записи фискального номера"),
    txMark("Разрешение записи налогового номера"),
    txMark("Разрешение записи комплекта налоговых ставок"),
    txMark("Разрешение записи пароля доступа к ФП"),
    txMark("Количество аварийных обнулений"),
    txMark("Свободно фискальных отчетов"),
    txMark("Дата открытия смены"),
    txMark("Время открытия смены"),
    txMark("Свободно записей в базе товаров"),
    txMark("Свободно чеков"),
};

const std::array<const char*, kTestedServerCount> kTestedServerNames = {
    txMark("Эквайер"),
    txMark("Сервер удаленного доступа"),
    txMark("Облачный сервер продаж"),
};

// Only the value 1 grants; 0, any other number and unparsable text all count as not granted.
bool permissionGranted(std::string_view field) { return parseInteger(field, LLONG_MIN, LLONG_MAX) == 1; }

Resources readResources(RegistrarSession& session, std::string_view password) {
    Resources r;
    const CommandReply* reply =
        session.run([&](DeviceCommandSet& c) { return c.ResourcesAndStatus(password); });
    r.outcome = judgeStep(session, cmd::ResourcesAndStatus, reply);
    if (!r.outcome.ok()) return r;
    // Fields 0 to kPermissionCount - 1 are permission flags; the resource values follow from field
    // kPermissionCount and are kept as raw text.
    for (int i = 0; i < kPermissionCount; ++i) r.permissions[static_cast<size_t>(i)] = permissionGranted(reply->field(i));
    for (int i = 0; i < kResourceCount; ++i)
        r.values[static_cast<size_t>(i)] = std::string(reply->field(kPermissionCount + i));
    r.outcome.done = r.outcome.total = 1;
    return r;
}

OperationOutcome openDrawer(RegistrarSession& session, std::string_view password) {
    OperationOutcome o = judgeStep(session, cmd::OpenCashDrawer, session.send(cmd::OpenCashDrawer, withPassword(password)));
    if (o.ok()) o.done = o.total = 1;
    return o;
}

OperationOutcome openAdditionalDrawer(RegistrarSession& session, std::string_view password, long long onTime,
                                      long long delay) {
    // Out-of-range times are refused without sending anything.
    if (onTime < 0 || onTime > kLargestDrawerTime || delay < 0 || delay > kLargestDrawerTime)
        return OperationOutcome::refused(
            txf("Время включения соленоида и задержка после выключения: от 0 до %1", kLargestDrawerTime));
    // Example: onTime 50 and delay 100 give the password followed by "50;100;".
    const std::string params = withPassword(password) + std::to_string(onTime) + ";" + std::to_string(delay) + ";";
    OperationOutcome o = judgeStep(session, cmd::CashDrawerTest, session.send(cmd::CashDrawerTest, params));
    if (o.ok()) o.done = o.total = 1;
    return o;
}

std::optional<uint32_t> parseIdDev(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Only digits are accepted, so signs and spaces are refused before parseInteger runs;
    // parseInteger then rejects anything above UINT32_MAX.
    for (char ch : text)
        if (ch < '0' || ch > '9') return std::nullopt;
    const auto v = parseInteger(text, 0, UINT32_MAX);
    if (!v) return std::nullopt;
    return static_cast<uint32_t>(*v);
}

std::string idDevHex(uint32_t value) {
    char text[16];
    // Always eight uppercase hex digits: 255 becomes 000000FF.
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

IdDevRead readIdDev(RegistrarSession& session, std::string_view password, IdDevSource source) {
    IdDevRead r;
    // The card and the fiscal memory are read by different commands whose replies are handled the
    // same way.
    const uint8_t command = source == IdDevSource::Card ? cmd::GetIdDevFromCard : cmd::GetIdDevFromFiscalMemory;
    const CommandReply* reply = session.send(command, withPassword(password));
    r.outcome = judgeStep(session, command, reply);
    requireZeroCode(r.outcome, reply);
    if (!r.outcome.ok()) return r;
    r.text = std::string(reply->field(0));
    const auto value = parseIdDev(r.text);
    // A reply that passed but holds no valid number is reported as invalid data, quoting the text
    // as received.
    if (!value) {
        r.outcome.kind = OperationOutcome::Kind::InvalidData;
        r.outcome.message =
            txf("Регистратор прислал недопустимое значение ID_DEV «%1»: ожидалось целое число от 0 до 4294967295", r.text);
        return r;
    }
    r.value = *value;
    r.outcome.done = r.outcome.total = 1;
    return r;
}

OperationOutcome setIdDev(RegistrarSession& session, std::string_view password, std::string_view idDev) {
    if (!parseIdDev(idDev))
        return OperationOutcome::refused(txf("ID_DEV должен быть целым числом от 0 до 4294967295: «%1»", idDev));
    const std::string params = withPassword(password) + std::string(idDev) + ";";
    OperationOutcome o = judgeStep(session, cmd::SetIdDev, session.send(cmd::SetIdDev, params));
    if (o.ok()) o.done = o.total = 1;
    return o;
}

AcquirerSession lastAcquirerSession(RegistrarSession& session, std::string_view password) {
    AcquirerSession a;
    const CommandReply* reply = session.send(cmd::LastAcquirerConnection, withPassword(password));
    a.outcome = judgeStep(session, cmd::LastAcquirerConnection, reply);
    // Only a reply the link delivered whole carries fields of its own.
    a.answered = reply && reply->statusWord == 0 && a.outcome.kind != OperationOutcome::Kind::Stopped;
    if (!a.answered) return a;
    // The code and fields are still kept when the code is not "0000", so the window can show the
    // date and time beside the error.
    requireZeroCode(a.outcome, reply);
    a.errorCode = reply->errorCode;
    a.date = std::string(reply->field(0));
    a.time = std::string(reply->field(1));
    if (a.outcome.ok()) a.outcome.done = a.outcome.total = 1;
    return a;
}

ServerAccess testServerAccess(RegistrarSession& session) {
    ServerAccess s;
    // This command is sent with the protocol's default password, not one the user typed.
    const CommandReply* reply = session.send(cmd::TestServerAccess, withPassword(protocol::kDefaultPassword));
    s.outcome = judgeStep(session, cmd::TestServerAccess, reply);
    if (!s.outcome.ok()) return s;
    for (int i = 0; i < kTestedServerCount; ++i) {
        // Each server takes two fields, address then a found flag where only "1" counts: server i
        // is at fields 2i and 2i + 1, so the third is at 4 and 5.
        s.servers[static_cast<size_t>(i)].address = std::string(reply->field(2 * i));
        s.servers[static_cast<size_t>(i)].found = reply->field(2 * i + 1) == "1";
    }
    s.outcome.done = s.outcome.total = 1;
    return s;
}

std::string statusBytesHex(const StatusBytes& bytes) {
    std::string text;
    for (uint8_t b : bytes) {
        char hex[4];
        // Each byte becomes two uppercase hex digits, with single spaces between bytes: 0x0A and
        // 0xFF give "0A FF".
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(b));
        if (!text.empty()) text += ' ';
        text += hex;
    }
    return text;
}

}  // namespace kasmon::service
