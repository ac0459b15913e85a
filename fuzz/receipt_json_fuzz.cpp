// The JSON receipt reader on any text: it takes a receipt or says why not, and never throws. A
// receipt taken holds at least one item and only values the registrar's commands carry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "link/fixed_decimal.h"
#include "sales/sales_operations.h"

using namespace kasmon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto receipt = parseReceiptJson(text, error);
    if (!receipt) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (receipt->items.empty()) std::abort();
    if (receipt->operatorNumber < 0 || receipt->operatorNumber > 15) std::abort();
    for (const ReceiptItem& item : receipt->items) {
        if (item.priceCents < 0 || item.quantityThousandths <= 0) std::abort();
        for (unsigned char c : item.name)
            if (c < 0x20 || c == ';') std::abort();
        // Amounts go out as decimal texts that read back as the same amounts.
        if (parseCents(formatCents(item.priceCents)) != item.priceCents) std::abort();
        if (parseThousandths(formatThousandths(item.quantityThousandths)) != item.quantityThousandths) std::abort();
    }
    for (const ReceiptPayment& p : receipt->payments)
        if (p.amountCents < 0) std::abort();

    // The amount parsers on the raw text too.
    (void)parseCents(text.substr(0, 32));
    (void)parseThousandths(text.substr(0, 32));
    return 0;
}
