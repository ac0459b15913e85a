/*
 * Checks the fields of a payment recipient, or of an additional daily report request, on this
 * side. It then joins them behind the password into one parameter text in which every field ends
 * in ';', and sends that text as a single command through the session. Any refusal returns before
 * the session is touched. Otherwise the reply is judged into an OperationOutcome that counts one
 * step out of one when it succeeds.
 */
#include "service/payment_recipients.h"

#include <optional>

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "shell/registrar_session.h"

namespace kasmon::service {
namespace {

// judgeStep turns the reply for this command, or its absence, into an outcome; only a success is
// marked as one step done out of one, so a failure keeps whatever counts judgeStep gave it.
OperationOutcome sent(RegistrarSession& session, uint8_t command, const std::string& params) {
    OperationOutcome o = judgeStep(session, command, session.send(command, params));
    if (o.ok()) o.done = o.total = 1;
    return o;
}

}  // namespace

OperationOutcome setPaymentRecipient(RegistrarSession& session, std::string_view password, const PaymentRecipient& r) {
    if (r.code < 1 || r.code > kLargestRecipientCode)
        return OperationOutcome::refused(txf("Код описания должен быть от 1 до %1", kLargestRecipientCode));
    if (r.type != 0 && r.type != 1) return OperationOutcome::refused(tx("Тип получателя должен быть 0 или 1"));
    // The labels stay untranslated here and pass through tx only when their text is checked, so a
    // refusal names the field in the user's language; the password is checked first.
    const std::pair<std::string_view, const char*> texts[] = {{password, txMark("Пароль")},
                                                              {r.account, txMark("Счет")},
                                                              {r.bank, txMark("Название банка")},
                                                              {r.bankCode, txMark("МФО банка")},
                                                              {r.companyCode, txMark("Код ЕДРПОМ")}};
    for (const auto& [text, what] : texts)
        if (auto refused = refuseUnlessOneField(text, tx(what))) return *refused;
    // Every field ends in ';', so password "1", code 12, type 0 and texts A, B, C, D give
    // "1;12;0;A;B;C;D;".
    const std::string params = std::string(password) + ";" + std::to_string(r.code) + ";" + std::to_string(r.type) +
                               ";" + r.account + ";" + r.bank + ";" + r.bankCode + ";" + r.companyCode + ";";
    return sent(session, cmd::SetPaymentRecipients, params);
}

OperationOutcome printAdditionalReports(RegistrarSession& session, std::string_view password, int type,
                                        std::string_view reserved1, std::string_view reserved2) {
    if (type < 0 || type > kLargestAdditionalReport)
        return OperationOutcome::refused(txf("Тип отчета должен быть от 0 до %1", kLargestAdditionalReport));
    const std::pair<std::string_view, const char*> texts[] = {
        {password, txMark("Пароль")}, {reserved1, txMark("Доп. парам. 1")}, {reserved2, txMark("Доп. парам. 2")}};
    for (const auto& [text, what] : texts)
        if (auto refused = refuseUnlessOneField(text, tx(what))) return *refused;
    // With password "1", type 2 and empty reserved texts the parameters are "1;2;;;".
    const std::string params = std::string(password) + ";" + std::to_string(type) + ";" + std::string(reserved1) +
                               ";" + std::string(reserved2) + ";";
    return sent(session, cmd::AdditionalDailyReport, params);
}

}  // namespace kasmon::service
