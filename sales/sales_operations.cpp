/*
 * Runs the registrar command sequences behind the sales windows: programming articles, printing a
 * non-fiscal receipt, moving service cash, ending a receipt left open, and printing a whole fiscal
 * receipt read from JSON. Each step goes out through RegistrarSession, either by send with a ready
 * parameter string or by run with a DeviceCommandSet call, and judgeStep turns the reply into an
 * OperationOutcome. printReceipt voids a failed receipt itself, while callers of the other
 * sequences can ask documentLeftOpen whether closeDocumentLeftOpen is needed. Receipt JSON is read
 * by a reader that keeps fractional numbers as text, so prices and quantities become exact
 * fixed-point integers.
 */
#include "sales/sales_operations.h"

#include <nlohmann/json.hpp>

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/cp1251.h"
#include "link/fixed_decimal.h"
#include "link/parameter_field.h"
#include "link/protocol.h"
#include "shell/identification.h"
#include "shell/registrar_session.h"

namespace kasmon {

namespace {

// The protocol's default password as a std::string, sent instead of the caller's password by
// voidOpenReceipt, closeOpenReceipt and each SellItem step of printReceipt.
const std::string kFixedPassword{protocol::kDefaultPassword};

}  // namespace

// ---------------------------------------------------------------- goods programming

ArticlesOutcome programArticles(RegistrarSession& session, std::string_view password,
                                const std::vector<ArticleLine>& lines, Progress* progress,
                                const std::function<bool()>& stopAfterTimeout) {
    // total is the number of lines given, fixed before anything is sent, so written equals total
    // only when every line went through; an empty list gives 0 of 0, which counts as success
    // below.
    ArticlesOutcome r;
    r.total = static_cast<long>(lines.size());
    OperationOutcome last;
    // One buffer serves every line: assign replaces the previous line's parameters instead of
    // appending to them.
    std::string params;
    long done = 0;
    for (const ArticleLine& line : lines) {
        // A stop request is checked only before each line, so a line already sent always finishes;
        // lines not reached are counted neither as done nor as failed.
        if (progress && progress->stopRequested()) {
            r.stopped = true;
            break;
        }
        // The code is the text up to the first ';', or the whole line when there is none:
        // "123;name;..." gives "123".
        const size_t codeEnd = line.text.find(';');
        const std::string code = line.text.substr(0, codeEnd);
        // A line with a problem is recorded as failed and skipped, with no command going out for
        // it.
        const std::string problem = articleLineProblem(line.text, password);
        if (!problem.empty()) {
            r.failures.push_back({line.lineNumber, code, problem});
            // A skipped line becomes the last failure with kind DeviceError, so if it is the final
            // failure the overall outcome carries that kind.
            last = OperationOutcome::refused(problem);
            last.kind = OperationOutcome::Kind::DeviceError;
        } else {
            params.assign(password);
            params += ';';
            params += line.text;
            // The parameters are the password, one ';' and the line as written: password "p" and
            // line "123;name;..." send "p;123;name;...".
            const CommandReply* reply = session.send(cmd::AddArticle, params);
            OperationOutcome o = judgeStep(session, cmd::AddArticle, reply);
            if (o.ok()) {
                ++r.written;
            } else {
                r.failures.push_back({line.lineNumber, code, o.message});
                // Counted when the session's exchange reports an unknown outcome right after this
                // line failed, so these lines may have been written even though they are listed as
                // failures.
                if (session.exchange().outcomeUnknown()) ++r.unconfirmed;
                const bool timeout = o.kind == OperationOutcome::Kind::NoReply;
                last = std::move(o);
                // Only the first timeout asks: ++r.timeouts == 1 is false from the second timeout
                // on, and && stops before stopAfterTimeout is called, so later timeouts are only
                // counted. An empty function never stops the run.
                if (timeout && ++r.timeouts == 1 && stopAfterTimeout && stopAfterTimeout()) {
                    // The break skips the shared counting below, so the timed-out line is counted
                    // as done here and the progress reaches it.
                    ++done;
                    if (progress) progress->advance(done, r.total);
                    r.stopped = true;
                    break;
                }
            }
        }
        // Every line that was handled (written, failed or skipped) moves the progress on by one.
        ++done;
        if (progress) progress->advance(done, r.total);
    }
    // Any failure, skip or stop leaves written short of total, and the outcome is then built from
    // the last failure.
    if (r.written == r.total) {
        r.outcome = OperationOutcome::success(r.written, r.total);
    } else {
        r.outcome = last;
        // After a stop with no earlier failure, last still holds its initial value; if that reads
        // as ok, the kind is changed to Stopped.
        if (r.stopped && last.ok()) r.outcome.kind = OperationOutcome::Kind::Stopped;
        if (r.timeouts > 0) r.outcome.kind = OperationOutcome::Kind::NoReply;
        r.outcome.done = r.written;
        r.outcome.total = r.total;
    }
    return r;
}

// ---------------------------------------------------------------- single receipt steps

OperationOutcome addArticleLine(RegistrarSession& session, std::string_view password, std::string_view line) {
    // The line is sent after the password and one ';' as a single command; it is not checked here.
    std::string params(password);
    params.append(";").append(line);
    return judgeStep(session, cmd::AddArticle, session.send(cmd::AddArticle, params));
}

OperationOutcome printBarcode(RegistrarSession& session, std::string_view password, const BarcodeRequest& r) {
    std::string params(password);
    params += ";";
    // A QR code sends only the data followed by two empty fields: "p;DATA;;". A barcode sends
    // type, standard, height, 1 or 0 for the text, then the data, each ending in ';'. Example:
    // type 2, standard "X", height 50, with text, data "123" gives "p;2;X;50;1;123;".
    if (r.qrCode) {
        params += r.data + ";;";
        return judgeStep(session, cmd::PrintQrCode, session.send(cmd::PrintQrCode, params));
    }
    params += std::to_string(r.type) + ";" + r.standard + ";" + std::to_string(r.height) + ";" +
              (r.withText ? "1" : "0") + ";" + r.data + ";";
    return judgeStep(session, cmd::PrintBarcode, session.send(cmd::PrintBarcode, params));
}

// ---------------------------------------------------------------- non-fiscal receipt

OperationOutcome nonFiscalTexts(std::string_view password, const std::vector<std::string>& lines,
                                std::vector<std::string>& texts) {
    // texts is emptied first, so on a refusal it holds only the lines before the refused one.
    texts.clear();
    texts.reserve(lines.size());
    // Lines are numbered from 1 in the messages. Each line loses every ';' before the checks run,
    // so the limit applies to the stripped text: "a;b" becomes "ab", which is two bytes.
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string text;
        for (char ch : lines[i])
            if (ch != ';') text += ch;
        // Any byte below 0x20, tab and carriage return included, refuses the whole list. Bytes
        // from 0x80 up, where code page 1251 letters lie, pass because they are read as unsigned.
        for (unsigned char ch : text)
            if (ch < 0x20) return OperationOutcome::refused(txf("строка %1: управляющий символ", i + 1));
        // The password, the text and 2 more bytes must fit in kMaxParamText. The message names the
        // room left for the text: with a 6-byte password that is kMaxParamText minus 8.
        if (password.size() + text.size() + 2 > kMaxParamText)
            return OperationOutcome::refused(txf("строка %1 длиннее %2 байт", i + 1, kMaxParamText - password.size() - 2));
        texts.push_back(std::move(text));
    }
    return OperationOutcome::success();
}

