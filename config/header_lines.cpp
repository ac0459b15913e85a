/*
 * Moves the 14 receipt header and advertising lines between a HeaderLinesSet, the registrar and a
 * tab-separated text file. The read and write functions send one command per line through the
 * session, pass each reply through judgeStep and onlyZeroCodePasses, and stop at the first failure
 * with the count of lines already finished. The format and parse functions are the two directions
 * of the lines file.
 */
#include "config/header_lines.h"

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/cp1251.h"
#include "link/parameter_field.h"
#include "shell/registrar_session.h"

namespace kasmon {

// Only blanks are trimmed and inner blanks stay. Example: width 32 and "  SHOP " trim to "SHOP" (4
// characters), giving 16 - 2 = 14 leading blanks, or 8 - 2 = 6 for double width; all-blank text
// gives an empty line.
std::string centredLine(std::string_view text, int width, bool doubleWidth) {
    const size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    const size_t end = text.find_last_not_of(' ');
    const std::string_view trimmed = text.substr(begin, end - begin + 1);
    const long pad = (doubleWidth ? width / 4 : width / 2) - static_cast<long>(trimmed.size()) / 2;
    return std::string(static_cast<size_t>(pad > 0 ? pad : 0), ' ') + std::string(trimmed);
}


OperationOutcome readHeaderLines(RegistrarSession& session, std::string_view password, int first, int last,
                                 HeaderLinesSet& lines) {
    // The function indexes lines by n, so first and last must lie within 0..13. On a failure, done
    // is the number of lines already read, so a failure on the third of five lines reports 2 of 5.
    for (int n = first; n <= last; ++n) {
        const CommandReply* reply = session.run([&](DeviceCommandSet& c) { return c.GetHeaderFooter(password, n); });
        OperationOutcome o = onlyZeroCodePasses(judgeStep(session, cmd::GetHeaderFooter, reply));
        o.done = n - first;
        o.total = last - first + 1;
        if (!o.ok()) return o;
        HeaderLineText& line = lines[static_cast<size_t>(n)];
        line.text.assign(reply->field(0));
        const std::string_view width = reply->field(1);
        // Only the first character counts, so a field such as "1x" still gives double width.
        if (!width.empty() && (width[0] == '0' || width[0] == '1')) line.doubleWidth = width[0] - '0';
    }
    return OperationOutcome::success(last - first + 1, last - first + 1);
}

OperationOutcome writeHeaderLines(RegistrarSession& session, std::string_view password, int first, int last,
                                  const HeaderLinesSet& lines, bool skipEmpty, bool centre, int width) {
    // Only lines actually sent are counted, so skipped empty lines are in neither done nor the
    // result, and an all-empty range with skipEmpty gives success(0, 0).
    long sent = 0;
    for (int n = first; n <= last; ++n) {
        const HeaderLineText& line = lines[static_cast<size_t>(n)];
        if (skipEmpty && line.text.empty()) continue;
        // A double-width line is padded from a quarter of width instead of half.
        const std::string text = centre ? centredLine(line.text, width, line.doubleWidth == 1) : line.text;
        const CommandReply* reply =
            session.run([&](DeviceCommandSet& c) { return c.SetHeaderFooter(password, n, text, line.doubleWidth); });
        OperationOutcome o = onlyZeroCodePasses(judgeStep(session, cmd::SetHeaderFooter, reply));
        o.done = sent;
        if (!o.ok()) return o;
        ++sent;
    }
    return OperationOutcome::success(sent, sent);
}

std::string formatHeaderFile(const HeaderLinesSet& lines) {
    std::string out;
    for (int n = 0; n < kHeaderLines; ++n) {
        const HeaderLineText& l = lines[static_cast<size_t>(n)];
        // All 14 lines are written, empty or not, so the output always has each number once, as
        // parseHeaderFile requires.
        out += std::to_string(n) + "\t" + std::to_string(l.doubleWidth) + "\t" + fieldToFileText(l.text) + "\n";
    }
    return out;
}

std::optional<HeaderLinesSet> parseHeaderFile(std::string_view content, std::string& error) {
    HeaderLinesSet lines{};
    std::array<bool, kHeaderLines> seen{};
    int lineNo = 0;
    size_t at = 0;
    // Skips a leading UTF-8 byte-order mark.
    if (content.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
    while (at < content.size()) {
        size_t end = content.find('\n', at);
        if (end == std::string_view::npos) end = content.size();
        std::string_view row = content.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        // Accepts both LF and CRLF endings. Blank rows are skipped but still counted, so messages
        // give the row number as an editor shows it.
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (row.empty()) continue;
        const std::string where = txf("строка %1: ", lineNo);
        const size_t t1 = row.find('\t');
        // Only the first two tabs split the row, so later tabs stay in the text.
        const size_t t2 = t1 == std::string_view::npos ? t1 : row.find('\t', t1 + 1);
        if (t2 == std::string_view::npos) {
            error = where + tx("нужно N<TAB>РЕЖИМ<TAB>ТЕКСТ");
            return std::nullopt;
        }
        const auto n = parseInteger(row.substr(0, t1), 0, kHeaderLines - 1);
        const auto mode = parseInteger(row.substr(t1 + 1, t2 - t1 - 1), 0, 1);
        // A leading sign is refused, whatever parseInteger makes of it.
        if (!n || row[0] == '+' || row[0] == '-') {
            error = where + tx("номер строки должен быть от 0 до 13");
            return std::nullopt;
        }
        if (!mode) {
            error = where + tx("режим должен быть 0 или 1");
            return std::nullopt;
        }
        if (seen[static_cast<size_t>(*n)]) {
            error = where + txf("строка %1 уже была", *n);
            return std::nullopt;
        }
        const FieldCheck text = fieldFromFileText(row.substr(t2 + 1));
        if (!text.value) {
            error = where + text.problem;
            return std::nullopt;
        }
        seen[static_cast<size_t>(*n)] = true;
        lines[static_cast<size_t>(*n)] = {*text.value, static_cast<int>(*mode)};
    }
    // Absence is checked only after the whole file has been parsed, and the message names the
    // lowest missing number.
    for (int n = 0; n < kHeaderLines; ++n)
        if (!seen[static_cast<size_t>(n)]) {
            error = txf("нет строки %1", n);
            return std::nullopt;
        }
    return lines;
}

}  // namespace kasmon
