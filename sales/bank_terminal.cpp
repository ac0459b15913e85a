/*
 * Drives a card payment on a bank terminal and registers it with the registrar. The terminal
 * helpers build and read length-prefixed messages of 0x1C-separated "tag=value" fields.
 * TerminalReader reads bytes under a first-byte deadline and a gap deadline, and asks the Progress
 * before each byte whether to stop. payByCard sends the start, expects a three-byte
 * acknowledgement, takes the card message and acknowledges it, then sends the sale request and
 * awaits the answer with its transaction. It then prints the card lines and runs command 120. The
 * reader's stoppable flag is cleared before the sale request, so a stop can only end the flow
 * while the card cannot yet have been charged.
 */
#include "sales/bank_terminal.h"

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "shell/registrar_session.h"

namespace kasmon {

namespace terminal {

// Example: a 300-byte payload becomes 0x01, 0x2C and the payload. An empty payload or one over
// kMaxPayload gives nothing.
std::optional<std::string> encode(std::string_view payload) {
    if (payload.empty() || payload.size() > kMaxPayload) return std::nullopt;
    std::string m;
    m += static_cast<char>((payload.size() >> 8) & 0xFF);
    m += static_cast<char>(payload.size() & 0xFF);
    m.append(payload);
    return m;
}

// Fields are split on 0x1C, and the loop runs up to start == size so an empty last field is also
// looked at. The tag must start its field, so "100=x" never matches tag "00". Example: STX "00=AB"
// 0x1C "01=1234" with tag "01" gives "1234".
std::optional<std::string> tagValue(std::string_view payload, std::string_view tag) {
    const std::string key = std::string(tag) + "=";
    size_t start = 0;
    while (start <= payload.size()) {
        size_t end = payload.find(kFieldSeparator, start);
        if (end == std::string_view::npos) end = payload.size();
        std::string_view f = payload.substr(start, end - start);
        // The first field may carry a leading STX.
        if (!f.empty() && f.front() == '\x02') f.remove_prefix(1);
        if (f.substr(0, key.size()) == key) return std::string(f.substr(key.size()));
        start = end + 1;
    }
    return std::nullopt;
}

std::string cleaned(std::string_view value) {
    std::string s;
    // Bytes above 0x7F pass, so code page 1251 letters survive; only control bytes, ';' and 0x7F
    // are dropped.
    for (unsigned char ch : value)
        if (ch >= 0x20 && ch != ';' && ch != 0x7F) s += static_cast<char>(ch);
    return s;
}

// The amount goes as decimal cents: 1250 becomes "05=1250". The session value is inserted
// unchanged; payByCard has already refused control bytes and separators in it.
std::string saleRequest(std::string_view session, long long amountCents) {
    std::string p;
    p += '\x02';
    p += "00=";
    p += session;
    p += kFieldSeparator;
    p += "03=S";
    p += kFieldSeparator;
    p += "05=" + std::to_string(amountCents);
    p += kFieldSeparator;
    p += "52=980";
    p += kFieldSeparator;
    p += "53=UAH";
    p += kFieldSeparator;
    p += "61=1";
    return p;
}

std::string maskedCardLine(std::string_view cardPart) {
    std::string s(cardPart);
    // "12345678" becomes "**** **** 1234 5678"; a part of four characters or fewer gets no space.
    if (s.size() > 4) s.insert(4, " ");
    return "**** **** " + s;
}

}  // namespace terminal

namespace {

using namespace terminal;

// Reads from the terminal with the limits of the card flow; every wait can be cancelled.
class TerminalReader {
public:
    TerminalReader(Transport& t, Clock& clock, Progress* progress) : t_(t), clock_(clock), progress_(progress) {}

    std::string error;  // UTF-8, when a read failed

