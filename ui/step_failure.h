// How a window shows a failed step of an operation: a refusal or a command that could not be sent
// in its own words; no reply as the window's timeout text; a refusal by the registrar or a damaged
// reply as "title:\n  " and the catalogue's message, or the message alone when the title is empty.
#pragma once

#include <QString>

struct AppContext;
namespace kasmon {
struct OperationOutcome;
}

namespace ui {

void showStepFailure(AppContext& context, const kasmon::OperationOutcome& outcome, const QString& title,
                     const QString& timeoutText = {});

}  // namespace ui
