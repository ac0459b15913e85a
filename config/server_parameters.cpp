/*
 * Converts one registrar server's parameters between three forms: the text values the window holds
 * (ServerSettings), the parameter files with one field per line, and the semicolon-separated texts
 * sent through RegistrarSession. A layout for each kind lists which lines a file holds and in what
 * order. member() maps each line to its ServerSettings field and lineProblem checks its form, so
 * writing and parsing share one description. Device reads and writes first exchange the DNS name
 * with command ServerParams, then send the kind's own settings command, and report each as a
 * ServerStep. Values are checked before anything is sent or written, and decoded reply fields are
 * checked before they are taken.
 */
#include "config/server_parameters.h"
#include "config/reply_fields.h"

#include <fstream>
#include <sstream>

#include "config/network_codec.h"
#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/parameter_field.h"
#include "shell/file_replace.h"
#include "shell/input_file.h"
#include "shell/registrar_session.h"

namespace kasmon {

const char* const kInvalidServerData = txMark("Информация переданная регистратором неверна. Чтение данных остановлено.");

namespace {

// Longest DNS name accepted, in bytes; the window's DNS box uses the same maximum length.
constexpr size_t kDnsNameChars = 39;
// Upper bound for a parameter file; readServerFile refuses anything larger before parsing.
constexpr size_t kLargestFile = 4096;

const char* const kBadAddress = txMark("Некорректный IP-адрес. Ошибка!");
const char* const kBadPort = txMark("Некорректный номер порта. Ошибка!");
const char* const kBadPeriod = txMark("Некорректная величина параметра Периодичность связи. Ошибка!");
const char* const kBadRetry = txMark("Некорректная величина параметра Повторной попытки. Ошибка!");
const char* const kInvalidDnsName =
    txMark("DNS имя, переданное регистратором, длиннее 39 знаков или содержит недопустимый символ. Имя не показано.");

// One entry per kind of line a parameter file can hold; Dhcp and UseName are booleans and have no
// string member.
enum class Line { Dhcp, Own, Mask, Gateway, Server, Port, Period, Retry, NetworkNumber, Dns, UseName };

// Lists, in file order, the lines a kind's parameter file holds; serverFileText and
// parseServerFile both walk this list, so its count and order define the file format, e.g. Sales
// gives 4 lines and Acquirer 10.
std::vector<Line> layout(ServerKind kind) {
    switch (kind) {
    case ServerKind::Acquirer:
        return {Line::Dhcp, Line::Own, Line::Mask, Line::Gateway, Line::Server, Line::Port, Line::Period,
                Line::Retry, Line::Dns, Line::UseName};
    case ServerKind::Remote: return {Line::Dhcp, Line::Server, Line::Port, Line::Dns, Line::UseName};
    case ServerKind::Storage:
        return {Line::NetworkNumber, Line::Server, Line::Port, Line::Period, Line::Dns, Line::UseName};
    case ServerKind::Sales: return {Line::Server, Line::Port, Line::Dns, Line::UseName};
    }
    return {};
}

// Gives a pointer to the string field behind a line inside the settings passed in, or null for
// Dhcp and UseName, which every caller handles before reaching here.
std::string* member(ServerSettings& s, Line l) {
    switch (l) {
    case Line::Own: return &s.ownAddress;
    case Line::Mask: return &s.mask;
    case Line::Gateway: return &s.gateway;
    case Line::Server: return &s.serverAddress;
    case Line::Port: return &s.port;
    case Line::Period: return &s.period;
    case Line::Retry: return &s.retry;
    case Line::NetworkNumber: return &s.networkNumber;
    case Line::Dns: return &s.dnsName;
    default: return nullptr;
    }
}

bool isAddress(Line l) { return l == Line::Own || l == Line::Mask || l == Line::Gateway || l == Line::Server; }
bool isNumber(Line l) { return l == Line::Port || l == Line::Period || l == Line::Retry; }

// A DNS name travels as one field: no ';', no control bytes, at most 39 bytes.
bool dnsNameFits(std::string_view name) { return name.size() <= kDnsNameChars && fitsOneField(name); }

// Returns an empty string when a file line has its kind's form, else the reason in words. Dhcp,
// UseName, Dns and NetworkNumber are checked even when empty, so an empty network number fails the
// 0..255 test.
std::string lineProblem(Line l, const std::string& v) {
    switch (l) {
    case Line::Dhcp:
    case Line::UseName: return v == "0" || v == "1" ? "" : tx("ожидается 0 или 1");
    case Line::Dns: return dnsNameFits(v) ? "" : tx("имя длиннее 39 знаков или с недопустимым символом");
    case Line::NetworkNumber: return parseInteger(v, 0, 255) ? "" : tx("ожидается число от 0 до 255");
    default: break;
    }
    // Only addresses and numbers reach this point; an empty one passes here and is left to
    // serverSettingsProblem before any write to the registrar.
    if (v.empty()) return "";  // an empty box is saved as an empty line
    if (isAddress(l)) return net::parseDotted(v) ? "" : tx("ожидается IP-адрес из четырех чисел 0-255");
    if (isNumber(l)) return net::parseNumber16(v) ? "" : tx("ожидается число от 0 до 65535");
    return "";
}

// Packs a command's judged outcome with the reply's error code; the code is kept only when a reply
// came back, so a step without a reply leaves it empty.
ServerStep stepOf(const RegistrarSession& session, uint8_t command, const CommandReply* reply) {
    ServerStep s;
    s.outcome = judgeStep(session, command, reply);
    if (reply && !reply->noReply()) s.errorCode = reply->errorCode;
    return s;
}

// Outcome for a reply that arrived but held a field not of its expected form; the window tells it
// with this message and no title.
OperationOutcome invalidData(uint8_t command) {
    OperationOutcome o;
    o.kind = OperationOutcome::Kind::InvalidData;
    o.command = command;
    o.message = tx(kInvalidServerData);
    return o;
}

}  // namespace

// Values for the second field of a ServerParams command; the trailing return gives 0 for a value
// outside the four kinds.
int dnsServerCode(ServerKind kind) {
    switch (kind) {
    case ServerKind::Acquirer: return 0;
    case ServerKind::Remote: return 1;
    case ServerKind::Storage: return 2;
    case ServerKind::Sales: return 5;
    }
    return 0;
}

std::optional<ServerKind> serverKindNamed(std::string_view name) {
    if (name == "acquirer") return ServerKind::Acquirer;
    if (name == "remote") return ServerKind::Remote;
    if (name == "storage") return ServerKind::Storage;
    if (name == "sales") return ServerKind::Sales;
    return std::nullopt;
}

// Remote and Sales share TX2 through the default branch; their different line counts (5 and 4)
// keep one kind's file from loading as the other's.
std::string serverFileExtension(ServerKind kind) {
    switch (kind) {
    case ServerKind::Acquirer: return "TX1";
    case ServerKind::Storage: return "TX3";
    default: return "TX2";
    }
}

std::string serverFileText(ServerKind kind, const ServerSettings& s) {
    ServerSettings copy = s;
    std::string text;
    for (Line l : layout(kind)) {
        if (l == Line::Dhcp) text += s.dhcp ? "1" : "0";
        else if (l == Line::UseName) text += s.useName ? "1" : "0";
        else text += *member(copy, l);
        text += '\n';
    }
    return text;
}

ServerFile parseServerFile(ServerKind kind, std::string_view content) {
    ServerFile f;
    std::vector<std::string> lines;
    size_t pos = 0;
    // Splits on LF. A last line without LF is still taken, but text ending in LF adds no empty
    // last line, so "a\nb\n" and "a\nb" both give two lines, and "a\n\n" gives "a" and "".
    while (pos < content.size()) {
        size_t end = content.find('\n', pos);
        std::string line(content.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        // One trailing CR is dropped so CRLF files load; a CR left anywhere else in the line is
        // refused below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    const std::vector<Line> want = layout(kind);
    // The line count is what tells files of other kinds apart, e.g. a 5-line Remote file offered
    // for the Acquirer, which needs 10, is refused here.
    if (lines.size() != want.size()) {
        f.problem = txf("Файл параметров сервера: строк %1, а должно быть %2 (файл другого сервера, обрезан или дополнен).",
                        lines.size(), want.size()) +
                    tx(" Файл не загружен.");
        return f;
    }
    ServerSettings s;
    // Every line is checked before the result gets any settings; the first bad line sets problem
    // with its 1-based number and leaves settings empty.
    for (size_t i = 0; i < want.size(); ++i) {
        const std::string& v = lines[i];
        if (v.find('\r') != std::string::npos) {
            f.problem = txf("Файл параметров сервера, строка %1: недопустимый символ.", i + 1) + tx(" Файл не загружен.");
            return f;
        }
        const std::string problem = lineProblem(want[i], v);
        if (!problem.empty()) {
            f.problem = txf("Файл параметров сервера, строка %1: %2.", i + 1, problem) + tx(" Файл не загружен.");
            return f;
        }
        // lineProblem has already limited these lines to "0" or "1", so "1" is true and "0" false.
        if (want[i] == Line::Dhcp) s.dhcp = v == "1";
        else if (want[i] == Line::UseName) s.useName = v == "1";
        else *member(s, want[i]) = v;
    }
    f.settings = s;
    return f;
}

// Only a successful read reaches the parser. unreadable marks files that could not be opened, as
// against a file over kLargestFile bytes or one whose content was refused.
ServerFile readServerFile(ServerKind kind, const std::string& path) {
    ServerFile f;
    const InputFile in = readInputFile(path, kLargestFile);
    switch (in.status) {
    case InputFile::Status::Ok: return parseServerFile(kind, in.content);
    case InputFile::Status::TooLarge: f.problem = tx("Файл параметров сервера слишком велик.") + std::string(tx(" Файл не загружен.")); break;
    case InputFile::Status::NotAFile:
        f.problem = txf("Не удалось открыть файл %1: это %2", path, in.what);
        f.unreadable = true;
        break;
    default:
        f.problem = txf("Не удалось открыть файл %1", path);
        f.unreadable = true;
        break;
    }
    return f;
}

bool writeServerFile(ServerKind kind, const ServerSettings& s, const std::string& path, std::string& problem) {
    const std::string text = serverFileText(kind, s);
    // A file is written only when it will load again: a value that its line cannot hold is said now.
    const ServerFile check = parseServerFile(kind, text);
    if (!check.settings) {
        problem = check.problem;
        // The parser's closing sentence about loading is swapped for one about writing; if that
        // sentence is not found, the message is kept as it is.
        const size_t cut = problem.rfind(tx(" Файл не загружен."));
        if (cut != std::string::npos) problem = problem.substr(0, cut) + tx(" Файл не записан.");
        return false;
    }
    // Replaced whole, so that a failed write leaves the file that was there.
    if (const int error = replaceFileContent(path, text)) {
        problem = fileProblem(tx("записать"), path, error);
        return false;
    }
    return true;
}

// Checks in a fixed order and reports only the first bad value: the acquirer's own, mask and
// gateway addresses, then server address, port, period, retry, network number and DNS name.
std::optional<std::string> serverSettingsProblem(ServerKind kind, const ServerSettings& s) {
    if (kind == ServerKind::Acquirer)
        for (const std::string* a : {&s.ownAddress, &s.mask, &s.gateway})
            if (!net::parseDotted(*a)) return std::string(tx(kBadAddress));
    if (!net::parseDotted(s.serverAddress)) return std::string(tx(kBadAddress));
    if (!net::parseNumber16(s.port)) return std::string(tx(kBadPort));
    // The storage and sales periods travel as typed; the registrar takes an empty one too.
    const bool periodMayBeEmpty = kind == ServerKind::Storage || kind == ServerKind::Sales;
    // Remote never checks a period. For Storage or Sales an empty period is skipped; for the
    // Acquirer an empty period fails. "70000" fails for every kind but Remote, being past 65535.
    if (kind != ServerKind::Remote && !(periodMayBeEmpty && s.period.empty()) && !net::parseNumber16(s.period))
        return std::string(tx(kBadPeriod));
    if (kind == ServerKind::Acquirer && !net::parseNumber16(s.retry)) return std::string(tx(kBadRetry));
    if (kind == ServerKind::Storage && !parseInteger(s.networkNumber, 0, 255))
        return std::string(tx("Некорректный сетевой номер. Ошибка!"));
    if (!dnsNameFits(s.dnsName))
        return std::string(tx("Некорректное DNS имя: не более 39 знаков, без ';' и управляющих символов. Ошибка!"));
    return std::nullopt;
}

// Sends ServerParams to read the DNS name and flag, then the kind's settings command. A failed DNS
// step stops the read only when its outcome is Stopped, and then the same step stands as the
// settings step too.
ServerRead readServer(RegistrarSession& session, std::string_view password, ServerKind kind) {
    ServerRead r;
    const std::string pw(password);
    const std::string code = std::to_string(dnsServerCode(kind));
    // The third field is 0 here, where writeServer sends 1; the name and flag fields go empty.
    const CommandReply* dns = session.send(cmd::ServerParams, pw + ";" + code + ";0;;0;");
    r.dns = stepOf(session, cmd::ServerParams, dns);
    if (r.dns.outcome.ok()) {
        // A name the registrar could not have been given (control bytes, past 39 bytes) is not
        // taken: shown, saved to a file or written back, it would not load or travel again.
        const std::string_view name = kasmon::dataField(*dns, 1);
        if (dnsNameFits(name)) {
            r.values.dnsName = std::string(name);
            // Field 2 is the use-name flag; anything but exactly "1" reads as off.
            r.values.useName = kasmon::dataField(*dns, 2) == "1";
        } else {
            r.dns.outcome = invalidData(cmd::ServerParams);
            // Kind and command stay InvalidData, but the general message is replaced by one that
            // names the DNS name.
            r.dns.outcome.message = tx(kInvalidDnsName);
        }
    }
    if (r.dns.outcome.kind == OperationOutcome::Kind::Stopped) {
        r.settings = r.dns;
        return r;
    }

    const CommandReply* reply = nullptr;
    uint8_t command = 0;
    if (kind == ServerKind::Acquirer) {
        command = cmd::GetAcquirerNetwork;
        reply = session.send(command, pw + ";");
    } else if (kind == ServerKind::Remote) {
        command = cmd::GetNetworkSettings;
        reply = session.send(command, pw + ";");
    } else {
        command = cmd::GetServerAddress;
        // The second field picks the server: 1 for storage, 5 for sales.
        reply = session.send(command, pw + (kind == ServerKind::Storage ? ";1;" : ";5;"));
    }
    r.settings = stepOf(session, command, reply);
    // On a failed settings step, values keeps only what the DNS step filled in.
    if (!r.settings.outcome.ok()) return r;

    // The reply is judged; now every field must be of its form before it is shown.
    ServerSettings& v = r.values;
    if (kind == ServerKind::Acquirer || kind == ServerKind::Remote) {
        // Field 0 is DHCP, and any value but "0" counts as on. Fields 1-4 are own address, mask,
        // gateway and server; fields 5-7 are port, period and retry. Each is decoded into the
        // dotted or decimal text the boxes hold.
        v.dhcp = kasmon::dataField(*reply, 0) != "0";
        std::string* addresses[] = {&v.ownAddress, &v.mask, &v.gateway, &v.serverAddress};
        for (int i = 0; i < 4; ++i) {
            auto a = net::decodeAddress(kasmon::dataField(*reply, 1 + i));
            // The first field that fails to decode stops the read; members filled before it keep
            // their values, which the window shows as a partial result.
            if (!a) {
                r.settings.outcome = invalidData(command);
                return r;
            }
            *addresses[i] = net::dotted(*a);
        }
        std::string* numbers[] = {&v.port, &v.period, &v.retry};
        for (int i = 0; i < 3; ++i) {
            auto n = net::decodeNumber16(kasmon::dataField(*reply, 5 + i));
            if (!n) {
                r.settings.outcome = invalidData(command);
                return r;
            }
            *numbers[i] = std::to_string(*n);
        }
    } else {
        // Storage and sales replies hold the server address in field 0, the port in field 1 and
        // the period in field 2.
        auto a = net::decodeAddress(kasmon::dataField(*reply, 0));
        if (!a) {
            r.settings.outcome = invalidData(command);
            return r;
        }
        v.serverAddress = net::dotted(*a);
        auto n = net::decodeNumber16(kasmon::dataField(*reply, 1));
        if (!n) {
            r.settings.outcome = invalidData(command);
            return r;
        }
        v.port = std::to_string(*n);
        // The period is kept as the registrar sent it, so only the plain form a port or a period
        // box takes ("+5" or "000060" would not load from the server's file again).
        if (!net::parseNumber16(kasmon::dataField(*reply, 2))) {
            r.settings.outcome = invalidData(command);
            return r;
        }
        v.period = std::string(kasmon::dataField(*reply, 2));
    }
    return r;
}

// Refuses bad values before any command is sent. It then sends ServerParams with the name and
// flag, then the kind's settings command; only a Stopped DNS step keeps the settings command from
// going out.
ServerWrite writeServer(RegistrarSession& session, std::string_view password, ServerKind kind,
                        const ServerSettings& s) {
    ServerWrite w;
    if (auto problem = serverSettingsProblem(kind, s)) {
        w.refused = OperationOutcome::refused(*problem);
        return w;
    }
    const std::string pw(password);
    const std::string code = std::to_string(dnsServerCode(kind));
    // Write form: password, code, 1, name and flag, each ended by ';'. A name holding ';' never
    // gets here, because serverSettingsProblem refused it through dnsNameFits.
    w.dns = stepOf(session, cmd::ServerParams,
                   session.send(cmd::ServerParams, pw + ";" + code + ";1;" + s.dnsName + ";" + (s.useName ? "1;" : "0;")));
    if (w.dns.outcome.kind == OperationOutcome::Kind::Stopped) {
        w.settings = w.dns;
        return w;
    }

    // These dereference parse results unchecked; they rely on serverSettingsProblem having
    // accepted every address and number this kind sends.
    auto address = [](const std::string& t) { return net::encodeAddress(*net::parseDotted(t)) + ";"; };
    auto number = [](const std::string& t) { return net::encodeNumber16(*net::parseNumber16(t)) + ";"; };
    std::string text = pw + ";";
    uint8_t command = 0;
    switch (kind) {
    case ServerKind::Acquirer:
        command = cmd::SetAcquirerNetwork;
        text += std::string(s.dhcp ? "1;" : "0;") + address(s.ownAddress) + address(s.mask) + address(s.gateway) +
                address(s.serverAddress) + number(s.port) + number(s.period) + number(s.retry);
        break;
    case ServerKind::Remote:
        command = cmd::SetServerConnection;
        text += address(s.serverAddress) + number(s.port);
        break;
    case ServerKind::Storage:
    case ServerKind::Sales:
        // Storage sends its typed network number in this place and Sales a fixed 5; the period
        // goes as typed, so an empty one becomes an empty field.
        command = cmd::SetServerAddress;
        text += (kind == ServerKind::Storage ? s.networkNumber : std::string("5")) + ";" + address(s.serverAddress) +
                number(s.port) + s.period + ";";
        break;
    }
    w.settings = stepOf(session, command, session.send(command, text));
    return w;
}

// Opens a non-fiscal receipt, prints report type 3 and closes the receipt. A failed open returns
// at once, so the close is sent only after a successful open.
ServerStep printNetworkSettings(RegistrarSession& session, std::string_view password) {
    const std::string pw(password);
    ServerStep open = stepOf(session, cmd::OpenNonFiscalReceipt,
                             session.run([&](DeviceCommandSet& c) { return c.OpenNonFiscalReceipt(pw); }));
    if (!open.outcome.ok()) return open;
    ServerStep report = stepOf(session, cmd::AdditionalDailyReport,
                               session.run([&](DeviceCommandSet& c) { return c.AdditionalDailyReport(pw, 3); }));
    ServerStep close = stepOf(session, cmd::CloseReceipt,
                              session.run([&](DeviceCommandSet& c) { return c.CloseNonFiscalReceipt(pw); }));
    // The document opened for the printout is closed even when the report failed; the report's
    // failure is the one told.
    if (!report.outcome.ok()) return report;
    // With open and report both good, the close step's outcome is what the caller sees.
    return close;
}

}  // namespace kasmon
