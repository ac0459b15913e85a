/*
 * Reads a registrar's settings into a JSON profile, checks profile files, and compares or applies
 * a profile against a connected registrar. readProfile first reads a reference block (fiscal
 * numbers and tax table), then each chosen area through readArea, and writes the document as
 * indented JSON. parseProfile runs every section through its checker before it hands out a
 * Profile, so later code reads fields with at() and dereferences converted values. compareProfile
 * and applyProfile share makePlan, which reads each chosen area and has the Planner turn the
 * differences into Units, each with a write and a read-back. Compare reports the Units; apply runs
 * them in order and stops at the first failure or mismatch.
 */
#include "config/profile.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "config/header_lines.h"
#include "config/network_codec.h"
#include "config/operators_payment_types.h"
#include "config/registrar_clock.h"
#include "config/registrar_parameters.h"
#include "config/server_parameters.h"
#include "config/tax_table.h"
#include "config/wireless_modules.h"
#include "i18n/catalogue.h"
#include "link/line_speeds.h"
#include "link/parameter_field.h"
#include "link/protocol.h"
#include "service/event_server_link.h"
#include "service/maintenance_operations.h"
#include "service/scheduled_events.h"
#include "shell/identification.h"
#include "shell/registrar_session.h"

namespace kasmon {

using json = nlohmann::ordered_json;

// Built only by parseProfile, and only after every section has passed its check.
struct Profile {
    json doc;
};

namespace {

namespace svc = kasmon::service;

// ---------------------------------------------------------------- areas

struct AreaName {
    ProfileArea area;
    std::string_view name;
};
// The order here is the order of profileAreas, and so the order in which areas are read, planned
// and written: the parameters unit, which can change the line speed, comes first.
constexpr AreaName kAreaNames[] = {
    {ProfileArea::Parameters, "parameters"},     {ProfileArea::DecimalPoint, "decimal-point"},
    {ProfileArea::Header, "header"},             {ProfileArea::Operators, "operators"},
    {ProfileArea::PaymentTypes, "payment-types"}, {ProfileArea::Servers, "servers"},
    {ProfileArea::EventServer, "event-server"},  {ProfileArea::Wifi, "wifi"},
    {ProfileArea::Gsm, "gsm"},                   {ProfileArea::Events, "events"},
    {ProfileArea::Reminder, "reminder"},
};

// What the profile's reads and writes need to know of the connected registrar.
struct Target {
    std::string model;
    bool narrowTape = false;
    // 10 is the count used when the identity reports none.
    int paymentTypes = 10;
    int taxGroups = 0;
};

Target targetOf(const RegistrarSession& session) {
    const Identity& id = session.identity();
    Target t;
    t.model = id.modelName;
    t.narrowTape = id.narrowTape;
    // A reported count is capped at the command set's last payment number plus one; an identity
    // reporting 0 or less gives 10.
    t.paymentTypes = id.paymentTypeCount > 0 ? std::min(id.paymentTypeCount, DeviceCommandSet::kLastPaymentType + 1) : 10;
    t.taxGroups = taxGroupCount(id.taxGroupCount);
    return t;
}

// Only WiFi, GSM and the event server depend on the model here; the acquirer server is tested on
// its own inside the servers area.
bool modelHasArea(std::string_view model, ProfileArea area) {
    switch (area) {
    case ProfileArea::Wifi:
    case ProfileArea::Gsm: return modelHasRadioModules(model);
    case ProfileArea::EventServer: return modelHasEventServer(model);
    default: return true;
    }
}

// An empty set means every area.
bool chosen(const std::set<ProfileArea>& only, ProfileArea area) { return only.empty() || only.count(area) > 0; }

// ---------------------------------------------------------------- values

std::string fileText(std::string_view cp1251) { return fieldToFileText(cp1251); }

// Upper-case and zero-padded to the given number of digits: hex(0x1F, 4) is "001F". A wider value
// prints all of its digits.
std::string hex(unsigned value, int digits) {
    char b[16];
    std::snprintf(b, sizeof b, "%0*X", digits, value);
    return b;
}

// DDMMYY as the windows show it, DD.MM.20YY; "DD.MM.20YY" back into DDMMYY.
std::string dottedDate(std::string_view ddmmyy) { return svc::eventDateText(ddmmyy); }
std::optional<std::string> ddmmyyOf(std::string_view dotted) {
    // The year must start with "20", so only 2000-2099 is taken: "05.03.2024" becomes "050324",
    // and validDdmmyy then judges the day and month.
    if (dotted.size() != 10 || dotted[2] != '.' || dotted[5] != '.' || dotted.substr(6, 2) != "20") return std::nullopt;
    std::string d = std::string(dotted.substr(0, 2)) + std::string(dotted.substr(3, 2)) + std::string(dotted.substr(8, 2));
    if (!validDdmmyy(d)) return std::nullopt;
    return d;
}

// A value for a person: text as it is, a yes/no, a number.
std::string shown(const json& v) {
    // Null stands for a value the registrar did not report, such as a key missing from what was
    // read.
    if (v.is_null()) return "—";
    if (v.is_string()) return "«" + v.get<std::string>() + "»";
    if (v.is_boolean()) return v.get<bool>() ? tx("да") : tx("нет");
    return v.dump();
}

// ---------------------------------------------------------------- checking a file

struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Every checker reports through this one exception as "where: why". parseProfile catches it as the
// parse problem, and compare and apply catch it too, because serverSettingsOf and eventOf throw it
// while planning.
[[noreturn]] void bad(const std::string& where, const std::string& why) { throw Bad(where + ": " + why); }

void onlyKeys(const json& o, std::initializer_list<std::string_view> keys, const std::string& where) {
    // A non-object is refused as well, so callers need not test the type first.
    if (!o.is_object()) bad(where, tx("ожидается объект"));
    for (const auto& item : o.items())
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) bad(where, txf("неизвестный ключ «%1»", item.key()));
}
const json& member(const json& o, const std::string& key, const std::string& where) {
    if (!o.contains(key)) bad(where, txf("нет ключа «%1»", key));
    return o.at(key);
}
// A text field: one parameter field in code page 1251, at most maxBytes characters.
std::string textOf(const json& o, const std::string& key, const std::string& where, size_t maxBytes) {
    const json& v = member(o, key, where);
    if (!v.is_string()) bad(where, txf("«%1» должно быть текстом", key));
    // The file's text converted to one parameter field in code page 1251; text that cannot become
    // one field reports the converter's own problem.
    const FieldCheck c = fieldFromFileText(v.get<std::string>());
    if (!c.value) bad(where, "«" + key + "»: " + c.problem);
    // The limit applies to the converted bytes, one per character in code page 1251.
    if (c.value->size() > maxBytes)
        bad(where, txf("«%1» длиннее %2 символов", key, maxBytes));
    return *c.value;
}
long long numberOf(const json& o, const std::string& key, const std::string& where, long long min, long long max) {
    const json& v = member(o, key, where);
    // is_number_integer refuses 3.0 and "3"; both bounds are inclusive.
    if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max)
        bad(where, txf("«%1» - целое число от %2 до %3", key, min, max));
    return v.get<long long>();
}
bool flagOf(const json& o, const std::string& key, const std::string& where) {
    const json& v = member(o, key, where);
    if (!v.is_boolean()) bad(where, txf("«%1» - true или false", key));
    return v.get<bool>();
}
unsigned hexOf(const json& o, const std::string& key, const std::string& where, size_t digits) {
    const json& v = member(o, key, where);
    std::optional<unsigned> value;
    // The length is checked before parsing, so "1F" where 4 digits are wanted fails, and so does a
    // non-string.
    if (v.is_string() && v.get<std::string>().size() == digits) value = parseHexOfWidth(v.get<std::string>(), digits);
    if (!value) bad(where, txf("«%1» - %2 шестнадцатеричные цифры", key, digits));
    return *value;
}
std::string passwordOf(const json& o, const std::string& key, const std::string& where) {
    const std::string p = textOf(o, key, where, kLongestOperatorPassword);
    // A password must be non-empty, at most 6 bytes, and parse as 0-999999.
    if (p.empty() || !parseInteger(p, 0, 999999)) bad(where, txf("«%1» - не больше 6 цифр", key));
    return p;
}
const json& arrayOf(const json& v, const std::string& where) {
    if (!v.is_array()) bad(where, tx("ожидается список"));
    return v;
}
// Gives names such as "header[2]" for messages.
std::string at(const std::string& area, size_t i) { return area + "[" + std::to_string(i) + "]"; }

