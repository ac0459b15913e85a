// The bank card terminal on a second serial port: its message codec (a two-byte big-endian length
// and the payload; payloads of tagged fields "NN=value" separated by 0x1C) and the card payment:
// the terminal takes the card and answers a transaction, the registrar prints the card lines and
// registers the payment with command 120.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "link/clock.h"
#include "link/transport.h"
#include "shell/operation.h"

namespace kasmon {

class RegistrarSession;

namespace terminal {

constexpr size_t kMaxPayload = 1000;
constexpr char kFieldSeparator = '\x1C';
constexpr char kStart = '\x12';
constexpr char kAck = '\x06';
constexpr char kNak = '\x15';

// Time limits of the reads (milliseconds).
constexpr int64_t kAckLimitMs = 20'000;
constexpr int64_t kCardLimitMs = 120'000;
constexpr int64_t kAnswerLimitMs = 120'000;
constexpr int64_t kByteGapLimitMs = 20'000;

// length high, length low, payload; nothing when the payload is empty or over kMaxPayload.
std::optional<std::string> encode(std::string_view payload);
// The value of tag ("00") in a payload: after the first "tag=" that starts a field, up to the next
// 0x1C or the end; nothing when the tag is not there.
std::optional<std::string> tagValue(std::string_view payload, std::string_view tag);
// A value from the terminal made fit for a parameter text: ';' and control bytes removed.
std::string cleaned(std::string_view value);
// The sale request's payload: 0x02 "00=" session 0x1C "03=S" 0x1C "05=" amount 0x1C "52=980" 0x1C
// "53=UAH" 0x1C "61=1".
std::string saleRequest(std::string_view session, long long amountCents);
// "**** **** 1234 5678" from the card number part "12345678".
std::string maskedCardLine(std::string_view cardPart);

}  // namespace terminal

struct CardPaymentRequest {
    std::string password;  // code page 1251
    int paymentType = 1;
    long long amountCents = 0;
    bool noCardLines = false;  // print neither the card lines nor the signature lines
};

struct CardPaymentOutcome {
    OperationOutcome outcome;     // of the whole payment
    bool terminalFailed = false;  // the terminal failed: nothing was registered
    bool declined = false;        // the terminal answered without a transaction: nothing registered
    bool saleRequested = false;   // the terminal was asked to charge the card
    std::string transactionId;    // code page 1251, once the terminal gave one
    bool registered = false;      // command 120 passed
};

// The card flow on an open terminal transport, then the registrar commands. The progress can
// cancel while the terminal is waited for until the sale request goes out; from then on the
// terminal's answer is awaited and a transaction it gives is registered, whatever was asked.
CardPaymentOutcome payByCard(RegistrarSession& session, Transport& terminal, Clock& clock,
                             const CardPaymentRequest& request, Progress* progress);
// What is said when the terminal's port cannot be opened (UTF-8): "Неверный HANDLE порта!" and, on
// a line of its own, the device tried and the system's reason, or the port's name when the links
// cannot tell why.
std::string terminalPortFailure(RegistrarSession& session, std::string_view port);

// Command 120 with a transaction identifier typed by the user (its first 20 characters).
OperationOutcome registerCardPayment(RegistrarSession& session, const CardPaymentRequest& request,
                                     std::string_view transactionId);

}  // namespace kasmon
