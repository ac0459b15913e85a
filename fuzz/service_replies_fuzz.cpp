// The reply fields the service and diagnostic operations take from the registrar, from a registrar
// that answers every command with data of the input's choosing: the modem state report in both
// layouts, free resources, ID_DEV, the last acquirer session, the server test, the internal log
// read, the signal quality watches and the speed test. Each operation ends, and what it reports as
// read is of its form. Input: a byte choosing the log range, the watch's interface and the speed
// test's amount, then for every reply in turn a length byte and that many bytes of answer data
// (0xFF answers an error code instead).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/answering_registrar.h"
#include "service/diagnostics.h"
#include "service/internal_log.h"
#include "service/modem_state.h"
#include "service/wireless_test.h"

using namespace kasmon;
namespace svc = kasmon::service;

namespace {

bool digitsOnly(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// "21-03-15 12:30" or empty, as modemStamp gives it.
bool stampShape(std::string_view s) {
    if (s.empty()) return true;
    if (s.size() != 14 || s[2] != '-' || s[5] != '-' || s[8] != ' ' || s[11] != ':') return false;
    for (size_t i : {0, 1, 3, 4, 6, 7, 9, 10, 12, 13})
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

class LogStopper final : public svc::LogObserver {
public:
    explicit LogStopper(long stopAfter) : stopAfter_(stopAfter) {}
    void recordRead(const std::string&) override { ++records_; }
    bool stopRequested() override { return stopAfter_ > 0 && records_ >= stopAfter_; }
    long records() const { return records_; }

private:
    long stopAfter_;
    long records_ = 0;
};

class QualityCheck final : public svc::WirelessObserver {
public:
    void reading(const svc::Quality& q) override {
        if (q.kind == svc::Quality::Kind::Percent && (q.percent < 0 || q.percent > 100)) std::abort();
        ++readings_;
    }
    int readings() const { return readings_; }

private:
    int readings_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t choice = in.byte();
    fuzz::AnsweringRegistrar answering(in);
    RegistrarSession& session = answering.session();
    const std::string_view pw = "418263";

    const svc::ModemStateRead modem = svc::readModemState(session, pw, (choice & 1) ? std::optional<bool>(true) : std::nullopt);
    if (modem.outcome.ok()) {
        if (const auto report = svc::decodeModemReport(modem.data); report && report->flags > 0xFF) std::abort();
        if (const auto older = svc::decodeOlderModemReport(modem.data)) {
            if (!digitsOnly(older->idDev) || !digitsOnly(older->unsentCount)) std::abort();
            for (const std::string* s : {&older->personalised, &older->deadline, &older->firstUnsent})
                if (!stampShape(*s)) std::abort();
        }
    }

    (void)svc::readResources(session, pw);

    const svc::IdDevRead id = svc::readIdDev(session, pw, (choice & 2) ? svc::IdDevSource::Card : svc::IdDevSource::FiscalMemory);
    if (id.outcome.ok()) {
        if (svc::parseIdDev(id.text) != id.value) std::abort();
        const std::string hex = svc::idDevHex(id.value);
        if (hex.size() != 8 || hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) std::abort();
    }

    (void)svc::lastAcquirerSession(session, pw);
    (void)svc::testServerAccess(session);

    const long first = 1 + (choice >> 2) % 4;
    const long last = first + (choice >> 4) % 6;
    LogStopper stopper((choice >> 5) % 4);
    const svc::LogReadResult log = svc::readInternalLog(session, first, last, stopper);
    if (static_cast<long>(log.lines.size()) != log.good || log.good != stopper.records()) std::abort();
    if (log.good + log.errors > log.last - log.first + 1 && log.lengthRead) std::abort();
    if (log.outcome.ok() && (!log.lengthRead || log.last > log.queueLength)) std::abort();

    QualityCheck watch;
    const svc::WatchResult w = svc::watchQuality(session, answering.clock(), pw,
                                                 (choice & 4) ? svc::WirelessInterface::Gprs : svc::WirelessInterface::Wifi, watch);
    if (w.polls > 5 || watch.readings() > 5) std::abort();

    svc::EchoServer echo;
    echo.address = {192, 168, 1, 10};
    echo.port = 7;
    QualityCheck afterTest;
    const svc::SpeedTestResult t = svc::runSpeedTest(session, answering.clock(), pw, echo, 1 + choice * 1000, afterTest);
    if (t.exchanged && t.echo == svc::SpeedTestResult::Echo::Done) {
        if (t.ms <= 0 ? t.rate.has_value() : t.rate != svc::bytesPerSecond(static_cast<uint64_t>(t.bytes), t.ms))
            std::abort();
        if (t.bytes < 0) std::abort();
    }
    return 0;
}