OperationOutcome printNonFiscal(RegistrarSession& session, std::string_view password,
                                const std::vector<std::string>& lines) {
    std::vector<std::string> texts;
    // Every line is checked before the opening, so a refused list sends no command at all.
    if (OperationOutcome refusal = nonFiscalTexts(password, lines, texts); !refusal.ok()) return refusal;
    OperationOutcome o = judgeStep(session, cmd::OpenNonFiscalReceipt,
                                   session.run([&](DeviceCommandSet& c) { return c.OpenNonFiscalReceipt(password); }));
    // A failed opening ends the sequence before any text is sent.
    if (!o.ok()) return o;
    long done = 0;
    // done counts the texts the registrar accepted. On the first failed PrintText the outcome
    // reports that count, and the receipt is not closed here.
    for (const std::string& text : texts) {
        o = judgeStep(session, cmd::PrintText,
                      session.run([&](DeviceCommandSet& c) { return c.PrintText(password, text); }));
        if (!o.ok()) {
            o.done = done;
            return o;
        }
        ++done;
    }
    o = judgeStep(session, cmd::CloseReceipt,
                  session.run([&](DeviceCommandSet& c) { return c.CloseNonFiscalReceipt(password); }));
    // done and total are set on the closing outcome whether or not it succeeded: with three texts
    // printed, it reports 3 of 3 even when the close fails.
    o.done = done;
    o.total = static_cast<long>(texts.size());
    return o;
}

