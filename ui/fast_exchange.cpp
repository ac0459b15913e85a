/*
 * Offers a check box for fast exchange and runs a transfer either directly or inside runFast.
 * Without fast the transfer simply runs and the FastRun comes back with its defaults. With fast,
 * FastRun records whether the transfer ran, whether the fast exchange failed, and a note to show.
 */
#include "ui/fast_exchange.h"

#include <QCoreApplication>

#include "config/fast_transfer.h"
#include "shell/registrar_session.h"

namespace ui {

QCheckBox* fastExchangeBox(QWidget* parent) {
    auto* box = new QCheckBox(QCoreApplication::translate("FastExchange", "Ускоренный обмен (115200)"), parent);
    box->setObjectName("FastExchangeBox");
    return box;
}

FastRun runTransfer(kasmon::RegistrarSession& session, bool fast, std::string_view password,
                    const std::function<void()>& transfer) {
    FastRun run;
    if (!fast) {
        transfer();
        return run;
    }
    kasmon::Progress none;
    const kasmon::FastTransfer f = kasmon::runFast(session, password, none, transfer);
    run.transferRan = f.transferRan;
    run.failed = !f.outcome.ok();
    QString note = QString::fromStdString(f.note);
    // On failure the reason comes first, followed on a new line by any note runFast gave.
    if (run.failed) {
        const QString why = QCoreApplication::translate("FastExchange", "Ускоренный обмен:\n  %1").arg(QString::fromStdString(f.outcome.message));
        note = note.isEmpty() ? why : why + "\n" + note;
    }
    run.note = note;
    return run;
}

}  // namespace ui