// The longest line of any tape; the target's own width is checked when a line is applied.
constexpr size_t kWidestTape = 48;
constexpr size_t kLongestWifiText = 32;

void checkHeader(const json& v) {
    std::set<long long> seen;
    for (size_t i = 0; i < arrayOf(v, "header").size(); ++i) {
        const json& e = v[i];
        const std::string w = at("header", i);
        onlyKeys(e, {"line", "text", "double_width", "centred"}, w);
        if (!seen.insert(numberOf(e, "line", w, 0, kHeaderLines - 1)).second) bad(w, tx("строка указана дважды"));
        textOf(e, "text", w, kWidestTape);
        flagOf(e, "double_width", w);
        // double_width is required, but centred is optional and counts as false when missing (see
        // Planner::header).
        if (e.contains("centred")) flagOf(e, "centred", w);
    }
}
void checkOperators(const json& v) {
    std::set<long long> seen;
    for (size_t i = 0; i < arrayOf(v, "operators").size(); ++i) {
        const json& e = v[i];
        const std::string w = at("operators", i);
        onlyKeys(e, {"number", "name", "password"}, w);
        if (!seen.insert(numberOf(e, "number", w, 0, kLastOperatorNumber)).second) bad(w, tx("оператор указан дважды"));
        textOf(e, "name", w, kLongestOperatorName);
        // The password is optional; without it the planner sends the factory password with the
        // name.
        if (e.contains("password")) passwordOf(e, "password", w);
    }
}
void checkPaymentTypes(const json& v) {
    std::set<long long> seen;
    for (size_t i = 0; i < arrayOf(v, "payment-types").size(); ++i) {
        const json& e = v[i];
        const std::string w = at("payment-types", i);
        onlyKeys(e, {"number", "name", "sale", "return", "change", "terminal"}, w);
        if (!seen.insert(numberOf(e, "number", w, 0, DeviceCommandSet::kLastPaymentType)).second)
            bad(w, tx("форма оплаты указана дважды"));
        textOf(e, "name", w, kLongestPaymentTypeName);
        // All four permission flags are required, which is what lets Planner::paymentTypes build
        // the mask with at().
        for (const char* k : {"sale", "return", "change", "terminal"}) flagOf(e, k, w);
    }
}
void checkParameters(const json& v) {
    const std::string w = "parameters";
    onlyKeys(v, {"line_speed", "contrast", "document_flags", "extended_print_flags", "drawer_open_impulse",
                 "drawer_close_impulse", "chars_per_line"}, w);
    if (v.contains("line_speed")) {
        // line_speed is optional, and a profile without it never changes the speed; every other
        // key is required.
        const long long s = numberOf(v, "line_speed", w, 1, 4000000);
        // Being within 1-4000000 is not enough: the speed must be one that lineSpeedIndex knows.
        if (!lineSpeedIndex(static_cast<int>(s))) bad(w, tx("«line_speed» не из списка скоростей"));
    }
    numberOf(v, "contrast", w, 0, 4);
    hexOf(v, "document_flags", w, 4);
    hexOf(v, "extended_print_flags", w, 2);
    hexOf(v, "drawer_open_impulse", w, 2);
    hexOf(v, "drawer_close_impulse", w, 2);
    numberOf(v, "chars_per_line", w, 0, 99);
}

struct ServerKey {
    ServerKind kind;
    const char* key;
};
// This order is the order in which the servers are read, planned and written.
constexpr ServerKey kServers[] = {{ServerKind::Acquirer, "acquirer"},
                                  {ServerKind::Remote, "remote"},
                                  {ServerKind::Storage, "storage"},
                                  {ServerKind::Sales, "sales"}};

// The members each server's write takes, as in its parameter file.
std::vector<std::string> serverKeys(ServerKind kind) {
    // The same list drives serverJson, serverSettingsOf and the unknown-key check in checkServers,
    // so a key added here needs a branch in both converters.
    switch (kind) {
    case ServerKind::Acquirer:
        return {"dhcp", "own_address", "mask", "gateway", "server_address", "port", "period", "retry", "dns_name", "use_name"};
    case ServerKind::Remote: return {"server_address", "port", "dns_name", "use_name"};
    case ServerKind::Storage: return {"network_number", "server_address", "port", "period", "dns_name", "use_name"};
    case ServerKind::Sales: return {"server_address", "port", "period", "dns_name", "use_name"};
    }
    return {};
}

json serverJson(ServerKind kind, const ServerSettings& s) {
    json o = json::object();
    // Keys come out in serverKeys order, which fixes their order in the written file.
    for (const std::string& k : serverKeys(kind)) {
        if (k == "dhcp") o[k] = s.dhcp;
        else if (k == "own_address") o[k] = s.ownAddress;
        else if (k == "mask") o[k] = s.mask;
        else if (k == "gateway") o[k] = s.gateway;
        else if (k == "server_address") o[k] = s.serverAddress;
        else if (k == "port") o[k] = s.port;
        else if (k == "period") o[k] = s.period;
        else if (k == "retry") o[k] = s.retry;
        // The registrar does not report the storage server's network number back: a profile holds it
        // only when the user adds it.
        else if (k == "network_number") continue;
        else if (k == "dns_name") o[k] = fileText(s.dnsName);
        else if (k == "use_name") o[k] = s.useName;
    }
    return o;
}

ServerSettings serverSettingsOf(ServerKind kind, const json& o, const std::string& w) {
    ServerSettings s;
    // Addresses are taken as text of up to 15 bytes, numbers up to 5, and the DNS name up to 39.
    // serverSettingsProblem then judges the whole set together.
    for (const std::string& k : serverKeys(kind)) {
        if (k == "dhcp") s.dhcp = flagOf(o, k, w);
        else if (k == "own_address") s.ownAddress = textOf(o, k, w, 15);
        else if (k == "mask") s.mask = textOf(o, k, w, 15);
        else if (k == "gateway") s.gateway = textOf(o, k, w, 15);
        else if (k == "server_address") s.serverAddress = textOf(o, k, w, 15);
        else if (k == "port") s.port = textOf(o, k, w, 5);
        else if (k == "period") s.period = textOf(o, k, w, 5);
        else if (k == "retry") s.retry = textOf(o, k, w, 5);
        else if (k == "network_number") {
            if (o.contains(k)) s.networkNumber = textOf(o, k, w, 3);
        }
        else if (k == "dns_name") s.dnsName = textOf(o, k, w, 39);
        else if (k == "use_name") s.useName = flagOf(o, k, w);
    }
    // The first problem found throws, named for the server (where).
    if (auto problem = serverSettingsProblem(kind, s)) bad(w, *problem);
    return s;
}