// ---------------------------------------------------------------- service cash

bool directCashWay(const Identity& identity, std::string_view priorityLevel) {
    // A model name containing this substring takes the direct way, whatever the firmware or
    // priority level.
    if (identity.modelName.find("WTM-611+") != std::string::npos) return true;
    // Otherwise the firmware must allow the direct way and the priority level must be anything but
    // exactly "high"; an empty level counts as not high.
    return firmwareTakesCashDirectly(identity.firmwareVersion) && priorityLevel != "high";
}

CashOutcome serviceCash(RegistrarSession& session, std::string_view password, int operatorNumber,
                        long long amountCents, bool withdrawal, bool direct) {
    CashOutcome r;
    r.direct = direct;
    // Only a negative amount is refused, and before any command; zero is let through.
    if (amountCents < 0) {
        r.outcome = OperationOutcome::refused(tx("сумма не может быть отрицательной"));
        return r;
    }
    // The sign carries the direction: a withdrawal of 1500 cents goes out as Cents{-1500}, a
    // deposit as Cents{1500}.
    const Cents amount{withdrawal ? -amountCents : amountCents};
    if (direct) {
        const CommandReply* reply = session.run(
            [&](DeviceCommandSet& c) { return c.ServiceCashInOut(password, operatorNumber, amount); });
        r.outcome = judgeStep(session, cmd::ServiceCashInOut, reply);
        // The drawer amount is read from the first reply field, and only after the step was judged
        // ok.
        if (r.outcome.ok()) r.drawer = std::string(reply->field(0));
        return r;
    }
    r.outcome = judgeStep(session, cmd::OpenFiscalReceipt, session.run([&](DeviceCommandSet& c) {
        return c.OpenFiscalReceipt(password, operatorNumber, 0, 2);
    }));
    if (!r.outcome.ok()) return r;
    // Set as soon as the opening succeeds, so a failure in either later step returns with opened
    // true and the receipt not closed here.
    r.opened = true;
    const CommandReply* reply = session.run([&](DeviceCommandSet& c) { return c.ReceiptCashInOut(password, 0, amount); });
    r.outcome = judgeStep(session, cmd::ReceiptCashInOut, reply);
    if (!r.outcome.ok()) return r;
    // drawer is kept even if the close below fails, because its answer came before the close.
    r.drawer = std::string(reply->field(0));
    r.outcome = judgeStep(session, cmd::CloseReceipt,
                          session.run([&](DeviceCommandSet& c) { return c.CloseFiscalReceipt(password, 0); }));
    return r;
}

// ---------------------------------------------------------------- a receipt left open

ReceiptState receiptStateOf(uint8_t s2) {
    ReceiptState r;
    // Only the low four bits of S2 choose the case; 0 there means no receipt is open.
    const uint8_t low = s2 & 0x0F;
    if (low == 0) {
        r.text = tx("Нет открытых чеков");
        return r;
    }
    // A low value of 5 is a non-fiscal receipt, which can be closed but not voided. The return bit
    // is not looked at here, so 0x15 is still NonFiscal.
    if (low == 5) {
        r.kind = ReceiptStateKind::NonFiscal;
        r.text = tx("Открыт нефискальный чек");
        r.canClose = true;
        return r;
    }
    // Any other nonzero low value is a fiscal receipt, and a return when bit 0x10 is set.
    // Examples: 0x16 is a return that can be closed (0x04 set), 0x12 is a return that cannot, and
    // 0x02 is a fiscal receipt that cannot.
    const bool isReturn = (s2 & 0x10) != 0;
    r.kind = isReturn ? ReceiptStateKind::Return : ReceiptStateKind::Fiscal;
    r.text = isReturn ? tx("Открыт чек возврата") : tx("Открыт фискальный чек");
    r.canClose = (s2 & 0x04) != 0;
    // Every open fiscal or return receipt can be voided, whatever bit 0x04 says.
    r.canVoid = true;
    return r;
}

OperationOutcome voidOpenReceipt(RegistrarSession& session) {
    // Voids with the fixed default password, not one the user typed.
    return judgeStep(session, cmd::Annulment,
                     session.run([](DeviceCommandSet& c) { return c.Annulment(kFixedPassword, 0); }));
}

OperationOutcome closeOpenReceipt(RegistrarSession& session) {
    // Closes as a fiscal receipt, again with the fixed default password.
    return judgeStep(session, cmd::CloseReceipt,
                     session.run([](DeviceCommandSet& c) { return c.CloseFiscalReceipt(kFixedPassword, 0); }));
}

