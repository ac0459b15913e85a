// One request to the registrar turned into one validated reply, with resends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "link/clock.h"
#include "link/command_reply.h"
#include "link/frame_codec.h"
#include "link/transport.h"

namespace kasmon {

class ExchangeLog;

class CommandExchange {
public:
    explicit CommandExchange(Clock& clock, ExchangeLog* log = nullptr);

    // The active link; nullptr means no link kind is chosen. Attaching or detaching resets
    // ResendCount and marks the link idle.
    void setTransport(Transport* transport);
    Transport* transport() const { return transport_; }
    LinkKind linkKind() const { return transport_ ? transport_->kind() : LinkKind::None; }

    // Sends one command and waits for its validated reply. Returns nullptr when nothing could be
    // sent: the text is over 219 bytes or the code below 32 (refusal() says why), or the
    // application is being stopped (aborted()).
    const CommandReply* SendCommand(uint8_t code, std::string_view params);
    // Sends the last command again; without a new sequence the frame keeps its SEQ.
    // Returns nullptr and sends nothing while a frame is in flight.
    const CommandReply* ResendLastCommand(bool newSequence);
    // Serial only: writes command 136 "418263;20;0;" without waiting for a reply.
    void SwitchOffRemoteAccess();

    const CommandReply& reply() const { return reply_; }

    void setRetryCount(int n) { retryCount_ = n; }
    int RetryCount() const { return retryCount_; }
    int ResendCount() const { return resendCount_; }
    void resetResendCount() { resendCount_ = 0; }
    void setLinkIdle(bool idle) { linkIdle_ = idle; }
    bool linkIdle() const { return linkIdle_; }
    void setOnDeviceVirtualPort(bool on) { onDeviceVirtualPort_ = on; }
    bool onDeviceVirtualPort() const { return onDeviceVirtualPort_; }
    bool aborted() const { return abort_; }
    const std::string& refusal() const { return refusal_; }

    uint8_t sequenceCounter() const { return sequenceCounter_; }
    void setSequenceCounter(uint8_t v) { sequenceCounter_ = v; }
    uint8_t lastCommand() const { return lastCode_; }
    const std::string& lastParams() const { return lastParams_; }
    long synCount() const { return synCount_; }

    // Told when a frame was to be sent with no link chosen; the application stops.
    void setStopHandler(std::function<void(std::string_view message)> handler) { stopHandler_ = std::move(handler); }

    static constexpr int kEmptyReadLimit = 50;
    static constexpr int64_t kResendPauseMs = 2000;
    static constexpr int64_t kNoReplyResendPauseMs = 3000;
    static constexpr int64_t kOneWayPauseMs = 200;

private:
    enum class Transmit { Done, Aborted, NotSent };
    void prepareFrame(uint8_t code, std::string_view params);
    Transmit transmit(uint8_t code, std::string_view params);
    void waitForReply();
    void finishReply();
    bool rawReplyWellFormed() const;
    bool refuse(uint8_t code, std::string_view params);

    Clock& clock_;
    ExchangeLog* log_;
    Transport* transport_ = nullptr;
    ReplyParser parser_;
    CommandReply reply_;
    std::string frame_;
    std::string lastParams_;
    uint8_t lastCode_ = 0;
    uint8_t sequenceCounter_ = 0;
    uint8_t savedCounter_ = 0;
    int retryCount_ = 4;
    int resendCount_ = 0;
    long synCount_ = 0;
    bool linkIdle_ = false;
    bool onDeviceVirtualPort_ = false;
    bool abort_ = false;
    std::string refusal_;
    std::function<void(std::string_view)> stopHandler_;
};

}  // namespace kasmon
