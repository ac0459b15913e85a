#include "link/command_exchange.h"

#include <cstdio>

#include "link/command_codes.h"
#include "link/exchange_log.h"

namespace kasmon {
namespace {
constexpr size_t kRawReplyCapacity = 299;  // the raw reply field holds 300 bytes with its NUL
}

CommandExchange::CommandExchange(Clock& clock, ExchangeLog* log) : clock_(clock), log_(log) {
    frame_.reserve(kMaxRequestFrame);
    lastParams_.reserve(kMaxParamText);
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

bool CommandExchange::refuse(uint8_t code, std::string_view params) {
    refusal_.clear();
    if (code < 0x20) {
        char text[96];
        std::snprintf(text, sizeof text, "Недопустимый код команды %u: допустимы коды от 32 до 255.", code);
        refusal_ = text;
    } else if (params.size() > kMaxParamText) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "Строка параметров команды %02X длиннее %zu байт (%zu): команда не отправлена.", code,
                      kMaxParamText, params.size());
        refusal_ = text;
    }
    return !refusal_.empty();
}

void CommandExchange::prepareFrame(uint8_t code, std::string_view params) {
    if (params.data() != lastParams_.data()) lastParams_.assign(params);
    lastCode_ = code;
    savedCounter_ = sequenceCounter_;
    ++sequenceCounter_;

    parser_.reset();
    synCount_ = 0;
    linkIdle_ = false;

    const uint8_t seq = FrameCodec::seqByte(sequenceCounter_);
    if (log_) {
        char seqText[8];
        char codeText[8];
        std::snprintf(seqText, sizeof seqText, "%X", seq);
        std::snprintf(codeText, sizeof codeText, "%X", code);
        std::string line(codeText);
        line.append(lastParams_);
        log_->write(seqText, line);
    }
    FrameCodec::buildRequest(code, lastParams_, seq, frame_);
    reply_.requestFrame = frame_;
}

CommandExchange::Transmit CommandExchange::transmit(uint8_t code, std::string_view params) {
    if (!linkIdle_) return Transmit::NotSent;
    prepareFrame(code, params);
    if (!transport_) {
        abort_ = true;
        if (stopHandler_) stopHandler_("Ошибка выбора устройства подключения!");
        return Transmit::Aborted;
    }
    switch (transport_->writeFrame(frame_)) {
    case WriteOutcome::Sent: waitForReply(); break;
    case WriteOutcome::GaveUp:
        // The link could not carry the frame at all: the exchange reports a missing reply
        // and leaves the link ready for the next command.
        parser_.setComplete(false);
        break;
    case WriteOutcome::Abort: abort_ = true; return Transmit::Aborted;
    }
    finishReply();
    linkIdle_ = true;

    if (log_ && log_->comments()) {
        char first[32];
        std::snprintf(first, sizeof first, "%X SYN=%ld", 0x20 + parser_.replySeq() % 95, synCount_);
        std::string second(";");
        second.append(reply_.rawReply);
        log_->write(first, second);
    }
    return Transmit::Done;
}

void CommandExchange::waitForReply() {
    const bool usb = transport_->kind() == LinkKind::Usb;
    size_t rawPosition = 0;
    uint8_t lastByte = 0;
    int emptyReads = 0;
    parser_.clearDone();
    while (emptyReads < kEmptyReadLimit) {
        const ReadResult r = transport_->readByte();
        if (r.gotByte()) {
            emptyReads = 0;
            lastByte = r.byte;
            if (r.byte == ctl::Syn) {
                ++synCount_;
            } else {
                // Received bytes overwrite the previous reply from its start.
                if (rawPosition == 0) reply_.rawReply.clear();
                if (reply_.rawReply.size() < kRawReplyCapacity) reply_.rawReply.push_back(static_cast<char>(r.byte));
                ++rawPosition;
            }
            parser_.feed(r.byte);
            if (!parser_.done()) continue;
        } else if (usb) {
            if (lastByte != ctl::Terminator) parser_.toIdle();
        } else if (r.kind == ReadResult::Kind::Error) {
            transport_->clearError();
            parser_.toIdle();
        }
        if (parser_.complete()) break;
        ++emptyReads;
        if (parser_.done()) break;
    }
    parser_.clearDone();
}

void CommandExchange::finishReply() {
    const bool complete = parser_.complete();
    for (size_t i = 0; i < kStatusByteCount; ++i)
        reply_.statusBytes[i] = static_cast<uint8_t>(parser_.statusBytes()[i] & 0x7F);
    if (!complete)
        reply_.statusWord = NoReply;
    else if (parser_.nak())
        reply_.statusWord = Nak;
    else if (!parser_.checksumGood())
        reply_.statusWord = ChecksumError;
    else
        reply_.statusWord = 0;
    reply_.dataText.assign(parser_.dataText());
    reply_.errorCode.assign(parser_.errorText());
    splitReplyFields(lastCode_, reply_.dataText, reply_);
}

// The shape of a reply frame: preamble, LEN, SEQ, CMD, the error code's ';', the postamble before
// the four checksum characters, and the terminator.
bool CommandExchange::rawReplyWellFormed() const {
    const std::string& r = reply_.rawReply;
    auto at = [&](size_t i) { return static_cast<uint8_t>(r[i]); };
    return r.size() >= 10 && at(0) == ctl::Preamble && at(1) >= 0x30 && at(2) >= 0x20 && at(2) <= 0x7F &&
           at(3) >= 0x20 && r[8] == ';' && at(r.size() - 1) == ctl::Terminator &&
           at(r.size() - 6) == ctl::Postamble;
}

const CommandReply* CommandExchange::SendCommand(uint8_t code, std::string_view params) {
    if (refuse(code, params)) return nullptr;
    linkIdle_ = true;
    if (transmit(code, params) == Transmit::Aborted) return nullptr;
    for (int pass = 1; pass <= retryCount_; ++pass) {
        if (!rawReplyWellFormed()) {
            clock_.sleepMs(kResendPauseMs);
            ++resendCount_;
        } else if ((reply_.statusWord & NoReply) && onDeviceVirtualPort_) {
            clock_.sleepMs(kNoReplyResendPauseMs);
        } else {
            break;
        }
        // A resend carries the same sequence number, so the registrar answers it without
        // executing the command a second time.
        sequenceCounter_ = savedCounter_;
        if (transmit(lastCode_, lastParams_) == Transmit::Aborted) return nullptr;
    }
    return &reply_;
}

const CommandReply* CommandExchange::ResendLastCommand(bool newSequence) {
    refusal_.clear();
    if (!linkIdle_) return nullptr;
    if (lastCode_ < 0x20) {
        refusal_ = "Нет команды для повтора.";
        return nullptr;
    }
    if (!newSequence) sequenceCounter_ = savedCounter_;
    if (transmit(lastCode_, lastParams_) == Transmit::Aborted) return nullptr;
    return &reply_;
}

void CommandExchange::SwitchOffRemoteAccess() {
    if (!transport_ || transport_->kind() != LinkKind::Serial) return;
    prepareFrame(cmd::SetServiceParam, "418263;20;0;");
    transport_->writeFrame(frame_);
    clock_.sleepMs(kOneWayPauseMs);
    transport_->purge();
    linkIdle_ = true;
}

}  // namespace kasmon
