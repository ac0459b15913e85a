// Fiscalisation of a registrar (command 64), the wait for it to come back from the restart that
// follows, and the confirmation receipt; shared by the fiscalisation window and kasmon-cli.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "i18n/catalogue.h"
#include "link/clock.h"
#include "shell/operation.h"

namespace kasmon {

class RegistrarSession;

// The confirmation printed after fiscalisation (UTF-8).
inline constexpr std::string_view kFiscalisedText = asIs("РЕЄСТРАТОР ФІСКАЛІЗОВАНО УСПІШНО!");
// Longest wait for the registrar after its restart, and the pause between two tries.
constexpr long kRestartWaitMs = 120'000;
constexpr long kRestartPollMs = 1'000;
// The pause between two tries goes in steps this long, each told to the progress: a window
// repaints and takes its cancel during the pause, not only once a second.
constexpr long kRestartStepMs = 100;

struct FiscalisationResult {
    enum class Stage {
        Fiscalise,     // command 64 failed: the registrar is not fiscalised
        Wait,          // the registrar accepted, but did not come back (or the wait was cancelled)
        Confirmation,  // the registrar is fiscalised; the confirmation receipt failed
        Done,
    };
    Stage stage = Stage::Fiscalise;
    OperationOutcome outcome;  // the failing step, or success
    // Command 132 (the information printout) failed; the sequence went on.
    std::optional<OperationOutcome> printoutFailure;
    bool fiscalised() const { return stage != Stage::Fiscalise; }
};

// Command 64 with password, serial and inspector password, accepted only on "0000"; then command
// 128 with the factory password once a second until it passes (at most kRestartWaitMs; progress
// is told and asked whether to cancel after every try and every kRestartStepMs of the pause); then the confirmation: 96, 132 type 1, 97 with the confirmation line, 101, all with
// the factory password. A receipt that was opened is closed even when printing into it failed.
FiscalisationResult fiscalise(RegistrarSession& session, Clock& clock, std::string_view password,
                              std::string_view serial, std::string_view inspectorPassword, Progress* progress);

}  // namespace kasmon
