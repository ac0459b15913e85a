#include "link/command_exchange.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/exchange_log.h"

namespace kasmon {
namespace {
constexpr size_t kRawReplyCapacity = 299;  // the raw reply field holds 300 bytes with its NUL

CommandExchange::SequenceStart& startSource() {
    static CommandExchange::SequenceStart source = &CommandExchange::randomSequenceStart;
    return source;
}
}  // namespace

uint8_t CommandExchange::randomSequenceStart() {
    try {
        std::random_device device;
        return static_cast<uint8_t>(device());
    } catch (...) {
        // No random device: the moment and the process still differ from one run to the next.
        const auto t = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        const uint64_t x = t ^ (t >> 17) ^ (static_cast<uint64_t>(getpid()) * 0x9E3779B97F4A7C15ull);
        return static_cast<uint8_t>(x ^ (x >> 8) ^ (x >> 24));
    }
}

CommandExchange::SequenceStart CommandExchange::setSequenceStart(SequenceStart source) {
    SequenceStart previous = startSource();
    startSource() = source ? source : &randomSequenceStart;
    return previous;
}

CommandExchange::SequenceStart CommandExchange::sequenceStart() { return startSource(); }

CommandExchange::CommandExchange(Clock& clock, ExchangeLog* log)
    : clock_(clock), log_(log), sequenceCounter_(startSource()()) {
    frame_.reserve(kMaxRequestFrame);
    lastParams_.reserve(kMaxParamText);
    logLine_.reserve(kMaxParamText + 8);
    reply_.requestFrame.reserve(kMaxRequestFrame);
    reply_.rawReply.reserve(kRawReplyCapacity);
    reply_.dataText.reserve(kMaxReplyData);
    reply_.splitText.reserve(kMaxReplyData + 1);
    reply_.errorCode.reserve(ReplyParser::kErrorTextCapacity);
}

void CommandExchange::setTransport(Transport* transport) {
    transport_ = transport;
    resendCount_ = 0;
    linkIdle_ = true;
}

std::string CommandExchange::refusalFor(long code, std::string_view params) {
    char text[160];
    if (code < 0x20 || code > 0xFF) {
        return txf("Недопустимый код команды %1: допустимы коды от 32 до 255.", code);
    }
    if (params.size() > kMaxParamText) {
        std::snprintf(text, sizeof text, "%02lX", static_cast<unsigned long>(code));
        return txf("Строка параметров команды %1 длиннее %2 байт (%3): команда не отправлена.", text, kMaxParamText,
                   params.size());
    }
    return {};
}

bool CommandExchange::refuse(uint8_t code, std::string_view params) {
    refusal_ = refusalFor(code, params);
    return !refusal_.empty();
}

void CommandExchange::prepareFrame(uint8_t code, std::string_view params) {
    if (params.data() != lastParams_.data()) lastParams_.assign(params);
    lastCode_ = code;
    savedCounter_ = sequenceCounter_;
    ++sequenceCounter_;

    // Nothing of the previous reply may be taken for this one.
    parser_.reset();
    synCount_ = 0;
    linkIdle_ = false;

    const uint8_t seq = FrameCodec::seqByte(sequenceCounter_);
    if (log_) {
        char seqText[8];
        char codeText[8];
        std::snprintf(seqText, sizeof seqText, "%X", seq);
        std::snprintf(codeText, sizeof codeText, "%X", code);
        logLine_.assign(codeText).append(lastParams_);
        log_->write(seqText, logLine_);
    }
    FrameCodec::buildRequest(code, lastParams_, seq, frame_);
    reply_.requestFrame = frame_;
}

void CommandExchange::beginCommand() {
    stopped_ = false;
    frameSent_ = false;
    mayHaveRun_ = false;
    portFailed_ = false;
    portFailure_.clear();
}

bool CommandExchange::stopRequested() {
    if (!stopped_ && stopCheck_ && stopCheck_()) stopped_ = true;
    return stopped_;
}

bool CommandExchange::pause(int64_t ms) {
    if (!stopCheck_) {
        clock_.sleepMs(ms);
        return true;
    }
    for (int64_t left = ms; left > 0; left -= kStopPollMs) {
        if (stopRequested()) return false;
        clock_.sleepMs(left < kStopPollMs ? left : kStopPollMs);
    }
    return !stopRequested();
}

void CommandExchange::notePortFailure() {
    portFailed_ = true;
    const std::string why = transport_->failureText();
    portFailure_ = why.empty() ? tx("Отказ порта: запрос не передан регистратору!")
                               : txf("Отказ порта: запрос не передан регистратору (%1)!", why);
}

// The request left, so the registrar may have carried it out; its answer can no longer come.
void CommandExchange::noteLinkLost() {
    portFailed_ = true;
    portFailure_ = txf("Отказ порта: связь с регистратором прервана (%1)!", transport_->failureText());
}

// A stop before a frame left or during the pause before a resend: the record is left clean.
void CommandExchange::endStopped() {
    stopped_ = true;
    reception_ = Reception::Stopped;
    parser_.reset();
    finishReply();
}

CommandExchange::Transmit CommandExchange::transmit(uint8_t code, std::string_view params, bool sameSeq) {
    if (!linkIdle_) return Transmit::NotSent;
    if (stopRequested()) {
        // A stop requested before the frame left: nothing is sent and nothing of an earlier
        // exchange is handed back. The counter and the last command stay as the last frame left
        // them, so that no later frame repeats a SEQ for another command.
        reply_.requestFrame.clear();
        reply_.rawReply.clear();
        endStopped();
        return Transmit::Done;
    }
    // A resend carries the same sequence number, so the registrar answers it from its stored
    // reply without executing the command a second time.
    if (sameSeq) sequenceCounter_ = savedCounter_;
    prepareFrame(code, params);
    // The raw record holds this transmission's bytes only.
    reply_.rawReply.clear();
    if (!transport_) {
        abort_ = true;
        if (stopHandler_) stopHandler_(tx("Ошибка выбора устройства подключения!"));
        return Transmit::Aborted;
    }
    frameSent_ = true;
    switch (transport_->writeFrame(frame_)) {
    case WriteOutcome::Sent:
        reception_ = waitForReply();
        if (reception_ == Reception::LinkLost) noteLinkLost();
        break;
    case WriteOutcome::GaveUp:
    case WriteOutcome::Failed:
        // The port could not carry the frame: there is nothing to wait for, and the user is told
        // that the port failed rather than that the registrar is silent.
        reception_ = Reception::PortFailed;
        notePortFailure();
        break;
    case WriteOutcome::Abort: abort_ = true; return Transmit::Aborted;
    }
    // Only a NAK says that the registrar did not take the frame; a port that refused it did not
    // pass it on. Anything else may follow an execution whose answer did not arrive whole.
    if (reception_ != Reception::Nak && reception_ != Reception::PortFailed) mayHaveRun_ = true;
    finishReply();
    linkIdle_ = true;

    if (log_ && log_->comments()) {
        char first[32];
        std::snprintf(first, sizeof first, "%X SYN=%ld", 0x20 + parser_.replySeq() % 95, synCount_);
        logLine_.assign(";").append(reply_.rawReply);
        log_->write(first, logLine_);
    }
    return Transmit::Done;
}

CommandExchange::Reception CommandExchange::waitForReply() {
    const bool usb = transport_->kind() == LinkKind::Usb;
    const uint8_t seq = static_cast<uint8_t>(frame_[2]);
    const uint8_t code = static_cast<uint8_t>(frame_[3]);
    const int64_t start = clock_.monotonicMs();
    uint8_t lastByte = 0;
    // Empty reads in a row. Any byte, noise included, shows that the line is alive: noise before
    // a reply must not end the wait for it. A line that never falls silent is bounded by the
    // busy-wait limit.
    int emptyReads = 0;
    for (;;) {
        const ReadResult r = transport_->readByte();
        if (r.gotByte()) {
            lastByte = r.byte;
            if (r.byte == ctl::Syn) {
                ++synCount_;
            } else if (reply_.rawReply.size() < kRawReplyCapacity) {
                reply_.rawReply.push_back(static_cast<char>(r.byte));
            }
            parser_.feed(r.byte);
            if (parser_.complete()) {
                if (parser_.nak()) return Reception::Nak;
                // A damaged frame cannot be trusted to say whose answer it is: ask again.
                if (!parser_.checksumGood()) return Reception::BadChecksum;
                if (parser_.replySeq() == static_cast<uint8_t>(seq - 0x20) && parser_.replyCommand() == code)
                    return Reception::Reply;
                // The answer to some other request (a late reply of an earlier exchange): it is
                // not this command's outcome. Forget it and keep waiting.
                parser_.reset();
            } else if (parser_.done()) {
                return Reception::Malformed;
            }
            emptyReads = 0;
        } else {
            if (usb) {
                if (lastByte != ctl::Terminator) parser_.toIdle();
            } else if (r.kind == ReadResult::Kind::Error) {
                if (transport_->connectionLost()) return Reception::LinkLost;
                transport_->clearError();
                parser_.toIdle();
            }
            ++emptyReads;
        }
        // Asked after every read, whatever it brought: a line that streams bytes without end
        // (a frame that keeps restarting) must not hold a stop request back.
        if (stopRequested()) return Reception::Stopped;
        if (emptyReads >= silenceReadLimit_) return Reception::Silence;
        if (clock_.monotonicMs() - start >= busyWaitLimitMs_) return Reception::BusyTooLong;
    }
}

void CommandExchange::finishReply() {
    // Only a whole frame fills the record; anything else leaves it clean.
    const bool frame = reception_ == Reception::Reply || reception_ == Reception::BadChecksum;
    switch (reception_) {
    case Reception::Reply: reply_.statusWord = 0; break;
    case Reception::BadChecksum: reply_.statusWord = ChecksumError; break;
    case Reception::Nak: reply_.statusWord = Nak; break;
    default: reply_.statusWord = NoReply; break;
    }
    for (size_t i = 0; i < kStatusByteCount; ++i)
        reply_.statusBytes[i] = frame ? static_cast<uint8_t>(parser_.statusBytes()[i] & 0x7F) : 0;
    if (frame) {
        reply_.dataText.assign(parser_.dataText());
        reply_.errorCode.assign(parser_.errorText());
    } else {
        reply_.dataText.clear();
        reply_.errorCode.clear();
    }
    splitReplyFields(lastCode_, reply_.dataText, reply_);
}

const CommandReply* CommandExchange::SendCommand(uint8_t code, std::string_view params) {
    if (refuse(code, params)) return nullptr;
    beginCommand();
    linkIdle_ = true;
    if (transmit(code, params) == Transmit::Aborted) return nullptr;
    for (int pass = 1; pass <= retryCount_; ++pass) {
        int64_t pauseMs = kResendPauseMs;
        bool counted = true;
        switch (reception_) {
        case Reception::Reply:
        case Reception::BusyTooLong:
        case Reception::Stopped:
        case Reception::PortFailed:
        case Reception::LinkLost: return &reply_;
        case Reception::Silence:
            // The registrar's own virtual port needs longer to come back after silence.
            if (onDeviceVirtualPort_) {
                pauseMs = kNoReplyResendPauseMs;
                counted = false;
            }
            break;
        case Reception::Nak:
        case Reception::BadChecksum:
        case Reception::Malformed: break;
        }
        if (counted) ++resendCount_;
        if (!pause(pauseMs)) {
            endStopped();
            break;
        }
        if (transmit(lastCode_, lastParams_, true) == Transmit::Aborted) return nullptr;
    }
    return &reply_;
}

const CommandReply* CommandExchange::ResendLastCommand(bool newSequence) {
    refusal_.clear();
    if (!linkIdle_) return nullptr;
    if (lastCode_ < 0x20) {
        refusal_ = tx("Нет команды для повтора.");
        return nullptr;
    }
    // The same frame again may be answered from a run of the command that the previous exchange
    // could not confirm.
    const bool mayHaveRun = !newSequence && mayHaveRun_;
    beginCommand();
    mayHaveRun_ = mayHaveRun;
    if (transmit(lastCode_, lastParams_, !newSequence) == Transmit::Aborted) return nullptr;
    return &reply_;
}

void CommandExchange::SwitchOffRemoteAccess() {
    if (!transport_ || (transport_->kind() != LinkKind::Serial && transport_->kind() != LinkKind::Tcp)) return;
    beginCommand();
    if (stopRequested()) return;  // nothing leaves once a stop was asked for
    frameSent_ = true;
    prepareFrame(cmd::SetServiceParam, "418263;20;0;");
    if (transport_->writeFrame(frame_) == WriteOutcome::Sent) {
        clock_.sleepMs(kOneWayPauseMs);
        transport_->purge();
    } else {
        notePortFailure();
    }
    linkIdle_ = true;
}

}  // namespace kasmon
