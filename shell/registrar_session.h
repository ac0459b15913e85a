// The one owner of the registrar link: opens and closes the serial port or the USB link, reopens
// the port at another speed, identifies the registrar, keeps the last reply, and opens the bank
// terminal's port. The main window, every other window and kasmon-cli work through it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "link/clock.h"
#include "link/command_exchange.h"
#include "link/command_reply.h"
#include "link/command_set.h"
#include "shell/identification.h"
#include "shell/links.h"

namespace kasmon {

// What identification learnt of the connected registrar. Texts are code page 1251 as received.
struct Identity {
    std::string modelName;        // field 0 of the diagnostic information; kept after disconnection
    std::string reportedVersion;  // field 1 as the registrar reported it
    std::string firmwareVersion;  // the version the windows go by (the override applied on a serial link)
    std::string info;             // field 2, shown in the status bar
    bool narrowTape = false;      // 57 mm paper (extended print parameters of command 40)
    bool serviceMode = false;     // S0 bit 0 of the diagnostic reply
    int taxGroupCount = 0;
    int paymentTypeCount = 10;
    bool qksModel = false;
    LinkKind link = LinkKind::None;  // the link it was identified over
    ModelRules rules;                // the adaptations to the model
};

// How an identification ended. Step 40 is the registrar parameters, step 128 the diagnostic
// information; the failing reply is the session's last reply (nullptr when nothing was sent).
struct IdentifyResult {
    enum class Outcome { Identified, NoReply, DeviceError, NotSent };
    Outcome outcome = Outcome::NotSent;
    uint8_t step = 0;                   // the command that failed
    const CommandReply* reply = nullptr;
    bool narrowTape = false;            // from command 40, known even when command 128 failed
    std::string message;                // the catalogue's text for a failure (UTF-8)
    bool identified() const { return outcome == Outcome::Identified; }
};

class RegistrarSession {
public:
    RegistrarSession(Clock& clock, CommandExchange& exchange, DeviceCommandSet& commands, LinkProvider& links);

    CommandExchange& exchange() { return exchange_; }
    const CommandExchange& exchange() const { return exchange_; }
    DeviceCommandSet& commands() { return commands_; }
    LinkProvider& links() { return links_; }
    Clock& clock() { return clock_; }

    // --- the link ---
    LinkKind linkKind() const { return exchange_.linkKind(); }
    bool connected() const { return linkKind() != LinkKind::None; }
    // Opens a serial port at a speed, or a TCP link for a port named "tcp://HOST:PORT" (the link
    // provider tells them apart); onDeviceVirtualPort marks the registrar's own USB port (its
    // missing replies are asked for again after a longer pause). False when the port cannot be
    // opened; linkError() then says why.
    bool openSerial(const std::string& port, int speed, bool onDeviceVirtualPort = false);
    // Closes the port and opens it again at another speed (the registrar's speed was changed). When
    // the port does not open again, commands fail until the user connects anew. A TCP link is left
    // as it is (true): the bridge's line speed is not the program's to set.
    bool reopenSerial(int speed);
    void closeSerial();
    bool openUsb();
    void closeUsb();
    // Ends whichever link is open.
    void disconnect();
    const std::string& portName() const { return port_; }
    int speed() const { return speed_; }
    const std::string& linkError() const { return linkError_; }
    // Whether the last opening failed for lack of rights; linkError() then says what to do.
    bool linkErrorIsRights() const { return linkErrorIsRights_; }

    // Writes the command that switches the registrar's remote access off (serial only, no reply).
    void switchOffRemoteAccess() { exchange_.SwitchOffRemoteAccess(); }

    // --- identification ---
    // Commands 40 and 128 with the default password. On success identity() holds the new facts;
    // on failure it keeps those of the previous identification. versionOverride is [UkrVer]
    // Version, applied on a serial link only.
    IdentifyResult identify(int versionOverride = -1);
    const Identity& identity() const { return identity_; }
    bool identified() const { return identified_; }
    // Counts the successful identifications: a window that keeps what it read from the registrar
    // reads again once this has changed.
    uint64_t identifications() const { return identifications_; }
    // Opens the conversation of a session with a read-only exchange (the status query), so that the
    // first command that changes the registrar's state can never carry the sequence number of the
    // previous session's last frame (the registrar would answer it from its stored reply without
    // executing it). When that SEQ happens to collide, the stored answer belongs to another command
    // and is not taken: the query is made once more with a new sequence number. Returns the reply
    // of the query (nullptr when nothing was sent).
    const CommandReply* greet();
    // The status read of the main window and the status windows: command 128; a good reply
    // refreshes the payment type count. Returns the reply (nullptr when nothing was sent).
    const CommandReply* readStatus();

    // --- exchanges ---
    // One command: the reply, or nullptr when nothing was sent (whyNotSent() says why). A command
    // that sends nothing leaves the last reply as it was.
    const CommandReply* send(uint8_t code, std::string_view params);
    // One typed operation of the command set, judged the same way: run([&](DeviceCommandSet& c) {
    // return c.PrintReport(password, 1); }).
    template <class Operation>
    const CommandReply* run(Operation&& operation) {
        if (!connected()) return notConnected();
        const CommandReply* reply = operation(commands_);
        return sent(reply, commands_.result());
    }
    // Why the latest send(), run() or resendLast() sent nothing (UTF-8).
    const std::string& whyNotSent() const { return whyNotSent_; }
    // The last command again, with the same sequence number (the registrar answers a repeat without
    // executing it again) or a new one.
    const CommandReply* resendLast(bool newSequence);
    // The reply of the latest exchange of the program (whichever window sent it); nullptr until the
    // first exchange.
    const CommandReply* lastReply() const;
    // The mark the status windows go by: a reply is available to show.
    bool replyAvailable() const { return replyAvailable_; }
    void setReplyAvailable(bool on) { replyAvailable_ = on; }

    // --- the bank terminal (9600 8N1 on a second port) ---
    Transport* openBankTerminal(const std::string& port);
    void closeBankTerminal();
    Transport* bankTerminal() const { return bankTerminal_; }

private:
    const CommandReply* sent(const CommandReply* reply, int setResult);
    const CommandReply* notConnected();

    Clock& clock_;
    CommandExchange& exchange_;
    DeviceCommandSet& commands_;
    LinkProvider& links_;
    Identity identity_;
    bool identified_ = false;
    uint64_t identifications_ = 0;
    bool replyAvailable_ = false;
    bool exchanged_ = false;  // a command went out through send() or resendLast()
    std::string whyNotSent_;
    std::string port_;
    int speed_ = 0;
    std::string linkError_;
    bool linkErrorIsRights_ = false;
    Transport* bankTerminal_ = nullptr;
};

}  // namespace kasmon
