/*
 * Runs a bulk transfer directly, or inside runFast at the fast line speed, and turns the
 * transfer's status and the speed switch's outcome into one exit status.
 */
#include "cli/fast_option.h"

#include "config/fast_transfer.h"

namespace kasmon::cli {

int runMaybeFast(CliContext& c, bool fast, const std::function<int()>& transferAndReport) {
    if (!fast) return transferAndReport();
    int status = Ok;
    const FastTransfer f = runFast(c.session(), c.password(), c, [&] { status = transferAndReport(); });
    if (f.outcome.ok()) {
        if (!f.note.empty()) c.out() << f.note << "\n";
        return status;
    }
    const int switchStatus = c.report(f.outcome, tx("ускоренный обмен"));
    if (!f.note.empty()) c.err() << "kasmon-cli: " << f.note << "\n";
    // When the switch failed but the transfer ran and itself failed, the transfer's status wins.
    if (!f.transferRan || status == Ok) return switchStatus;
    return status;
}

}  // namespace kasmon::cli
