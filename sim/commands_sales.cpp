// Sales documents: the goods base (36, 59), the non-fiscal receipt (96, 97, 101), the fiscal
// receipt from opening to closing (99 to 120), service cash in and out (110, 119), bar and QR codes.
//
// The registrar enforces the order of a receipt: open; sales, discounts and annulments; payment;
// close. An operation out of that order is answered with the sales error of class 0B.
#include <chrono>
#include <string_view>

#include "link/command_codes.h"
#include "sim/command_table.h"

namespace sim {

namespace cmd = kasmon::cmd;
using namespace field;

namespace {

constexpr long long kLargestGoodsCode = 99'999'999'999'999LL;  // fourteen digits
constexpr long long kLargestQuantity = 99'999'999LL;           // 99 999.999
constexpr long long kPercentLimit = 10'000;                    // 100.00 %
constexpr long long kCodeLimit = 0x7FFF'FFFF'FFFF'FFFFLL;

// Sales errors (class 0B): the number within the class, then the class.
constexpr std::string_view kWrongDocumentState = "000B";  // a document open twice, a sale with none open
constexpr std::string_view kVoidNotFound = "040B";        // the sale to void is not in the receipt
constexpr std::string_view kNothingToVoid = "060B";
constexpr std::string_view kNotEnoughCash = "080B";
constexpr std::string_view kPaymentTypeForbidden = "090B";  // not allowed for this kind of receipt
constexpr std::string_view kNoChangeFromType = "0A0B";
constexpr std::string_view kDiscountOutOfRange = "0B0B";
constexpr std::string_view kTotalOverflow = "0C0B";
// Goods base errors (class 0A).
constexpr std::string_view kArticleNotFound = "020A";
// Fiscal memory error 9 (class 05): more than 24 hours since the shift began.
constexpr std::string_view kShiftOver24Hours = "0905";

int asInt(CommandContext& c, size_t i) { return static_cast<int>(*decimalField(c.field(i))); }
long long cents(CommandContext& c, size_t i) { return *fixedField(c.field(i), 2); }

uint8_t& documentState(CommandContext& c) { return c.state.receiptState; }

// Whether the open document is one of the given states; answers the state error when it is not.
bool requireState(CommandContext& c, std::initializer_list<uint8_t> allowed) {
    for (uint8_t s : allowed)
        if (documentState(c) == s) return true;
    c.fail(kWrongDocumentState);
    return false;
}

// A shift lasts at most 24 hours; the first document or cash movement opens it.
bool openShift(CommandContext& c) {
    RegistrarState& s = c.state;
    if (s.shiftOpen) {
        if (c.now() - s.shiftOpenedAt >= std::chrono::hours(24)) {
            c.fail(kShiftOver24Hours);
            return false;
        }
        return true;
    }
    s.shiftOpen = true;
    s.shiftOpenedAt = c.now();
    return true;
}

// quantity (thousandths) times price (hundredths), rounded to the nearest hundredth, halves up.
long long lineAmount(long long quantity, long long price) { return (quantity * price + 500) / 1000; }

// value times percent (hundredths of a percent), rounded to the nearest hundredth, halves away
// from zero.
long long percentOf(long long value, long long percent) {
    const long long product = value * percent;
    return product >= 0 ? (product + 5000) / 10000 : -((-product + 5000) / 10000);
}

void closeDocument(CommandContext& c) {
    documentState(c) = doc::Closed;
    c.state.receipt = ReceiptInProgress{};
}

// ---------------------------------------------------------------- non-fiscal receipt

// 96: opens a free-text document.
void openNonFiscal(CommandContext& c) {
    if (!requireState(c, {doc::Closed})) return;
    documentState(c) = doc::NonFiscal;
}

// 97: one line of text, in any open document (comments of a fiscal receipt, card slips).
void printText(CommandContext& c) {
    if (documentState(c) == doc::Closed) c.fail(kWrongDocumentState);
}

// 101: closes a non-fiscal document, a cash in/out receipt, or a fiscal receipt paid in full.
void closeReceipt(CommandContext& c) {
    if (!requireState(c, {doc::NonFiscal, doc::CashInOut, doc::Paid})) return;
    if (documentState(c) == doc::Paid) ++c.state.receiptCount;
    if (documentState(c) == doc::Paid) c.state.recordDocument(stored::Receipt, c.now());
    if (documentState(c) == doc::CashInOut) c.state.recordDocument(stored::CashInOut, c.now());
    closeDocument(c);
}

// ---------------------------------------------------------------- fiscal receipt

// 99: operator; cash desk; kind (0 sale, 1 return, 2 service cash in or out).
void openFiscal(CommandContext& c) {
    if (!requireState(c, {doc::Closed})) return;
    if (!openShift(c)) return;
    const int kind = asInt(c, 3);
    c.state.receipt = ReceiptInProgress{};
    c.state.receipt.operatorNumber = asInt(c, 1);
    c.state.receipt.isReturn = kind == 1;
    documentState(c) = kind == 2 ? doc::CashInOut : doc::Opened;
}

// 100, 106: goods code; quantity; price (106 adds a code of its own). In an annulment the sale
// voids an earlier one of the receipt.
void sell(CommandContext& c) {
    if (!requireState(c, {doc::Opened, doc::Sold, doc::Adjusted, doc::Annulment})) return;
    ReceiptInProgress& r = c.state.receipt;
    const auto article = c.state.goods.find(*decimalField(c.field(1)));
    if (article == c.state.goods.end()) return c.fail(kArticleNotFound);
    const long long quantity = *fixedField(c.field(2), 3);
    const long long amount = lineAmount(quantity, cents(c, 3));
    // A return takes the goods back: the goods report counts it against the sales.
    const long long sign = r.isReturn ? -1 : 1;
    if (documentState(c) == doc::Annulment) {
        if (amount > r.totalCents) return c.fail(kVoidNotFound);
        r.totalCents -= amount;
        article->second.soldThousandths -= sign * quantity;
        article->second.soldCents -= sign * amount;
        return;
    }
    if (r.totalCents + amount > kMaxAmountCents) return c.fail(kTotalOverflow);
    article->second.soldThousandths += sign * quantity;
    article->second.soldCents += sign * amount;
    r.totalCents += amount;
    r.lastItemCents = amount;
    c.state.operators[static_cast<size_t>(r.operatorNumber)].madeSales = true;
    documentState(c) = doc::Sold;
}

// Changes the last item (104, 105) or the subtotal (115, 116) by delta; neither may go below 0.
void adjust(CommandContext& c, long long base, long long delta, bool onItem) {
    ReceiptInProgress& r = c.state.receipt;
    if (base + delta < 0) return c.fail(kDiscountOutOfRange);
    if (r.totalCents + delta > kMaxAmountCents) return c.fail(kTotalOverflow);
    r.totalCents += delta;
    if (onItem) {
        r.lastItemCents += delta;
    } else {
        documentState(c) = doc::Adjusted;
    }
}

// 104: percent on the last item (negative: a discount).
void itemPercent(CommandContext& c) {
    if (!requireState(c, {doc::Sold})) return;
    const long long base = c.state.receipt.lastItemCents;
    adjust(c, base, percentOf(base, cents(c, 1)), true);
}

// 105: amount on the last item.
void itemAbsolute(CommandContext& c) {
    if (!requireState(c, {doc::Sold})) return;
    adjust(c, c.state.receipt.lastItemCents, cents(c, 1), true);
}

// 115: percent on the subtotal.
void subtotalPercent(CommandContext& c) {
    if (!requireState(c, {doc::Sold, doc::Adjusted})) return;
    const long long base = c.state.receipt.totalCents;
    adjust(c, base, percentOf(base, cents(c, 1)), false);
}

// 116: amount on the subtotal.
void subtotalAbsolute(CommandContext& c) {
    if (!requireState(c, {doc::Sold, doc::Adjusted})) return;
    adjust(c, c.state.receipt.totalCents, cents(c, 1), false);
}

// 117, 118: percent or amount on one tax group; the turnover by group is not modelled, so only
// the order of the receipt is checked.
void taxGroupAdjustment(CommandContext& c) {
    if (!requireState(c, {doc::Sold, doc::Adjusted})) return;
    documentState(c) = doc::Adjusted;
}

// 107: 0 voids the whole receipt, 1 begins an annulment, 2 ends it, 3 cancels it.
void annulment(CommandContext& c) {
    ReceiptInProgress& r = c.state.receipt;
    switch (asInt(c, 1)) {
    case 0:
        if (documentState(c) == doc::Closed) return c.fail(kNothingToVoid);
        if (documentState(c) == doc::NonFiscal) return c.fail(kWrongDocumentState);
        c.state.cashCents -= r.cashCents;  // the money of the receipt goes back
        return closeDocument(c);
    case 1:
        if (documentState(c) == doc::Opened) return c.fail(kNothingToVoid);
        if (!requireState(c, {doc::Sold, doc::Adjusted})) return;
        r.stateBeforeAnnulment = documentState(c);
        r.totalBeforeAnnulment = r.totalCents;
        documentState(c) = doc::Annulment;
        return;
    case 2:
        if (!requireState(c, {doc::Annulment})) return;
        documentState(c) = r.stateBeforeAnnulment;
        return;
    default:
        if (!requireState(c, {doc::Annulment})) return;
        r.totalCents = r.totalBeforeAnnulment;
        documentState(c) = r.stateBeforeAnnulment;
        return;
    }
}

// 109: 1 or 0 (show on the display). Answers the receipt total.
void printTotal(CommandContext& c) {
    if (!requireState(c, {doc::Opened, doc::Sold, doc::Adjusted, doc::Paying, doc::Paid})) return;
    c.add(formatCents(c.state.receipt.totalCents));
}

// 103, 120: payment type; amount (120 adds the card transaction). The type must be allowed for
// the kind of receipt; paying more than is due gives change, in cash, where the type allows it.
// Cash (type 0) goes into the drawer on a sale and out of it on a return.
void pay(CommandContext& c) {
    if (!requireState(c, {doc::Sold, doc::Adjusted, doc::Paying})) return;
    RegistrarState& s = c.state;
    ReceiptInProgress& r = s.receipt;
    const int type = asInt(c, 1);
    const long long amount = cents(c, 2);
    const uint8_t permissions = s.paymentTypes[static_cast<size_t>(type)].permissions;
    if (!(permissions & (r.isReturn ? payment::Return : payment::Sale))) return c.fail(kPaymentTypeForbidden);
    const long long due = r.totalCents - r.paidCents;
    const long long change = amount > due ? amount - due : 0;
    if (change > 0 && !(permissions & payment::Change)) return c.fail(kNoChangeFromType);
    long long drawer = (type == 0 ? amount : 0) - change;
    if (r.isReturn) drawer = -drawer;
    if (s.cashCents + drawer < 0) return c.fail(kNotEnoughCash);
    s.cashCents += drawer;
    r.cashCents += drawer;
    r.paidCents += amount - change;
    documentState(c) = r.paidCents >= r.totalCents ? doc::Paid : doc::Paying;
}

// ---------------------------------------------------------------- goods base

// 36: code; name; price; tax group; department. Stores a new article; the same article again is
// confirmed; other data under a code that has sales in the shift is refused as existing.
void addArticle(CommandContext& c) {
    const long long code = *decimalField(c.field(1));
    Article a;
    a.name = std::string(c.field(2));
    a.priceCents = cents(c, 3);
    a.taxGroup = asInt(c, 4);
    a.department = asInt(c, 5);
    auto [it, inserted] = c.state.goods.try_emplace(code, a);
    if (inserted) return;
    Article& old = it->second;
    if (old.soldThousandths != 0 && (old.name != a.name || old.taxGroup != a.taxGroup)) return c.fail("040A");
    a.soldThousandths = old.soldThousandths;
    a.soldCents = old.soldCents;
    old = a;
}

// 59: empties the goods base (outside a receipt).
void zeroGoods(CommandContext& c) {
    if (!requireState(c, {doc::Closed})) return;
    c.state.goods.clear();
}

// 113, 228: the code goes into the journal of printed codes.
void printBarcode(CommandContext& c) {
    c.state.printedCodes.push_back({asInt(c, 1), std::string(c.field(5))});
}
void printQrCode(CommandContext& c) {
    c.state.printedCodes.push_back({6, std::string(c.field(1).empty() ? c.field(2) : c.field(1))});
}

// ---------------------------------------------------------------- cash in and out

// Moves amount in (positive) or out of the drawer; answers the money left in it.
void moveCash(CommandContext& c, long long amount) {
    RegistrarState& s = c.state;
    if (s.cashCents + amount < 0) return c.fail(kNotEnoughCash);
    s.cashCents += amount;
    s.receipt.cashCents += amount;
    c.add(formatCents(s.cashCents));
}

// 110: operator; amount (negative: a withdrawal), outside any document.
void serviceCashInOut(CommandContext& c) {
    if (!requireState(c, {doc::Closed})) return;
    if (!openShift(c)) return;
    const long long amount = cents(c, 2);
    moveCash(c, amount);
    c.state.receipt = ReceiptInProgress{};
    c.state.recordDocument(stored::CashInOut, c.now());
}

// 119: number; amount, inside a service cash in/out receipt.
void receiptCashInOut(CommandContext& c) {
    if (!requireState(c, {doc::CashInOut})) return;
    moveCash(c, cents(c, 2));
}

}  // namespace

void installSalesCommands(CommandTable& table) {
    const FieldRule goodsCode = integer(0, kLargestGoodsCode);
    const FieldRule price = amount(0, kMaxAmountCents);
    const FieldRule signedAmount = amount(-kMaxAmountCents, kMaxAmountCents);
    const FieldRule percent = amount(-kPercentLimit, kPercentLimit);
    const FieldRule paymentType = integer(0, bound::lastPaymentType);

    // 36: goods code; name; price; tax group; department.
    table.add(cmd::AddArticle, Access::Programming,
              {goodsCode, text(1, 48), price, integer(0, bound::lastTaxGroup), integer(0, 99)}, addArticle);
    table.add(cmd::ZeroGoodsDatabase, Access::Programming, FieldList{}, zeroGoods);

    table.add(cmd::OpenNonFiscalReceipt, Access::AnyMode, FieldList{}, openNonFiscal);
    table.add(cmd::PrintText, Access::AnyMode, {text(48)}, printText);
    table.add(cmd::OpenFiscalReceipt, Access::AnyMode, {integer(0, kOperatorCount - 1), integer(0, 255), integer(0, 2)},
              openFiscal);
    table.add(cmd::SellItem, Access::AnyMode, {goodsCode, quantity(1, kLargestQuantity), price}, sell);
    table.add(cmd::SellItemWithExtraCode, Access::AnyMode,
              {goodsCode, quantity(1, kLargestQuantity), price, integer(0, kCodeLimit)}, sell);
    table.add(cmd::CloseReceipt, Access::AnyMode, {integer(0, 1)}, closeReceipt);
    table.add(cmd::Payment, Access::AnyMode, {paymentType, price}, pay);
    table.add(cmd::BankCardPayment, Access::AnyMode, {paymentType, price, text(20)}, pay);
    table.add(cmd::ItemPercentDiscount, Access::AnyMode, {percent}, itemPercent);
    table.add(cmd::ItemAbsoluteDiscount, Access::AnyMode, {signedAmount}, itemAbsolute);
    table.add(cmd::SubtotalPercentDiscount, Access::AnyMode, {percent}, subtotalPercent);
    table.add(cmd::SubtotalAbsoluteDiscount, Access::AnyMode, {signedAmount}, subtotalAbsolute);
    table.add(cmd::TaxGroupPercentDiscount, Access::AnyMode, {percent, integer(0, bound::lastTaxGroup)},
              taxGroupAdjustment);
    table.add(cmd::TaxGroupAbsoluteDiscount, Access::AnyMode, {signedAmount, integer(0, bound::lastTaxGroup)},
              taxGroupAdjustment);
    table.add(cmd::Annulment, Access::AnyMode, {integer(0, 3)}, annulment);
    table.add(cmd::PrintTotal, Access::AnyMode, {integer(0, 1)}, printTotal);
    table.add(cmd::ServiceCashInOut, Access::AnyMode, {integer(0, kOperatorCount - 1), signedAmount},
              serviceCashInOut);
    table.add(cmd::ReceiptCashInOut, Access::AnyMode, {integer(0, 255), signedAmount}, receiptCashInOut);
    // 113: type 0-5; bar width; height 1-127; 1 to print the digits; the data.
    table.add(cmd::PrintBarcode, Access::AnyMode, {integer(0, 5), integer(1, 4), integer(1, 127), integer(0, 1), text(1, 58)}, printBarcode);
    // 228: the QR text travels in one of two fields, the other stays empty.
    table.add(cmd::PrintQrCode, Access::AnyMode, {text(58), text(58)}, printQrCode);
}

}  // namespace sim
