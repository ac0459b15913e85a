// The device sequences of the sales documents, shared by the windows and kasmon-cli: goods
// programming, the non-fiscal receipt, service cash in and out, voiding and closing a receipt left
// open, and a whole fiscal receipt.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/command_reply.h"
#include "sales/articles_file.h"
#include "shell/operation.h"

namespace kasmon {

class RegistrarSession;
struct Identity;

// ---- goods programming
struct ArticleFailure {
    long lineNumber = 0;
    std::string code;     // the article code as written (code page 1251)
    std::string message;  // UTF-8
};
struct ArticlesOutcome {
    OperationOutcome outcome;  // Done when every line was written; otherwise the last failure
    long written = 0;
    long total = 0;
    long timeouts = 0;
    long unconfirmed = 0;  // lines sent whose outcome is unknown: the link failed after they went out
    bool stopped = false;
    std::vector<ArticleFailure> failures;
};
// One command 36 per line, in order. A line that fails its check is not sent and counts as failed.
// Asked after the first timeout whether to stop (true stops); the progress can stop between lines.
ArticlesOutcome programArticles(RegistrarSession& session, std::string_view password,
                                const std::vector<ArticleLine>& lines, Progress* progress,
                                const std::function<bool()>& stopAfterTimeout);

// ---- non-fiscal receipt
// Command 96, one command 97 per line (';' removed), command 101 "P;0;". Every line is checked
// before the first command: nothing is sent when one cannot go out (refused, with the line named).
OperationOutcome printNonFiscal(RegistrarSession& session, std::string_view password,
                                const std::vector<std::string>& lines);
// The check printNonFiscal makes first, for a caller that checks before it connects: the texts of
// command 97 for the lines, or the refusal naming the first line that cannot go out.
OperationOutcome nonFiscalTexts(std::string_view password, const std::vector<std::string>& lines,
                                std::vector<std::string>& texts);

// ---- service cash in and out
// Whether the registrar takes the direct way (command 110) or the receipt way (99, 119, 101).
bool directCashWay(const Identity& identity, std::string_view priorityLevel);
struct CashOutcome {
    OperationOutcome outcome;
    bool direct = false;
    bool opened = false;   // the receipt way's receipt was opened (its failure had no prefix)
    std::string drawer;    // the money in the drawer, as the registrar answered it (code page 1251)
};
// amountCents is positive; a withdrawal moves it out. A negative amount is refused.
CashOutcome serviceCash(RegistrarSession& session, std::string_view password, int operatorNumber,
                        long long amountCents, bool withdrawal, bool direct);

// ---- a receipt left open
enum class ReceiptStateKind { None, NonFiscal, Fiscal, Return };
struct ReceiptState {
    ReceiptStateKind kind = ReceiptStateKind::None;
    bool canClose = false;
    bool canVoid = false;
    const char* text = "";  // the status bar's words
};
ReceiptState receiptStateOf(uint8_t s2);
OperationOutcome voidOpenReceipt(RegistrarSession& session);   // 107 "418263;0;"
OperationOutcome closeOpenReceipt(RegistrarSession& session);  // 101 "418263;0;"

// ---- a document that a failed sequence left open
// What a sequence opened: a non-fiscal receipt, ended with command 101, or a fiscal receipt (the
// service cash receipt too), voided with command 107 since what it holds did not go through.
enum class OpenedDocument { NonFiscal, Fiscal };
struct DocumentLeftOpen {
    OpenedDocument kind = OpenedDocument::NonFiscal;
    std::string password;  // the one the sequence worked with (code page 1251)
};
// The document a sequence opened with openingCommand, when it may still be open after the sequence
// failed with failure: the failing step came after the opening, it went out to the registrar, and
// its answer (when one came) does not show a registrar without an open document. Nothing otherwise.
std::optional<DocumentLeftOpen> documentLeftOpen(const OperationOutcome& failure, uint8_t openingCommand,
                                                 OpenedDocument kind, std::string_view password);
// Ends it: command 101 "password;0;" closes a non-fiscal receipt, command 107 "password;0;" voids a
// fiscal one.
OperationOutcome closeDocumentLeftOpen(RegistrarSession& session, const DocumentLeftOpen& document);


// ---- single steps of the receipt window
// Programs one article as the goods box holds it: command 36 with the password and the line as
// written ("code;name;price;tax;department;"), checked before by articleLineProblem.
OperationOutcome addArticleLine(RegistrarSession& session, std::string_view password, std::string_view line);

struct BarcodeRequest {
    bool qrCode = false;  // command 82 with the data alone, otherwise command 81
    int type = 0;         // the barcode type (its index in the list)
    std::string standard;  // the barcode standard as the list shows it
    int height = 0;       // 1..127
    bool withText = false;
    std::string data;      // one field, code page 1251 (';' already written as 0xA0)
};
// Prints a barcode or a QR code.
OperationOutcome printBarcode(RegistrarSession& session, std::string_view password, const BarcodeRequest& request);

// ---- a whole fiscal receipt
struct ReceiptItem {
    long long code = 0;
    std::string name;  // code page 1251
    long long priceCents = 0;
    long long quantityThousandths = 0;
    int tax = 0;
    int department = 0;
};
struct ReceiptPayment {
    int type = 0;
    long long amountCents = 0;
};
struct ReceiptDocument {
    int operatorNumber = 1;
    bool isReturn = false;
    std::vector<ReceiptItem> items;
    std::vector<ReceiptPayment> payments;
};
// Reads and checks the JSON form of a receipt; nothing, with error (UTF-8), when anything is wrong.
std::optional<ReceiptDocument> parseReceiptJson(std::string_view json, std::string& error);
struct ReceiptOutcome {
    OperationOutcome outcome;
    bool voided = false;  // a step after the opening failed and the receipt was voided
    OperationOutcome voidOutcome;
};
// 99, then 36 and 100 per item, 103 per payment, 101. A failure after the opening voids the receipt,
// and so does an opening whose outcome is unknown (its reply lost after it went out).
ReceiptOutcome printReceipt(RegistrarSession& session, std::string_view password, const ReceiptDocument& receipt);

}  // namespace kasmon
