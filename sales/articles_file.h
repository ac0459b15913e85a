// Articles files: one article a line, each line the parameter text of command 36 without the
// password ("101;Чай;12.50;1;1;"). Read as the script files are (UTF-8 or code page 1251, found out
// the same way), with their line ends and blank lines dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kasmon {

struct ArticleLine {
    long lineNumber = 0;  // in the file, from 1
    std::string text;     // code page 1251, without its line end
};

struct ArticlesFile {
    std::vector<ArticleLine> lines;  // blank lines are not among them
    // Lines whose text code page 1251 cannot hold (UTF-8 files): line number and the message.
    std::vector<std::pair<long, std::string>> unreadable;
};

// Reads an articles file; nothing, with error set (UTF-8), when it cannot be read or is refused
// whole (a line far beyond any article, UTF-8 mixed with other bytes). badContent, when given, is
// set for a file refused for what it holds rather than for not being readable.
std::optional<ArticlesFile> readArticlesFile(const std::string& path, std::string& error, bool* badContent = nullptr);

// What is wrong with an article line before it may go out (UTF-8, empty when nothing is): a code
// that is not a decimal number, control bytes, a line that does not end its last field, a text
// longer than a command carries.
std::string articleLineProblem(std::string_view line, std::string_view password);

// The article code: the text before the first ';' as a number; nothing when it is not one.
std::optional<long long> articleCode(std::string_view line);

}  // namespace kasmon
