// Fiscal parameters: fiscalisation (64), serial, fiscal, identification and tax numbers (65-70),
// tax groups (71, 72), and the decimal point (73, 74).
#include <string>

#include "link/command_codes.h"
#include "sim/command_table.h"

namespace sim {

namespace cmd = kasmon::cmd;
using namespace field;

namespace {

constexpr long long kTaxNameChars = 20;

int asInt(CommandContext& c, size_t i) { return static_cast<int>(*decimalField(c.field(i))); }

// Tax tables and the decimal point change only between shifts: a shift's totals are kept
// under the rules it began with.
bool refuseWithinShift(CommandContext& c) {
    if (!c.state.shiftOpen) return false;
    c.fail(errorCode(0x07, 1));  // the command cannot run in this state of the shift
    return true;
}

// The eRG-3591 knows thirteen tax types, the other models ten.
long long lastTaxType(const RegistrarState& s) {
    return s.modelName.find("eRG-3591") != std::string::npos ? 12 : 9;
}

// 64: serial number as the registrar knows it; the tax inspector's password. The registrar needs its
// clock, serial, fiscal number and an identification or tax number, no open shift, and must not
// be fiscalised already; then the fiscal memory records the fiscalisation and the registrar
// restarts.
void fiscalise(CommandContext& c) {
    RegistrarState& s = c.state;
    if (s.serialNumber.empty()) return c.fail(errorCode(0x05, 2));
    if (c.field(1) != s.serialNumber) return c.fail(err::fieldOutOfRange(1));
    if (s.clockNotSet) return c.fail(errorCode(0x05, 8));
    if (s.fiscalised) return c.fail(errorCode(0x07, 0));
    if (s.shiftOpen || s.receiptState != doc::Closed) return c.fail(errorCode(0x07, 1));
    if (s.fiscalNumber.empty() || (s.idNumber.empty() && s.taxNumber.empty())) return c.fail(errorCode(0x07, 5));
    s.fiscalised = true;
    s.restart(c.now());
}

// 65: serial number, up to 11 characters.
void setSerialNumber(CommandContext& c) { c.state.serialNumber.assign(c.field(1)); }
void getSerialNumber(CommandContext& c) { c.add(c.state.serialNumber); }

// 67: fiscal number, 10 digits (empty clears it).
void setFiscalNumber(CommandContext& c) { c.state.fiscalNumber.assign(c.field(1)); }
void getFiscalNumber(CommandContext& c) { c.add(c.state.fiscalNumber); }

// 69: identification number (12 digits) and tax number (12 or 13 digits); either may be empty.
void setTaxIdNumbers(CommandContext& c) {
    c.state.idNumber.assign(c.field(1));
    c.state.taxNumber.assign(c.field(2));
}
void getTaxIdNumbers(CommandContext& c) {
    c.add(c.state.idNumber);
    c.add(c.state.taxNumber);
}

// 71: group; type; rate in percent; name; linked group (-1 none, never the group itself).
void setTaxGroup(CommandContext& c) {
    const int group = asInt(c, 1);
    const int linked = asInt(c, 5);
    if (linked == group) return c.fail(err::fieldOutOfRange(5));
    if (refuseWithinShift(c)) return;
    TaxGroup& g = c.state.taxGroups[static_cast<size_t>(group)];
    g.type = asInt(c, 2);
    g.rateHundredths = *fixedField(c.field(3), 2);
    g.name.assign(c.field(4));
    g.linkedGroup = linked;
}

// 72: group. Answers the type, the rate ("20.00"), the name and the linked group.
void getTaxGroup(CommandContext& c) {
    const TaxGroup& g = c.state.taxGroups[static_cast<size_t>(asInt(c, 1))];
    c.add(g.type);
    c.add(formatCents(g.rateHundredths));
    c.add(g.name);
    c.add(g.linkedGroup);
}

// 73: position of the decimal point, 0..3.
void setDecimalPoint(CommandContext& c) {
    if (refuseWithinShift(c)) return;
    c.state.decimalPoint = asInt(c, 1);
}
void getDecimalPoint(CommandContext& c) { c.add(c.state.decimalPoint); }

}  // namespace

void installFiscalCommands(CommandTable& table) {
    // 64: serial number as the registrar knows it; the tax inspector's six-digit password.
    table.add(cmd::Fiscalize, Access::Programming, {text(1, 11), digits(6, 6)}, fiscalise);
    table.add(cmd::SetSerialNumber, Access::Programming, {text(1, 11)}, setSerialNumber);
    table.add(cmd::GetSerialNumber, Access::AnyMode, {}, getSerialNumber);
    table.add(cmd::SetFiscalNumber, Access::Programming, {orEmpty(digits(10, 10))}, setFiscalNumber);
    table.add(cmd::GetFiscalNumber, Access::AnyMode, {}, getFiscalNumber);
    table.add(cmd::SetTaxIdNumber, Access::Programming, {orEmpty(digits(12, 12)), orEmpty(digits(12, 13))},
              setTaxIdNumbers);
    table.add(cmd::GetTaxIdNumber, Access::AnyMode, {}, getTaxIdNumbers);
    table.add(cmd::SetTaxes, Access::Programming,
              {integer(0, bound::lastTaxGroup), integer(0, lastTaxType), amount(0, 9999), text(kTaxNameChars),
               integer(-1, bound::lastTaxGroup)},
              setTaxGroup);
    table.add(cmd::GetTaxes, Access::AnyMode, {integer(0, bound::lastTaxGroup)}, getTaxGroup);
    table.add(cmd::SetDecimalPoint, Access::Programming, {integer(0, 3)}, setDecimalPoint);
    table.add(cmd::GetDecimalPoint, Access::AnyMode, {}, getDecimalPoint);
}

}  // namespace sim
