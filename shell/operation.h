// What every device sequence behind a window's button (a report, a receipt step, a programming
// loop, a memory read) shares: how it ended, which step failed with which reply, how far it got,
// and the progress-and-stop interface of long sequences. Windows compose their messages from an
// outcome; kasmon-cli prints it and turns it into its exit status.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "i18n/catalogue.h"
#include "link/command_reply.h"

namespace kasmon {

class RegistrarSession;

// Told by a long operation after each line, block or record; asked whether to stop.
class Progress {
public:
    virtual ~Progress() = default;
    // done of total units (lines, blocks, bytes); total 0 when not known in advance.
    virtual void advance(long done, long total) { (void)done, (void)total; }
    // True ends the operation cleanly after the current step.
    virtual bool stopRequested() { return false; }
};

// Said of an answer whose fields are not of their form; shown through tx().
inline constexpr std::string_view kInvalidReplyData = txMark("Данные, переданные регистратором, неверны");

struct OperationOutcome {
    enum class Kind {
        Done,         // every step succeeded
        Refused,      // an input was refused before the first command: nothing was sent
        NotSent,      // a command could not be sent (no link, a text too long)
        NoReply,      // a command got no reply (its outcome is unknown) or the port failed
        LinkError,    // a reply refused by the link (NAK) or damaged past its resends
        DeviceError,  // the registrar answered with an error code
        InvalidData,  // the registrar's answer is not valid (a field of the wrong form)
        Stopped,      // the user stopped it
        FileError,    // a local file could not be read or written
    };
    Kind kind = Kind::Done;
    uint8_t command = 0;                  // the command of the failing step
    // A copy of the failing (or last) step's reply, when one came: the next command does not
    // overwrite what this step said.
    std::optional<CommandReply> reply;
    std::string message;                  // what went wrong (UTF-8), for a failure
    bool outcomeUnknown = false;          // the failing command may have been carried out (its answer lost)
    bool portFailed = false;              // no reply because the port itself failed (message says how)
    long done = 0;                        // steps, lines, blocks or bytes done
    long total = 0;

    bool ok() const { return kind == Kind::Done; }
    // kasmon-cli's exit status for the outcome.
    int exitStatus() const;

    static OperationOutcome success(long done = 0, long total = 0);
    static OperationOutcome refused(std::string message);
    static OperationOutcome fileError(std::string message);
};

// Refused, naming the box, when a text cannot travel as one field (see fitsOneField); nothing when
// it can. Operations check every text before their first command.
std::optional<OperationOutcome> refuseUnlessOneField(std::string_view bytes, std::string_view boxName);

// The outcome of one step sent through the session: Done when the reply passed CheckReply,
// otherwise the failure with the session's or the catalogue's words. reply is what session.send()
// or session.run() returned.
OperationOutcome judgeStep(const RegistrarSession& session, uint8_t command, const CommandReply* reply);

// Where only "0000" counts (programming steps, the receipt's buttons): a step whose code the catalogue
// lets pass but which is not "0000" failed, with the words "код ошибки CODE".
OperationOutcome onlyZeroCodePasses(OperationOutcome step);

// The outcome with an answer refused by the registrar or the link (or not valid) told in a window's
// own words (such as "Ошибка продажи"); any other outcome as it was.
OperationOutcome refusalToldAs(OperationOutcome outcome, std::string words);

}  // namespace kasmon
