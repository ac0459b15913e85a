/*
 * Decodes the fields of the modem state reply and sends the two modem commands through the
 * session. Both decoders cut the reply's data text with fieldOf and reject a report only on the
 * checks shown. The older layout needs a decimal ID_DEV and count and three valid stamps; the
 * newer one needs only two hexadecimal flag digits.
 */
#include "service/modem_state.h"

#include <algorithm>

#include "config/registrar_parameters.h"
#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/command_reply.h"
#include "shell/registrar_session.h"

namespace kasmon::service {
namespace {

// Returns true for an empty text, so an empty ID_DEV or count passes.
bool digitsOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Field i of a data text as the registrar wrote it, every field ended by ';'.
std::string_view fieldOf(std::string_view data, int i) {
    // For "12;34;" and i = 1, the text up to the first ';' is skipped and "34" is returned; a
    // field past the last ';' comes back empty.
    for (; i > 0; --i) {
        const size_t end = data.find(';');
        if (end == std::string_view::npos) return {};
        data.remove_prefix(end + 1);
    }
    return data.substr(0, data.find(';'));
}

}  // namespace

std::optional<std::string> modemStamp(std::string_view field) {
    if (field.empty()) return std::string();
    if (field.size() != 10 || !digitsOnly(field)) return std::nullopt;
    const std::string f(field);
    return f.substr(0, 2) + "-" + f.substr(2, 2) + "-" + f.substr(4, 2) + " " + f.substr(6, 2) + ":" + f.substr(8, 2);
}

std::optional<OlderModemReport> decodeOlderModemReport(std::string_view data) {
    OlderModemReport r;
    r.idDev = std::string(fieldOf(data, 0));
    r.unsentCount = std::string(fieldOf(data, 4));
    if (!digitsOnly(r.idDev) || !digitsOnly(r.unsentCount)) return std::nullopt;
    std::string* stamps[] = {&r.personalised, &r.deadline, &r.firstUnsent};
    for (int i = 0; i < 3; ++i) {
        const auto s = modemStamp(fieldOf(data, 1 + i));
        if (!s) return std::nullopt;
        *stamps[i] = *s;
    }
    return r;
}

std::optional<ModemReport> decodeModemReport(std::string_view data) {
    const auto flags = parseHexOfWidth(fieldOf(data, 0), 2);
    if (!flags) return std::nullopt;
    ModemReport r;
    r.flags = *flags;
    // The dates and times are kept unchecked, and a missing field reads as empty.
    r.unsentDate = std::string(fieldOf(data, 1));
    r.unsentTime = std::string(fieldOf(data, 2));
    r.personalDate = std::string(fieldOf(data, 3));
    r.personalTime = std::string(fieldOf(data, 4));
    return r;
}

ModemStateRead readModemState(RegistrarSession& session, std::string_view password, std::optional<bool> print) {
    ModemStateRead m;
    if (auto refused = refuseUnlessOneField(password, tx("Пароль"))) {
        m.outcome = *refused;
        return m;
    }
    std::string params = std::string(password) + ";";
    // With print set, the parameters are "password;1;"; with it cleared, "password;0;".
    if (print) params += *print ? "1;" : "0;";
    const CommandReply* reply = session.send(cmd::ModemState, params);
    m.outcome = judgeStep(session, cmd::ModemState, reply);
    // The data is copied only on a pass, when there is a reply to read.
    if (m.outcome.ok()) m.data = reply->dataText;
    return m;
}

OperationOutcome sendModemDataToAcquirer(RegistrarSession& session) {
    // Written out whole: the parameter number goes with its leading zero.
    constexpr std::string_view kSendToAcquirer = "806979;06;6;";
    return judgeStep(session, cmd::SetServiceParam, session.send(cmd::SetServiceParam, kSendToAcquirer));
}

}  // namespace kasmon::service