void checkServers(const json& v) {
    onlyKeys(v, {"acquirer", "remote", "storage", "sales"}, "servers");
    for (const ServerKey& k : kServers) {
        if (!v.contains(k.key)) continue;
        const std::string w = std::string("servers.") + k.key;
        const json& o = v.at(k.key);
        if (!o.is_object()) bad(w, tx("ожидается объект"));
        for (const auto& item : o.items()) {
            // Checks each member of the server's object against only the keys its write takes.
            const auto keys = serverKeys(k.kind);
            if (std::find(keys.begin(), keys.end(), item.key()) == keys.end())
                bad(w, txf("неизвестный ключ «%1»", item.key()));
        }
        // The full conversion runs here only for its checks; its result is dropped.
        serverSettingsOf(k.kind, o, w);
    }
}
void checkWifi(const json& v) {
    onlyKeys(v, {"ssid", "authorisation", "encryption", "key"}, "wifi");
    textOf(v, "ssid", "wifi", kLongestWifiText);
    numberOf(v, "authorisation", "wifi", 0, kLastWifiAuthorisation);
    numberOf(v, "encryption", "wifi", 0, kLastWifiEncryption);
    // The key is optional and may be up to twice the SSID's length, 64 bytes.
    if (v.contains("key")) textOf(v, "key", "wifi", kLongestWifiText * 2);
}
void checkGsm(const json& v) {
    onlyKeys(v, {"provider", "ussd", "pin"}, "gsm");
    // All three GSM keys are optional, and each is limited to kLongestGsmSetting.
    for (const char* k : {"provider", "ussd", "pin"})
        if (v.contains(k)) textOf(v, k, "gsm", kLongestGsmSetting);
}
struct EventValues {
    std::string date, start, period;  // DDMMYY, HHMM, HHMM
    int type = 1;
};
// Checks one event and converts it to the registrar's fields: the date to DDMMYY, start and period
// through timeField to HHMM, and type 1-6.
EventValues eventOf(const json& e, const std::string& w) {
    onlyKeys(e, {"date", "start", "period", "type"}, w);
    EventValues ev;
    const auto d = ddmmyyOf(textOf(e, "date", w, 10));
    if (!d) bad(w, tx("«date» - дата ДД.ММ.ГГГГ"));
    ev.date = *d;
    const auto s = svc::timeField(textOf(e, "start", w, 5));
    const auto p = svc::timeField(textOf(e, "period", w, 5));
    if (!s || !validHhmm(*s)) bad(w, tx("«start» - время ЧЧ:ММ"));
    if (!p || !validHhmm(*p)) bad(w, tx("«period» - время ЧЧ:ММ"));
    ev.start = *s;
    ev.period = *p;
    ev.type = static_cast<int>(numberOf(e, "type", w, 1, 6));
    return ev;
}
void checkEvents(const json& v) {
    // At most 255 events; each one is checked by eventOf, and its converted values are dropped
    // here.
    if (arrayOf(v, "events").size() > 255) bad("events", tx("не больше 255 событий"));
    for (size_t i = 0; i < v.size(); ++i) eventOf(v[i], at("events", i));
}
void checkEventServer(const json& v) {
    const std::string w = "event-server";
    onlyKeys(v, {"address", "port", "dns_name", "use_name"}, w);
    // The address must parse as four dotted numbers 0-255, not just fit 15 bytes.
    if (!net::parseDotted(textOf(v, "address", w, 15))) bad(w, tx("«address» - адрес из четырех чисел 0-255"));
    numberOf(v, "port", w, 0, 65535);
    textOf(v, "dns_name", w, svc::kLongestDnsName);
    flagOf(v, "use_name", w);
}
// The reminder's mask bit b is kReminderFlagKeys[b]: once is bit 0 and beep is bit 4, so display
// and beep give 0x02 | 0x10 = 0x12.
constexpr std::string_view kReminderFlagKeys[5] = {"once", "display", "printer", "key", "beep"};
void checkReminder(const json& v) {
    const std::string w = "reminder";
    onlyKeys(v, {"date", "days", "once", "display", "printer", "key", "beep", "message", "password"}, w);
    if (!ddmmyyOf(textOf(v, "date", w, 10))) bad(w, tx("«date» - дата ДД.ММ.ГГГГ"));
    numberOf(v, "days", w, 0, 255);
    // All five flags are required.
    for (std::string_view k : kReminderFlagKeys) flagOf(v, std::string(k), w);
    if (v.contains("message")) {
        const json& m = arrayOf(v.at("message"), w + ".message");
        for (size_t i = 0; i < m.size(); ++i) {
            // Each message line is wrapped in an object, so textOf's key-based checks also work on
            // array elements.
            json holder = json::object();
            holder["line"] = m[i];
            textOf(holder, "line", at(w + ".message", i), svc::kReminderLineLength);
        }
    }
    if (v.contains("password")) passwordOf(v, "password", w);
}

using AreaCheck = void (*)(const json&);
// Each enumerated area has a checker; nullptr is returned only for a value outside the
// enumeration.
AreaCheck checkOf(ProfileArea area) {
    switch (area) {
    case ProfileArea::Header: return checkHeader;
    case ProfileArea::Operators: return checkOperators;
    case ProfileArea::PaymentTypes: return checkPaymentTypes;
    case ProfileArea::Parameters: return checkParameters;
    // The decimal point is a bare integer 0-3, not an object.
    case ProfileArea::DecimalPoint: return [](const json& v) {
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 3)
                bad("decimal-point", tx("целое число от 0 до 3"));
        };
    case ProfileArea::Servers: return checkServers;
    case ProfileArea::Wifi: return checkWifi;
    case ProfileArea::Gsm: return checkGsm;
    case ProfileArea::Events: return checkEvents;
    case ProfileArea::EventServer: return checkEventServer;
    case ProfileArea::Reminder: return checkReminder;
    }
    return nullptr;
}

// ---------------------------------------------------------------- reading a registrar

struct AreaRead {
    OperationOutcome outcome;
    json value;
};

// Returns the first failure in the order given, or success when all passed.
OperationOutcome firstFailure(std::initializer_list<const OperationOutcome*> outcomes) {
    for (const OperationOutcome* o : outcomes)
        if (!o->ok()) return *o;
    return OperationOutcome::success();
}

json headerLineJson(int n, const HeaderLineText& l) {
    json e = json::object();
    e["line"] = n;
    e["text"] = fileText(l.text);
    // The registrar's doubleWidth is 0 or 1; only 1 reads as true.
    e["double_width"] = l.doubleWidth == 1;
    return e;
}

json paymentJson(int n, const PaymentType& t) {
    json e = json::object();
    e["number"] = n;
    e["name"] = fileText(t.name);
    // The same keys checkPaymentTypes requires, so a read profile passes its own check.
    e["sale"] = (t.mask & kPaymentSale) != 0;
    e["return"] = (t.mask & kPaymentReturn) != 0;
    e["change"] = (t.mask & kPaymentChange) != 0;
    e["terminal"] = (t.mask & kPaymentTerminal) != 0;
    return e;
}

json parametersJson(const RegistrarParameters& p, bool withSpeed) {
    json o = json::object();
    // line_speed is written only on request, and a profile without it leaves the speed alone on
    // apply.
    if (withSpeed) o["line_speed"] = p.lineSpeed;
    o["contrast"] = p.contrast;
    // documentFlags 0x0A05 becomes "0A05", the 4-digit form hexOf expects back.
    o["document_flags"] = hex(p.documentFlags, 4);
    o["extended_print_flags"] = hex(p.extendedFlags, 2);
    o["drawer_open_impulse"] = hex(p.drawerOpen, 2);
    o["drawer_close_impulse"] = hex(p.drawerClose, 2);
    o["chars_per_line"] = p.charsPerLine;
    return o;
}

json eventJson(const svc::ScheduledEvent& e) {
    json o = json::object();
    o["date"] = dottedDate(e.date);
    o["start"] = svc::eventTimeText(e.start);
    o["period"] = svc::eventTimeText(e.period);
    // The type is written as a number when it parses as 0-255, otherwise as its text.
    const auto type = parseInteger(e.type, 0, 255);
    if (type) o["type"] = *type;
    else o["type"] = fileText(e.type);
    return o;
}

json reminderJson(const svc::Reminder& r) {
    json o = json::object();
    o["date"] = dottedDate(r.date);
    o["days"] = r.days;
    // Each of the five low mask bits becomes its flag, in kReminderFlagKeys order.
    for (int b = 0; b < 5; ++b) o[std::string(kReminderFlagKeys[b])] = (r.mask & (1u << b)) != 0;
    return o;
}

json wifiJson(const WifiSettings& s, bool withKey) {
    json o = json::object();
    o["ssid"] = fileText(s.ssid);
    o["authorisation"] = s.authorisation;
    o["encryption"] = s.encryption;
    // The key appears only with secrets, so a plain read profile leaves it out.
    if (withKey) o["key"] = fileText(s.key);
    return o;
}

