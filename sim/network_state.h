// What the simulated registrar remembers of its network interface, its servers and its radio
// modules (WiFi, GSM, Bluetooth). Addresses and numbers are kept as the protocol carries them.
#pragma once

#include <map>
#include <string>

namespace sim {

// The one network interface (commands 250/251 and 209 show it).
struct NetworkInterface {
    bool dhcp = true;
    std::string address = "C0A80164";  // 192.168.1.100
    std::string mask = "FFFFFF00";
    std::string gateway = "C0A80101";
};

// One server, keyed by its server code (0 acquirer, 1 remote service, 2 control-tape storage,
// 5 Ethernet sales).
struct ServerRecord {
    std::string dnsName;
    bool useName = false;
    std::string address = "00000000";
    std::string port = "0000";     // 16 bits, low byte first
    std::string period = "3C00";   // 60, low byte first (acquirer: minutes)
    std::string retry = "1E00";    // 30 seconds, low byte first
    std::string periodText = "60"; // storage and sales: the period as sent
    bool reachable = true;          // the server answers when the registrar tries it (command 151)
};

struct RadioState {
    // WiFi parameters (186/187).
    std::string ssid;
    int authorisation = 0;
    int encryption = 0;
    std::string key;
    bool wifiOn = false;
    bool gsmOn = false;
    bool bluetoothOn = true;
    int signalQuality = 20;  // 0-31 while the modem is on
    // GSM settings (180).
    std::string provider;
    std::string ussd = "*111#";
    std::string pinEntered;
    std::string simPin;       // the SIM's PIN; empty when the SIM asks for none
    bool simPresent = true;
    bool simBlocked = false;  // too many wrong PINs
    bool usedGprs = false;    // a GPRS connection happened
    // What the speed test's echo exchange achieves (153): bytes per second over WiFi, and over
    // GPRS when WiFi is off.
    long long wifiBytesPerSecond = 51200;
    long long gprsBytesPerSecond = 4000;
};

// The fiscal modem's own state report (234). Dates and times are kept as the registrar writes them.
struct ModemReport {
    // Modem flags: 0x01 secure module fault, 0x02 memory card fault, 0x04 blocked after 72 hours
    // without sending, 0x10 technical registration done, 0x20 personalised, 0x40 Ethernet cable
    // in. ID_DEV set (0x08) follows the registrar's ID_DEV, data to send (0x80) the unsent count.
    unsigned flags = 0x30;
    std::string personalised = "2103151230";  // YYMMDDhhmm
    int unsentDocuments = 0;
    std::string firstUnsent;  // YYMMDDhhmm of the first document not sent, empty when none
    std::string deadline;     // YYMMDDhhmm when the 72 hours run out, empty when none
};

struct NetworkState {
    NetworkInterface interface;
    std::map<int, ServerRecord> servers;
    RadioState radio;
    // The last successful session with the acquirer (command 252), DDMMYY and HHMM; empty before the first.
    std::string lastAcquirerDate, lastAcquirerTime;
    ModemReport modem;
};

}  // namespace sim
