/*
 * Runs the wireless tests over a RegistrarSession as blocking loops. Each command goes through
 * exchange, which shows sound replies to the observer and returns judgeStep's verdict, and each
 * wait goes through pauseOrStop, which asks the observer about a stop every tenth of a second. The
 * parsers turn reply fields and typed text into checked values, and a run goes on only with values
 * that passed them.
 */
#include "service/wireless_test.h"

#include <algorithm>

#include "config/reply_fields.h"
#include "config/registrar_parameters.h"
#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/command_reply.h"
#include "link/parameter_field.h"
#include "shell/registrar_session.h"

namespace kasmon::service {
namespace {

constexpr int kEchoServerKind = 10;
constexpr unsigned kBestModemSignal = 31;
// gprsQuality checks this before the 0-31 range, so 99 reads as unknown rather than invalid.
constexpr unsigned kModemSignalUnknown = 99;
// The pauses are cut into steps this long, so that a stop is taken within a tenth of a second.
constexpr int64_t kPauseStepMs = 100;

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A pause through the clock that the observer can end; false when it asked to stop.
bool pauseOrStop(Clock& clock, WirelessObserver& observer, int64_t ms) {
    // 1000 ms becomes ten sleeps of 100 ms, and 250 ms becomes 100, 100 and 50. A stop is asked
    // before each sleep and once more after the last.
    for (int64_t left = ms; left > 0; left -= kPauseStepMs) {
        if (observer.stopRequested()) return false;
        clock.sleepMs(std::min(left, kPauseStepMs));
    }
    return !observer.stopRequested();
}

OperationOutcome stopped() {
    OperationOutcome o;
    o.kind = OperationOutcome::Kind::Stopped;
    o.message = tx("Тест остановлен пользователем.");
    return o;
}

// Keeps the step's other fields and replaces only the kind and the message.
OperationOutcome invalid(OperationOutcome o) {
    o.kind = OperationOutcome::Kind::InvalidData;
    o.message = tx(kInvalidLinkData.data());
    return o;
}

// One exchange told to the observer when a sound answer came (whatever its code).
OperationOutcome exchange(RegistrarSession& session, uint8_t code, const std::string& params,
                          WirelessObserver& observer, const CommandReply*& reply) {
    reply = session.send(code, params);
    // Only a reply with a zero status word reaches the observer; reply is set either way, so the
    // caller can read its fields.
    if (reply && !reply->noReply() && reply->statusWord == 0) observer.replied(*reply);
    return judgeStep(session, code, reply);
}

}  // namespace

std::optional<Quality> wifiQuality(std::string_view routerText) {
    const size_t percent = routerText.find('%');
    const std::string_view number = routerText.substr(0, percent);
    // A missing '%' or anything but one to three digits before it counts as no connection. So
    // "1000%" is no connection, while "101%" falls outside the 0-100 range given to parseInteger
    // and gives nothing.
    if (percent == std::string_view::npos || !allDigits(number) || number.size() > 3)
        return Quality{Quality::Kind::NoConnection, 0};
    const auto n = parseInteger(number, 0, 100);
    if (!n) return std::nullopt;
    return Quality{Quality::Kind::Percent, static_cast<int>(*n)};
}

std::optional<Quality> gprsQuality(std::string_view field) {
    const auto v = parseHexOfWidth(field, 2);
    if (!v) return std::nullopt;
    if (*v == kModemSignalUnknown) return Quality{Quality::Kind::Unknown, 0};
    // Values 32-98 and above 99 are refused; the best value, 31, gives 3100 / 32 = 96 below.
    if (*v > kBestModemSignal) return std::nullopt;
    // v × 0.03125 × 100 truncated, in integers: v × 100 / 32.
    return Quality{Quality::Kind::Percent, static_cast<int>(*v * 100 / 32)};
}

std::optional<uint64_t> bytesPerSecond(uint64_t bytes, int64_t ms) {
    if (ms <= 0) return std::nullopt;
    // 1048576 bytes in 2000 ms gives 1048576000 / 2000 = 524288.
    return bytes * 1000u / static_cast<uint64_t>(ms);
}

EchoServerInput parseEchoServer(std::string_view address, std::string_view port) {
    EchoServerInput in;
    const auto a = net::parseDotted(address);
    if (!a) {
        in.message = tx(kBadAddress);
        return in;
    }
    const auto p = net::parseNumber16(port);
    if (!p) {
        in.message = tx(kBadPort);
        return in;
    }
    in.server = EchoServer{*a, *p};
    return in;
}

std::optional<long long> parseEchoAmount(std::string_view text) {
    // The length cap comes before parsing; eight digits still allow the seven-digit maximum with a
    // leading zero.
    if (!allDigits(text) || text.size() > 8) return std::nullopt;
    return parseInteger(text, 0, kLargestEchoAmount);
}

std::string echoServerFields(const EchoServer& server) {
    return std::to_string(kEchoServerKind) + ";" + net::encodeAddress(server.address) + ";" +
           net::encodeNumber16(server.port) + ";;";
}

WatchResult watchQuality(RegistrarSession& session, Clock& clock, std::string_view password,
                         WirelessInterface interface, WirelessObserver& observer) {
    WatchResult w;
    w.outcome.total = kQualityPolls;
    const bool wifi = interface == WirelessInterface::Wifi;
    const uint8_t code = wifi ? cmd::GetWifiConnectionState : cmd::GetModemConnectionInfo;
    // The WiFi state command takes only the password, and the modem command takes a further field
    // 1.
    const std::string params = std::string(password) + (wifi ? ";" : ";1;");
    for (int poll = 0; poll < kQualityPolls; ++poll) {
        if (!pauseOrStop(clock, observer, kWirelessPauseMs)) {
            w.outcome = stopped();
            break;
        }
        const CommandReply* reply = nullptr;
        OperationOutcome o = exchange(session, code, params, observer, reply);
        if (!o.ok()) {
            w.outcome = o;
            break;
        }
        // The WiFi quality is in field 0 and the modem's in field 2, in the forms that wifiQuality
        // and gprsQuality expect.
        const auto q = wifi ? wifiQuality(dataField(*reply, 0)) : gprsQuality(dataField(*reply, 2));
        if (!q) {
            w.outcome = invalid(o);
            break;
        }
        // The poll is counted before the no-connection check, so a watch that ends there still
        // counts the poll that said so.
        ++w.polls;
        if (q->kind == Quality::Kind::NoConnection) {
            w.noConnection = true;
            break;
        }
        observer.reading(*q);
        observer.advance(w.polls, kQualityPolls);
    }
    // These are set after the loop because stopped(), invalid() and a failed step hand back
    // outcomes that may not carry these counts.
    w.outcome.done = w.polls;
    w.outcome.total = kQualityPolls;
    return w;
}

SpeedTestResult runSpeedTest(RegistrarSession& session, Clock& clock, std::string_view password,
                             const EchoServer& server, long long bytes, WirelessObserver& observer) {
    SpeedTestResult t;
    // The range is checked here as well, before any command is sent, so an amount that did not
    // pass parseEchoAmount is refused without touching the registrar.
    if (bytes < 0 || bytes > kLargestEchoAmount) {
        t.outcome = OperationOutcome::refused(tx(kBadAmount));
        return t;
    }
    const std::string pw(password);
    const CommandReply* reply = nullptr;
    if (!pauseOrStop(clock, observer, kWirelessPauseMs)) {
        t.outcome = stopped();
        return t;
    }
    t.outcome = exchange(session, cmd::SetServerAddress, pw + ";" + echoServerFields(server), observer, reply);
    if (!t.outcome.ok()) return t;
    if (!pauseOrStop(clock, observer, kWirelessPauseMs)) {
        t.outcome = stopped();
        return t;
    }
    t.outcome = exchange(session, cmd::WirelessSpeedTest,
                         pw + ";" + std::to_string(kEchoServerKind) + ";" + std::to_string(bytes) + ";", observer, reply);
    if (!t.outcome.ok()) return t;
    const auto done = parseInteger(dataField(*reply, 0), 0, kLargestEchoAmount);
    const auto ms = parseInteger(dataField(*reply, 1), INT32_MIN, INT32_MAX);
    if (!done || !ms) {
        t.outcome = invalid(t.outcome);
        return t;
    }
    t.exchanged = true;
    // Here t.outcome still holds 153's passed step, so SpeedTestResult::ok() reports this failure
    // through echo.
    if (*ms == -1) {
        t.echo = SpeedTestResult::Echo::NoEchoServer;
        return t;
    }
    if (*ms < 0) {
        t.echo = SpeedTestResult::Echo::WirelessError;
        return t;
    }
    t.bytes = *done;
    t.ms = *ms;
    t.rate = bytesPerSecond(static_cast<uint64_t>(*done), *ms);
    // A stop in the closing pause keeps exchanged and the figures, and changes only the outcome.
    if (!pauseOrStop(clock, observer, kWirelessPauseMs)) t.outcome = stopped();
    return t;
}

}  // namespace kasmon::service
