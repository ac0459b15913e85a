// After a sequence failed with the document it opened still open (a non-fiscal receipt, a service
// cash receipt): one question whether to end it now, so that the next document does not fail on a
// receipt nobody knows is open.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "sales/sales_operations.h"

struct AppContext;

namespace ui {

// Shows the outcome of the closing as the window shows its own replies (its code box follows it);
// timeoutText is the words for no reply.
using ShowClosing = std::function<void(const kasmon::OperationOutcome& outcome, const QString& timeoutText)>;

// Nothing when document is empty. Otherwise asks whether to close (a non-fiscal receipt) or void (a
// fiscal one) it now. Yes ends it and says how that went, through show when given; No says where it
// can be ended later. True when the document was ended.
bool offerToCloseDocument(AppContext& context, const std::optional<kasmon::DocumentLeftOpen>& document,
                          const ShowClosing& show = {});

}  // namespace ui