// Two reads, address and port first, then the DNS name. A failure of either returns its outcome
// with an empty value.
AreaRead readEventServerArea(RegistrarSession& session, std::string_view pw) {
    AreaRead r;
    const svc::EventServer es = svc::readEventServer(session, pw);
    if (!es.outcome.ok()) return {es.outcome, {}};
    const svc::DnsName dns = svc::readDnsName(session, pw);
    if (!dns.outcome.ok()) return {dns.outcome, {}};
    r.value = json::object();
    r.value["address"] = net::dotted(*es.address);
    r.value["port"] = *es.port;
    r.value["dns_name"] = fileText(dns.name);
    r.value["use_name"] = dns.used;
    return r;
}

// One area of the connected registrar as the file holds it. withSecrets adds the WiFi key.
AreaRead readArea(RegistrarSession& session, std::string_view pw, ProfileArea area, const Target& target,
                  bool withSecrets, bool withSpeed) {
    AreaRead r;
    switch (area) {
    case ProfileArea::Header: {
        HeaderLinesSet lines{};
        // All header lines are read in one call. The value is built even when the read failed, so
        // callers must check the outcome first.
        r.outcome = readHeaderLines(session, pw, 0, kHeaderLines - 1, lines);
        r.value = json::array();
        for (int n = 0; n < kHeaderLines; ++n) r.value.push_back(headerLineJson(n, lines[static_cast<size_t>(n)]));
        return r;
    }
    case ProfileArea::Operators: {
        const OperatorsRead ops = readOperators(session, pw);
        r.outcome = ops.outcome;
        r.value = json::array();
        for (size_t n = 0; n < ops.operators.size(); ++n) {
            json e = json::object();
            // The position doubles as the number because readOperators reads from 0 with no gaps.
            // Passwords cannot be read back, so none is written.
            e["number"] = n;
            e["name"] = fileText(ops.operators[n].name);
            r.value.push_back(e);
        }
        return r;
    }
    case ProfileArea::PaymentTypes: {
        r.value = json::array();
        // Types are read one by one; the first failure returns at once with an empty value.
        for (int n = 0; n < target.paymentTypes; ++n) {
            const PaymentTypeRead p = readPaymentType(session, n);
            if (!p.outcome.ok()) return {p.outcome, {}};
            r.value.push_back(paymentJson(n, p.value));
        }
        return r;
    }
    case ProfileArea::Parameters: {
        const ParametersRead p = readRegistrarParameters(session, pw);
        r.outcome = p.outcome;
        r.value = parametersJson(p.values, withSpeed);
        return r;
    }
    case ProfileArea::DecimalPoint: {
        const DecimalPointRead d = readDecimalPoint(session, pw);
        r.outcome = d.outcome;
        r.value = d.position;
        return r;
    }
    case ProfileArea::Servers: {
        r.value = json::object();
        for (const ServerKey& k : kServers) {
            // The acquirer is skipped for models without one, so its key is then missing from the
            // object.
            if (k.kind == ServerKind::Acquirer && !modelHasAcquirer(target.model)) continue;
            const ServerRead s = readServer(session, pw, k.kind);
            // The DNS outcome is tested before the settings outcome.
            if (OperationOutcome o = firstFailure({&s.dns.outcome, &s.settings.outcome}); !o.ok()) return {o, {}};
            r.value[k.key] = serverJson(k.kind, s.values);
        }
        return r;
    }
    case ProfileArea::Wifi: {
        const WifiSettingsRead w = readWifiSettings(session, pw);
        r.outcome = w.outcome;
        r.value = wifiJson(w.values, withSecrets);
        return r;
    }
    case ProfileArea::Gsm:
        // Nothing the GSM settings hold can be read back: the section holds what the user adds.
        r.value = json::object();
        return r;
    case ProfileArea::Events: {
        const svc::EventList list = svc::readEvents(session, pw);
        r.outcome = list.outcome;
        r.value = json::array();
        for (const svc::ScheduledEvent& e : list.events) r.value.push_back(eventJson(e));
        return r;
    }
    case ProfileArea::EventServer: return readEventServerArea(session, pw);
    case ProfileArea::Reminder: {
        // The reminder is read without the access password.
        const svc::ReadReminder rr = svc::getReminder(session);
        r.outcome = rr.outcome;
        r.value = reminderJson(rr.reminder);
        return r;
    }
    }
    return r;
}

AreaRead readReference(RegistrarSession& session, std::string_view pw, const Target& target) {
    // Fiscal numbers first, then the tax table sized by the target's groups and the model's tax
    // types; the first failure ends the read.
    AreaRead r;
    FiscalNumbers numbers;
    r.outcome = readFiscalNumbers(session, pw, numbers);
    if (!r.outcome.ok()) return r;
    std::vector<TaxRow> rows;
    r.outcome = readTaxTable(session, pw, target.taxGroups, taxTypeCount(target.model), rows);
    if (!r.outcome.ok()) return r;
    r.value = json::object();
    r.value["serial_number"] = fileText(numbers.serial);
    r.value["fiscal_number"] = fileText(numbers.fiscal);
    r.value["id_number"] = fileText(numbers.id);
    r.value["tax_number"] = fileText(numbers.tax);
    r.value["tax_table"] = json::array();
    for (size_t g = 0; g < rows.size(); ++g) {
        json e = json::object();
        // Each group is named by its letter, by index.
        e["group"] = std::string(kTaxGroupLetter[g]);
        e["type"] = rows[g].type;
        e["rate"] = rows[g].rate;
        e["name"] = fileText(rows[g].name);
        // A linked index below 0 means no link and is written as null.
        if (rows[g].linked >= 0) e["linked"] = std::string(kTaxGroupLetter[static_cast<size_t>(rows[g].linked)]);
        else e["linked"] = nullptr;
        r.value["tax_table"].push_back(e);
    }
    return r;
}

// ---------------------------------------------------------------- the plan

// One write step of an apply: the changes it makes, the write, and the read that confirms it.
struct Unit {
    // One line standing for the whole unit, used in progress, picks and results.
    ProfileDifference summary;
    // The per-key differences behind the summary, which compareProfile lists.
    std::vector<ProfileDifference> changes;
    std::function<OperationOutcome()> write;
    // Reads back and returns what still differs ("" when it reads as written); a failed read sets outcome.
    std::function<std::string(OperationOutcome&)> verify;
};

struct Plan {
    OperationOutcome outcome;
    std::vector<Unit> units;
    // Messages for parts of the file that this model lacks; they are passed on, never written.
    std::vector<std::string> skipped;
};

// The differences of one element: every key the file holds, a write-only one marked not readable.
std::vector<ProfileDifference> differencesOf(const std::string& area, const std::string& item, const json& current,
                                             const json& wanted, std::initializer_list<std::string_view> writeOnly) {
    // Only keys of wanted are compared, so values the registrar holds but the file leaves out
    // never count. Write-only keys always count, so an operator entry with a password always plans
    // a write. For current {"name":"A"} and wanted {"name":"B","password":"1"}, the result is name
    // «A» -> «B» plus password marked not readable.
    std::vector<ProfileDifference> out;
    for (const auto& kv : wanted.items()) {
        const std::string& key = kv.key();
        const std::string label = item.empty() ? key : item + ": " + key;
        if (std::find(writeOnly.begin(), writeOnly.end(), key) != writeOnly.end()) {
            out.push_back({area, label, {}, shown(kv.value()), true});
            continue;
        }
        // A key missing from what was read compares as null and is shown as "—".
        const json cur = current.is_object() && current.contains(key) ? current.at(key) : json();
        if (cur != kv.value()) out.push_back({area, label, shown(cur), shown(kv.value()), false});
    }
    return out;
}

ProfileDifference summaryOf(const std::string& area, const std::string& item,
                            const std::vector<ProfileDifference>& changes) {
    ProfileDifference s{area, item, {}, {}, false};
    for (const ProfileDifference& c : changes) {
        // The item prefix plus ": " (2 characters) is cut from each label, so "оператор 3: name"
        // gives key "name". With an empty item the whole label is kept.
        const std::string key = c.item.size() > item.size() && c.item.compare(0, item.size(), item) == 0
                                    ? c.item.substr(item.empty() ? 0 : item.size() + 2)
                                    : c.item;
        if (!s.fileValue.empty()) s.fileValue += ", ";
        // The file side lists every key, and write-only keys say they cannot be read: "name «B»,
        // password (не читается)". The registrar side lists only readable keys.
        s.fileValue += key + " " + (c.notReadable ? std::string(tx("(не читается)")) : c.fileValue);
        if (!c.notReadable) {
            if (!s.registrarValue.empty()) s.registrarValue += ", ";
            s.registrarValue += key + " " + c.registrarValue;
        }
    }
    return s;
}

