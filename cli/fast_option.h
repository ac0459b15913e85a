// --fast of the bulk transfers: the transfer runs at 115200 and the registrar's own line speed is
// restored after it; where the registrar was left is always said.
#pragma once

#include <functional>

#include "cli/cli_context.h"

namespace kasmon::cli {

// Runs transferAndReport (the subcommand's transfer and its report; returns its exit status) as it
// is, or with fast at the fast line speed. A speed switch that failed is reported as well; the exit
// status is the transfer's, else the switch's.
int runMaybeFast(CliContext& c, bool fast, const std::function<int()>& transferAndReport);

}  // namespace kasmon::cli
