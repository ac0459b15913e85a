// How the configuration windows tell an operation's outcome: the same words as a judged single
// exchange ("title:\n  " and the catalogue's message, the window's timeout text, why nothing was
// sent), and the status bytes as the code boxes beside them show them.
#pragma once

#include <QString>

#include "link/command_reply.h"
#include "shell/operation.h"

struct AppContext;

namespace config {

// Shows the failure of an outcome; nothing for success. timeoutText empty: "Таймаут устройства! Ошибка!".
void tellFailure(AppContext& ctx, const kasmon::OperationOutcome& o, const QString& title,
                 const QString& timeoutText = {});
// "80 80 80 80 80 80": the six status bytes, status byte 0 first.
QString statusText(const kasmon::StatusBytes& bytes);

}  // namespace config
