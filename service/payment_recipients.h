// The payment recipients of the eRG-3591 (command 90) and its additional daily reports (command 166
// with the two reserved parameters). Shared by "ВЕКР" and anything else that sets them.
#pragma once

#include <string>
#include <string_view>

#include "shell/operation.h"

namespace kasmon {
class RegistrarSession;
}

namespace kasmon::service {

inline constexpr long kLargestRecipientCode = 9999;
inline constexpr long kLargestAdditionalReport = 4;

// One recipient as typed (code page 1251). For a private person (type 1) the four texts are the
// surname, first name, patronymic and the tax number or passport series and number.
struct PaymentRecipient {
    long code = 1;  // description code 1-9999
    int type = 0;   // 0 a company, 1 a private person
    std::string account;      // or surname
    std::string bank;         // or first name
    std::string bankCode;     // or patronymic
    std::string companyCode;  // or tax number, passport series and number
};

// Command 90. Refused before anything is sent: a code outside 1-9999, a type other than 0 or 1, a
// text holding ';' (it would split the fields) or a control byte.
OperationOutcome setPaymentRecipient(RegistrarSession& session, std::string_view password, const PaymentRecipient& r);

// Command 166: report type 0-4 and the two reserved parameters as typed; refused the same way.
OperationOutcome printAdditionalReports(RegistrarSession& session, std::string_view password, int type,
                                        std::string_view reserved1, std::string_view reserved2);

}  // namespace kasmon::service
