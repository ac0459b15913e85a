#include "service/payment_recipients.h"

#include <optional>

#include "link/command_codes.h"
#include "shell/registrar_session.h"

namespace kasmon::service {
namespace {

OperationOutcome sent(RegistrarSession& session, uint8_t command, const std::string& params) {
    OperationOutcome o = judgeStep(session, command, session.send(command, params));
    if (o.ok()) o.done = o.total = 1;
    return o;
}

}  // namespace

OperationOutcome setPaymentRecipient(RegistrarSession& session, std::string_view password, const PaymentRecipient& r) {
    if (r.code < 1 || r.code > kLargestRecipientCode)
        return OperationOutcome::refused("Код описания должен быть от 1 до " + std::to_string(kLargestRecipientCode));
    if (r.type != 0 && r.type != 1) return OperationOutcome::refused("Тип получателя должен быть 0 или 1");
    const std::pair<std::string_view, const char*> texts[] = {{password, "Пароль"},
                                                              {r.account, "Счет"},
                                                              {r.bank, "Название банка"},
                                                              {r.bankCode, "МФО банка"},
                                                              {r.companyCode, "Код ЕДРПОМ"}};
    for (const auto& [text, what] : texts)
        if (auto refused = refuseUnlessOneField(text, what)) return *refused;
    const std::string params = std::string(password) + ";" + std::to_string(r.code) + ";" + std::to_string(r.type) +
                               ";" + r.account + ";" + r.bank + ";" + r.bankCode + ";" + r.companyCode + ";";
    return sent(session, cmd::SetPaymentRecipients, params);
}

OperationOutcome printAdditionalReports(RegistrarSession& session, std::string_view password, int type,
                                        std::string_view reserved1, std::string_view reserved2) {
    if (type < 0 || type > kLargestAdditionalReport)
        return OperationOutcome::refused("Тип отчета должен быть от 0 до " + std::to_string(kLargestAdditionalReport));
    const std::pair<std::string_view, const char*> texts[] = {
        {password, "Пароль"}, {reserved1, "Доп. парам. 1"}, {reserved2, "Доп. парам. 2"}};
    for (const auto& [text, what] : texts)
        if (auto refused = refuseUnlessOneField(text, what)) return *refused;
    const std::string params = std::string(password) + ";" + std::to_string(type) + ";" + std::string(reserved1) +
                               ";" + std::string(reserved2) + ";";
    return sent(session, cmd::AdditionalDailyReport, params);
}

}  // namespace kasmon::service
