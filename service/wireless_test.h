// The wireless link test: the signal-quality watch of the WiFi module (188) or the GPRS modem
// (181), and the speed test in which the registrar exchanges a chosen amount of data with an echo
// server (149 server kind 10 sets the server, 153 makes the exchange). Shared by the wireless test
// window and kasmon-cli.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/network_codec.h"
#include "i18n/catalogue.h"
#include "link/clock.h"
#include "shell/operation.h"

namespace kasmon {
class RegistrarSession;
}

namespace kasmon::service {

enum class WirelessInterface { Wifi, Gprs };

inline constexpr long long kLargestEchoAmount = 1 << 20;  // one megabyte
inline constexpr int kQualityPolls = 5;
inline constexpr int64_t kWirelessPauseMs = 1000;

inline constexpr const char* kNoRouterConnection = txMark("Соединение с роутером: Нет соединения");
inline constexpr const char* kNoEchoServer = txMark("Нет связи с эхо-сервером");
inline constexpr const char* kWirelessError = txMark("Ошибка беспроводного интернета");
inline constexpr const char* kBadAddress = txMark("Некорректный IP-адрес. Ошибка!");
inline constexpr const char* kBadPort = txMark("Некорректный номер порта. Ошибка!");
inline constexpr const char* kBadAmount =
    txMark("Некорректный объём передаваемых данных (0 - 1048576 байтов). Ошибка!");
inline constexpr std::string_view kInvalidLinkData = kInvalidReplyData;

// One reading of the signal quality, in percent of the best signal.
struct Quality {
    enum class Kind { Percent, NoConnection, Unknown };
    Kind kind = Kind::Unknown;
    int percent = 0;  // 0-100 for Percent
};

// 188's field 0, "75%Shop": the number before the first "%". No "%", or no number before it, is no
// connection; a number above 100 is not valid (nothing).
std::optional<Quality> wifiQuality(std::string_view routerText);
// 181's field 2, the modem's signal quality as two hexadecimal digits 0-31, in percent (v × 3.125,
// truncated); 99 (the modem cannot tell) is unknown; anything else is not valid (nothing).
std::optional<Quality> gprsQuality(std::string_view field);

// Bytes per second of an exchange of bytes in ms milliseconds, in 64-bit integers; nothing for a
// time of 0 or below, where no rate can be given.
std::optional<uint64_t> bytesPerSecond(uint64_t bytes, int64_t ms);

struct EchoServer {
    net::Address address{};
    uint16_t port = 0;
};
// The echo server as typed: four parts 0-255 and a port 0-65535, or the message that refuses it.
struct EchoServerInput {
    std::optional<EchoServer> server;
    std::string message;
};
EchoServerInput parseEchoServer(std::string_view address, std::string_view port);
// The amount of data as typed: decimal digits, 0 to one megabyte.
std::optional<long long> parseEchoAmount(std::string_view text);
// The fields of 149 after the password: "10;C0A8010A;0700;;".
std::string echoServerFields(const EchoServer& server);

// Follows a watch or a test: every reply (for the code and status boxes), every reading, and the
// stop request, asked between the pauses' steps.
class WirelessObserver : public Progress {
public:
    virtual void replied(const CommandReply& reply) { (void)reply; }
    virtual void reading(const Quality& quality) { (void)quality; }
};

struct WatchResult {
    OperationOutcome outcome;  // Done also when the router said there is no connection
    int polls = 0;             // polls answered
    bool noConnection = false;  // the WiFi watch ended on "no connection"
};
// Waits a second, then polls the interface's quality five times a second apart. Ends at the first
// failure, at "no connection" of the WiFi router, and when the observer asks to stop.
WatchResult watchQuality(RegistrarSession& session, Clock& clock, std::string_view password,
                         WirelessInterface interface, WirelessObserver& observer);

struct SpeedTestResult {
    enum class Echo { Done, NoEchoServer, WirelessError };
    OperationOutcome outcome;  // the failure of 149 or 153; Done when both passed
    bool exchanged = false;    // 153 answered its figures (a stop may still follow in the last pause)
    Echo echo = Echo::Done;    // what the exchange itself gave, when it answered
    long long bytes = 0;       // bytes exchanged
    long long ms = 0;          // milliseconds it took
    std::optional<uint64_t> rate;  // bytes per second; nothing for a time of 0
    bool ok() const { return outcome.ok() && echo == Echo::Done; }
};
// Sets the echo server and runs the exchange, a second's pause before each step and after the
// exchange. A time of -1 means no echo server, any other negative time a wireless failure.
SpeedTestResult runSpeedTest(RegistrarSession& session, Clock& clock, std::string_view password,
                             const EchoServer& server, long long bytes, WirelessObserver& observer);

}  // namespace kasmon::service
