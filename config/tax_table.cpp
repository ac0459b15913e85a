/*
 * Holds the tax type names and group letters, checks a tax table before it is sent, and runs the
 * registrar exchanges for the fiscal numbers and the tax table. Each exchange is one session.run
 * call whose reply goes through judgeStep and then onlyZeroCodePasses, and the first failure
 * returns at once. The same FiscalNumbers and TaxRow values also travel to and from the
 * tab-separated parameters file through formatFiscalParams and parseFiscalParams.
 */
#include "config/tax_table.h"

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/cp1251.h"
#include "link/parameter_field.h"
#include "shell/registrar_session.h"

namespace kasmon {

// Indexed by the code in TaxRow::type; a model offering 10 types accepts only codes 0 to 9 in
// checkTaxTable.
const std::array<std::string_view, kTaxTypeNames> kTaxTypeName = {
    txMark("Налог запрещен"),        txMark("Вложенный"),           txMark("Наложенный"),
    txMark("Группа не облагаемая налогом"), txMark("Вложенный 2"),  txMark("Наложенный 2"),
    txMark("Налог 2  Вложенный +"),  txMark("Налог 2  Наложенный +"), txMark("Акцизный сбор (влож)"),
    txMark("Акцизный сбор (налож)"), txMark("Вложенный комиссионный"), txMark("Наложенный комиссионный"),
    txMark("Не облагаемый налогом комиссионный")};

const std::array<std::string_view, kTaxGroupLetters> kTaxGroupLetter = {asIs("А"), asIs("Б"), asIs("В"), asIs("Г"), asIs("Д"),
                                                                         asIs("Є"), asIs("Ж"), asIs("И"), asIs("Ї")};

int taxTypeCount(std::string_view modelName) {
    // A substring match, so any model name that contains this text counts.
    return modelName.find("eRG-3591") != std::string_view::npos ? 13 : 10;
}

// Clamps to 0..9: -3 gives 0, 12 gives 9, 5 stays 5.
int taxGroupCount(int reported) { return reported < 0 ? 0 : reported > kTaxGroupLetters ? kTaxGroupLetters : reported; }

namespace {
// One or two digits, then optionally a dot and one or two more: "20.00", "5" and "7.5" pass; "5."
// fails on the empty fraction, ".5" on the empty whole part, "100" on length, and "1.2.3" because
// its fraction "2.3" is three long.
bool validRate(std::string_view r) {
    const size_t dot = r.find('.');
    const std::string_view whole = r.substr(0, dot);
    const std::string_view frac = dot == std::string_view::npos ? std::string_view{} : r.substr(dot + 1);
    if (whole.empty() || whole.size() > 2 || frac.size() > 2) return false;
    if (dot != std::string_view::npos && frac.empty()) return false;
    for (char c : whole)
        if (c < '0' || c > '9') return false;
    for (char c : frac)
        if (c < '0' || c > '9') return false;
    return true;
}


// g must be below 9, the number of letters.
std::string groupName(size_t g) { return txf("Налог %1", kTaxGroupLetter[g]); }
}  // namespace

// Reports only the first faulty row in index order. A link to the row itself is refused, so with 3
// rows row 1 may link to -1, 0 or 2.
std::optional<std::string> checkTaxTable(const std::vector<TaxRow>& rows, int typeCount) {
    for (size_t g = 0; g < rows.size(); ++g) {
        const TaxRow& r = rows[g];
        if (r.type < 0 || r.type >= typeCount) return txf("%1: тип налога не поддерживается этой моделью", groupName(g));
        if (!validRate(r.rate)) return txf("%1: ставка налога должна быть числом от 0.00 до 99.99", groupName(g));
        if (r.name.size() > 20) return txf("%1: наименование длиннее 20 символов", groupName(g));
        if (!fitsOneField(r.name)) return txf("%1: недопустимый символ в наименовании", groupName(g));
        if (r.linked < -1 || r.linked >= static_cast<int>(rows.size()) || r.linked == static_cast<int>(g))
            return txf("%1: неверная связанная налоговая группа", groupName(g));
    }
    return std::nullopt;
}

// Three commands in sequence; a failure returns before the later ones, leaving in n whatever was
// already assigned.
OperationOutcome readFiscalNumbers(RegistrarSession& session, std::string_view password, FiscalNumbers& n) {
    const CommandReply* r = session.run([&](DeviceCommandSet& c) { return c.GetSerialNumber(password); });
    OperationOutcome o = onlyZeroCodePasses(judgeStep(session, cmd::GetSerialNumber, r));
    if (!o.ok()) return o;
    n.serial.assign(r->field(0));
    r = session.run([&](DeviceCommandSet& c) { return c.GetFiscalNumber(password); });
    o = onlyZeroCodePasses(judgeStep(session, cmd::GetFiscalNumber, r));
    if (!o.ok()) return o;
    n.fiscal.assign(r->field(0));
    r = session.run([&](DeviceCommandSet& c) { return c.GetTaxIdNumber(password); });
    o = onlyZeroCodePasses(judgeStep(session, cmd::GetTaxIdNumber, r));
    if (!o.ok()) return o;
    std::string id(r->field(0));
    // Strips at most two trailing ';', so "12345;;" becomes "12345"; a field that still starts
    // with ';', such as ";x", is stored empty.
    for (int i = 0; i < 2 && !id.empty() && id.back() == ';'; ++i) id.pop_back();
    n.id = !id.empty() && id[0] == ';' ? std::string() : id;
    const std::string_view tax = r->field(1);
    n.tax = !tax.empty() && tax[0] == ';' ? std::string() : std::string(tax);
    return o;
}

OperationOutcome writeFiscalNumber(RegistrarSession& session, std::string_view password, std::string_view fiscal) {
    const CommandReply* r = session.run([&](DeviceCommandSet& c) { return c.SetFiscalNumber(password, fiscal); });
    return onlyZeroCodePasses(judgeStep(session, cmd::SetFiscalNumber, r));
}

OperationOutcome writeTaxIdNumbers(RegistrarSession& session, std::string_view password, std::string_view id,
                                   std::string_view tax) {
    const CommandReply* r = session.run([&](DeviceCommandSet& c) { return c.SetTaxIdNumber(password, id, tax); });
    return onlyZeroCodePasses(judgeStep(session, cmd::SetTaxIdNumber, r));
}

OperationOutcome readTaxTable(RegistrarSession& session, std::string_view password, int count, int typeCount,
                              std::vector<TaxRow>& rows) {
    (void)typeCount;  // every code of the 13 has a name to show, whatever the model offers
    // Sized first, so after a failure the rows hold the groups read so far and default rows after
    // them.
    rows.assign(static_cast<size_t>(taxGroupCount(count)), TaxRow{});
    std::optional<CommandReply> last;
    for (size_t g = 0; g < rows.size(); ++g) {
        const CommandReply* r = session.run([&](DeviceCommandSet& c) { return c.GetTaxes(password, static_cast<int>(g)); });
        OperationOutcome o = onlyZeroCodePasses(judgeStep(session, cmd::GetTaxes, r));
        // The index of the group being read, so a failure on group 3 reports 3 groups done.
        o.done = static_cast<long>(g);
        if (!o.ok()) return o;
        // Kept so the final success carries the last group's reply; with no groups it stays empty.
        last = o.reply;
        const auto type = parseInteger(r->field(0), 0, kTaxTypeNames - 1);
        // A linked group must be one of the registrar's own groups, and not the group itself.
        const auto linked = parseInteger(r->field(3), -1, static_cast<long long>(rows.size()) - 1);
        // Fields are 0 type, 1 rate, 2 name, 3 linked group; a name over 40 bytes or a bad code
        // marks the whole read as invalid data.
        if (!type || !linked || *linked == static_cast<long long>(g) || r->field(2).size() > 40) {
            o.kind = OperationOutcome::Kind::InvalidData;
            o.message = txf("%1: регистратор прислал неверные данные", groupName(g));
            return o;
        }
        rows[g] = {static_cast<int>(*type), std::string(r->field(1)), std::string(r->field(2)), static_cast<int>(*linked)};
    }
    OperationOutcome done = OperationOutcome::success(static_cast<long>(rows.size()), static_cast<long>(rows.size()));
    done.reply = std::move(last);  // the last group's answer
    return done;
}

// Each row is sent with its position as the group number, without checking it here. A failure on
// the third of five rows reports done 2, total 5.
OperationOutcome programTaxTable(RegistrarSession& session, std::string_view password, const std::vector<TaxRow>& rows) {
    std::optional<CommandReply> last;
    for (size_t g = 0; g < rows.size(); ++g) {
        const TaxRow& row = rows[g];
        const CommandReply* r = session.run([&](DeviceCommandSet& c) {
            return c.SetTaxes(password, static_cast<int>(g), row.type, row.rate, row.name, row.linked);
        });
        OperationOutcome o = onlyZeroCodePasses(judgeStep(session, cmd::SetTaxes, r));
        o.done = static_cast<long>(g);
        o.total = static_cast<long>(rows.size());
        if (!o.ok()) return o;
        last = o.reply;
    }
    OperationOutcome done = OperationOutcome::success(static_cast<long>(rows.size()), static_cast<long>(rows.size()));
    done.reply = std::move(last);  // the last group's answer
    return done;
}

std::string formatFiscalParams(const FiscalNumbers& n, const std::vector<TaxRow>& rows) {
    // Serial first, then one line per group; the name comes last, where the parser stops splitting
    // after five tabs.
    std::string out = "serial\t" + fieldToFileText(n.serial) + "\nfiscal\t" + fieldToFileText(n.fiscal) + "\nid\t" +
                      fieldToFileText(n.id) + "\ntax\t" + fieldToFileText(n.tax) + "\n";
    for (size_t g = 0; g < rows.size(); ++g) {
        const TaxRow& r = rows[g];
        out += "group\t" + std::to_string(g) + "\t" + std::to_string(r.type) + "\t" + fieldToFileText(r.rate) + "\t" +
               std::to_string(r.linked) + "\t" + fieldToFileText(r.name) + "\n";
    }
    return out;
}

std::optional<FiscalParamsFile> parseFiscalParams(std::string_view content, std::string& error) {
    FiscalParamsFile f;
    int lineNo = 0;
    // Skips a leading UTF-8 byte order mark.
    size_t at = content.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (at < content.size()) {
        size_t end = content.find('\n', at);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(at, end - at);
        at = end + 1;
        // Blank lines count too, so messages name the line as an editor shows it.
        ++lineNo;
        // Drops the carriage return of CRLF line endings.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::vector<std::string_view> parts;
        size_t from = 0;
        // At most five splits, so "group\t0\t1\t20.00\t-1\tVAT" gives six parts and anything after
        // a fifth tab stays in the last.
        for (size_t tab; (tab = line.find('\t', from)) != std::string_view::npos && parts.size() < 5; from = tab + 1)
            parts.push_back(line.substr(from, tab - from));
        parts.push_back(line.substr(from));
        const std::string where = txf("строка %1: ", lineNo);
        // On failure stores the problem prefixed with the line number; each caller then ends the
        // parse.
        auto value = [&](std::string_view v) -> std::optional<std::string> {
            const FieldCheck c = fieldFromFileText(v);
            if (!c.value) error = where + c.problem;
            return c.value;
        };
        // The serial line is accepted and ignored.
        if (parts[0] == "serial" && parts.size() == 2) continue;
        if ((parts[0] == "fiscal" || parts[0] == "id" || parts[0] == "tax") && parts.size() == 2) {
            auto v = value(parts[1]);
            if (!v) return std::nullopt;
            (parts[0] == "fiscal" ? f.fiscal : parts[0] == "id" ? f.id : f.tax) = *v;
            continue;
        }
        if (parts[0] == "group" && parts.size() == 6) {
            // Groups must come in order from 0 with no gaps: listing group 1 before group 0 fails.
            const auto g = parseInteger(parts[1], 0, kTaxGroupLetters - 1);
            const auto type = parseInteger(parts[2], 0, kTaxTypeNames - 1);
            // The link is held to the nine letters, not to the rows in the file; the rate in
            // parts[3] is kept as written.
            const auto linked = parseInteger(parts[4], -1, kTaxGroupLetters - 1);
            if (!g || *g != static_cast<long long>(f.rows.size()) || !type || !linked) {
                error = where + tx("неверная строка группы (группы по порядку с 0)");
                return std::nullopt;
            }
            auto name = value(parts[5]);
            if (!name) return std::nullopt;
            f.rows.push_back({static_cast<int>(*type), std::string(parts[3]), *name, static_cast<int>(*linked)});
            continue;
        }
        // Reached by an unknown keyword or a known one with the wrong number of parts.
        error = where + tx("ожидается serial, fiscal, id, tax или group");
        return std::nullopt;
    }
    // A file that sets nothing is a mistake (an empty file, the wrong file), not a success.
    if (!f.fiscal && !f.id && !f.tax && f.rows.empty()) {
        error = tx("файл не задает ни номеров, ни налоговых групп");
        return std::nullopt;
    }
    return f;
}

}  // namespace kasmon
