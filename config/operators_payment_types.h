// The registrar's tables of cashiers (commands 47, 48, 44) and payment types (45, 46): one entry
// read or written at a time, and the whole tables read in order. Shared by the operators and payment
// types windows, kasmon-cli and the configuration profile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/catalogue.h"
#include "shell/operation.h"

namespace kasmon {

class RegistrarSession;

// The longest operator or payment type name, and the longest operator password (digits).
inline constexpr size_t kLongestOperatorName = 20;
inline constexpr size_t kLongestOperatorPassword = 6;
inline constexpr size_t kLongestPaymentTypeName = 20;
// Operator numbers the registrar may keep: 0-255.
inline constexpr int kLastOperatorNumber = 255;

struct OperatorRead {
    OperationOutcome outcome;
    std::string name;        // field 1, code page 1251
    bool madeSales = false;  // field 0 is "1"
};
// Command 48 with the password and the operator number.
OperatorRead readOperator(RegistrarSession& session, std::string_view password, int number);
// Command 47: the operator's password and name in one command (the registrar cannot report the
// password back). Refused (nothing sent) when the name or the password cannot travel as one field.
OperationOutcome writeOperator(RegistrarSession& session, std::string_view password, int number,
                               std::string_view operatorPassword, std::string_view name);
// Command 44; -1 clears every operator.
OperationOutcome clearOperator(RegistrarSession& session, std::string_view password, int number);

struct OperatorsRead {
    OperationOutcome outcome;
    std::vector<OperatorRead> operators;  // by number, from 0, as far as the read got
};
// Command 48 for 0, 1, ... until the registrar refuses a number above 0 as out of range (its table
// ends there) or 255 was read. Stops at the first other failure.
OperatorsRead readOperators(RegistrarSession& session, std::string_view password);

// Payment permission bits.
inline constexpr uint8_t kPaymentSale = 0x01;
inline constexpr uint8_t kPaymentReturn = 0x02;
inline constexpr uint8_t kPaymentTerminal = 0x10;
inline constexpr uint8_t kPaymentChange = 0x80;
// Said of a permission mask that is not two hexadecimal digits.
inline constexpr std::string_view kInvalidPaymentMask = txMark("Некорректные числовые данные... Ошибка.");

struct PaymentType {
    uint8_t mask = 0;
    std::string name;  // code page 1251
    bool operator==(const PaymentType&) const = default;
};
struct PaymentTypeRead {
    OperationOutcome outcome;  // InvalidData (kInvalidPaymentMask) when field 0 is not two hexadecimal digits
    PaymentType value;
};
// Command 46 with the factory password: these commands take no other.
PaymentTypeRead readPaymentType(RegistrarSession& session, int number);
// Command 45 with the factory password. Refused (nothing sent) when the name cannot travel as one field.
OperationOutcome writePaymentType(RegistrarSession& session, int number, const PaymentType& type);

}  // namespace kasmon
