#include "link/frame_codec.h"

namespace kasmon {

uint16_t FrameCodec::checksum(std::string_view covered) {
    uint16_t sum = 0;
    for (unsigned char c : covered) sum = static_cast<uint16_t>(sum + c);
    return sum;
}

std::array<char, 4> FrameCodec::checksumChars(uint16_t sum) {
    return {static_cast<char>(0x30 + ((sum >> 12) & 0xF)), static_cast<char>(0x30 + ((sum >> 8) & 0xF)),
            static_cast<char>(0x30 + ((sum >> 4) & 0xF)), static_cast<char>(0x30 + (sum & 0xF))};
}

bool FrameCodec::buildRequest(uint8_t command, std::string_view params, uint8_t seq, std::string& out) {
    out.clear();
    if (params.size() > kMaxParamText || command < 0x20) return false;
    out.push_back(static_cast<char>(ctl::Preamble));
    out.push_back(static_cast<char>(params.size() + 4 + 0x20));
    out.push_back(static_cast<char>(seq));
    out.push_back(static_cast<char>(command));
    out.append(params);
    out.push_back(static_cast<char>(ctl::Postamble));
    auto cs = checksumChars(checksum(std::string_view(out).substr(1)));
    out.append(cs.data(), cs.size());
    out.push_back(static_cast<char>(ctl::Terminator));
    return true;
}

std::string FrameCodec::buildReply(uint8_t seq, uint8_t command, std::string_view errorCode, std::string_view data,
                                   const StatusBytes& status) {
    if (data.size() > kMaxReplyData) data = data.substr(0, kMaxReplyData);
    std::string f;
    f.reserve(kMaxReplyFrame + errorCode.size());
    f.push_back(static_cast<char>(ctl::Preamble));
    f.push_back(static_cast<char>(data.size() + 0x30));
    f.push_back(static_cast<char>(seq));
    f.push_back(static_cast<char>(command));
    f.append(errorCode);
    f.push_back(';');
    f.append(data);
    f.push_back(static_cast<char>(ctl::Separator));
    for (uint8_t s : status) f.push_back(static_cast<char>(s));
    f.push_back(static_cast<char>(ctl::Postamble));
    auto cs = checksumChars(checksum(std::string_view(f).substr(1)));
    f.append(cs.data(), cs.size());
    f.push_back(static_cast<char>(ctl::Terminator));
    return f;
}

void ReplyParser::reset() {
    state_ = State::Idle;
    beginFrame();
    replySeq_ = 0;
    replyCommand_ = 0;
    done_ = false;
    complete_ = false;
    malformed_ = false;
    nak_ = false;
}

// Forgets everything of the frame being received.
void ReplyParser::beginFrame() {
    expected_ = 0;
    covered_ = 0;
    errorLen_ = 0;
    errorText_[0] = 0;
    dataLen_ = 0;
    dataText_[0] = 0;
    status_.fill(0);
    position_ = 0;
    runningSum_ = 0;
    receivedChecksum_ = 0;
    checksumRead_ = false;
}

void ReplyParser::feed(uint8_t b) {
    if (b == ctl::Preamble) {
        state_ = State::Idle;
        handle(b);
    } else if (b == ctl::Terminator) {
        // A terminator ends the frame in progress; with no frame in progress it is line noise.
        if (state_ == State::Idle) return;
        state_ = State::End;
        handle(b);
    } else if (b == ctl::Nak && state_ == State::Idle) {
        // A refusal comes alone, between frames. Inside a frame 0x15 is one of its bytes (a data
        // byte, a status byte) and goes to the state in progress like any other.
        nak_ = true;
        complete_ = true;
    } else {
        handle(b);
    }
}

void ReplyParser::handle(uint8_t b) {
    switch (state_) {
    case State::Idle:
        if (b == ctl::Preamble) {
            beginFrame();
            state_ = State::Length;
        }
        break;
    case State::Length:
        if (b < 0x30) { state_ = State::Idle; break; }
        expected_ = b - 0x30u;
        add(b);
        state_ = State::Sequence;
        break;
    case State::Sequence:
        if (b < 0x20) { state_ = State::Idle; break; }
        replySeq_ = static_cast<uint8_t>(b - 0x20);
        add(b);
        state_ = State::Command;
        break;
    case State::Command:
        replyCommand_ = b;
        add(b);
        position_ = 0;
        state_ = State::ErrorCode;
        break;
    case State::ErrorCode:
        add(b);
        if (b == ctl::FieldEnd) {
            errorText_[errorLen_] = 0;
            position_ = 0;
            state_ = expected_ > 0 ? State::Data : State::Separator;
        } else if (errorLen_ + 1 < kErrorTextCapacity) {
            // An over-long error code is cut to the 19 characters its field holds; the frame's
            // length then disagrees with LEN and the reply is not taken.
            errorText_[errorLen_++] = static_cast<char>(b);
            errorText_[errorLen_] = 0;
        }
        break;
    case State::Data:
        if (position_ < expected_) {
            dataText_[position_++] = static_cast<char>(b);
            add(b);
        }
        if (position_ == expected_) {
            dataLen_ = position_;
            dataText_[dataLen_] = 0;
            state_ = State::Separator;
        }
        break;
    case State::Separator:
        if (b == ctl::Separator) {
            position_ = 0;
            add(b);
            state_ = State::Status;
        } else {
            state_ = State::Idle;
        }
        break;
    case State::Status:
        if (position_ < kStatusByteCount) {
            status_[position_++] = b;
            add(b);
        }
        if (position_ == kStatusByteCount) state_ = State::Postamble;
        break;
    case State::Postamble:
        if (b == ctl::Postamble) {
            position_ = 0;
            receivedChecksum_ = 0;
            add(b);
            state_ = State::Checksum;
        } else {
            state_ = State::Idle;
        }
        break;
    case State::Checksum:
        // Only "0".."?" carry a nibble. Any other byte breaks the frame, even where its value would
        // happen to give the right sum: the frame is dropped, as a broken LEN or postamble drops it.
        if (b < 0x30 || b > 0x3F) {
            state_ = State::Idle;
            break;
        }
        if (position_ < 4) {
            receivedChecksum_ = static_cast<uint16_t>(receivedChecksum_ * 16 + (b - 0x30));
            ++position_;
        }
        if (position_ == 4) {
            checksumRead_ = true;
            state_ = State::End;
        }
        break;
    case State::End:
        state_ = State::Idle;
        done_ = true;
        // LEN counts the bytes from itself through the postamble, plus 0x20.
        if (b == ctl::Terminator && checksumRead_ && covered_ == expected_ + 0x10)
            complete_ = true;
        else
            malformed_ = true;
        break;
    }
}

}  // namespace kasmon