// ---------------------------------------------------------------- a document left open

std::optional<DocumentLeftOpen> documentLeftOpen(const OperationOutcome& failure, uint8_t openingCommand,
                                                 OpenedDocument kind, std::string_view password) {
    using Kind = OperationOutcome::Kind;
    // Only a step that reached the registrar after the opening can have left the document behind:
    // a refusal or a command that could not go out sent nothing more, a failed opening opened nothing.
    const bool sent = failure.kind == Kind::DeviceError || failure.kind == Kind::NoReply ||
                      failure.kind == Kind::LinkError || failure.kind == Kind::InvalidData;
    // A failure of the opening command itself gives nothing: a NoReply on OpenNonFiscalReceipt,
    // with that as openingCommand, is not treated as a receipt left open.
    if (!sent || failure.command == openingCommand) return std::nullopt;
    // An answer carries the registrar's document state (status byte S2); without one, the document
    // may be open.
    if (failure.reply && failure.reply->statusWord == 0 && !failure.reply->errorCode.empty() &&
        receiptStateOf(failure.reply->statusBytes[2]).kind == ReceiptStateKind::None)
        return std::nullopt;
    // Reached when there was no reply, or the reply had a nonzero status word, an empty error
    // code, or an S2 that shows a receipt. Example: a NoReply on a PrintText after the opening
    // returns the document with the sequence's password.
    return DocumentLeftOpen{kind, std::string(password)};
}

OperationOutcome closeDocumentLeftOpen(RegistrarSession& session, const DocumentLeftOpen& document) {
    // A non-fiscal document is closed with CloseNonFiscalReceipt, and any other is voided with
    // Annulment; both use the password stored with the document.
    if (document.kind == OpenedDocument::NonFiscal)
        return judgeStep(session, cmd::CloseReceipt, session.run([&](DeviceCommandSet& c) {
                             return c.CloseNonFiscalReceipt(document.password);
                         }));
    return judgeStep(session, cmd::Annulment,
                     session.run([&](DeviceCommandSet& c) { return c.Annulment(document.password, 0); }));
}


// ---------------------------------------------------------------- a whole fiscal receipt

namespace {

using nlohmann::json;

// Builds the document as nlohmann's own reader does, except that a number with a fraction or an
// exponent is kept as the bytes of its text (a binary value, which no JSON text can give) instead
// of a double: 12.345 must not become a price because the nearest double happens to print short.
// Every check that took a floating-point number for "not an integer, not a string" takes the
// binary value the same way.
class ExactNumbersReader : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    // The second argument turns exceptions off: a syntax error is recorded instead of thrown, and
    // parseReceiptJson checks it through is_errored.
    explicit ExactNumbersReader(json& document) : json_sax_dom_parser(document, false) {}
    bool number_float(number_float_t, const string_t& text) {
        // The double argument is ignored: 12.345 is stored as the six bytes of its text.
        binary_t bytes(std::vector<std::uint8_t>(text.begin(), text.end()));
        return binary(bytes);
    }
};

// A number given as a JSON string ("12.50") or a JSON number (12.5, 1.25e1) in fixed units, read
// from the text as written.
std::optional<long long> fixedValue(const json& v, int decimals) {
    // A string goes straight to parseDecimalUnits with the wanted number of decimals, so its text
    // is never turned into a double.
    if (v.is_string()) return parseDecimalUnits(v.get<std::string>(), decimals);
    if (v.is_number_integer()) {
        long long scale = 1;
        for (int i = 0; i < decimals; ++i) scale *= 10;
        const long long n = v.get<long long>();
        // The bound keeps n times the scale within long long, since the callers here use 2 or 3
        // decimals. Example: price 12 with 2 decimals gives 1200, quantity 2 with 3 decimals gives
        // 2000.
        if (n > 999'999'999'999LL || n < -999'999'999'999LL) return std::nullopt;
        return n * scale;
    }
    // A fractional or exponent number arrives here as binary. Its text is rewritten by
    // plainDecimalOfJsonNumber first, and a text that function rejects gives nothing.
    if (v.is_binary()) {
        const json::binary_t& bytes = v.get_binary();
        const auto plain = plainDecimalOfJsonNumber(std::string(bytes.begin(), bytes.end()));
        if (!plain) return std::nullopt;
        return parseDecimalUnits(*plain, decimals);
    }
    // Booleans, null, arrays and objects give nothing.
    return std::nullopt;
}

