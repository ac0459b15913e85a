/*
 * Reads an articles file through ScriptFile and turns each refusal into a UTF-8 message. Readable
 * lines become code page 1251 entries, each kept with its line number in the file; lines that page
 * cannot hold go to a separate list. articleCode and articleLineProblem then judge one line at a
 * time before it is sent, and articleLineProblem relies on articleCode for its number check.
 */
#include "sales/articles_file.h"

#include "console/script_file.h"
#include "i18n/catalogue.h"
#include "link/frame_codec.h"
#include "link/parameter_field.h"

namespace kasmon {

std::optional<ArticlesFile> readArticlesFile(const std::string& path, std::string& error, bool* badContent) {
    ScriptFile file;
    // An articles file has no comments: every line counts.
    if (!file.open(path, error, false)) {
        // Every refusal but CannotRead counts as bad content, including line-too-long, mixed
        // encoding and size limits.
        if (badContent) *badContent = file.refusal() != ScriptFile::Refusal::CannotRead;
        switch (file.refusal()) {
        case ScriptFile::Refusal::LineTooLong:
            error = txf("строка %1 длиннее %2 символов", file.refusedLine(), ScriptFile::kLineChars);
            break;
        case ScriptFile::Refusal::MixedEncoding:
            error = txf("строка %1: текст UTF-8 вперемешку с другой кодировкой", file.refusedLine());
            break;
        case ScriptFile::Refusal::TooLarge:
            error = txf("файл больше %1 байт", ScriptFile::kMaxBytes);
            break;
        case ScriptFile::Refusal::TooManyLines:
            error = txf("в файле больше %1 строк", ScriptFile::kMaxLines);
            break;
        default:
            // An error already filled in by open is kept; only an empty one gets the generic
            // message.
            if (error.empty()) error = txf("файл не читается: %1", path);
            break;
        }
        return std::nullopt;
    }
    ArticlesFile result;
    std::string raw;
    // number counts every line read, blank and unreadable ones too, so the numbers reported match
    // the file.
    long number = 0;
    while (file.readLine(raw)) {
        ++number;
        // The line end (LF or CRLF) is never part of the article; a stray CR at the end neither.
        while (!raw.empty() && (raw.back() == '\n' || raw.back() == '\r')) raw.pop_back();
        if (raw.find_first_not_of(" \t") == std::string::npos) continue;
        std::string bad;
        // On failure bad holds the character that could not be converted. The line goes to
        // unreadable instead of lines.
        if (!file.toCp1251(raw, bad)) {
            result.unreadable.emplace_back(number, txf("символ «%1» не имеет представления в кодовой странице 1251", bad));
            continue;
        }
        result.lines.push_back({number, raw});
    }
    return result;
}

// Example: "101;Чай;12.50;1;1;" gives 101. A line without ';' or with a code outside
// 0..99999999999999 gives nothing.
std::optional<long long> articleCode(std::string_view line) {
    const size_t end = line.find(';');
    if (end == std::string_view::npos) return std::nullopt;
    return parseInteger(line.substr(0, end), 0, 99'999'999'999'999LL);
}

std::string articleLineProblem(std::string_view line, std::string_view password) {
    // The checks run in this order, so a line with a tab is reported as a control character before
    // any other problem.
    for (unsigned char ch : line)
        if (ch < 0x20 || ch == 0x7F) return tx("управляющий символ в строке");
    if (!articleCode(line)) return tx("код товара не является числом");
    // line is not empty here: articleCode just found a ';' in it.
    if (line.back() != ';') return tx("последнее поле не завершено символом ';'");
    // The command carries the password, one separator and the line. The limit told is what is left
    // for the line: with a 4-byte password, kMaxParamText minus 5.
    if (password.size() + 1 + line.size() > kMaxParamText)
        return txf("строка длиннее %1 байт", kMaxParamText - password.size() - 1);
    return {};
}

}  // namespace kasmon