// The keys of wanted that are readable and differ from what was read back, named for a message.
std::string stillDiffers(const json& readBack, const json& wanted, std::initializer_list<std::string_view> writeOnly) {
    std::string out;
    for (const auto& kv : wanted.items()) {
        if (std::find(writeOnly.begin(), writeOnly.end(), kv.key()) != writeOnly.end()) continue;
        const json cur = readBack.is_object() && readBack.contains(kv.key()) ? readBack.at(kv.key()) : json();
        if (cur != kv.value()) out += (out.empty() ? "" : ", ") + kv.key() + " " + shown(cur);
    }
    return out;
}

// Returns the first element whose key equals n, or null when none does; the caller then compares
// against null.
json byNumber(const json& list, const char* key, long long n) {
    for (const json& e : list)
        if (e.contains(key) && e.at(key) == n) return e;
    return json();
}

OperationOutcome refusedBy(const std::string& where, const std::string& why) {
    return OperationOutcome::refused(where + ": " + why);
}

struct Planner {
    RegistrarSession& session_;
    std::string pw_;
    Target target;
    Plan plan;
    // 40 until makePlan sets the real width.
    int width_ = 40;  // the header's tape width, after the profile's own print parameters

    // The summary is built before the changes are moved into the unit.
    void add(const std::string& area, const std::string& item, std::vector<ProfileDifference> changes,
             std::function<OperationOutcome()> write, std::function<std::string(OperationOutcome&)> verify) {
        Unit u;
        u.summary = summaryOf(area, item, changes);
        u.changes = std::move(changes);
        u.write = std::move(write);
        u.verify = std::move(verify);
        plan.units.push_back(std::move(u));
    }

    void header(const json& cur, const json& file) {
        for (const json& e : file) {
            const int n = e.at("line").get<int>();
            const bool dw = e.at("double_width").get<bool>();
            // The file passed checkHeader, so the conversion holds a value.
            std::string text = *fieldFromFileText(e.at("text").get<std::string>()).value;
            // Centring pads the text to the tape width first, so the length check and the
            // comparison both see the padded line.
            if (e.value("centred", false)) text = centredLine(text, width_, dw);
            // Double width halves the limit: a 40-column tape takes 20 double-width characters.
            const size_t limit = static_cast<size_t>(dw ? width_ / 2 : width_);
            const std::string item = txf("строка %1", n);
            // Only the first refusal is kept. Planning goes on collecting changes for compare, but
            // apply writes nothing while the outcome is a refusal.
            if (text.size() > limit && plan.outcome.ok())
                plan.outcome = refusedBy("header, " + item,
                                         txf("длиннее %1 символов ленты этой модели", limit));
            json wanted = json::object();
            wanted["text"] = fileText(text);
            wanted["double_width"] = dw;
            // The read line with the same number is compared against the text after centring.
            auto changes = differencesOf("header", item, byNumber(cur, "line", n), wanted, {});
            if (changes.empty()) continue;
            // The lambdas copy everything they use except the session, which they hold by
            // reference. The units therefore outlive the Planner but not the session.
            add("header", item, std::move(changes),
                [&session = session_, pw = pw_, width = width_, n, text, dw] {
                    HeaderLinesSet set{};
                    set[static_cast<size_t>(n)] = {text, dw ? 1 : 0};
                    // Only line n is written; the other entries of the set stay empty.
                    return writeHeaderLines(session, pw, n, n, set, false, false, width);
                },
                [&session = session_, pw = pw_, width = width_, n, wanted](OperationOutcome& o) {
                    HeaderLinesSet set{};
                    o = readHeaderLines(session, pw, n, n, set);
                    // The check reads back just line n.
                    return o.ok() ? stillDiffers(headerLineJson(n, set[static_cast<size_t>(n)]), wanted, {}) : "";
                });
        }
    }

    void operators(const json& cur, const json& file) {
        for (const json& e : file) {
            const int n = e.at("number").get<int>();
            const std::string item = txf("оператор %1", n);
            const json current = byNumber(cur, "number", n);
            json wanted = json::object();
            wanted["name"] = e.at("name");
            if (e.contains("password")) wanted["password"] = e.at("password");
            // The password is write-only, so it is never compared, but its presence alone makes a
            // change.
            auto changes = differencesOf("operators", item, current, wanted, {"password"});
            if (changes.empty()) continue;
            const std::string name = *fieldFromFileText(e.at("name").get<std::string>()).value;
            // The name goes with a password: the file's, else the factory one the window starts with.
            const std::string password = e.contains("password") ? e.at("password").get<std::string>()
                                                                 : std::string(protocol::kDefaultPassword);
            add("operators", item, std::move(changes),
                [&session = session_, pw = pw_, width = width_, n, name, password] {
                    return onlyZeroCodePasses(writeOperator(session, pw, n, password, name));
                },
                [&session = session_, pw = pw_, width = width_, n, wanted](OperationOutcome& o) {
                    // The name read back is compared in file form; the password cannot be read
                    // back.
                    const OperatorRead r = readOperator(session, pw, n);
                    o = r.outcome;
                    json back = json::object();
                    back["name"] = fileText(r.name);
                    return o.ok() ? stillDiffers(back, wanted, {"password"}) : "";
                });
        }
    }

    void paymentTypes(const json& cur, const json& file) {
        for (const json& e : file) {
            const int n = e.at("number").get<int>();
            const std::string item = txf("форма оплаты %1", n);
            // A number beyond the target's count refuses the plan: with 10 types, number 12 is
            // refused.
            if (n >= target.paymentTypes && plan.outcome.ok())
                plan.outcome = refusedBy("payment-types, " + item,
                                         txf("у этого регистратора форм оплаты %1", target.paymentTypes));
            json wanted = e;
            // Without the number, wanted holds the name and four flags, the same keys paymentJson
            // gives apart from number.
            wanted.erase("number");
            auto changes = differencesOf("payment-types", item, byNumber(cur, "number", n), wanted, {});
            if (changes.empty()) continue;
            PaymentType t;
            t.name = *fieldFromFileText(e.at("name").get<std::string>()).value;
            // The mask is built from the flags: sale plus return gives 0x03, and adding change
            // gives 0x83.
            if (e.at("sale").get<bool>()) t.mask |= kPaymentSale;
            if (e.at("return").get<bool>()) t.mask |= kPaymentReturn;
            if (e.at("change").get<bool>()) t.mask |= kPaymentChange;
            if (e.at("terminal").get<bool>()) t.mask |= kPaymentTerminal;
            // writePaymentType always sends the factory password, whatever pw the profile is
            // applied with.
            add("payment-types", item, std::move(changes), [&session = session_, pw = pw_, width = width_, n, t] { return writePaymentType(session, n, t); },
                [&session = session_, pw = pw_, width = width_, n, wanted](OperationOutcome& o) {
                    const PaymentTypeRead r = readPaymentType(session, n);
                    o = r.outcome;
                    return o.ok() ? stillDiffers(paymentJson(n, r.value), wanted, {}) : "";
                });
        }
    }

