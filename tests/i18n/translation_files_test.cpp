// The Ukrainian catalogues are complete and up to date, and every text the user reads is marked for them.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every path below is joined to this directory, taken from the KASMON_SOURCE_DIR macro.
const fs::path kSource = KASMON_SOURCE_DIR;

// Reads the whole file byte for byte. A file that cannot be opened yields an empty string rather
// than an error, and readPo turns that into no entries, so the ASSERT_FALSE(entries.empty()) in
// the first test is what catches a missing catalogue.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One entry of a .po file: its source text(s), its translation(s) and whether it is marked fuzzy.
struct PoEntry {
    std::string id;
    // Empty unless the entry has a msgid_plural line; the tests use this to decide between one
    // form and three.
    std::string idPlural;
    // One string per msgstr line, plain msgstr or msgstr[n], in file order.
    std::vector<std::string> translations;
    bool fuzzy = false;
};

// Reads the quoted pieces of a .po file. Enough for the files update.sh writes (no line wrapping of its
// own, one keyword per line, continuation lines that are a quoted text alone).
std::vector<PoEntry> readPo(const std::string& text) {
    auto unquote = [](const std::string& line) {
        const auto first = line.find('"');
        const auto last = line.rfind('"');
        std::string out;
        for (auto i = first + 1; i < last; ++i) {
            if (line[i] == '\\' && i + 1 < last) {
                const char c = line[++i];
                out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
            } else {
                out += line[i];
            }
        }
        return out;
    };
    std::vector<PoEntry> entries;
    PoEntry current;
    // Where a continuation line is appended. It is set again after each push_back, because adding
    // a translation may move the vector's storage and leave an older pointer dangling.
    std::string* target = nullptr;
    // The flags line comes before its msgid, so the flag waits here until that msgid opens the
    // entry it belongs to.
    bool pendingFuzzy = false;
    // Stores the entry being read and starts a new one. An entry with neither id nor translation,
    // such as the empty one before the first msgid, is dropped; the header has an empty id but a
    // translation and is kept.
    auto finish = [&] {
        if (!current.id.empty() || !current.translations.empty()) entries.push_back(current);
        current = PoEntry{};
        target = nullptr;
    };
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // rfind(prefix, 0) == 0 tests whether the line starts with the prefix.
        if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) pendingFuzzy = true;
        // The space after msgid keeps msgid_plural lines out of this branch.
        if (line.rfind("msgid ", 0) == 0) {
            finish();
            current.fuzzy = pendingFuzzy;
            pendingFuzzy = false;
            current.id = unquote(line);
            target = &current.id;
        } else if (line.rfind("msgid_plural ", 0) == 0) {
            current.idPlural = unquote(line);
            target = &current.idPlural;
        } else if (line.rfind("msgstr", 0) == 0) {
            current.translations.push_back(unquote(line));
            target = &current.translations.back();
        } else if (!line.empty() && line[0] == '"' && target) {
            *target += unquote(line);
        }
    }
    // The last entry has no following msgid to close it.
    finish();
    return entries;
}

// The %1 .. %9 and %n a text uses.
std::set<std::string> placeholders(const std::string& text) {
    // A set, so order and repeats do not count: "%n of %1, %1" gives {"%1", "%n"}. Only two
    // characters are taken, so %10 counts as %1.
    std::set<std::string> found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const char next = text[i + 1];
        if (text[i] == '%' && ((next >= '1' && next <= '9') || next == 'n')) found.insert(text.substr(i, 2));
    }
    return found;
}

}  // namespace

TEST(TranslationFiles, EveryCoreTextHasItsUkrainianTranslation) {
    const auto entries = readPo(readFile(kSource / "i18n/kasmon_uk.po"));
    ASSERT_FALSE(entries.empty());
    for (const PoEntry& e : entries) {
        if (e.id.empty()) continue;  // the header
        EXPECT_FALSE(e.fuzzy) << "a guess left for checking: " << e.id;
        // A plural entry must have three msgstr[n] lines. ASSERT stops the test at the first entry
        // with a wrong count.
        const std::size_t forms = e.idPlural.empty() ? 1 : 3;
        ASSERT_EQ(e.translations.size(), forms) << e.id;
        for (const std::string& t : e.translations) {
            EXPECT_FALSE(t.empty()) << "untranslated: " << e.id;
            // The translation fills in the same values as the source, none lost and none invented.
            std::set<std::string> expected = placeholders(e.id);
            if (!e.idPlural.empty()) {
                const auto more = placeholders(e.idPlural);
                expected.insert(more.begin(), more.end());
            }
            EXPECT_EQ(placeholders(t), expected) << e.id << " -> " << t;
        }
    }
}

TEST(TranslationFiles, EveryWindowTextHasItsUkrainianTranslation) {
    QFile file(QString::fromStdString((kSource / "i18n/kasmon_uk.ts").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        // readElementText leaves the reader on the element's end tag, so the checks below cannot
        // also fire on the same element.
        if (xml.name() == u"name") context = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (xml.name() == u"source") source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (xml.name() == u"message") {
            const bool numerus = xml.attributes().value("numerus") == u"yes";
            // The message's own elements follow: the source, then the translation.
            while (!(xml.isEndElement() && xml.name() == u"message") && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"source") source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (!(xml.isStartElement() && xml.name() == u"translation")) continue;
                // Qt Linguist marks unfinished, vanished or obsolete translations with a type
                // attribute; any type fails.
                const QString type = xml.attributes().value("type").toString();
                EXPECT_TRUE(type.isEmpty()) << context.toStdString() << ": " << type.toStdString() << ": "
                                            << source.toStdString();
                if (numerus) {
                    int forms = 0;
                    while (!(xml.isEndElement() && xml.name() == u"translation")) {
                        xml.readNext();
                        if (!(xml.isStartElement() && xml.name() == u"numerusform")) continue;
                        ++forms;
                        const QString form = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                        EXPECT_FALSE(form.isEmpty()) << context.toStdString() << ": " << source.toStdString();
                        EXPECT_EQ(placeholders(form.toStdString()), placeholders(source.toStdString()))
                            << context.toStdString() << ": " << source.toStdString();
                    }
                    // Three forms, the count the .po test also requires.
                    EXPECT_EQ(forms, 3) << context.toStdString() << ": " << source.toStdString();
                } else {
                    const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    EXPECT_FALSE(translation.isEmpty()) << context.toStdString() << ": " << source.toStdString();
                    EXPECT_EQ(placeholders(translation.toStdString()), placeholders(source.toStdString()))
                        << context.toStdString() << ": " << source.toStdString();
                }
            }
        }
    }
    // atEnd also turns true on malformed XML, so the loop can end early; this reports that instead
    // of passing on a partly read file.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

TEST(TranslationFiles, BothCataloguesHoldEveryTextOfTheSources) {
    // The single quotes keep a path with spaces as one argument, and 2>&1 sends error output into
    // the pipe too.
    const std::string command = "bash '" + (kSource / "i18n/update.sh").string() + "' --check 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose gives the shell's wait status, 0 only when the script exited with code 0.
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output;
}