std::optional<long long> integerValue(const json& v, long long min, long long max) {
    // Only a JSON integer passes: 5.0 arrives as binary and "5" as a string, so both are refused,
    // as is any value outside min to max.
    if (!v.is_number_integer()) return std::nullopt;
    const long long n = v.get<long long>();
    if (n < min || n > max) return std::nullopt;
    return n;
}

}  // namespace

std::optional<ReceiptDocument> parseReceiptJson(std::string_view text, std::string& error) {
    json doc;
    ExactNumbersReader reader(doc);
    // Both results are checked: what sax_parse returns, and the reader's own recorded error.
    if (!json::sax_parse(text.begin(), text.end(), &reader) || reader.is_errored()) {
        error = tx("не JSON");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = tx("чек должен быть объектом JSON");
        return std::nullopt;
    }
    ReceiptDocument r;
    // operator and return are optional; when they are absent, ReceiptDocument's defaults stay:
    // operator 1, not a return.
    if (doc.contains("operator")) {
        auto op = integerValue(doc["operator"], 0, 15);
        if (!op) {
            error = tx("operator: целое от 0 до 15");
            return std::nullopt;
        }
        r.operatorNumber = static_cast<int>(*op);
    }
    if (doc.contains("return")) {
        if (!doc["return"].is_boolean()) {
            error = tx("return: true или false");
            return std::nullopt;
        }
        r.isReturn = doc["return"].get<bool>();
    }
    // items must be a non-empty array; a missing key, an object or [] all give the same message.
    if (!doc.contains("items") || !doc["items"].is_array() || doc["items"].empty()) {
        error = tx("items: нужен непустой список товаров");
        return std::nullopt;
    }
    size_t n = 0;
    for (const json& it : doc["items"]) {
        ++n;
        // Items are numbered from 1 in messages, so the first is items[1].
        const std::string where = "items[" + std::to_string(n) + "]: ";
        if (!it.is_object()) {
            error = where + tx("товар должен быть объектом");
            return std::nullopt;
        }
        ReceiptItem item;
        auto need = [&](const char* key) {
            if (it.contains(key)) return true;
            error = where + txf("нет поля %1", key);
            return false;
        };
        // All six keys are confirmed before any is read, because the const operator[] is defined
        // only for keys that exist; the first missing key in this order is named.
        for (const char* key : {"code", "name", "price", "quantity", "tax", "department"})
            if (!need(key)) return std::nullopt;
        auto code = integerValue(it["code"], 0, 99'999'999'999'999LL);
        if (!code) {
            error = where + tx("code: целое от 0 до 99999999999999");
            return std::nullopt;
        }
        item.code = *code;
        if (!it["name"].is_string()) {
            error = where + tx("name: нужен текст");
            return std::nullopt;
        }
        const FieldCheck name = checkField(it["name"].get<std::string>());
        // checkField's value, when there is one, must be 1 to 48 long; when there is no value, its
        // problem text is reported instead.
        if (!name.value || name.value->empty() || name.value->size() > 48) {
            error = where + "name: " + (name.value ? tx("от 1 до 48 символов") : name.problem);
            return std::nullopt;
        }
        item.name = *name.value;
        auto price = fixedValue(it["price"], 2);
        // The price in cents runs from 0 to 9999999999, that is up to 99999999.99, with 0 allowed.
        if (!price || *price < 0 || *price > 9'999'999'999LL) {
            error = where + tx("price: сумма от 0.00 с двумя знаками после точки");
            return std::nullopt;
        }
        item.priceCents = *price;
        auto quantity = fixedValue(it["quantity"], 3);
        // The quantity in thousandths must be above 0 and at most 99999999, that is up to
        // 99999.999.
        if (!quantity || *quantity <= 0 || *quantity > 99'999'999LL) {
            error = where + tx("quantity: количество больше 0 с тремя знаками после точки");
            return std::nullopt;
        }
        item.quantityThousandths = *quantity;
        auto tax = integerValue(it["tax"], 0, 8);
        auto department = integerValue(it["department"], 0, 99);
        // Both are read before either is reported; when both are wrong the tax message wins,
        // because department is named only when tax passed.
        if (!tax || !department) {
            error = where + (tax ? tx("department: целое от 0 до 99") : tx("tax: целое от 0 до 8"));
            return std::nullopt;
        }
        item.tax = static_cast<int>(*tax);
        item.department = static_cast<int>(*department);
        r.items.push_back(std::move(item));
    }
    if (!doc.contains("payments") || !doc["payments"].is_array() || doc["payments"].empty()) {
        error = tx("payments: нужен непустой список оплат");
        return std::nullopt;
    }
    n = 0;
    for (const json& p : doc["payments"]) {
        ++n;
        const std::string where = "payments[" + std::to_string(n) + "]: ";
        // Each payment must be an object with type and amount; any other keys are ignored, as they
        // are on items.
        if (!p.is_object() || !p.contains("type") || !p.contains("amount")) {
            error = where + tx("нужны поля type и amount");
            return std::nullopt;
        }
        // type runs from 0 to 9; amount is in cents, with the same range as a price and 0 allowed.
        auto type = integerValue(p["type"], 0, 9);
        auto amount = fixedValue(p["amount"], 2);
        if (!type) {
            error = where + tx("type: целое от 0 до 9");
            return std::nullopt;
        }
        if (!amount || *amount < 0 || *amount > 9'999'999'999LL) {
            error = where + tx("amount: сумма от 0.00 с двумя знаками после точки");
            return std::nullopt;
        }
        r.payments.push_back({static_cast<int>(*type), *amount});
    }
    return r;
}

