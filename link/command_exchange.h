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
    //
    // A reply counts only when it is whole, its checksum is right and it carries the request's SEQ
    // and command; a reply to anything else is dropped and the wait goes on. A missing, malformed,
    // refused (NAK) or damaged reply is asked for again with the same SEQ, so the registrar answers
    // from its stored reply instead of executing the command twice; up to RetryCount times, after
    // 2000 ms (3000 ms after silence on the registrar's own virtual port). A failed port, a stop
    // request and a registrar busy past the busy-wait limit end the exchange at once with NoReply.
    const CommandReply* SendCommand(uint8_t code, std::string_view params);
    // Sends the last command again; without a new sequence the frame keeps its SEQ.
    // Returns nullptr and sends nothing while a frame is in flight.
    const CommandReply* ResendLastCommand(bool newSequence);
    // Serial and TCP (a serial line behind a bridge) only: writes command 136 "418263;20;0;" without waiting for a reply.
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
    // Empty reads in a row after which a wait for a reply ends as silence (kEmptyReadLimit by
    // default); a probe of the line waits less.
    void setSilenceReadLimit(int reads) { silenceReadLimit_ = reads > 0 ? reads : kEmptyReadLimit; }
    int silenceReadLimit() const { return silenceReadLimit_; }
    bool aborted() const { return abort_; }
    const std::string& refusal() const { return refusal_; }
    // Why a command could not go out, in the exchange's words (a code outside 32..255, a parameter
    // text over 219 bytes); empty when it can. The script interpreter asks it before sending, so a
    // script line is refused in the same words the link would use.
    static std::string refusalFor(long code, std::string_view params);

    // Every exchange starts its counter where sequenceStart() puts it: by default an unpredictable
    // value, so that the first frame of a run does not repeat the SEQ of the previous run's last
    // frame (the registrar would answer it from its stored reply without executing it).
    uint8_t sequenceCounter() const { return sequenceCounter_; }
    void setSequenceCounter(uint8_t v) { sequenceCounter_ = v; }
    using SequenceStart = uint8_t (*)();
    // Where new exchanges take their first counter value from; returns the previous source.
    // Programs keep the default; tests that compare frames byte for byte pin it.
    static SequenceStart setSequenceStart(SequenceStart source);
    static SequenceStart sequenceStart();
    // The default source: the system's random device.
    static uint8_t randomSequenceStart();
    uint8_t lastCommand() const { return lastCode_; }
    const std::string& lastParams() const { return lastParams_; }
    long synCount() const { return synCount_; }

    // Told when a frame was to be sent with no link chosen; the application stops.
    void setStopHandler(std::function<void(std::string_view message)> handler) { stopHandler_ = std::move(handler); }

    // A registrar that keeps sending SYN (a long report prints for minutes) is waited for at most
    // this long from the moment the frame left; then the exchange ends with NoReply, unrepeated.
    void setBusyWaitLimitMs(int64_t ms) { busyWaitLimitMs_ = ms; }
    int64_t busyWaitLimitMs() const { return busyWaitLimitMs_; }

    // Asked before a frame is sent, after every read while the exchange waits (whatever the read
    // brought) and during the pauses before a resend; true ends the exchange at once with NoReply.
    // Asked before the first frame, nothing is sent; later the command may or may not have been
    // executed: stoppedByUser() tells the caller so, sentNothing() whether a frame left at all.
    void setStopCheck(std::function<bool()> check) { stopCheck_ = std::move(check); }
    const std::function<bool()>& stopCheck() const { return stopCheck_; }
    bool stoppedByUser() const { return stopped_; }
    // The last command handed no frame to the transport: a stop came before it.
    bool sentNothing() const { return !frameSent_; }

    // The last exchange ended without the whole, checked answer, yet the registrar may have carried
    // the command out: a frame of it went out and was not refused with NAK, and what came back was
    // lost, cut short, damaged, or not waited for to its end. Whatever the last pass brought (a NAK
    // to a resend included), the caller cannot tell the user that the command was not executed. A
    // command refused with NAK every time it was sent was not carried out.
    bool outcomeUnknown() const { return mayHaveRun_ && reception_ != Reception::Reply; }

    // The port failed during the last exchange (it refused the request or did not take it in
    // time, or a network connection closed while the answer was awaited); the exchange ended at
    // once with NoReply. portFailure() says what happened, for the
    // user, instead of a timeout.
    bool portFailed() const { return portFailed_; }
    const std::string& portFailure() const { return portFailure_; }

    static constexpr int kEmptyReadLimit = 50;
    static constexpr int64_t kResendPauseMs = 2000;
    static constexpr int64_t kNoReplyResendPauseMs = 3000;
    static constexpr int64_t kOneWayPauseMs = 200;
    static constexpr int64_t kDefaultBusyWaitLimitMs = 5 * 60 * 1000;
    // Pauses are cut into steps this long so that a stop request is heard during them.
    static constexpr int64_t kStopPollMs = 100;

private:
    enum class Transmit { Done, Aborted, NotSent };
    // What one transmission brought.
    enum class Reception {
        Reply,        // the whole, checked answer to this request
        Nak,          // the registrar refused the frame
        BadChecksum,  // a whole frame whose checksum is wrong: line noise
        Malformed,    // a frame cut short, with a byte lost or added, or without its terminator
        Silence,      // no life on the link for the empty-read limit
        BusyTooLong,  // the busy-wait limit ran out
        Stopped,      // the stop check asked to stop
        PortFailed,   // the port could not carry the frame
        LinkLost,     // the connection closed while the answer was awaited
    };
    void prepareFrame(uint8_t code, std::string_view params);
    // sameSeq: the frame carries the SEQ of the last frame (a resend).
    Transmit transmit(uint8_t code, std::string_view params, bool sameSeq = false);
    Reception waitForReply();
    void finishReply();
    bool refuse(uint8_t code, std::string_view params);
    void beginCommand();
    bool stopRequested();
    // Sleeps ms, listening for a stop request; false when the pause was stopped.
    bool pause(int64_t ms);
    void endStopped();
    void notePortFailure();
    void noteLinkLost();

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
    int silenceReadLimit_ = kEmptyReadLimit;
    int resendCount_ = 0;
    long synCount_ = 0;
    bool linkIdle_ = false;
    bool onDeviceVirtualPort_ = false;
    bool abort_ = false;
    std::string refusal_;
    std::function<void(std::string_view)> stopHandler_;
    std::string logLine_;
    Reception reception_ = Reception::Silence;
    int64_t busyWaitLimitMs_ = kDefaultBusyWaitLimitMs;
    std::function<bool()> stopCheck_;
    bool stopped_ = false;
    bool frameSent_ = false;  // a frame of the current command went to the transport
    bool mayHaveRun_ = false;  // a frame of the current command reached the registrar unrefused
    bool portFailed_ = false;
    std::string portFailure_;
};

}  // namespace kasmon