    // Up to n bytes; the first must come within firstLimitMs, every further one within the gap limit.
    bool read(size_t n, int64_t firstLimitMs, std::string& out) {
        out.clear();
        // The first byte must come before this deadline. Each byte received moves the deadline to
        // kByteGapLimitMs from then.
        auto deadline = clock_.now() + std::chrono::milliseconds(firstLimitMs);
        while (out.size() < n) {
            // The progress is asked every time (a window lets input through then), and is
            // obeyed only while the card cannot have been charged.
            if (progress_ && progress_->stopRequested() && stoppable) {
                error = tx("оплата отменена");
                cancelled = true;
                return false;
            }
            // A read with neither a byte nor an error loops back, so the wait is ended only by the
            // deadline, an error or a stop.
            const ReadResult r = t_.readByte();
            if (r.kind == ReadResult::Kind::Error) {
                error = tx("порт терминала не читается");
                return false;
            }
            if (r.gotByte()) {
                out += static_cast<char>(r.byte);
                deadline = clock_.now() + std::chrono::milliseconds(kByteGapLimitMs);
                continue;
            }
            if (clock_.now() >= deadline) {
                error = out.empty() ? tx("терминал не отвечает") : tx("сообщение терминала оборвалось");
                return false;
            }
        }
        return true;
    }

    // A data message: its length and payload.
    bool message(int64_t limitMs, std::string& payload) {
        std::string len;
        if (!read(2, limitMs, len)) return false;
        // Big-endian: the bytes 0x00 0x2A give a payload of 42 bytes.
        const size_t n = (static_cast<size_t>(static_cast<uint8_t>(len[0])) << 8) | static_cast<uint8_t>(len[1]);
        if (n == 0 || n > kMaxPayload) {
            error = txf("неверная длина сообщения терминала: %1", n);
            return false;
        }
        // The payload's first byte is held to the gap limit too, since the length has already
        // arrived.
        return read(n, kByteGapLimitMs, payload);
    }

