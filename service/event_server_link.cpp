/*
 * Sends the event server link's commands and decodes their replies. Each function first passes the
 * password through refuseUnlessOneField and returns that refusal without sending anything.
 * Otherwise it sends the command with the password as the first ';'-terminated field and lets
 * judgeStep turn the reply into an outcome. The two address reads then decode fields in order; the
 * first field that does not decode turns the outcome into InvalidData, while the fields decoded
 * before it are kept. The writes build the whole parameter text and return judgeStep's outcome as
 * it is, and no state is kept between calls.
 */
#include "service/event_server_link.h"

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/command_reply.h"
#include "link/parameter_field.h"
#include "shell/registrar_session.h"

namespace kasmon::service {
namespace {

// Keeps everything else the outcome carries and replaces only its kind and message, so a decoding
// failure reads as InvalidData with the translated kInvalidNetworkData text.
OperationOutcome invalid(OperationOutcome o) {
    o.kind = OperationOutcome::Kind::InvalidData;
    o.message = tx(kInvalidNetworkData);
    return o;
}

// The password opens every command's parameters as one ';'-terminated field: "P" becomes "P;".
std::string withPassword(std::string_view password) { return std::string(password) + ";"; }

}  // namespace

NetworkSettings readNetworkSettings(RegistrarSession& session, std::string_view password) {
    NetworkSettings n;
    if (auto r = refuseUnlessOneField(password, tx("Пароль"))) {
        n.outcome = *r;
        return n;
    }
    const CommandReply* reply = session.send(cmd::GetNetworkSettings, withPassword(password));
    n.outcome = judgeStep(session, cmd::GetNetworkSettings, reply);
    if (!n.outcome.ok()) return n;
    // Stamps InvalidData on the outcome and hands back n as it stands, so the fields decoded
    // before the bad one reach the caller and the ones after it stay empty.
    const auto stop = [&n] {
        n.outcome = invalid(n.outcome);
        return n;
    };
    // Only the exact text "0" clears DHCP; any other field 0 sets it.
    n.dhcp = reply->field(0) != "0";
    std::optional<net::Address>* addresses[] = {&n.address, &n.mask, &n.gateway};
    // Fields 1 to 3 fill address, mask and gateway in that order, stopping at the first one that
    // does not decode.
    for (int i = 0; i < 3; ++i) {
        *addresses[i] = net::decodeAddress(reply->field(1 + i));
        if (!*addresses[i]) return stop();
    }
    // Fields 4 and 5 (another server's address and port) are checked but not kept.
    if (!net::decodeAddress(reply->field(4)) || !net::decodeNumber16(reply->field(5)))
        return stop();
    n.period = net::decodeNumber16(reply->field(6));
    if (!n.period) return stop();
    n.retry = net::decodeNumber16(reply->field(7));
    if (!n.retry) return stop();
    // done and total become 1 only on this complete path; the early returns leave them as
    // judgeStep set them.
    n.outcome.done = n.outcome.total = 1;
    return n;
}

EventServer readEventServer(RegistrarSession& session, std::string_view password) {
    EventServer s;
    if (auto r = refuseUnlessOneField(password, tx("Пароль"))) {
        s.outcome = *r;
        return s;
    }
    const CommandReply* reply = session.send(cmd::GetEventServerAddress, withPassword(password));
    s.outcome = judgeStep(session, cmd::GetEventServerAddress, reply);
    if (!s.outcome.ok()) return s;
    const auto stop = [&s] {
        s.outcome = invalid(s.outcome);
        return s;
    };
    s.address = net::decodeAddress(reply->field(0));
    if (!s.address) return stop();
    s.port = net::decodeNumber16(reply->field(1));
    if (!s.port) return stop();
    return s;
}

OperationOutcome writeEventServer(RegistrarSession& session, std::string_view password, const net::Address& address,
                                  uint16_t port) {
    if (auto r = refuseUnlessOneField(password, tx("Пароль"))) return *r;
    // Three ';'-terminated fields follow: the password, the address and the port, each in the form
    // net's encoders produce.
    const std::string params =
        withPassword(password) + net::encodeAddress(address) + ";" + net::encodeNumber16(port) + ";";
    return judgeStep(session, cmd::SetEventServerAddress, session.send(cmd::SetEventServerAddress, params));
}

DnsName readDnsName(RegistrarSession& session, std::string_view password) {
    DnsName d;
    if (auto r = refuseUnlessOneField(password, tx("Пароль"))) {
        d.outcome = *r;
        return d;
    }
    // The read sends "P;8;0;0;0;": server kind 8, then 0 where writeDnsName sends 1, then zeros
    // where the write puts the name and the use flag.
    const CommandReply* reply =
        session.send(cmd::ServerParams, withPassword(password) + std::to_string(kEventServerKind) + ";0;0;0;");
    d.outcome = judgeStep(session, cmd::ServerParams, reply);
    if (!d.outcome.ok()) return d;
    // Field 1 is the name and field 2 the use flag, set only by exactly "1"; field 0 is not read.
    d.name = std::string(reply->field(1));
    d.used = reply->field(2) == "1";
    return d;
}

OperationOutcome writeDnsName(RegistrarSession& session, std::string_view password, std::string_view name, bool use) {
    if (auto r = refuseUnlessOneField(password, tx("Пароль"))) return *r;
    if (auto r = refuseUnlessOneField(name, tx("DNS имя"))) return *r;
    // The name passes the same one-field check as the password before its length is measured, and
    // either refusal returns before anything is sent.
    if (name.size() > kLongestDnsName)
        return OperationOutcome::refused(txf("DNS имя длиннее %1 символов", kLongestDnsName));
    // With password "P", name "srv1" and use set, this sends "P;8;1;srv1;1;".
    const std::string params = withPassword(password) + std::to_string(kEventServerKind) + ";1;" + std::string(name) +
                               ";" + (use ? "1" : "0") + ";";
    return judgeStep(session, cmd::ServerParams, session.send(cmd::ServerParams, params));
}

}  // namespace kasmon::service
