// Every text the user reads is marked for translation: a Cyrillic string literal in the product's sources
// stands inside tr() (the windows), tx() and its kin (the core and kasmon-cli), or asIs() (a text of the
// registrar or of a file format, never translated). An unmarked literal would stay Russian in the
// Ukrainian interface, or a registrar's text would be translated by mistake: both are caught here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Literal {
    std::size_t begin = 0;  // the opening quote (or the prefix before it)
    std::size_t end = 0;    // one past the closing quote
    int line = 0;
    bool cyrillic = false;
};

bool isIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool hasCyrillic(const std::string& s, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i + 1 < to; ++i) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const auto next = static_cast<unsigned char>(s[i + 1]);
        if (lead >= 0xD0 && lead <= 0xD3 && next >= 0x80 && next <= 0xBF) return true;
    }
    return false;
}

// The string literals of a C++ source, comments and character literals skipped.
std::vector<Literal> literals(const std::string& s) {
    std::vector<Literal> found;
    int line = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
            --i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/')) line += s[i++] == '\n';
            ++i;
        } else if (c == '\'' && !(i > 0 && isIdentifierChar(s[i - 1]))) {  // not a digit separator
            for (++i; i < s.size() && s[i] != '\''; ++i)
                if (s[i] == '\\') ++i;
        } else if (c == '"') {
            Literal l;
            l.line = line;
            l.begin = i;
            const bool raw = i > 0 && s[i - 1] == 'R';
            if (raw) {
                const std::size_t open = s.find('(', i);
                const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
                const std::size_t at = s.find(close, open);
                for (std::size_t k = i; k < at; ++k) line += s[k] == '\n';
                i = at + close.size() - 1;
            } else {
                for (++i; i < s.size() && s[i] != '"'; ++i)
                    if (s[i] == '\\') ++i;
            }
            l.end = i + 1;
            // A prefix (u8, L, R) belongs to the literal.
            while (l.begin > 0 && isIdentifierChar(s[l.begin - 1]) && !isIdentifierChar(s[l.begin - 2])) --l.begin;
            if (l.begin > 1 && (s.compare(l.begin - 2, 2, "u8") == 0)) l.begin -= 2;
            l.cyrillic = hasCyrillic(s, l.begin, l.end);
            found.push_back(l);
        }
    }
    return found;
}

// The name of the call a literal is an argument of, looking back over blanks, the other literals it is
// joined to and the commas between literal arguments: tr("a" "b"), translate("Ctx", "text"), txn("a", "b", n).
std::string enclosingCall(const std::string& s, const std::vector<Literal>& all, std::size_t index) {
    std::size_t at = all[index].begin;
    std::size_t previous = index;
    for (;;) {
        while (at > 0 && std::isspace(static_cast<unsigned char>(s[at - 1]))) --at;
        if (at == 0) return {};
        if (previous > 0 && all[previous - 1].end == at) {  // another literal right before
            at = all[--previous].begin;
            continue;
        }
        if (s[at - 1] == ',') {
            std::size_t before = at - 1;
            while (before > 0 && std::isspace(static_cast<unsigned char>(s[before - 1]))) --before;
            if (previous > 0 && all[previous - 1].end == before) {
                at = before;
                continue;
            }
            return {};
        }
        break;
    }
    if (s[at - 1] != '(') return {};
    std::size_t end = at - 1;
    while (end > 0 && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    std::size_t begin = end;
    while (begin > 0 && isIdentifierChar(s[begin - 1])) --begin;
    return s.substr(begin, end - begin);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(MarkedTexts, TheCheckFindsAnUnmarkedLiteralAndAcceptsTheMarks) {
    const std::string source =
        "void f() {\n"
        "    show(tx(\"Готово\"), tr(\"Окно\" \"\\\"две\\\" части\"));\n"
        "    send(asIs(\"ПІДПИС\"));\n"
        "    // \"Комментарий\" is not a literal\n"
        "    note(txn(\"%n строка\",\n \"%n строк\", n), QCoreApplication::translate(\"TForm1\", \"Текст\"));\n"
        "    int x = 1'000; char q = '\"'; /* \"Тоже\" */\n"
        "    show(\"Забыто\");\n"
        "    show(ready ? tx(\"Да\") : \"Нет\");\n"
        "}\n";
    const auto all = literals(source);
    std::vector<std::string> calls;
    std::vector<int> lines;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].cyrillic) {
            calls.push_back(enclosingCall(source, all, i));
            lines.push_back(all[i].line);
        }
    EXPECT_EQ(calls, (std::vector<std::string>{"tx", "tr", "tr", "asIs", "txn", "txn", "translate", "show", "tx", ""}));
    EXPECT_EQ(lines, (std::vector<int>{2, 2, 2, 3, 5, 6, 6, 8, 9, 9}));
}

TEST(MarkedTexts, EveryCyrillicLiteralOfTheProductIsMarked) {
    const std::set<std::string> marks = {"tx",   "txf",        "txn",          "txMark",           "asIs",
                                         "tr",   "QT_TR_NOOP", "QT_TR_N_NOOP", "QT_TRANSLATE_NOOP", "translate"};
    const fs::path root = KASMON_SOURCE_DIR;
    std::vector<std::string> unmarked;
    for (const char* folder : {"app", "ui", "i18n", "link", "status", "shell", "console", "sales", "reports", "config",
                               "service", "cli"}) {
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string source = readFile(entry.path());
            const auto all = literals(source);
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (!all[i].cyrillic || marks.count(enclosingCall(source, all, i))) continue;
                unmarked.push_back(std::string(folder) + "/" + entry.path().filename().string() + ":" +
                                   std::to_string(all[i].line) + ": " +
                                   source.substr(all[i].begin, std::min<std::size_t>(all[i].end - all[i].begin, 80)));
            }
        }
    }
    std::string list;
    for (const std::string& u : unmarked) list += u + "\n";
    EXPECT_TRUE(unmarked.empty()) << unmarked.size() << " unmarked texts:\n" << list;
}
