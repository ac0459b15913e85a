// Configuration profiles: a registrar's settings as one JSON document (UTF-8, keys in a fixed
// order, so that two profiles compare line by line), read from a registrar, compared with one and
// applied to one. Every area is read and written through its own operations; the fiscal identity
// and the tax table are kept for reference only and never written.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shell/operation.h"

namespace kasmon {

class RegistrarSession;

inline constexpr int kProfileFormat = 1;

// The areas of a profile, by the names kasmon-cli takes in --only and the file's section keys.
enum class ProfileArea {
    Header,
    Operators,
    PaymentTypes,
    Parameters,
    DecimalPoint,
    Servers,
    Wifi,
    Gsm,
    Events,
    EventServer,
    Reminder,
};
// Every area, in the order they are read and applied: settings the others depend on first
// (parameters and the decimal point), the tables, the network, the radio, the events last.
const std::vector<ProfileArea>& profileAreas();
std::string_view profileAreaName(ProfileArea area);  // "header", "payment-types", ...
std::optional<ProfileArea> profileAreaNamed(std::string_view name);
// "header,operators" into areas; nothing when a name is unknown (problem names it).
std::optional<std::set<ProfileArea>> parseProfileAreas(std::string_view list, std::string& problem);

struct ProfileReadOptions {
    bool withSecrets = false;     // operator and reminder passwords are never readable; the WiFi key is
    bool withLineSpeed = false;   // the registrar parameters' line speed
    std::set<ProfileArea> only;   // empty: every area
};

struct ProfileRead {
    OperationOutcome outcome;  // the first failing read; done counts the areas read
    std::string document;      // the profile text (UTF-8 JSON), complete only on success
    std::vector<ProfileArea> absent;  // areas the model does not have
};
// Reads every chosen area through its read operation, with progress by area and stop between areas.
// The session must be identified (the model decides which areas exist). date is the local date and
// time written into the file ("2026-12-13 23:15").
ProfileRead readProfile(RegistrarSession& session, std::string_view password, const ProfileReadOptions& options,
                        std::string_view date, Progress* progress = nullptr);

// A profile file taken apart and checked whole: the form of every section, every length, range and
// character, the format version. Nothing is sent for a profile that fails here.
struct Profile;
struct ProfileParse {
    std::shared_ptr<const Profile> profile;  // when the file is sound
    std::string problem;                     // UTF-8, one line, when it is not
};
ProfileParse parseProfile(std::string_view text);

// One difference between a registrar and a file: area, item, the registrar's value and the file's
// (UTF-8, as the user would type them). notReadable marks a setting the registrar cannot report
// back: it is written whenever the file holds it, and never counted as a difference.
struct ProfileDifference {
    std::string area;
    std::string item;
    std::string registrarValue;
    std::string fileValue;
    bool notReadable = false;
    // "header: строка 3: «Магазин» -> «Магазин 1»", or "...: не читается регистратором".
    std::string line() const;
};

struct ProfileCompare {
    OperationOutcome outcome;  // a read that failed, or a value the target cannot take (Refused)
    std::vector<ProfileDifference> differences;
    // The writes an apply would make, one per step (area, item, the values it changes), in order.
    std::vector<ProfileDifference> changes;
    std::vector<std::string> skipped;  // areas of the file the target model does not have, and why
    // True when nothing differs (write-only settings aside).
    bool same() const;
};
// Reads only what the file holds (and what only chose), and lists what differs. Sends only reads.
ProfileCompare compareProfile(RegistrarSession& session, std::string_view password, const Profile& profile,
                              const std::set<ProfileArea>& only = {}, Progress* progress = nullptr);

// Told of each change as it is made, for a running account.
class ApplyObserver {
public:
    virtual ~ApplyObserver() = default;
    virtual void writing(const ProfileDifference& change) { (void)change; }
    virtual void written(const ProfileDifference& change) { (void)change; }
};

struct ProfileApply {
    OperationOutcome outcome;  // Done, or the refusal that stopped the apply
    std::vector<ProfileDifference> written;   // confirmed by reading back
    std::optional<ProfileDifference> failed;  // the change that failed (outcome says why)
    std::vector<ProfileDifference> notTried;  // the changes after it
    std::vector<std::string> skipped;         // areas the target model does not have
    long writes = 0;                          // the write steps sent
};
// Reads the target, then writes only the differences (and the write-only settings the file holds)
// area by area in the order of profileAreas(), reading each back and checking it. The first refusal
// or a read-back that differs stops the apply. The file was checked whole by parseProfile; what the
// target model limits (the tape width of a header line, its payment types) is checked for every
// change before the first write. With dryRun only the plan is made (notTried lists it). pick, when
// given, chooses among the changes (as ProfileCompare::changes lists them); the others are left out.
using ChangePick = std::function<bool(const ProfileDifference& change)>;
ProfileApply applyProfile(RegistrarSession& session, std::string_view password, const Profile& profile,
                          const std::set<ProfileArea>& only = {}, bool dryRun = false,
                          ApplyObserver* observer = nullptr, Progress* progress = nullptr,
                          const ChangePick& pick = {});

}  // namespace kasmon
