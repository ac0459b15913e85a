/*
 * Runs the cashier and payment-type commands through the session and turns each reply into an
 * outcome and values. Every function hands session.run a lambda that calls one DeviceCommandSet
 * method, then judgeStep grades the reply under that command's code. Values are taken from the
 * reply only once that outcome is ok. Writes first pass each text through refuseUnlessOneField, so
 * a refused write sends nothing. readOperators calls readOperator for ascending numbers and
 * collects entries until the table ends or a command fails.
 */
#include "config/operators_payment_types.h"

#include "config/registrar_parameters.h"
#include "config/reply_fields.h"
#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/command_set.h"
#include "link/protocol.h"
#include "shell/registrar_session.h"

namespace kasmon {

OperatorRead readOperator(RegistrarSession& session, std::string_view password, int number) {
    OperatorRead r;
    const CommandReply* reply = session.run([&](DeviceCommandSet& c) { return c.GetOperatorParams(password, number); });
    r.outcome = judgeStep(session, cmd::GetOperatorParams, reply);
    if (!r.outcome.ok()) return r;
    // Field 1 carries the name and field 0 the sales flag; any field 0 other than exactly "1"
    // reads as no sales.
    r.name = std::string(dataField(*reply, 1));
    r.madeSales = dataField(*reply, 0) == "1";
    return r;
}

OperationOutcome writeOperator(RegistrarSession& session, std::string_view password, int number,
                               std::string_view operatorPassword, std::string_view name) {
    // The name is checked before the operator password, so when both are unfit the refusal names
    // the name.
    if (auto refused = refuseUnlessOneField(name, tx("Имя"))) return *refused;
    if (auto refused = refuseUnlessOneField(operatorPassword, tx("Пароль оператора"))) return *refused;
    return judgeStep(session, cmd::SetOperatorParams, session.run([&](DeviceCommandSet& c) {
        return c.SetOperatorParams(password, number, operatorPassword, name);
    }));
}

OperationOutcome clearOperator(RegistrarSession& session, std::string_view password, int number) {
    return judgeStep(session, cmd::ClearOpetratorPsw,
                     session.run([&](DeviceCommandSet& c) { return c.ClearOpetratorPsw(password, number); }));
}

OperatorsRead readOperators(RegistrarSession& session, std::string_view password) {
    OperatorsRead r;
    // The loop starts at 0 with no gaps, so the position of an entry in operators is also its
    // number.
    for (int n = 0; n <= kLastOperatorNumber; ++n) {
        OperatorRead one = readOperator(session, password, n);
        // The registrar's table ends where it refuses the number as out of range.
        if (one.outcome.kind == OperationOutcome::Kind::DeviceError && n > 0 && one.outcome.reply &&
            one.outcome.reply->errorCode.size() == 4 && one.outcome.reply->errorCode.substr(2) == "04")
            break;
        // Any other failure ends the read, including an out-of-range refusal of number 0. done
        // records how many entries came before it: a link failure at n = 3 gives done = 3 and
        // keeps operators 0-2.
        if (!one.outcome.ok()) {
            r.outcome = one.outcome;
            r.outcome.done = n;
            return r;
        }
        r.operators.push_back(std::move(one));
    }
    // Success counts the entries read. A table refused at number 5 gives 5 (numbers 0-4), and a
    // full table gives 256.
    r.outcome = OperationOutcome::success(static_cast<long>(r.operators.size()));
    return r;
}

PaymentTypeRead readPaymentType(RegistrarSession& session, int number) {
    PaymentTypeRead r;
    // The caller passes no password here: the payment commands always go out with the protocol's
    // default one.
    const std::string pw(protocol::kDefaultPassword);
    const CommandReply* reply = session.run([&](DeviceCommandSet& c) { return c.GetPaymentParams(pw, number); });
    r.outcome = judgeStep(session, cmd::GetPaymentParams, reply);
    if (!r.outcome.ok()) return r;
    const std::string_view maskField = dataField(*reply, 0);
    // A field of any length other than 2 is turned down before parseHexOfWidth sees it. So "1" or
    // "001" counts as invalid just as "ZZ" does.
    const auto mask = maskField.size() == 2 ? parseHexOfWidth(maskField, 2) : std::nullopt;
    if (!mask) {
        // The judged outcome is kept, but its kind becomes InvalidData. TForm34 tells this kind
        // apart from link and device failures.
        r.outcome.kind = OperationOutcome::Kind::InvalidData;
        r.outcome.message = tx(kInvalidPaymentMask.data());
        return r;
    }
    r.value.mask = static_cast<uint8_t>(*mask);
    r.value.name = std::string(dataField(*reply, 1));
    return r;
}

OperationOutcome writePaymentType(RegistrarSession& session, int number, const PaymentType& type) {
    if (auto refused = refuseUnlessOneField(type.name, tx("Наименование"))) return *refused;
    const std::string pw(protocol::kDefaultPassword);
    return judgeStep(session, cmd::SetPaymentParams, session.run([&](DeviceCommandSet& c) {
        return c.SetPaymentParams(pw, number, type.mask, type.name);
    }));
}

}  // namespace kasmon
