// A bulk transfer at the highest line speed: the registrar's line speed is raised to 115200 for
// the transfer (its parameters written back with only the speed changed, the port reopened and
// the link checked), then its own speed is restored. Whatever fails on the way, the registrar is
// looked for on the same port and brought back to its own speed, and the result says at which
// speed it was left.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/operation.h"

namespace kasmon {

class RegistrarSession;

inline constexpr int kFastLineSpeed = 115200;

struct FastTransfer {
    // The speed switch failed (the transfer did not run, or its end could not be restored); Done
    // when the switch and the return went through or were not needed.
    OperationOutcome outcome;
    bool transferRan = false;
    bool raised = false;      // the transfer ran at the fast speed
    int originalSpeed = 0;    // the registrar's own speed (0 before it was read)
    int leftAtSpeed = 0;      // where the registrar was left; 0 when it could not be found
    // What the user is told besides the transfer's own result (UTF-8): the link without a line
    // speed, or where the registrar was left after a failure; empty when everything went as planned.
    std::string note;
};

// Runs transfer at 115200 on a serial link, or as it is on a link without a line speed (said in
// note). password is the access password of commands 40 and 39 (code page 1251). progress hears
// the stop of the search that follows a failure.
FastTransfer runFast(RegistrarSession& session, std::string_view password, Progress& progress,
                     const std::function<void()>& transfer);

}  // namespace kasmon
