// Commands that tell who the registrar is: its parameters (40) and its diagnostic information (128).
#include "sim/command_table.h"

namespace sim {

namespace {

// Command 40: line speed; print contrast; document flags (hex 4); extended print flags (hex 2);
// drawer open and close impulses (hex 2); characters per goods-name line (two digits).
void registrarParameters(CommandContext& c) {
    const RegistrarState& s = c.state;
    c.add(s.lineSpeed);
    c.add(s.printContrast);
    c.addHex(s.documentFlags, 4);
    c.addHex(s.extendedPrintFlags, 2);
    c.addHex(s.drawerOpenImpulse, 2);
    c.addHex(s.drawerCloseImpulse, 2);
    char chars[3] = {static_cast<char>('0' + s.goodsNameChars / 10 % 10), static_cast<char>('0' + s.goodsNameChars % 10), 0};
    c.add(std::string_view(chars, 2));
}

// Command 128: 0 model; 1 firmware version; 2 serial number as the status bar shows it ("ЗН " and the
// number, code page 1251); 3 fiscal number; 4 tax number; 5 ID_DEV; 6 logo capacity in bytes;
// 7 largest logo width in pixels; 8 Z reports in the fiscal memory; 9 tax groups; 10 payment types.
void diagnosticInformation(CommandContext& c) {
    const RegistrarState& s = c.state;
    c.add(s.modelName);
    c.add(s.firmwareVersion);
    if (s.serialNumber.empty()) {
        c.add("");
    } else {
        std::string shown = "\xC7\xCD ";  // "ЗН " in code page 1251
        shown += s.serialNumber;
        c.add(shown);
    }
    c.add(s.fiscalNumber);
    c.add(s.taxNumber);
    c.add(s.idDev);
    c.add(s.logoCapacityBytes);
    c.add(s.logoMaxWidth);
    c.add(s.zReportCount);
    c.add(s.taxGroupCount);
    c.add(s.paymentTypeCount);
}

// 40 and 128 open with the factory password whatever the mode passwords are: the service tool
// identifies a registrar with it.
CommandHandler withAnyPassword(void (*handler)(CommandContext&)) {
    return [handler](CommandContext& c) {
        const RegistrarState& s = c.state;
        const std::string_view p = c.field(0);
        if (p != kDefaultPassword && p != s.programmingPassword && p != s.reportsPassword &&
            p != s.administratorPassword)
            return c.fail(err::WrongPassword);
        handler(c);
    };
}

}  // namespace

void installIdentityCommands(CommandTable& table) {
    table.add(40, Access::None, withAnyPassword(registrarParameters));
    table.add(128, Access::None, withAnyPassword(diagnosticInformation));
}

}  // namespace sim
