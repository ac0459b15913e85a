// The subcommands of the sales documents: goods programming, the non-fiscal receipt, a receipt
// left open, service cash in and out, the card payment and a whole fiscal receipt.
#include <algorithm>

#include "cli/document_steps.h"
#include "cli/fast_option.h"
#include "cli/options.h"
#include "cli/subcommands.h"
#include "link/command_codes.h"
#include "link/cp1251.h"
#include "link/fixed_decimal.h"
#include "link/parameter_field.h"
#include "sales/bank_terminal.h"
#include "sales/sales_operations.h"
#include "shell/settings_file.h"
#include "shell/settings_keys.h"

namespace kasmon::cli {
namespace {

// The largest files these subcommands take: a receipt in JSON of a few hundred items, and the
// text of a non-fiscal receipt.
constexpr std::size_t kReceiptFileLimit = 1024 * 1024;
constexpr std::size_t kNonFiscalFileLimit = 256 * 1024;


// The text of a file or of standard input ("-"), as lines; a trailing newline adds no line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // A carriage return before the newline is dropped, so CRLF files give the same lines; for
        // example, "a\r\nb\n" gives "a" and "b".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // After the last newline, start equals the size and the loop ends, which is why a trailing
        // newline adds no line. A blank middle line, as in "a\n\nb", stays an empty string.
        start = end + 1;
    }
    return lines;
}

// Programs goods from a file in two phases. The whole file is read and checked without the
// registrar, and only if no line is refused are the lines sent over the session.
int articles(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a = Syntax("articles").argument("FILE").flag("--fast").parse(args);
    if (!a.ok()) return c.usage(a.error());
    const bool fast = a.has("--fast");
    const std::string& path = a.value("FILE");
    std::string error;
    // Separates a file whose contents are wrong (usage status) from one that cannot be read at all
    // (file error).
    bool badContent = false;
    const auto file = readArticlesFile(path, error, &badContent);
    if (!file) {
        c.err() << "kasmon-cli: " << path << ": " << error << "\n";
        return badContent ? Usage : FileError;
    }
    // Every line is checked before the first goes out: a file with a line that cannot be sent is
    // refused whole, each such line named.
    std::vector<ArticleFailure> refused;
    // Lines the reader could not parse have no code, so their code field is left empty.
    for (const auto& [line, why] : file->unreadable) refused.push_back({line, "", why});
    for (const ArticleLine& line : file->lines)
        if (const std::string problem = articleLineProblem(line.text, c.password()); !problem.empty())
            refused.push_back({line.lineNumber, line.text.substr(0, line.text.find(';')), problem});
    // A file with no goods is refused this way only when nothing was refused; a file made only of
    // unreadable lines goes to the listing below.
    if (refused.empty() && file->lines.empty()) return c.usage(txf("%1: в файле нет ни одного товара", path));
    if (!refused.empty()) {
        // The two kinds of refused line were gathered in separate passes, so sorting puts them
        // back in file order.
        std::sort(refused.begin(), refused.end(), [](auto& a, auto& b) { return a.lineNumber < b.lineNumber; });
        for (const ArticleFailure& f : refused)
            c.err() << "kasmon-cli: " << txf("%1: строка %2, код %3: %4", path, f.lineNumber, printable(f.code), f.message)
                    << "\n";
        c.err() << "kasmon-cli: " << txf("%1: файл не передан, ничего не записано", path) << "\n";
        return Usage;
    }
    if (const int s = c.connect(); s != Ok) return s;
    // The sending runs in a lambda handed to runMaybeFast together with the --fast flag; the
    // lambda's status becomes the subcommand's status.
    return runMaybeFast(c, fast, [&]() -> int {
        // After a timeout the registrar is taken for gone: the rest would only wait the same way.
        const ArticlesOutcome r = programArticles(c.session(), c.password(), file->lines, &c, [] { return true; });
        for (const ArticleFailure& f : r.failures)
            c.out() << txf("строка %1, код %2: %3", f.lineNumber, printable(f.code), f.message) << "\n";
        // Prints, for example, "Записано 3 из 5", followed by the unconfirmed count when there is
        // one, and then a single newline.
        c.out() << txf("Записано %1 из %2", r.written, r.total);
        if (r.unconfirmed > 0) c.out() << txf(", %1 не подтверждена", r.unconfirmed);
        c.out() << "\n";
        if (r.unconfirmed > 0) {
            c.err() << "kasmon-cli: " << tx("товары: связь прервана") << tx(kOutcomeUnknown) << "\n";
            // Lines whose answer never came may or may not be written. The run counts as
            // Interrupted only when it stopped without a timeout and a stop was requested;
            // otherwise it is a link failure.
            return r.stopped && r.timeouts == 0 && c.stopRequested() ? Interrupted : LinkFailure;
        }
        // The checks go in this order: a stop with no timeout, then any timeout, then whether
        // every line was written. A registrar that refused some lines gives DeviceError.
        if (r.stopped && r.timeouts == 0) return Interrupted;
        if (r.timeouts > 0) return LinkFailure;
        return r.written == r.total ? Ok : DeviceError;
    });
}