    void parameters(const json& cur, const json& file) {
        auto changes = differencesOf("parameters", "", cur, file, {});
        if (changes.empty()) return;
        RegistrarParameters p;
        // The speed is sent only when the file has one and it differs from the one read; otherwise
        // 0 is sent. A read 9600 against a file 115200 sends 115200, while 9600 against 9600 sends
        // 0.
        p.lineSpeed = file.contains("line_speed") && cur.value("line_speed", 0) != file.at("line_speed").get<int>()
                          ? file.at("line_speed").get<int>()
                          : 0;
        p.contrast = file.at("contrast").get<int>();
        p.documentFlags = static_cast<uint16_t>(*parseHexOfWidth(file.at("document_flags").get<std::string>(), 4));
        p.extendedFlags = static_cast<uint8_t>(*parseHexOfWidth(file.at("extended_print_flags").get<std::string>(), 2));
        p.drawerOpen = static_cast<uint8_t>(*parseHexOfWidth(file.at("drawer_open_impulse").get<std::string>(), 2));
        p.drawerClose = static_cast<uint8_t>(*parseHexOfWidth(file.at("drawer_close_impulse").get<std::string>(), 2));
        p.charsPerLine = file.at("chars_per_line").get<int>();
        const bool withSpeed = file.contains("line_speed");
        add("parameters", tx("параметры регистратора"), std::move(changes),
            [&session = session_, pw = pw_, width = width_, p] {
                const ParametersWrite w = writeRegistrarParameters(session, pw, p);
                // A port that did not reopen at the new speed becomes a failed-port NoReply, so
                // apply stops before any unit that would talk over a dead link.
                if (w.reopenFailed && w.outcome.ok()) {
                    OperationOutcome o = w.outcome;
                    o.kind = OperationOutcome::Kind::NoReply;
                    o.portFailed = true;
                    o.message = tx("порт не открылся на новой скорости");
                    return o;
                }
                return onlyZeroCodePasses(w.outcome);
            },
            [&session = session_, pw = pw_, width = width_, file, withSpeed](OperationOutcome& o) {
                const ParametersRead r = readRegistrarParameters(session, pw);
                o = r.outcome;
                // The read-back includes line_speed only when the file has it, the same key set as
                // the comparison that planned the unit.
                return o.ok() ? stillDiffers(parametersJson(r.values, withSpeed), file, {}) : "";
            });
    }

    void decimalPoint(const json& cur, const json& file) {
        // The values are compared as JSON numbers; an equal position plans nothing.
        if (cur == file) return;
        const int position = file.get<int>();
        add("decimal-point", tx("позиция десятичной точки"),
            {{"decimal-point", tx("позиция десятичной точки"), shown(cur), shown(file), false}},
            [&session = session_, pw = pw_, width = width_, position] { return setDecimalPoint(session, pw, position); },
            [&session = session_, pw = pw_, width = width_, file](OperationOutcome& o) {
                const DecimalPointRead r = readDecimalPoint(session, pw);
                o = r.outcome;
                // Gives a message only when the position read back differs from the file's.
                return o.ok() && json(r.position) != file ? txf("позиция %1", r.position) : std::string();
            });
    }

    void servers(const json& cur, const json& file) {
        for (const ServerKey& k : kServers) {
            if (!file.contains(k.key)) continue;
            const std::string item = txf("сервер %1", k.key);
            // A missing acquirer is listed as skipped instead of refusing the whole plan.
            if (k.kind == ServerKind::Acquirer && !modelHasAcquirer(target.model)) {
                plan.skipped.push_back(txf("servers.%1: нет у модели %2", k.key, target.model));
                continue;
            }
            const json& wanted = file.at(k.key);
            // network_number is write-only because the registrar does not report it back.
            auto changes =
                differencesOf("servers", item, cur.contains(k.key) ? cur.at(k.key) : json(), wanted, {"network_number"});
            if (changes.empty()) continue;
            // serverSettingsOf can throw Bad here, named for the item; compare and apply turn that
            // into a refusal.
            const ServerSettings s = serverSettingsOf(k.kind, wanted, item);
            const ServerKind kind = k.kind;
            add("servers", item, std::move(changes),
                [&session = session_, pw = pw_, width = width_, kind, s] {
                    const ServerWrite w = writeServer(session, pw, kind, s);
                    // The first failure among refusal, DNS write and settings write is returned,
                    // in that order.
                    return firstFailure({&w.refused, &w.dns.outcome, &w.settings.outcome});
                },
                [&session = session_, pw = pw_, width = width_, kind, wanted](OperationOutcome& o) {
                    const ServerRead r = readServer(session, pw, kind);
                    o = firstFailure({&r.dns.outcome, &r.settings.outcome});
                    return o.ok() ? stillDiffers(serverJson(kind, r.values), wanted, {"network_number"}) : "";
                });
        }
    }

    void wifi(const json& cur, const json& file) {
        auto changes = differencesOf("wifi", "", cur, file, {});
        if (changes.empty()) return;
        WifiSettings s;
        s.ssid = *fieldFromFileText(file.at("ssid").get<std::string>()).value;
        s.authorisation = file.at("authorisation").get<int>();
        s.encryption = file.at("encryption").get<int>();
        // Without a key in the file the registrar keeps its own.
        s.key = *fieldFromFileText((file.contains("key") ? file : cur).at("key").get<std::string>()).value;
        // makePlan reads with withSecrets, so cur holds the registrar's key when the file has
        // none. The read-back compares the key only when the file set it.
        const bool withKey = file.contains("key");
        add("wifi", "WiFi", std::move(changes), [&session = session_, pw = pw_, width = width_, s] { return writeWifiSettings(session, pw, s); },
            [&session = session_, pw = pw_, width = width_, file, withKey](OperationOutcome& o) {
                const WifiSettingsRead r = readWifiSettings(session, pw);
                o = r.outcome;
                return o.ok() ? stillDiffers(wifiJson(r.values, withKey), file, {}) : "";
            });
    }

    void gsm(const json& file) {
        if (file.empty()) return;
        // Nothing is read back, so every key is write-only: a non-empty section always plans one
        // write, and its check always passes. An empty section plans nothing.
        auto changes = differencesOf("gsm", "", json(), file, {"provider", "ussd", "pin"});
        GsmSettings s;
        if (file.contains("provider")) s.provider = *fieldFromFileText(file.at("provider").get<std::string>()).value;
        if (file.contains("ussd")) s.ussd = *fieldFromFileText(file.at("ussd").get<std::string>()).value;
        if (file.contains("pin")) s.pin = *fieldFromFileText(file.at("pin").get<std::string>()).value;
        add("gsm", "GSM", std::move(changes), [&session = session_, pw = pw_, width = width_, s] { return writeGsmSettings(session, pw, s); },
            [](OperationOutcome&) { return std::string(); });
    }

    // Events differ from the first one that is not the same: those after it are deleted (the last
    // first, so that the indices hold), then the file's from there are added.
    void events(const json& cur, const json& file) {
        // For cur [A,B,C] and file [A,X], same is 1: events 3 and 2 are deleted, in that order,
        // then X is added as event 2.
        size_t same = 0;
        while (same < cur.size() && same < file.size() && cur[same] == file[same]) ++same;
        const size_t firstUnit = plan.units.size();
        // Counts i down from cur.size() - 1 to same, so deletions start at the last event and the
        // lower indices do not shift.
        for (size_t i = cur.size(); i-- > same;) {
            const long index = static_cast<long>(i);
            add("events", txf("событие %1", i + 1),
                {{"events", txf("событие %1", i + 1), eventText(cur[i]), tx("удалить"), false}},
                [&session = session_, pw = pw_, width = width_, index] { return svc::deleteEvent(session, pw, index); },
                [](OperationOutcome&) { return std::string(); });
        }
        for (size_t i = same; i < file.size(); ++i) {
            // The file's event is converted to registrar fields once, here, and the converted
            // values are carried into the write.
            const EventValues ev = eventOf(file[i], at("events", i));
            add("events", txf("событие %1", i + 1),
                {{"events", txf("событие %1", i + 1), i < cur.size() ? eventText(cur[i]) : "—",
                  eventText(file[i]), false}},
                [&session = session_, pw = pw_, width = width_, ev] { return svc::addEvent(session, pw, ev.date, ev.start, ev.period, ev.type); },
                [](OperationOutcome&) { return std::string(); });
        }
        if (plan.units.size() == firstUnit) return;
        // The whole list is read back once, after its last step.
        plan.units.back().verify = [&session = session_, pw = pw_, width = width_, file](OperationOutcome& o) {
            const svc::EventList list = svc::readEvents(session, pw);
            o = list.outcome;
            json back = json::array();
            for (const svc::ScheduledEvent& e : list.events) back.push_back(eventJson(e));
            return o.ok() && back != file ? txf("список событий %1", back.dump()) : std::string();
        };
    }
    // One event in a readable form, such as "05.03.2024 08:00 / 24:00, тип 1".
    static std::string eventText(const json& e) {
        return txf("%1 %2 / %3, тип %4", e.at("date").get<std::string>(), e.at("start").get<std::string>(),
                   e.at("period").get<std::string>(), e.at("type").dump());
    }