    // Set only when a stop ended a read; payByCard turns it into a Stopped outcome.
    bool cancelled = false;
    // payByCard clears this before sending the sale request; from then on a stop request is
    // ignored by read.
    bool stoppable = true;

private:
    Transport& t_;
    Clock& clock_;
    Progress* progress_;
};

// The same bytes encode gives for the one-byte payload 0x06: length 0x00 0x01 and the ACK.
const std::string kAckMessage{'\0', '\x01', kAck};

bool write(Transport& t, std::string_view bytes) { return t.writeFrame(bytes) == WriteOutcome::Sent; }

OperationOutcome terminalFailure(std::string message, bool cancelled) {
    OperationOutcome o;
    // Stopped marks a cancel by the user; every other terminal failure is reported as NoReply.
    o.kind = cancelled ? OperationOutcome::Kind::Stopped : OperationOutcome::Kind::NoReply;
    o.message = txf("Ошибка оплаты банковской картой! %1", message);
    return o;
}

}  // namespace

std::string terminalPortFailure(RegistrarSession& session, std::string_view port) {
    // With no port name the reason says so. Otherwise the links' last error is used, or the port's
    // name when that error is empty.
    if (port.empty()) return txf("Неверный HANDLE порта!\n%1", tx("порт терминала не указан"));
    const std::string why = session.links().lastError();
    return txf("Неверный HANDLE порта!\n%1", why.empty() ? std::string(port) : why);
}

OperationOutcome registerCardPayment(RegistrarSession& session, const CardPaymentRequest& request,
                                     std::string_view transactionId) {
    // Only the first 20 characters of the identifier go to command 120.
    const std::string id(transactionId.substr(0, 20));
    return judgeStep(session, cmd::BankCardPayment, session.run([&](DeviceCommandSet& c) {
                         return c.BankCardPayment(request.password, request.paymentType, Cents{request.amountCents}, id);
                     }));
}

CardPaymentOutcome payByCard(RegistrarSession& session, Transport& t, Clock& clock, const CardPaymentRequest& request,
                             Progress* progress) {
    CardPaymentOutcome r;
    TerminalReader in(t, clock, progress);
    // Each terminal failure goes through here; in.cancelled decides between Stopped and NoReply.
    auto fail = [&](std::string why) {
        r.terminalFailed = true;
        r.outcome = terminalFailure(std::move(why), in.cancelled);
        return r;
    };
    // Refused before any byte goes to the terminal, so terminalFailed and saleRequested stay
    // false.
    if (request.amountCents <= 0) {
        r.outcome = OperationOutcome::refused(tx("сумма оплаты картой должна быть больше 0"));
        return r;
    }
    if (!write(t, std::string{'\0', '\x01', kStart})) return fail(tx("порт терминала не пишется"));
    std::string ack;
    if (!in.read(3, kAckLimitMs, ack)) return fail(in.error);
    // The acknowledgement must be exactly 0x00 0x01 0x06; any other three bytes end the payment.
    if (ack != kAckMessage) return fail(tx("терминал не подтвердил начало оплаты"));
    std::string card;
    if (!in.message(kCardLimitMs, card)) return fail(in.error);
    // The card message is acknowledged before its fields are checked.
    if (!write(t, kAckMessage)) return fail(tx("порт терминала не пишется"));
    const auto sessionValue = tagValue(card, "00");
    if (!sessionValue || sessionValue->empty()) return fail(tx("в данных карты нет поля 00"));
    for (unsigned char ch : *sessionValue)
        if (ch < 0x20 || ch == static_cast<unsigned char>(kFieldSeparator)) return fail(tx("неверное поле 00 терминала"));
    const std::string cardNumber = cleaned(tagValue(card, "01").value_or(""));
    const std::string holder = cleaned(tagValue(card, "02").value_or(""));
    const std::string cardKind = cleaned(tagValue(card, "04").value_or(""));
    // encode refuses a sale request over kMaxPayload, which a long session value can cause.
    const auto request1 = encode(saleRequest(*sessionValue, request.amountCents));
    if (!request1) return fail(tx("запрос оплаты слишком длинный"));
    // Both are set before the write, so even a failed write leaves the outcome saying the card may
    // have been asked for.
    in.stoppable = false;
    r.saleRequested = true;
    if (!write(t, *request1)) return fail(tx("порт терминала не пишется"));
    std::string answer;
    if (!in.message(kAnswerLimitMs, answer)) return fail(in.error);
    // A terminal that acknowledges the request first: its answer follows.
    if (answer.size() == 1 && answer[0] == kAck && !in.message(kAnswerLimitMs, answer)) return fail(in.error);
    write(t, kAckMessage);
    const auto transaction = tagValue(answer, "58");
    // The identifier is cleaned, then cut to 20 bytes. A missing or empty one means declined:
    // DeviceError, and nothing is sent to the registrar.
    r.transactionId = cleaned(transaction.value_or("")).substr(0, 20);
    if (!transaction || r.transactionId.empty()) {
        r.declined = true;
        r.outcome.kind = OperationOutcome::Kind::DeviceError;
        r.outcome.message = tx("Оплата отклонена терминалом");
        return r;
    }
    // The card lines' errors are not reported: the payment itself is what counts.
    auto print = [&](const std::string& text) {
        session.run([&](DeviceCommandSet& c) { return c.PrintText(request.password, text); });
    };
    if (!request.noCardLines) {
        print(cardKind + " CARD");
        print(maskedCardLine(cardNumber));
        print(holder);
    }
    // The whole payment's outcome becomes that of command 120, whatever the printing of the card
    // lines returned.
    r.outcome = registerCardPayment(session, request, r.transactionId);
    r.registered = r.outcome.ok();
    // These lines are printed only after command 120 passed and when card lines are wanted.
    if (r.registered && !request.noCardLines) {
        for (const char* line : {"\xCF\xB2\xC4\xCF\xC8\xD1", "\xCA\xC0\xD1\xC8\xD0\xC0 . . . . . . . . ",
                                 "\xCF\xB2\xC4\xCF\xC8\xD1", "\xCA\xCB\xB2\xAA\xCD\xD2\xC0. . . . . . . . "})
            print(line);
    }
    return r;
}

}  // namespace kasmon
