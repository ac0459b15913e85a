// The configuration files kasmon-cli reads (the header lines file and the fiscal parameters file)
// on any bytes: taken whole or refused with the reason. A lines file taken is written back in the
// same form and loads again to the same lines, and so do any bytes a line of the registrar holds; a fiscal parameters file taken keeps its rows in
// the order the file gives them. The first byte chooses the file kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/header_lines.h"
#include "config/tax_table.h"
#include "fuzz/fuzz_support.h"

using namespace kasmon;

namespace {

bool sameLines(const HeaderLinesSet& a, const HeaderLinesSet& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].doubleWidth != b[i].doubleWidth) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t kind = in.byte();
    const std::string_view content = in.rest();
    std::string error;
    if (kind & 1) {
        const auto lines = parseHeaderFile(content, error);
        if (lines.has_value() == !error.empty()) std::abort();
        if (lines) {
            for (const HeaderLineText& l : *lines) {
                if (l.doubleWidth != 0 && l.doubleWidth != 1) std::abort();
                (void)centredLine(l.text, 1 + kind % 64, (kind & 2) != 0);
            }
            std::string again;
            const auto back = parseHeaderFile(formatHeaderFile(*lines), again);
            if (!back || !sameLines(*back, *lines)) std::abort();
        }
        // Whatever bytes the registrar keeps in a line are written so that the file reads back to them.
        HeaderLinesSet given{};
        given[kind % kHeaderLines].text.assign(content.substr(0, 80));
        std::string again;
        const auto back = parseHeaderFile(formatHeaderFile(given), again);
        if (!back || !sameLines(*back, given)) std::abort();
    } else {
        const auto file = parseFiscalParams(content, error);
        if (file.has_value() == !error.empty()) std::abort();
        if (file) {
            for (const TaxRow& row : file->rows)
                if (row.linked < -1 || row.linked >= kTaxGroupLetters) std::abort();
            (void)checkTaxTable(file->rows, taxTypeCount(kind & 2 ? "eRG-3591" : "RG-T371"));
        }
    }
    return 0;
}