ReceiptOutcome printReceipt(RegistrarSession& session, std::string_view password, const ReceiptDocument& receipt) {
    ReceiptOutcome r;
    r.outcome = judgeStep(session, cmd::OpenFiscalReceipt, session.run([&](DeviceCommandSet& c) {
        return c.OpenFiscalReceipt(password, receipt.operatorNumber, 1, receipt.isReturn ? 1 : 0);
    }));
    // An opening that may have gone through is voided as a later failure is: the registrar is not
    // left with a receipt nobody knows is open.
    const bool openingUnknown = (r.outcome.kind == OperationOutcome::Kind::NoReply ||
                                 r.outcome.kind == OperationOutcome::Kind::LinkError) &&
                                session.exchange().outcomeUnknown() && !session.exchange().stoppedByUser();
    // A definite failure of the opening ends here with no void, and voided stays false. Only a
    // lost reply or link failure with an unknown outcome, not stopped by the user, goes on to the
    // void.
    if (!r.outcome.ok() && !openingUnknown) return r;
    // Each step stores its judged outcome in r.outcome, so after a failure r.outcome holds the
    // failing step's outcome.
    auto step = [&](uint8_t code, auto&& operation) {
        r.outcome = judgeStep(session, code, session.run(operation));
        return r.outcome.ok();
    };
    // With the opening unknown, ok starts false: every loop and the close are skipped, and the
    // receipt goes straight to the void with r.outcome still holding the opening's failure.
    bool ok = !openingUnknown;
    // For each item the article is programmed first and then sold; a failure of either skips all
    // later items, the payments and the close.
    for (size_t i = 0; ok && i < receipt.items.size(); ++i) {
        const ReceiptItem& item = receipt.items[i];
        const Cents price{item.priceCents};
        ok = step(cmd::AddArticle,
                  [&](DeviceCommandSet& c) {
                      return c.AddArticle(password, item.code, item.name, price, item.tax, item.department);
                  }) &&
             step(cmd::SellItem, [&](DeviceCommandSet& c) {
                 // The sale is sent with the fixed default password, not the caller's, using the
                 // code just programmed and the same price.
                 return c.SellItem(kFixedPassword, item.code, Thousandths{item.quantityThousandths}, price);
             });
    }
    for (size_t i = 0; ok && i < receipt.payments.size(); ++i) {
        const ReceiptPayment& payment = receipt.payments[i];
        ok = step(cmd::Payment,
                  [&](DeviceCommandSet& c) { return c.Payment(password, payment.type, Cents{payment.amountCents}); });
    }
    // Closing is the last step, and it runs only if every earlier step succeeded.
    if (ok) ok = step(cmd::CloseReceipt, [&](DeviceCommandSet& c) { return c.CloseFiscalReceipt(password, 0); });
    if (ok) return r;
    // The registrar is not left with an open receipt. After a lost reply the void is still sent:
    // if the receipt was closed after all, the registrar answers that nothing is open.
    // The outcome keeps its own copy of the failing reply: the void does not overwrite it.
    r.voided = true;
    r.voidOutcome =
        judgeStep(session, cmd::Annulment, session.run([&](DeviceCommandSet& c) { return c.Annulment(password, 0); }));
    return r;
}

}  // namespace kasmon
