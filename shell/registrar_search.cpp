#include "shell/registrar_search.h"

#include <algorithm>

#include "link/command_exchange.h"
#include "link/line_speeds.h"
#include "link/protocol.h"
#include "shell/registrar_session.h"

namespace kasmon {

namespace {

// The registrar begins its answer well within this time once the request has arrived.
constexpr int kProbeAnswerReads = 5;  // 500 ms of empty reads
// A probe's request frame is shorter than this; its wire time is charged at the tried speed.
constexpr int kProbeFrameBytes = 32;

// One probe: command 128 sent once, without resends, with the short reply time. True when a whole
// frame with the right checksum came back (the registrar listens at this speed); model and version
// are taken from a reply that passed.
bool probe(RegistrarSession& session, int speed, FoundRegistrar& into) {
    CommandExchange& exchange = session.exchange();
    const int retries = exchange.RetryCount();
    const int silence = exchange.silenceReadLimit();
    exchange.setRetryCount(0);
    exchange.setSilenceReadLimit(probeSilenceReads(speed));
    const CommandReply* r =
        session.run([](DeviceCommandSet& c) { return c.DiagnosticInfo(protocol::kDefaultPassword); });
    exchange.setRetryCount(retries);
    exchange.setSilenceReadLimit(silence);
    if (!r || r->statusWord != 0) return false;
    if (r->errorCode == "0000") {
        into.model = std::string(r->field(0));
        into.version = std::string(r->field(1));
    }
    return true;
}

}  // namespace

std::vector<int> searchSpeeds(int lastSpeed) {
    std::vector<int> out;
    if (lineSpeedIndex(lastSpeed)) out.push_back(lastSpeed);
    for (int s : {115200, 9600})
        if (s != lastSpeed) out.push_back(s);
    for (auto it = kLineSpeeds.rbegin(); it != kLineSpeeds.rend(); ++it)
        if (std::find(out.begin(), out.end(), *it) == out.end()) out.push_back(*it);
    return out;
}

std::optional<std::vector<int>> parseSpeedList(const std::string& text) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string word = text.substr(start, comma - start);
        if (word.empty() || word.size() > 6 || !std::all_of(word.begin(), word.end(), [](char c) {
                return c >= '0' && c <= '9';
            }))
            return std::nullopt;
        const int speed = std::stoi(word);
        if (!lineSpeedIndex(speed)) return std::nullopt;
        if (std::find(out.begin(), out.end(), speed) == out.end()) out.push_back(speed);
        start = comma + 1;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

int probeSilenceReads(int speed) {
    if (speed <= 0) return kProbeAnswerReads;
    // 10 bits a byte on the wire; one empty read is 100 ms.
    const long wireMs = (kProbeFrameBytes * 10L * 1000L + speed - 1) / speed;
    return kProbeAnswerReads + static_cast<int>((wireMs + 99) / 100);
}

RegistrarSearch findRegistrars(RegistrarSession& session, const std::vector<std::string>& ports,
                               const std::vector<int>& speeds, Progress& progress) {
    RegistrarSearch search;
    const long total = static_cast<long>(ports.size() * speeds.size());
    long done = 0;
    session.disconnect();
    for (const std::string& port : ports) {
        for (size_t i = 0; i < speeds.size(); ++i) {
            if (progress.stopRequested()) {
                search.stopped = true;
                session.disconnect();
                return search;
            }
            // The same port is reopened at each speed; a port that does not open at all is left.
            const bool opened = i == 0 ? session.openSerial(port, speeds[i]) : session.reopenSerial(speeds[i]);
            if (!opened) {
                const std::string& why = session.linkError();
                search.unopened.push_back(why.find(port) == std::string::npos ? port + ": " + why : why);
                done += static_cast<long>(speeds.size() - i);
                progress.advance(done, total);
                break;
            }
            FoundRegistrar found{port, speeds[i], {}, {}};
            ++search.probes;
            const bool answered = probe(session, speeds[i], found);
            if (answered) search.found.push_back(std::move(found));
            // A link without a line speed answers alike at every speed: one probe says it all.
            const bool last = answered || session.linkKind() != LinkKind::Serial;
            done += last ? static_cast<long>(speeds.size() - i) : 1;
            progress.advance(done, total);
            if (last) break;
        }
        session.disconnect();
    }
    return search;
}

}  // namespace kasmon
