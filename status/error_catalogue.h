// Verdict and user message for a registrar reply, from its link outcome and its error code.
#pragma once

#include <string>
#include <string_view>

#include "link/command_reply.h"

namespace kasmon {

struct ReplyVerdict {
    bool passed;
    std::string message;  // UTF-8; empty when the code needs no message
};

// Judges the last reply. Every link outcome fails, whatever error code the record holds: a missing
// reply with "Таймаут устройства! Ошибка!", a command the registrar refused with NAK, and a reply
// whose checksum is wrong with "Неверная контрольная сумма". Otherwise the error code decides
// (judgeErrorCode).
ReplyVerdict CheckReply(const CommandReply& reply);

// Judges an error-code text NNCC alone (CC the class, NN the number, both upper-case hexadecimal).
// "0000" passes with "Без ошибок!"; a catalogued error class fails with its message; another number
// of class 00 or a class the catalogue does not know passes with an empty message. A text that is
// not exactly four upper-case hexadecimal digits fails and its message shows the text as received.
ReplyVerdict judgeErrorCode(std::string_view code);

}  // namespace kasmon