    // Two separate units: address with port, and DNS name with its use flag. Each one reads back
    // both but compares only its own keys.
    void eventServer(const json& cur, const json& file) {
        json address = json::object();
        address["address"] = file.at("address");
        address["port"] = file.at("port");
        auto changes = differencesOf("event-server", tx("адрес"), cur, address, {});
        if (!changes.empty()) {
            // The address passed checkEventServer, so parsing gives a value.
            const net::Address a = *net::parseDotted(file.at("address").get<std::string>());
            const auto port = static_cast<uint16_t>(file.at("port").get<int>());
            add("event-server", tx("адрес"), std::move(changes),
                [&session = session_, pw = pw_, width = width_, a, port] { return svc::writeEventServer(session, pw, a, port); },
                [&session = session_, pw = pw_, width = width_, address](OperationOutcome& o) {
                    AreaRead r = readEventServerArea(session, pw);
                    o = r.outcome;
                    return o.ok() ? stillDiffers(r.value, address, {}) : "";
                });
        }
        json dns = json::object();
        dns["dns_name"] = file.at("dns_name");
        dns["use_name"] = file.at("use_name");
        changes = differencesOf("event-server", tx("DNS имя"), cur, dns, {});
        if (!changes.empty()) {
            const std::string name = *fieldFromFileText(file.at("dns_name").get<std::string>()).value;
            const bool use = file.at("use_name").get<bool>();
            add("event-server", tx("DNS имя"), std::move(changes),
                [&session = session_, pw = pw_, width = width_, name, use] { return svc::writeDnsName(session, pw, name, use); },
                [&session = session_, pw = pw_, width = width_, dns](OperationOutcome& o) {
                    AreaRead r = readEventServerArea(session, pw);
                    o = r.outcome;
                    return o.ok() ? stillDiffers(r.value, dns, {}) : "";
                });
        }
    }

    void reminder(const json& cur, const json& file) {
        // message and password are write-only, so a file that holds either always plans a reminder
        // write.
        auto changes = differencesOf("reminder", "", cur, file, {"message", "password"});
        if (changes.empty()) return;
        svc::Reminder r;
        r.date = *ddmmyyOf(file.at("date").get<std::string>());
        r.days = file.at("days").get<int>();
        // Builds the mask from the flags: once and beep give 0x01 | 0x10 = 0x11.
        for (int b = 0; b < 5; ++b)
            if (file.at(std::string(kReminderFlagKeys[b])).get<bool>()) r.mask = static_cast<uint8_t>(r.mask | (1u << b));
        std::vector<std::string> lines;
        if (file.contains("message"))
            for (const json& l : file.at("message")) lines.push_back(*fieldFromFileText(l.get<std::string>()).value);
        // The reminder's password is kept: the file's, else the access password.
        const std::string password = file.contains("password") ? file.at("password").get<std::string>() : pw_;
        // The same password is passed to both of setReminder's password parameters.
        add("reminder", tx("напоминание о ТО"), std::move(changes),
            [&session = session_, pw = pw_, width = width_, lines, password, r] { return svc::setReminder(session, lines, password, password, r); },
            [&session = session_, pw = pw_, width = width_, file](OperationOutcome& o) {
                const svc::ReadReminder back = svc::getReminder(session);
                o = back.outcome;
                return o.ok() ? stillDiffers(reminderJson(back.reminder), file, {"message", "password"}) : "";
            });
    }
};

std::string areaKey(ProfileArea area) { return std::string(profileAreaName(area)); }

// Reads what the file holds of the target and lays out the writes. A failed read or a value the
// target cannot take ends the plan (outcome).
Plan makePlan(RegistrarSession& session, std::string_view password, const Profile& profile,
              const std::set<ProfileArea>& only, Progress* progress) {
    // The width starts at 40 and is replaced below, before any area is planned.
    Planner p{session, std::string(password), targetOf(session), {}, 40};
    const json& doc = profile.doc;
    std::vector<ProfileArea> areas;
    for (ProfileArea a : profileAreas())
        if (chosen(only, a) && doc.contains(areaKey(a))) areas.push_back(a);
    // The header's tape width follows the print parameters the profile itself sets.
    bool narrow = p.target.narrowTape;
    // When the file sets print parameters and they are chosen, the tape width follows its
    // extended_print_flags, which is required once the parameters passed their check. Otherwise it
    // follows the connected registrar.
    if (doc.contains("parameters") && chosen(only, ProfileArea::Parameters))
        narrow = narrowTapeFrom(doc.at("parameters").at("extended_print_flags").get<std::string>());
    p.width_ = tapeWidth(p.target.model, narrow);
    long done = 0;
    for (ProfileArea a : areas) {
        // A stop is checked only between areas; the units planned so far come back with a Stopped
        // outcome.
        if (progress && progress->stopRequested()) {
            p.plan.outcome.kind = OperationOutcome::Kind::Stopped;
            p.plan.outcome.message = tx("остановлено");
            return std::move(p.plan);
        }
        const std::string key = areaKey(a);
        // Areas this model lacks are listed as skipped and never read.
        if (!modelHasArea(p.target.model, a)) {
            p.plan.skipped.push_back(txf("%1: нет у модели %2", key, p.target.model));
            continue;
        }
        // Secrets are always read here so the WiFi key can be carried over; the speed is read only
        // when the file sets one.
        const AreaRead cur = readArea(session, password, a, p.target, true, doc.contains("parameters") &&
                                                                               doc.at("parameters").contains("line_speed"));
        // A failed read ends the plan with its outcome and the units planned before it.
        if (!cur.outcome.ok()) {
            p.plan.outcome = cur.outcome;
            return std::move(p.plan);
        }
        const json& file = doc.at(key);
        switch (a) {
        case ProfileArea::Header: p.header(cur.value, file); break;
        case ProfileArea::Operators: p.operators(cur.value, file); break;
        case ProfileArea::PaymentTypes: p.paymentTypes(cur.value, file); break;
        case ProfileArea::Parameters: p.parameters(cur.value, file); break;
        case ProfileArea::DecimalPoint: p.decimalPoint(cur.value, file); break;
        case ProfileArea::Servers: p.servers(cur.value, file); break;
        case ProfileArea::Wifi: p.wifi(cur.value, file); break;
        case ProfileArea::Gsm: p.gsm(file); break;
        case ProfileArea::Events: p.events(cur.value, file); break;
        case ProfileArea::EventServer: p.eventServer(cur.value, file); break;
        case ProfileArea::Reminder: p.reminder(cur.value, file); break;
        }
        // Progress counts areas planned, out of the areas chosen and present in the file.
        if (progress) progress->advance(++done, static_cast<long>(areas.size()));
    }
    return std::move(p.plan);
}

}  // namespace

// ---------------------------------------------------------------- public

const std::vector<ProfileArea>& profileAreas() {
    // Built once from kAreaNames, so it keeps that table's order.
    static const std::vector<ProfileArea> areas = [] {
        std::vector<ProfileArea> v;
        for (const AreaName& a : kAreaNames) v.push_back(a.area);
        return v;
    }();
    return areas;
}

std::string_view profileAreaName(ProfileArea area) {
    for (const AreaName& a : kAreaNames)
        if (a.area == area) return a.name;
    // An empty view for a value not in the table.
    return {};
}

std::optional<ProfileArea> profileAreaNamed(std::string_view name) {
    for (const AreaName& a : kAreaNames)
        if (a.name == name) return a.area;
    return std::nullopt;
}

std::optional<std::set<ProfileArea>> parseProfileAreas(std::string_view list, std::string& problem) {
    std::set<ProfileArea> out;
    while (true) {
        // Splits at commas: "header,wifi" gives Header and Wifi, and repeats merge in the set. An
        // empty list or a trailing comma gives an empty name, which is refused.
        const size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        const auto area = profileAreaNamed(name);
        if (!area) {
            problem = txf("неизвестная область «%1»", name);
            return std::nullopt;
        }
        out.insert(*area);
        if (comma == std::string_view::npos) return out;
        list.remove_prefix(comma + 1);
    }
}

