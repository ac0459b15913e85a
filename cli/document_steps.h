// The device part of the document subcommands (receipt, nonfiscal, cash-in/cash-out, report x/z,
// void-receipt), once their inputs were checked and the link is open: kasmon-cli and the HTTP
// service carry them out the same way and tell the outcome in the same words.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "sales/sales_operations.h"

namespace kasmon::cli {

// The receipt printed whole; a failure after its opening voids it. "Чек закрыт" on success.
int carryOutReceipt(CliContext& c, const ReceiptDocument& receipt);
// The lines (code page 1251, checked by nonFiscalTexts) printed as a non-fiscal receipt.
int carryOutNonFiscal(CliContext& c, const std::vector<std::string>& lines);
// Service cash in or out of amountCents (checked by cashAmount), the way the registrar takes it.
int carryOutCash(CliContext& c, int operatorNumber, long long amountCents, bool withdrawal);
// The X or the Z report.
int carryOutDailyReport(CliContext& c, bool z);
// The receipt left open voided; "Нет открытых чеков" on success.
int carryOutVoid(CliContext& c);

// A typed amount of service cash in cents, 0 .. 99999999.99 with at most two decimals; nothing,
// with why in the words of a usage error naming what ("cash-in: AMOUNT"), when it is not one.
std::optional<long long> cashAmount(const std::string& what, const std::string& typed, std::string& why);

}  // namespace kasmon::cli
