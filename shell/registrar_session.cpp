/*
 * Carries every registrar exchange through one CommandExchange whose transport comes from the
 * LinkProvider: openSerial, reopenSerial and openUsb set that transport, and closeSerial, closeUsb
 * and disconnect clear it. send, run and resendLast refuse early without a link and pass through
 * sent, the one place that records why nothing went out and whether any exchange happened.
 * identify chains commands 40 and 128 and replaces the stored Identity only when both passed.
 * greet and readStatus reuse command 128 as the status query, and the bank terminal is a separate
 * transport kept beside the registrar link.
 */
#include "shell/registrar_session.h"

#include "i18n/catalogue.h"
#include "link/cp1251.h"
#include "link/command_codes.h"
#include "link/protocol.h"
#include "shell/operation.h"
#include "status/error_catalogue.h"

namespace kasmon {

namespace {
const std::string kPasswordField = std::string(protocol::kDefaultPassword) + ";";
}

RegistrarSession::RegistrarSession(Clock& clock, CommandExchange& exchange, DeviceCommandSet& commands,
                                   LinkProvider& links)
    : clock_(clock), exchange_(exchange), commands_(commands), links_(links) {}

bool RegistrarSession::openSerial(const std::string& port, int speed, bool onDeviceVirtualPort) {
    // Both error fields are reset first so that a success leaves no stale reason; the provider's
    // text wins, and the catalogue line is only a fallback for an empty one.
    linkError_.clear();
    linkErrorIsRights_ = false;
    Transport* t = links_.openSerial(port, speed);
    if (!t) {
        linkError_ = links_.lastError();
        linkErrorIsRights_ = links_.lastErrorIsRights();
        if (linkError_.empty()) linkError_ = tx("Невозможно подключить порт");
        return false;
    }
    // port_ and speed_ change only on success; reopenSerial later opens port_ again.
    port_ = port;
    speed_ = speed;
    exchange_.setTransport(t);
    exchange_.setOnDeviceVirtualPort(onDeviceVirtualPort);
    return true;
}

bool RegistrarSession::reopenSerial(int speed) {
    // A bridge on the network keeps its own line speed: the connection stays as it is.
    if (linkKind() == LinkKind::Tcp) return true;
    if (linkKind() != LinkKind::Serial) return false;
    // The transport and the virtual-port flag are saved before closing, because openSerial sets
    // the flag anew and a failed open would otherwise leave the exchange without them.
    Transport* previous = exchange_.transport();
    const bool onVirtualPort = exchange_.onDeviceVirtualPort();
    links_.closeSerial();
    if (openSerial(port_, speed, onVirtualPort)) return true;
    // The closed port stays the link: the next command fails as the port failing, and the main
    // window can still disconnect and connect again.
    exchange_.setTransport(previous);
    return false;
}

void RegistrarSession::closeSerial() {
    links_.closeSerial();
    // The transport is dropped only for a serial or TCP link, so a USB transport stays in place;
    // the virtual-port flag is cleared in every case.
    if (linkKind() == LinkKind::Serial || linkKind() == LinkKind::Tcp) exchange_.setTransport(nullptr);
    exchange_.setOnDeviceVirtualPort(false);
}

bool RegistrarSession::openUsb() {
    linkError_.clear();
    linkErrorIsRights_ = false;
    exchange_.setLinkIdle(true);
    Transport* t = links_.usbConnect();
    if (!t) {
        linkError_ = links_.lastError();
        linkErrorIsRights_ = links_.lastErrorIsRights();
        if (linkError_.empty()) linkError_ = tx("Регистратор USB не найден или не открывается");
        return false;
    }
    exchange_.setTransport(t);
    exchange_.setOnDeviceVirtualPort(false);
    return true;
}

void RegistrarSession::closeUsb() {
    links_.usbDisconnect();
    if (linkKind() == LinkKind::Usb) exchange_.setTransport(nullptr);
}

void RegistrarSession::disconnect() {
    // Any link other than USB, including no link at all, goes through closeSerial.
    if (linkKind() == LinkKind::Usb) closeUsb();
    else closeSerial();
}

const CommandReply* RegistrarSession::sent(const CommandReply* reply, int setResult) {
    // Cleared on every call, so whyNotSent_ always describes the latest command; the refusal text
    // for the command set's result comes first, and the exchange's refusal is used only when that
    // is empty.
    whyNotSent_.clear();
    if (reply) {
        exchanged_ = true;
        return reply;
    }
    whyNotSent_ = refusalText(setResult);
    if (whyNotSent_.empty()) whyNotSent_ = exchange_.refusal();
    return nullptr;
}

// Nothing goes out without a link: the exchange would take a frame without a link for a reason to
// stop the program.
const CommandReply* RegistrarSession::notConnected() {
    whyNotSent_ = tx("Нет связи с регистратором: команда не отправлена.");
    return nullptr;
}

const CommandReply* RegistrarSession::send(uint8_t code, std::string_view params) {
    if (!connected()) return notConnected();
    return sent(exchange_.SendCommand(code, params), DeviceCommandSet::kSent);
}

const CommandReply* RegistrarSession::resendLast(bool newSequence) {
    if (!connected()) return notConnected();
    return sent(exchange_.ResendLastCommand(newSequence), DeviceCommandSet::kSent);
}

const CommandReply* RegistrarSession::lastReply() const {
    return exchanged_ ? &exchange_.reply() : nullptr;
}

IdentifyResult RegistrarSession::identify(int versionOverride) {
    IdentifyResult result;
    auto judge = [&](const CommandReply* r, uint8_t step) {
        using Kind = OperationOutcome::Kind;
        // Each judged step overwrites step, reply and message, so after a success they describe
        // command 128. Refused and NotSent become NotSent, NoReply and Stopped become NoReply, and
        // any other failing kind becomes DeviceError.
        const OperationOutcome o = judgeStep(*this, step, r);
        result.step = step;
        result.reply = r;
        result.message = o.message;
        switch (o.kind) {
        case Kind::Done: return true;
        case Kind::Refused:
        case Kind::NotSent: result.outcome = IdentifyResult::Outcome::NotSent; break;
        case Kind::NoReply:
        case Kind::Stopped: result.outcome = IdentifyResult::Outcome::NoReply; break;
        default: result.outcome = IdentifyResult::Outcome::DeviceError; break;
        }
        return false;
    };

    const CommandReply* r = run([](DeviceCommandSet& c) { return c.GetRegistratorParams(protocol::kDefaultPassword); });
    // The tape width is read before judging, so a failed identification still carries it whenever
    // command 40 answered with status word zero.
    result.narrowTape = r && !r->statusWord && narrowTapeFrom(r->field(3));
    if (!judge(r, cmd::GetRegistratorParams)) return result;
    r = run([](DeviceCommandSet& c) { return c.DiagnosticInfo(protocol::kDefaultPassword); });
    if (!judge(r, cmd::DiagnosticInfo)) return result;

    const LinkKind link = linkKind();
    Identity id;
    id.modelName = std::string(r->field(0));
    id.reportedVersion = std::string(r->field(1));
    // On USB the reported version is taken as it is; on other links firmwareVersionFor weighs the
    // override, the reported version and the previous identity's version.
    id.firmwareVersion = link == LinkKind::Usb
                             ? id.reportedVersion
                             : firmwareVersionFor(versionOverride, id.reportedVersion, identity_.firmwareVersion);
    id.info = std::string(r->field(2));
    id.narrowTape = result.narrowTape;
    id.serviceMode = (r->statusBytes[0] & protocol::kS0ServiceMode) != 0;
    id.taxGroupCount = decimalFieldOrZero(r->field(9));
    id.paymentTypeCount = paymentTypeCountFrom(r->field(10));
    id.qksModel = id.modelName.find("QKS") != std::string::npos;
    id.link = link;
    id.rules = modelRules(id.modelName, id.narrowTape, link);
    // identity_ is replaced only here, after both steps passed, so an early return keeps the
    // previous identification.
    identity_ = std::move(id);
    identified_ = true;
    ++identifications_;
    replyAvailable_ = true;
    result.outcome = IdentifyResult::Outcome::Identified;
    return result;
}

const CommandReply* RegistrarSession::greet() {
    const CommandReply* r = readStatus();
    // A missing reply is tried once more with a new sequence number, unless the user stopped the
    // exchange or the port failed.
    if (r && r->noReply() && !exchange_.stoppedByUser() && !exchange_.portFailed()) r = resendLast(true);
    return r;
}

const CommandReply* RegistrarSession::readStatus() {
    const CommandReply* r = run([](DeviceCommandSet& c) { return c.DiagnosticInfo(protocol::kDefaultPassword); });
    // Only a reply that passes CheckReply refreshes the payment type count; the rest of identity_
    // stays as it was.
    if (r && CheckReply(*r).passed) identity_.paymentTypeCount = paymentTypeCountFrom(r->field(10));
    return r;
}

Transport* RegistrarSession::openBankTerminal(const std::string& port) {
    // Any terminal already open is closed first, so the session holds at most one.
    closeBankTerminal();
    bankTerminal_ = links_.openBankTerminal(port);
    return bankTerminal_;
}

void RegistrarSession::closeBankTerminal() {
    if (bankTerminal_) links_.closeBankTerminal();
    bankTerminal_ = nullptr;
}

}  // namespace kasmon