// Reads the file or standard input, converts it to code page 1251, splits it into lines and checks
// the parameter texts before connecting, so a bad text is refused before the registrar is touched.
int nonfiscal(CliContext& c, const std::vector<std::string>& args) {
    if (const Arguments a = Syntax("nonfiscal").argument("FILE").parse(args); !a.ok()) return c.usage(a.error());
    // readInput sets status when it fails and that value is returned as is; FileError is only the
    // starting value.
    int status = FileError;
    const auto bytes = c.readInput(args[0], kNonFiscalFileLimit, tx("текст нефискального чека"), status);
    if (!bytes) return status;
    // The text is UTF-8 when it is valid UTF-8 with non-ASCII characters; code page 1251 otherwise.
    const UserText text = userTextToCp1251(*bytes);
    if (!text.cp1251) return c.usage(args[0] + ": " + text.problem);
    const std::vector<std::string> lines = splitLines(*text.cp1251);
    if (lines.empty()) return c.usage(txf("%1: текста нет, печатать нечего", args[0]));
    std::vector<std::string> texts;
    // nonFiscalTexts checks every line against the password; a problem becomes a usage error that
    // names the file.
    if (const OperationOutcome o = nonFiscalTexts(c.password(), lines, texts); !o.ok())
        return c.usage(args[0] + ": " + o.message);
    if (const int s = c.connect(); s != Ok) return s;
    return carryOutNonFiscal(c, lines);
}

int receiptState(CliContext& c, const std::vector<std::string>& args) {
    if (const Arguments a = Syntax("receipt-state").parse(args); !a.ok()) return c.usage(a.error());
    if (const int s = c.connect(false); s != Ok) return s;
    const CommandReply* r = c.session().readStatus();
    // r is read only after judge has returned Ok for it.
    if (const int s = c.judge(r, tx("Проверка состояния регистратора")); s != Ok) return s;
    c.out() << txf("Модель: %1, версия: %2", printable(r->field(0)), printable(r->field(1))) << "\n";
    // The third status byte holds the receipt state, which receiptStateOf turns into the text
    // printed.
    c.out() << receiptStateOf(r->statusBytes[2]).text << "\n";
    return Ok;
}

int voidReceipt(CliContext& c, const std::vector<std::string>& args) {
    if (const Arguments a = Syntax("void-receipt").parse(args); !a.ok()) return c.usage(a.error());
    if (const int s = c.connect(); s != Ok) return s;
    return carryOutVoid(c);
}

int closeReceipt(CliContext& c, const std::vector<std::string>& args) {
    if (const Arguments a = Syntax("close-receipt").parse(args); !a.ok()) return c.usage(a.error());
    if (const int s = c.connect(); s != Ok) return s;
    const int s = c.report(closeOpenReceipt(c.session()), tx("Ошибка закрытия чека"));
    // The "no open receipts" line is printed only on success, since once the receipt is closed
    // none is left.
    if (s == Ok) c.out() << tx("Нет открытых чеков") << "\n";
    return s;
}

int cash(CliContext& c, const std::vector<std::string>& args, bool withdrawal) {
    const std::string name = withdrawal ? "cash-out" : "cash-in";
    // A negative amount is an argument too, refused below in the words of an amount.
    const Arguments a = Syntax(name).argument("AMOUNT").option("--operator", "N").range(0, 15).parse(args);
    if (!a.ok()) return c.usage(a.error());
    std::string why;
    const std::optional<long long> amount = cashAmount(name + ": AMOUNT", a.value("AMOUNT"), why);
    if (!amount) return c.usage(why);
    // Without --operator, operator 1 is used; the option itself is limited to 0..15.
    const long long operatorNumber = a.number("--operator").value_or(1);
    if (const int s = c.connect(); s != Ok) return s;
    return carryOutCash(c, static_cast<int>(operatorNumber), *amount, withdrawal);
}

}  // namespace

