// The fiscal numbers and the table of tax groups: type and linked-group codes, the check of the
// whole table, and reading and programming them (commands 66-72).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/operation.h"

namespace kasmon {

class RegistrarSession;

constexpr int kTaxTypeNames = 13;
constexpr int kTaxGroupLetters = 9;
// The tax types by code (UTF-8).
extern const std::array<std::string_view, kTaxTypeNames> kTaxTypeName;
// The group letters А Б В Г Д Є Ж И Ї by index (UTF-8).
extern const std::array<std::string_view, kTaxGroupLetters> kTaxGroupLetter;

// Tax types a model offers: 13 on the eRG-3591, 10 on the others.
int taxTypeCount(std::string_view modelName);
// The number of groups to work with: what the registrar reported, held to the letters that exist.
int taxGroupCount(int reported);

struct TaxRow {
    int type = 0;        // code
    std::string rate;    // "20.00" as typed
    std::string name;    // code page 1251
    int linked = -1;     // -1 none, else a group index
};

// The first fault of the table (UTF-8, naming the group), or nothing when every row can be sent:
// a type the model offers, a rate of 0.00 to 99.99 with up to two decimals, a name of at most 20
// bytes with no ';' or control byte, a linked group that exists and is not the row's own.
std::optional<std::string> checkTaxTable(const std::vector<TaxRow>& rows, int typeCount);

struct FiscalNumbers {
    std::string serial, fiscal, id, tax;  // code page 1251
};

// Commands 66, 68 and 70; stops at the first failure.
OperationOutcome readFiscalNumbers(RegistrarSession& session, std::string_view password, FiscalNumbers& numbers);
// Command 67 with the fiscal number, and command 69 with the identification and tax numbers; each
// reply must be "0000".
OperationOutcome writeFiscalNumber(RegistrarSession& session, std::string_view password, std::string_view fiscal);
OperationOutcome writeTaxIdNumbers(RegistrarSession& session, std::string_view password, std::string_view id,
                                   std::string_view tax);
// Command 72 for groups 0..count-1; a code or linked group out of range is invalid data.
OperationOutcome readTaxTable(RegistrarSession& session, std::string_view password, int count, int typeCount,
                              std::vector<TaxRow>& rows);
// Command 71 for every row in order, each reply "0000"; done counts the groups written.
OperationOutcome programTaxTable(RegistrarSession& session, std::string_view password,
                                 const std::vector<TaxRow>& rows);

// The fiscal parameters file of kasmon-cli (UTF-8): "fiscal<TAB>N", "id<TAB>N", "tax<TAB>N" and one
// "group<TAB>G<TAB>TYPE<TAB>RATE<TAB>LINK<TAB>NAME" per group; "serial<TAB>N" is written, not read back.
std::string formatFiscalParams(const FiscalNumbers& numbers, const std::vector<TaxRow>& rows);
struct FiscalParamsFile {
    std::optional<std::string> fiscal, id, tax;
    std::vector<TaxRow> rows;
};
std::optional<FiscalParamsFile> parseFiscalParams(std::string_view content, std::string& error);

}  // namespace kasmon
