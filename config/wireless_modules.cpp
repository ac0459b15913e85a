/*
 * Builds the parameter strings for the WiFi, GSM and module-switch commands and runs each through
 * one helper that sends it, passes any answer to an optional ModuleObserver and judges the reply.
 * Inputs are checked first, so a refusal returns without sending anything. Reply fields are parsed
 * into result structs, and a value out of range turns a passing outcome into invalid data while
 * keeping its reply. switchWifiOn chains the switch steps with a pause after each and a chance to
 * stop between them.
 */
#include "config/wireless_modules.h"

#include <tuple>

#include "config/registrar_parameters.h"
#include "config/reply_fields.h"
#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/parameter_field.h"
#include "shell/registrar_session.h"

namespace kasmon {
namespace {

// Keeps the reply and other fields of the outcome, changing only its kind and message.
OperationOutcome invalidData(OperationOutcome o) {
    o.kind = OperationOutcome::Kind::InvalidData;
    o.message = tx(kInvalidModuleData.data());
    return o;
}

// One exchange, told to the observer when an answer came.
OperationOutcome step(RegistrarSession& session, uint8_t command, const std::string& params, ModuleObserver* observer) {
    // The observer sees every answer, a failing one too, before the step is judged.
    const CommandReply* reply = session.send(command, params);
    if (observer && reply && !reply->noReply()) observer->replied(*reply);
    return judgeStep(session, command, reply);
}

}  // namespace

std::string wifiSettingsLine(const WifiSettings& s) {
    // Ssid "home", codes 2 and 4 and key "secret" give "home;2;4;secret;".
    return s.ssid + ";" + std::to_string(s.authorisation) + ";" + std::to_string(s.encryption) + ";" + s.key + ";";
}

OperationOutcome writeWifiSettings(RegistrarSession& session, std::string_view password, const WifiSettings& s) {
    // All checks run before the command, so a refused field sends nothing.
    if (auto refused = refuseUnlessOneField(s.ssid, tx("Наименование сети WiFi (SSID)"))) return *refused;
    if (auto refused = refuseUnlessOneField(s.key, tx("Пароль"))) return *refused;
    if (s.authorisation < 0 || s.authorisation > kLastWifiAuthorisation)
        return OperationOutcome::refused(txf("Режим авторизации: 0-%1", kLastWifiAuthorisation));
    if (s.encryption < 0 || s.encryption > kLastWifiEncryption)
        return OperationOutcome::refused(txf("Алгоритм шифрования: 0-%1", kLastWifiEncryption));
    return step(session, cmd::SetWifiSettings, std::string(password) + ";" + wifiSettingsLine(s), nullptr);
}

WifiSettingsRead readWifiSettings(RegistrarSession& session, std::string_view password) {
    WifiSettingsRead r;
    r.outcome = step(session, cmd::GetWifiSettings, std::string(password) + ";", nullptr);
    if (!r.outcome.ok()) return r;
    const CommandReply& reply = *r.outcome.reply;
    // Reply fields are 0 SSID, 1 authorisation, 2 encryption, 3 key; only the two codes are
    // range-checked.
    const auto auth = parseInteger(dataField(reply, 1), 0, kLastWifiAuthorisation);
    const auto enc = parseInteger(dataField(reply, 2), 0, kLastWifiEncryption);
    if (!auth || !enc) {
        r.outcome = invalidData(r.outcome);
        return r;
    }
    r.values.ssid = std::string(dataField(reply, 0));
    r.values.authorisation = static_cast<int>(*auth);
    r.values.encryption = static_cast<int>(*enc);
    r.values.key = std::string(dataField(reply, 3));
    return r;
}

RouterConnection readRouterConnection(RegistrarSession& session, std::string_view password) {
    RouterConnection r;
    r.outcome = step(session, cmd::GetWifiConnectionState, std::string(password) + ";", nullptr);
    if (r.outcome.ok()) r.text = std::string(dataField(*r.outcome.reply, 0));
    return r;
}

OperationOutcome switchModule(RegistrarSession& session, std::string_view password, int action,
                              ModuleObserver* observer) {
    // An out-of-range action is refused before anything is sent.
    if (action < 0 || action > kLastModuleAction)
        return OperationOutcome::refused(txf("Действие с модулями: 0-%1", kLastModuleAction));
    // For password "pw" and action 1 the parameters are "pw;4;1;".
    return step(session, cmd::SwitchWirelessModule, std::string(password) + ";4;" + std::to_string(action) + ";",
                observer);
}

WifiOnResult switchWifiOn(RegistrarSession& session, std::string_view password, ModuleObserver* observer) {
    WifiOnResult r;
    for (size_t i = 0; i < kWifiOnSteps.size(); ++i) {
        // Steps run in table order; the first failure records its index in failedStep and leaves
        // the rest unsent.
        r.outcome = switchModule(session, password, kWifiOnSteps[i].action, observer);
        if (!r.outcome.ok()) {
            r.failedStep = static_cast<int>(i);
            return r;
        }
        // The registrar needs a moment to bring a module up or down before the next switch.
        session.clock().sleepMs(kModuleSwitchPauseMs);
        // Called after every step, the last included.
        if (observer) observer->paused();
        // A stop is checked only between steps, never after the last. With three steps and a stop
        // after the first, done is 1 of 3 and the message lists the first title as done and the
        // other two as not done.
        if (observer && i + 1 < kWifiOnSteps.size() && observer->stopRequested()) {
            r.outcome.kind = OperationOutcome::Kind::Stopped;
            r.outcome.done = static_cast<long>(i + 1);
            r.outcome.total = static_cast<long>(kWifiOnSteps.size());
            const auto titles = [](size_t from, size_t to) {
                std::string text;
                for (size_t k = from; k < to; ++k)
                    text += std::string(k > from ? ", " : "") + txf("«%1»", tx(kWifiOnSteps[k].title.data()));
                return text;
            };
            r.outcome.message = txf("Включение WiFi остановлено. Выполнено: %1; не выполнено: %2.", titles(0, i + 1),
                                    titles(i + 1, kWifiOnSteps.size()));
            return r;
        }
    }
    // On success done and total both equal the number of steps.
    r.outcome.done = r.outcome.total = static_cast<long>(kWifiOnSteps.size());
    return r;
}

OperationOutcome switchWifiOff(RegistrarSession& session, std::string_view password, ModuleObserver* observer) {
    return switchModule(session, password, kWifiOffStep.action, observer);
}

OperationOutcome writeGsmSettings(RegistrarSession& session, std::string_view password, const GsmSettings& s,
                                  ModuleObserver* observer) {
    // Each entry is the optional text, its item number in the command and its name for messages;
    // absent texts are skipped in both passes.
    const std::tuple<const std::optional<std::string>*, int, const char*> items[] = {
        {&s.provider, 1, tx("Провайдер")}, {&s.ussd, 4, tx("Запрос (USSD код)")}, {&s.pin, 5, tx("PIN-код SIM карты")}};
    // Every text is checked before the first command.
    int given = 0;
    for (const auto& [text, item, name] : items) {
        if (!*text) continue;
        ++given;
        if (auto refused = refuseUnlessOneField(**text, name)) return *refused;
        if ((*text)->size() > kLongestGsmSetting)
            return OperationOutcome::refused(txf("«%1» длиннее %2 символов", name, kLongestGsmSetting));
    }
    // Refused when none of the three texts is given.
    if (given == 0) return OperationOutcome::refused(tx(kNoGsmSettingChosen.data()));
    OperationOutcome o;
    // Sent as provider, USSD, then PIN; a failure stops the rest while earlier items stay written,
    // and the returned outcome is the last one sent.
    for (const auto& [text, item, name] : items) {
        if (!*text) continue;
        o = step(session, cmd::SetGsmSetting,
                 std::string(password) + ";" + std::to_string(item) + ";" + **text + ";", observer);
        if (!o.ok()) return o;
    }
    return o;
}

ModemConnection readModemConnection(RegistrarSession& session, std::string_view password) {
    ModemConnection m;
    m.outcome = step(session, cmd::GetModemConnectionInfo, std::string(password) + ";1;", nullptr);
    if (!m.outcome.ok()) return m;
    // Each field is two hex digits; fields 0, 1, 3 and 4 must parse, while field 2 may be missing.
    std::optional<unsigned> v[5];
    for (int i = 0; i < 5; ++i) v[i] = parseHexOfWidth(dataField(*m.outcome.reply, i), 2);
    if (!v[0] || !v[1] || !v[3] || !v[4]) {
        m.outcome = invalidData(m.outcome);
        return m;
    }
    // Bit 0 of field 0, bits 0 and 2 of field 1 and bit 0 of field 3; field 1 "05" sets both GPRS
    // and Bluetooth connected.
    m.gprsHappened = *v[0] & 0x01;
    m.gprsConnected = *v[1] & 0x01;
    m.bluetoothConnected = *v[1] & 0x04;
    m.ussdBusy = *v[3] & 0x01;
    m.flags = *v[4];
    // A quality outside 0-31 (99 from a modem that does not know) is unknown.
    if (v[2] && *v[2] <= kBestSignalQuality) m.quality = static_cast<int>(*v[2]);
    return m;
}

OperatorInfo readOperatorInfo(RegistrarSession& session, std::string_view password, int item) {
    OperatorInfo r;
    // An out-of-range item is refused before sending.
    if (item < 0 || item > kLastOperatorInfoItem) {
        r.outcome = OperationOutcome::refused(txf("Информация о мобильном операторе: 0-%1", kLastOperatorInfoItem));
        return r;
    }
    r.outcome = step(session, cmd::GetMobileOperatorInfo, std::string(password) + ";" + std::to_string(item) + ";",
                     nullptr);
    if (r.outcome.ok()) r.text = std::string(dataField(*r.outcome.reply, 0));
    return r;
}

}  // namespace kasmon