// Amounts are in cents: for example, "12.5" gives 1250, and the upper bound of 9,999,999,999 cents
// is 99999999.99. Zero is accepted here, unlike the card-payment amount.
std::optional<long long> cashAmount(const std::string& what, const std::string& typed, std::string& why) {
    const std::optional<long long> amount = parseCents(typed);
    // Each failed check leaves its reason in why and returns nothing; only the last branch returns
    // the amount.
    if (!amount) why = txf("%1 - сумма с не более чем двумя знаками после точки, а не «%2»", what, typed);
    else if (*amount < 0) why = txf("%1 - сумма не меньше нуля, а не «%2»", what, typed);
    else if (*amount > 9'999'999'999LL) why = txf("%1 - сумма не больше 99999999.99, а не «%2»", what, typed);
    else return amount;
    return std::nullopt;
}

int carryOutCash(CliContext& c, int operatorNumber, long long amountCents, bool withdrawal) {
    // The registrar is identified first because the way cash is sent depends on its identity and
    // on the PriorityLevel setting.
    const IdentifyResult id = c.session().identify();
    if (!id.identified())
        return c.judge(id.reply, id.step == cmd::GetRegistratorParams ? tx("параметры регистратора")
                                                                       : tx("диагностическая информация"));
    SettingsFile settings;
    const bool direct = directCashWay(c.session().identity(), settings::read(settings, settings::PriorityLevel));
    const CashOutcome r = serviceCash(c.session(), c.password(), operatorNumber, amountCents, withdrawal, direct);
    const char* what = withdrawal ? tx("Служебное изъятие денег") : tx("Служебный внос денег");
    if (const int s = c.report(r.outcome, what); s != Ok) return s;
    c.out() << txf("%1 - Успешно!", what) << "\n";
    // The cash in the drawer, as the registrar reported it, is printed after the success line.
    c.out() << tx("Денег в кассе: ") << printable(r.drawer) << "\n";
    return Ok;
}

int carryOutNonFiscal(CliContext& c, const std::vector<std::string>& lines) {
    return c.report(printNonFiscal(c.session(), c.password(), lines), tx("нефискальный чек"));
}

int carryOutVoid(CliContext& c) {
    const int s = c.report(voidOpenReceipt(c.session()), tx("Ошибка аннулирования"));
    if (s == Ok) c.out() << tx("Нет открытых чеков") << "\n";
    return s;
}

int carryOutReceipt(CliContext& c, const ReceiptDocument& receipt) {
    const ReceiptOutcome r = printReceipt(c.session(), c.password(), receipt);
    const int s = c.report(r.outcome, tx("чек"));
    // When the receipt was voided, the void's own result is told separately. Even if the receipt
    // outcome was Ok, the status becomes DeviceError, because the receipt was not kept.
    if (r.voided) {
        if (r.voidOutcome.ok()) c.err() << "kasmon-cli: " << tx("чек аннулирован") << "\n";
        else c.report(r.voidOutcome, tx("аннулирование чека"));
        return s == Ok ? DeviceError : s;
    }
    if (s == Ok) c.out() << tx("Чек закрыт") << "\n";
    return s;
}

namespace {

int cardPayment(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a = Syntax("card-payment")
                            .option("--terminal", "PATH").required()
                            .option("--type", "N").range(1, 9).required()
                            .option("--amount", "A").required()
                            .flag("--no-card-lines")
                            .parse(args);
    if (!a.ok()) return c.usage(a.error());
    const std::string& terminalPath = a.value("--terminal");
    // An empty --terminal value still passes the required check, so it is refused here.
    if (terminalPath.empty()) return c.usage(tx("card-payment: --terminal - путь к порту терминала, а не пустая строка"));
    const std::optional<long long> amount = parseCents(a.value("--amount"));
    // Unlike cashAmount, zero is refused here: a card payment must be above zero and no more than
    // 99999999.99.
    if (!amount || *amount <= 0 || *amount > 9'999'999'999LL)
        return c.usage(txf("card-payment: --amount - сумма больше нуля, не больше 99999999.99, с не более чем двумя "
                           "знаками после точки, а не «%1»",
                           a.value("--amount")));
    const std::optional<long long> type = a.number("--type");
    const bool noCardLines = a.has("--no-card-lines");
    if (const int s = c.connect(); s != Ok) return s;
    // The terminal link opens only after the registrar is connected; a null result is reported
    // with the link's last error.
    Transport* terminal = c.session().openBankTerminal(terminalPath);
    if (!terminal) {
        c.err() << "kasmon-cli: " << tx("Неверный HANDLE порта! ") << c.session().links().lastError() << "\n";
        return LinkFailure;
    }
    CardPaymentRequest request;
    request.password = c.password();
    request.paymentType = static_cast<int>(*type);
    request.amountCents = *amount;
    request.noCardLines = noCardLines;
    const CardPaymentOutcome r = payByCard(c.session(), *terminal, c.clock(), request, &c);
    // The terminal is closed right after payByCard, before any outcome is looked at, so every path
    // below leaves it closed.
    c.session().closeBankTerminal();
    // A decline means the terminal took no money and nothing was registered, so DeviceError is
    // returned with no further report.
    if (r.declined) {
        c.err() << "kasmon-cli: " << tx("Оплата отклонена терминалом; ничего не зарегистрировано") << "\n";
        return DeviceError;
    }
    if (r.terminalFailed) return c.report(r.outcome, tx("терминал"));
    // The terminal has carried out the transaction, but the registrar did not record it. The
    // transaction id is shown so that it is registered with command 120 instead of charging the
    // card again.
    if (!r.registered) {
        const int s = c.report(r.outcome, tx("Ошибка оплаты чека банковской картой"));
        c.err() << "kasmon-cli: "
                << txf("транзакция %1 проведена терминалом; зарегистрируйте её командой 120, не оплачивая картой снова",
                       printable(r.transactionId))
                << "\n";
        return s;
    }
    c.out() << tx("Транзакция: ") << printable(r.transactionId) << "\n";
    return Ok;
}

// The JSON is parsed in full before connecting, and a parse error becomes a usage error naming the
// file.
int receipt(CliContext& c, const std::vector<std::string>& args) {
    if (const Arguments a = Syntax("receipt").argument("FILE").parse(args); !a.ok()) return c.usage(a.error());
    int status = FileError;
    const auto text = c.readInput(args[0], kReceiptFileLimit, tx("чек в JSON"), status);
    if (!text) return status;
    std::string error;
    const auto doc = parseReceiptJson(*text, error);
    if (!doc) return c.usage(args[0] + ": " + error);
    if (const int s = c.connect(); s != Ok) return s;
    return carryOutReceipt(c, *doc);
}

}  // namespace

// cash-in and cash-out share cash() and differ only in the withdrawal flag that their lambdas
// bind.
void addSalesCommands(std::vector<Subcommand>& table) {
    table.push_back({"articles", tx("articles FILE [--fast]\n                    программирует товары из файла (команда 36 на строку)"), articles});
    table.push_back({"nonfiscal", tx("nonfiscal FILE|-    печатает строки нефискальным чеком («-» - стандартный ввод)"), nonfiscal});
    table.push_back({"receipt-state", tx("receipt-state       сообщает, открыт ли чек"), receiptState});
    table.push_back({"void-receipt", tx("void-receipt        аннулирует открытый чек"), voidReceipt});
    table.push_back({"close-receipt", tx("close-receipt       закрывает открытый чек"), closeReceipt});
    table.push_back({"cash-in",
                     tx("cash-in AMOUNT [--operator N]\n"
                     "                    служебный внос денег (тем способом, что принимает регистратор)"),
                     [](CliContext& c, const std::vector<std::string>& a) { return cash(c, a, false); }});
    table.push_back({"cash-out",
                     tx("cash-out AMOUNT [--operator N]\n"
                     "                    служебное изъятие денег"),
                     [](CliContext& c, const std::vector<std::string>& a) { return cash(c, a, true); }});
    table.push_back({"card-payment",
                     tx("card-payment --terminal PATH --type N --amount A [--no-card-lines]\n"
                     "                    оплата картой через банковский терминал и ее регистрация"),
                     cardPayment});
    table.push_back({"receipt", tx("receipt FILE        печатает весь фискальный чек из файла JSON"), receipt});
}

}  // namespace kasmon::cli
