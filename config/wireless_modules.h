// The registrar's radio modules: the WiFi network parameters (186 write, 187 read), the connection to
// the router (188), the module switch (179), the GSM settings (180), the modem's connection state
// (181) and the mobile operator's data (182). Each composes its parameter text, judges the reply and
// decodes its fields; shared by the WiFi and GSM modem windows and kasmon-cli.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "i18n/catalogue.h"
#include "shell/operation.h"

namespace kasmon {

class RegistrarSession;

inline constexpr std::string_view kInvalidModuleData = kInvalidReplyData;

// ---------------------------------------------------------------- 186, 187, 188 WiFi

inline constexpr int kLastWifiAuthorisation = 3;  // 0 OPEN, 1 SHARED, 2 WPAPSK, 3 WPA2PSK
inline constexpr int kLastWifiEncryption = 4;     // 0 NONE, 1 WEP_H, 2 WEP_A, 3 TKIP, 4 AES

struct WifiSettings {
    std::string ssid;  // code page 1251
    int authorisation = 0;
    int encryption = 0;
    std::string key;  // code page 1251
};
// "SSID;AUTH;ENC;KEY;": the parameter line after the password.
std::string wifiSettingsLine(const WifiSettings& s);
// Command 186 with the password and the line. Refused (nothing sent) when the SSID or the key
// cannot travel as one field, or an index is outside its list.
OperationOutcome writeWifiSettings(RegistrarSession& session, std::string_view password, const WifiSettings& s);

struct WifiSettingsRead {
    OperationOutcome outcome;  // InvalidData when field 1 or 2 is not an index of its list
    WifiSettings values;
};
// Command 187 with the password: fields 0-3 are the SSID, the two indices and the key.
WifiSettingsRead readWifiSettings(RegistrarSession& session, std::string_view password);

struct RouterConnection {
    OperationOutcome outcome;
    std::string text;  // field 0 as received (code page 1251); empty when there is no connection
};
// Command 188 with the password.
RouterConnection readRouterConnection(RegistrarSession& session, std::string_view password);

// ---------------------------------------------------------------- 179 module switch

// The action codes of command 179 that the sequences below use (the whole list is 0-10).
inline constexpr int kGsmOff = 0;
inline constexpr int kBluetoothOff = 3;
inline constexpr int kWifiOff = 9;
inline constexpr int kWifiOn = 10;
inline constexpr int kLastModuleAction = 10;

// Follows a sequence of radio commands: every reply that came (whatever it says, for the code and
// status boxes) and each pause between two switches (a window repaints and lets pending input through).
class ModuleObserver {
public:
    virtual ~ModuleObserver() = default;
    virtual void replied(const CommandReply& reply) { (void)reply; }
    virtual void paused() {}
    // Asked after each pause of a sequence: true ends it before its next switch.
    virtual bool stopRequested() { return false; }
};

// Command 179 with the password, 4 and the action. Refused for an action outside 0-10.
OperationOutcome switchModule(RegistrarSession& session, std::string_view password, int action,
                              ModuleObserver* observer = nullptr);

struct ModuleStep {
    int action;
    std::string_view title;  // the step's name in messages
};
// WiFi on: Bluetooth off, GSM off, WiFi on.
inline constexpr std::array<ModuleStep, 3> kWifiOnSteps = {{
    {kBluetoothOff, txMark("Выключение Bluetooth")},
    {kGsmOff, txMark("Выключение GSM")},
    {kWifiOn, txMark("Включение WiFi")},
}};
inline constexpr ModuleStep kWifiOffStep = {kWifiOff, txMark("Выключение WiFi")};
inline constexpr int64_t kModuleSwitchPauseMs = 1000;

struct WifiOnResult {
    OperationOutcome outcome;
    int failedStep = -1;  // index into kWifiOnSteps of the failing switch
};
// The three switches of kWifiOnSteps in order, a second's pause (through the session's clock) after
// each; the first failure ends the sequence, the modules already switched stay switched. A stop
// asked during a pause ends it before the next switch (Stopped, naming what was switched).
WifiOnResult switchWifiOn(RegistrarSession& session, std::string_view password, ModuleObserver* observer = nullptr);
// Action 9.
OperationOutcome switchWifiOff(RegistrarSession& session, std::string_view password,
                               ModuleObserver* observer = nullptr);

// ---------------------------------------------------------------- 180 GSM settings

inline constexpr size_t kLongestGsmSetting = 24;
inline constexpr std::string_view kNoGsmSettingChosen = txMark("Внимание! Ни одна из настроек сети не отмечена на установку!");

// The texts to set (code page 1251); the ones not given are left as the registrar has them.
struct GsmSettings {
    std::optional<std::string> provider;  // item 1
    std::optional<std::string> ussd;      // item 4, the USSD request code
    std::optional<std::string> pin;       // item 5, the SIM card's PIN
};
// Command 180 with the password, the item and the text, for each given text in the order provider,
// USSD code, PIN; the first failure ends it. Refused (nothing sent) when no text is given, or one
// cannot travel as one field or is longer than 24 characters.
OperationOutcome writeGsmSettings(RegistrarSession& session, std::string_view password, const GsmSettings& s,
                                  ModuleObserver* observer = nullptr);

// ---------------------------------------------------------------- 181 modem connection state

// The modem flags of field 4, bit 0x01 first.
inline constexpr std::array<std::string_view, 6> kModemConnectionFlags = {
    txMark("Не инициирован (модем)"), txMark("Нет SIM-карты"), txMark("Не введен PIN-код"), txMark("Нужен PIN-код"), txMark("SIM-карта заблокирована"),
    txMark("Работа модема запрещена")};
inline constexpr int kBestSignalQuality = 31;

struct ModemConnection {
    OperationOutcome outcome;  // InvalidData when field 0, 1, 3 or 4 is not hexadecimal
    bool gprsHappened = false;        // field 0 bit 0
    bool gprsConnected = false;       // field 1 bit 0
    bool bluetoothConnected = false;  // field 1 bit 0x04
    bool ussdBusy = false;            // field 3 bit 0
    unsigned flags = 0;               // field 4
    // Field 2, 0-31; nothing when the modem cannot tell (99) or the field is not a quality.
    std::optional<int> quality;
};
// Command 181 with the password and 1.
ModemConnection readModemConnection(RegistrarSession& session, std::string_view password);

// ---------------------------------------------------------------- 182 mobile operator

inline constexpr int kLastOperatorInfoItem = 3;  // 0 USSD request code, 1 USSD reply, 2 operator name, 3 APN

struct OperatorInfo {
    OperationOutcome outcome;
    std::string text;  // field 0 as received (code page 1251)
};
// Command 182 with the password and the item. Refused for an item outside 0-3.
OperatorInfo readOperatorInfo(RegistrarSession& session, std::string_view password, int item);

}  // namespace kasmon