ProfileRead readProfile(RegistrarSession& session, std::string_view password, const ProfileReadOptions& options,
                        std::string_view date, Progress* progress) {
    ProfileRead r;
    const Target target = targetOf(session);
    json doc = json::object();
    doc["format"] = kProfileFormat;
    doc["model"] = fileText(target.model);
    doc["firmware"] = fileText(session.identity().firmwareVersion);
    doc["date"] = std::string(date);
    std::vector<ProfileArea> areas;
    for (ProfileArea a : profileAreas())
        if (chosen(options.only, a)) areas.push_back(a);
    // One more step than the areas, for the reference: with 3 areas total is 4, and progress shows
    // 1 of 4 once the reference is read.
    const long total = static_cast<long>(areas.size()) + 1;
    const AreaRead reference = readReference(session, password, target);
    if (!reference.outcome.ok()) {
        r.outcome = reference.outcome;
        return r;
    }
    doc["reference"] = reference.value;
    long done = 1;
    if (progress) progress->advance(done, total);
    for (ProfileArea a : areas) {
        if (progress && progress->stopRequested()) {
            r.outcome.kind = OperationOutcome::Kind::Stopped;
            r.outcome.message = tx("остановлено");
            r.outcome.done = done;
            return r;
        }
        // An area this model lacks is listed under "absent" and still counts as a done step.
        if (!modelHasArea(target.model, a)) {
            r.absent.push_back(a);
        } else {
            const AreaRead area = readArea(session, password, a, target, options.withSecrets, options.withLineSpeed);
            if (!area.outcome.ok()) {
                r.outcome = area.outcome;
                // done is the number of steps finished before the failure, reference included.
                r.outcome.done = done;
                return r;
            }
            doc[areaKey(a)] = area.value;
        }
        if (progress) progress->advance(++done, total);
    }
    if (!r.absent.empty()) {
        doc["absent"] = json::array();
        for (ProfileArea a : r.absent) doc["absent"].push_back(areaKey(a));
    }
    // Indented by two spaces and ended by a newline.
    r.document = doc.dump(2) + "\n";
    r.outcome = OperationOutcome::success(done, total);
    return r;
}

ProfileParse parseProfile(std::string_view text) {
    ProfileParse result;
    auto profile = std::make_shared<Profile>();
    try {
        // Any JSON error gives one message without a position.
        profile->doc = json::parse(text.begin(), text.end());
    } catch (const json::exception&) {
        result.problem = tx("файл профиля не читается как JSON (поврежден или обрезан)");
        return result;
    }
    const json& doc = profile->doc;
    try {
        if (!doc.is_object()) bad(tx("профиль"), tx("ожидается объект JSON"));
        // format must be an integer equal to kProfileFormat; "1" as text is refused.
        if (!doc.contains("format") || !doc.at("format").is_number_integer() || doc.at("format") != kProfileFormat)
            bad("format", txf("неизвестная версия формата профиля (ожидается %1)", kProfileFormat));
        for (const auto& item : doc.items()) {
            const std::string& key = item.key();
            // reference is information only: any value is accepted and it is never applied.
            if (key == "format" || key == "reference") continue;
            if (key == "model" || key == "firmware" || key == "date") {
                if (!item.value().is_string()) bad(key, tx("должно быть текстом"));
                continue;
            }
            if (key == "absent") {
                // Every name listed as absent must be a known area.
                for (const json& a : arrayOf(item.value(), key))
                    if (!a.is_string() || !profileAreaNamed(a.get<std::string>())) bad(key, tx("неизвестная область"));
                continue;
            }
            const auto area = profileAreaNamed(key);
            if (!area) bad(key, tx("неизвестный раздел"));
            // Each area key runs its checker; any other key is refused as an unknown section.
            checkOf(*area)(item.value());
        }
    } catch (const Bad& e) {
        result.problem = e.what();
        return result;
    }
    // The profile is handed out only when every check has passed.
    result.profile = std::move(profile);
    return result;
}

std::string ProfileDifference::line() const {
    // A write-only value says it cannot be read and shows only the file side.
    if (notReadable) return txf("%1: %2: не читается регистратором, будет записано %3", area, item, fileValue);
    return area + ": " + item + ": " + registrarValue + " -> " + fileValue;
}

bool ProfileCompare::same() const {
    // Only readable differences count, so a profile whose sole differences are write-only keys
    // compares as the same.
    return std::none_of(differences.begin(), differences.end(),
                        [](const ProfileDifference& d) { return !d.notReadable; });
}

ProfileCompare compareProfile(RegistrarSession& session, std::string_view password, const Profile& profile,
                              const std::set<ProfileArea>& only, Progress* progress) {
    ProfileCompare c;
    Plan plan;
    try {
        // Bad thrown while planning becomes a refusal with the checker's message.
        plan = makePlan(session, password, profile, only, progress);
    } catch (const Bad& e) {
        plan.outcome = OperationOutcome::refused(e.what());
    }
    c.outcome = plan.outcome;
    c.skipped = plan.skipped;
    // Units planned before a failure are still reported, next to the failed outcome.
    for (const Unit& u : plan.units) {
        c.differences.insert(c.differences.end(), u.changes.begin(), u.changes.end());
        c.changes.push_back(u.summary);
    }
    return c;
}

ProfileApply applyProfile(RegistrarSession& session, std::string_view password, const Profile& profile,
                          const std::set<ProfileArea>& only, bool dryRun, ApplyObserver* observer,
                          Progress* progress, const ChangePick& pick) {
    ProfileApply a;
    Plan plan;
    try {
        plan = makePlan(session, password, profile, only, progress);
    } catch (const Bad& e) {
        plan.outcome = OperationOutcome::refused(e.what());
    }
    // pick drops units by their summary before anything is written, so only the changes the caller
    // picked are tried.
    if (pick)
        std::erase_if(plan.units, [&](const Unit& u) { return !pick(u.summary); });
    a.skipped = plan.skipped;
    // A dry run, or a plan that failed or was refused, writes nothing and lists every remaining
    // unit as not tried.
    if (!plan.outcome.ok() || dryRun) {
        a.outcome = plan.outcome;
        for (const Unit& u : plan.units) a.notTried.push_back(u.summary);
        return a;
    }
    const long total = static_cast<long>(plan.units.size());
    for (size_t i = 0; i < plan.units.size(); ++i) {
        Unit& u = plan.units[i];
        OperationOutcome o;
        // A stop is checked before each unit; the stopped unit goes to notTried, not to failed.
        if (progress && progress->stopRequested()) {
            o.kind = OperationOutcome::Kind::Stopped;
            o.message = tx("остановлено");
        } else {
            if (observer) observer->writing(u.summary);
            ++a.writes;
            o = u.write();
            if (o.ok()) {
                // The read-back runs only after a good write, and it may itself replace o with a
                // failed read.
                const std::string differs = u.verify(o);
                // A write that reads back differently becomes InvalidData naming the values read.
                if (o.ok() && !differs.empty()) {
                    o = OperationOutcome();
                    o.kind = OperationOutcome::Kind::InvalidData;
                    o.message = txf("записано, но прочитано иное: %1", differs);
                }
            }
        }
        if (!o.ok()) {
            a.outcome = o;
            // done counts the units written before the failure.
            a.outcome.done = static_cast<long>(a.written.size());
            a.outcome.total = total;
            // Only a real failure is named as failed; a stop leaves failed empty.
            if (o.kind != OperationOutcome::Kind::Stopped) a.failed = u.summary;
            else a.notTried.push_back(u.summary);
            for (size_t j = i + 1; j < plan.units.size(); ++j) a.notTried.push_back(plan.units[j].summary);
            return a;
        }
        a.written.push_back(u.summary);
        if (observer) observer->written(u.summary);
        if (progress) progress->advance(static_cast<long>(i + 1), total);
    }
    a.outcome = OperationOutcome::success(static_cast<long>(a.written.size()), total);
    return a;
}

}  // namespace kasmon
