// Device configuration: receipt header and advertising lines (34, 35), registrar parameters (39),
// logo (41, 49), mode passwords (43), operators (44, 47, 48) and payment types (45, 46).
#include <algorithm>
#include <iterator>

#include "link/command_codes.h"
#include "sim/command_table.h"

namespace sim {

namespace cmd = kasmon::cmd;
using namespace field;

namespace {

// Widest receipt line of any tape, in characters.
constexpr long long kLineChars = 48;
constexpr long long kNameChars = 20;

// Line speeds the registrar's serial interface runs at; 0 keeps the current one.
constexpr int kLineSpeeds[] = {110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

int asInt(CommandContext& c, size_t i) { return static_cast<int>(*decimalField(c.field(i))); }

// 34: line 0..20; text; 0 single or 1 double width.
void setHeaderLine(CommandContext& c) {
    HeaderLine& line = c.state.headerLines[static_cast<size_t>(asInt(c, 1))];
    line.text.assign(c.field(2));
    line.doubleWidth = asInt(c, 3);
}

// 35: line 0..20. Answers the text and the width flag.
void getHeaderLine(CommandContext& c) {
    const HeaderLine& line = c.state.headerLines[static_cast<size_t>(asInt(c, 1))];
    c.add(line.text);
    c.add(line.doubleWidth);
}

// 39: speed (0 keeps it); contrast; document flags; extended print flags; drawer impulses;
// characters per goods-name line.
void setRegistrarParameters(CommandContext& c) {
    const int speed = asInt(c, 1);
    if (speed != 0 && std::find(std::begin(kLineSpeeds), std::end(kLineSpeeds), speed) == std::end(kLineSpeeds))
        return c.fail(err::fieldOutOfRange(1));
    RegistrarState& s = c.state;
    if (speed != 0) s.lineSpeed = speed;
    s.printContrast = asInt(c, 2);
    s.documentFlags = static_cast<uint16_t>(*hexField(c.field(3)));
    s.extendedPrintFlags = static_cast<uint8_t>(*hexField(c.field(4)));
    s.drawerOpenImpulse = static_cast<uint8_t>(*hexField(c.field(5)));
    s.drawerCloseImpulse = static_cast<uint8_t>(*hexField(c.field(6)));
    s.goodsNameChars = asInt(c, 7);
}

// 49: width and height of the loaded logo; the height is limited by what the logo memory holds
// at that width.
void finishLogo(CommandContext& c) {
    const int width = asInt(c, 1);
    const int height = asInt(c, 2);
    if (height > c.state.logoCapacityBytes * 8 / width) return c.fail(err::fieldOutOfRange(2));
    // Every line of a width by height logo must have arrived.
    const long long bytes = static_cast<long long>(height) * ((width + 7) / 8);
    const long long lines = (bytes + 23) / 24;
    for (long long n = 0; n < lines; ++n)
        if (!c.state.logoLines.count(static_cast<int>(n))) return c.fail(err::fieldOutOfRange(2));
    c.state.logoWidth = width;
    c.state.logoHeight = height;
}

// 41: line number; 48 hexadecimal digits of pixels.
void setLogoLine(CommandContext& c) { c.state.logoLines[asInt(c, 1)].assign(c.field(2)); }

// 43: new programming, reports and administrator passwords (the administrator's password opens it).
void setModePasswords(CommandContext& c) {
    c.state.programmingPassword.assign(c.field(1));
    c.state.reportsPassword.assign(c.field(2));
    c.state.administratorPassword.assign(c.field(3));
}

// 44: operator number, -1 for every operator: the operator's name and password go back to the
// factory values.
void clearOperator(CommandContext& c) {
    const int number = asInt(c, 1);
    for (int i = 0; i < kOperatorCount; ++i)
        if (number < 0 || number == i) c.state.operators[static_cast<size_t>(i)] = OperatorEntry{};
}

// 47: operator number; password; name.
void setOperator(CommandContext& c) {
    OperatorEntry& op = c.state.operators[static_cast<size_t>(asInt(c, 1))];
    op.password.assign(c.field(2));
    op.name.assign(c.field(3));
}

// 48: operator number. Answers "1" when the operator made sales in this shift, and the name.
void getOperator(CommandContext& c) {
    const OperatorEntry& op = c.state.operators[static_cast<size_t>(asInt(c, 1))];
    c.add(op.madeSales ? "1" : "0");
    c.add(op.name);
}

// 45: payment number; permission mask (hex 2); name.
void setPaymentType(CommandContext& c) {
    PaymentTypeEntry& t = c.state.paymentTypes[static_cast<size_t>(asInt(c, 1))];
    t.permissions = static_cast<uint8_t>(*hexField(c.field(2)));
    t.name.assign(c.field(3));
}

// 46: payment number. Answers the permission mask (hex 2) and the name.
void getPaymentType(CommandContext& c) {
    const PaymentTypeEntry& t = c.state.paymentTypes[static_cast<size_t>(asInt(c, 1))];
    c.addHex(t.permissions, 2);
    c.add(t.name);
}

long long logoMaxWidth(const RegistrarState& s) { return s.logoMaxWidth; }

}  // namespace

void installConfigCommands(CommandTable& table) {
    table.add(cmd::SetHeaderFooter, Access::Programming,
              {integer(0, kHeaderLineCount - 1), text(kLineChars), integer(0, 1)},
              setHeaderLine);
    table.add(cmd::GetHeaderFooter, Access::AnyMode, {integer(0, kHeaderLineCount - 1)},
              getHeaderLine);
    table.add(cmd::SetRegistratorParams, Access::Programming,
              {integer(0, 115200), integer(0, 4), hex(4), hex(2), hex(2), hex(2), integer(0, 99)},
              setRegistrarParameters);
    table.add(cmd::SetUserLogo, Access::Programming, {integer(0, bound::lastLogoLine), hexText(48)},
              setLogoLine);
    table.add(cmd::FinishLogo, Access::Programming, {integer(1, logoMaxWidth), integer(1, 65535)}, finishLogo);
    table.add(cmd::SetModePsw, Access::Administrator, {digits(1, 6), digits(1, 6), digits(1, 6)}, setModePasswords);
    table.add(cmd::ClearOpetratorPsw, Access::Programming, {integer(-1, kOperatorCount - 1)}, clearOperator);
    table.add(cmd::SetOperatorParams, Access::Programming,
              {integer(0, kOperatorCount - 1), digits(0, 6), text(kNameChars)}, setOperator);
    table.add(cmd::GetOperatorParams, Access::AnyMode, {integer(0, kOperatorCount - 1)}, getOperator);
    table.add(cmd::SetPaymentParams, Access::Programming,
              {integer(0, bound::lastPaymentType), hex(2), text(kNameChars)}, setPaymentType);
    table.add(cmd::GetPaymentParams, Access::AnyMode, {integer(0, bound::lastPaymentType)}, getPaymentType);
}

}  // namespace sim
