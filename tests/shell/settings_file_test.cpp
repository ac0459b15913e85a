// Reading and writing dovevo.ini: lookup, integer and text rules, in-place edits of hand-edited files, creation,
// atomic replacement and files that are damaged or cannot be written.
#include "shell/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "link/cp1251.h"

namespace kasmon {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    // mkdtemp replaces the XXXXXX in its argument, so the pattern is copied into a writable
    // NUL-terminated buffer. A failure throws, so no test runs without its own folder.
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "kasmon-settings-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = buffer.data();
    }
    // Owner rights are added back first because some tests leave the folder at 0555, and without
    // write permission remove_all could not delete the entries. Errors go to ec, so the destructor
    // never throws.
    ~TempFolder() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    // Copying is deleted so that only one object ever removes the folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // The settings file path that the SettingsFile built by settingsIn reads and writes.
    std::string file() const { return path_ + "/dovevo.ini"; }
    // The entries directly in the folder, sorted so that comparisons with expected lists do not
    // depend on directory order; temporary files left behind show up here.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(path_)) out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::string path_;
};

// The file is written in binary mode and truncated, so CR LF pairs, bare LF and code page 1251
// bytes reach the file exactly as given.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Reads the whole file as raw bytes; a missing or unreadable file gives an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lambda captures a copy of the path, so the SettingsFile does not depend on the TempFolder
// object beyond the folder on disk.
SettingsFile settingsIn(const TempFolder& folder) {
    std::string dir = folder.path();
    return SettingsFile([dir] { return dir; });
}

// Turns the UTF-8 literals of the tests into the code page 1251 bytes in which names and values
// are stored in the file.
std::string cp1251(const char* utf8) {
    return *utf8ToCp1251(utf8);
}

// The exact bytes that ensureSettingsFile must create: three sections, CR LF line ends and one
// blank line between sections.
const std::string kNewFile =
    "[CountryMode]\r\n"
    "Country code=0\r\n"
    "\r\n"
    "[Fiscal Printer]\r\n"
    "ExtendedTax=1\r\n"
    "smallform=0\r\n"
    "\r\n"
    "[LogFile]\r\n"
    "Log=0\r\n"
    "LogName=kasmon.log\r\n";

// ---------------------------------------------------------------- path

TEST(SettingsPath, FolderIsAskedOnceAtFirstUseAndKept) {
    // The supplier counts its calls and answers differently from the second call on, so any second
    // call would show as /second in the path.
    int calls = 0;
    SettingsFile settings([&calls] { return ++calls == 1 ? std::string("/first") : std::string("/second"); });
    // Construction alone does not ask for the folder.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(settings.readInt("LogFile", "Log", 4), 4);  // the first use may be a read
    EXPECT_EQ(settings.settingsPath(), "/first/dovevo.ini");
    EXPECT_EQ(settings.settingsPath(), "/first/dovevo.ini");
    EXPECT_EQ(calls, 1);
}

// A default-constructed SettingsFile takes the working directory at its first settingsPath call;
// the test changes directory between construction and that call to show it. The comparison uses
// the canonical folder, so a temp path reached through a link still matches.
TEST(SettingsPath, WorkingDirectoryAtFirstCallNotAtConstruction) {
    TempFolder folder;
    const fs::path before = fs::current_path();
    SettingsFile settings;
    fs::current_path(folder.path());
    const std::string path = settings.settingsPath();
    fs::current_path(before);
    EXPECT_EQ(fs::path(path), fs::canonical(folder.path()) / "dovevo.ini");
    EXPECT_EQ(settings.settingsPath(), path);  // moving away afterwards does not move the settings
}

TEST(SettingsPath, UnknownFolderIsAskedAgain) {
    int calls = 0;
    // The first answer is empty, which gives the bare file name and is not kept; the second
    // answer, "/work/", is kept and its trailing slash gives no double slash, so the supplier runs
    // exactly twice.
    SettingsFile settings([&calls] { return ++calls == 1 ? std::string() : std::string("/work/"); });
    EXPECT_EQ(settings.settingsPath(), "dovevo.ini");
    EXPECT_EQ(settings.settingsPath(), "/work/dovevo.ini");
    EXPECT_EQ(settings.settingsPath(), "/work/dovevo.ini");
    EXPECT_EQ(calls, 2);
}

// ---------------------------------------------------------------- creation check

TEST(SettingsCreation, EmptyFolderGetsExactlyTheFiveEntriesOnceAndAgainAfterDeletion) {
    TempFolder folder;
    SettingsFile settings = settingsIn(folder);

    // True only when the file was created: false while it exists, and true again once it has been
    // deleted.
    EXPECT_TRUE(settings.ensureSettingsFile());
    EXPECT_EQ(readBytes(folder.file()), kNewFile);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"dovevo.ini"});

    EXPECT_FALSE(settings.ensureSettingsFile());
    EXPECT_EQ(readBytes(folder.file()), kNewFile);

    fs::remove(folder.file());
    EXPECT_TRUE(settings.ensureSettingsFile());
    EXPECT_EQ(readBytes(folder.file()), kNewFile);

    EXPECT_EQ(settings.readInt("Fiscal Printer", "ExtendedTax", 0), 1);
    EXPECT_EQ(settings.readText("LogFile", "LogName", "Kasmon.log", 300), "kasmon.log");
}

TEST(SettingsCreation, ExistingFileIsLeftAloneEvenWithoutTheEntries) {
    // Both an empty file and one that lacks the default entries count as existing:
    // ensureSettingsFile only looks at whether the file is there, not at what it holds.
    for (const std::string& existing : {std::string(), std::string("; mine\n[Other]\nx=1\n")}) {
        TempFolder folder;
        writeBytes(folder.file(), existing);
        SettingsFile settings = settingsIn(folder);
        EXPECT_FALSE(settings.ensureSettingsFile());
        EXPECT_EQ(readBytes(folder.file()), existing);
    }
}

// A folder that does not exist is not created: the write fails and reads fall back to their
// defaults.
TEST(SettingsCreation, MissingFolderCreatesNothingAndReadsGiveDefaults) {
    TempFolder folder;
    const std::string gone = folder.path() + "/gone";
    SettingsFile settings([gone] { return gone; });
    EXPECT_FALSE(settings.ensureSettingsFile());
    EXPECT_FALSE(settings.writeText("Communication", "Port", "COM3"));
    EXPECT_EQ(settings.readText("Communication", "Port", "", 10), "");
    EXPECT_EQ(settings.readInt("Fiscal Printer", "Reply", 1), 1);
    EXPECT_FALSE(fs::exists(gone));
}

// ---------------------------------------------------------------- reading

struct IntCase {
    const char* file;
    int expected;
};

// The integer rule traced through the cases: leading decimal digits are read and the rest is
// ignored (12abc gives 12), text without digits gives 0 rather than the default, quotes around the
// value are stripped, 0x1F stops at x and gives 0, only a single leading '-' counts as a sign, and
// values out of range clamp to INT_MAX or INT_MIN. The default comes back only when the value is
// empty or the key is not found.
TEST(SettingsRead, IntegerRule) {
    const int kDefault = 77;
    const IntCase cases[] = {
        {"[Fiscal Printer]\r\nReply=12abc\r\n", 12},
        {"[Fiscal Printer]\r\nReply=abc\r\n", 0},
        {"[Fiscal Printer]\r\nReply=-5\r\n", -5},
        {"[Fiscal Printer]\r\nReply=  7  \r\n", 7},
        {"[Fiscal Printer]\r\nReply=\"42\"\r\n", 42},
        {"[Fiscal Printer]\r\nReply=0x1F\r\n", 0},
        {"[Fiscal Printer]\r\nReply=-\r\n", 0},
        {"[Fiscal Printer]\r\nReply=--3\r\n", 0},
        {"[Fiscal Printer]\r\nReply=+3\r\n", 0},
        {"[Fiscal Printer]\r\nReply=3 4\r\n", 3},
        {"[Fiscal Printer]\r\nReply=2147483647\r\n", INT_MAX},
        {"[Fiscal Printer]\r\nReply=99999999999999999999\r\n", INT_MAX},
        {"[Fiscal Printer]\r\nReply=-2147483648\r\n", INT_MIN},
        {"[Fiscal Printer]\r\nReply=-99999999999999999999\r\n", INT_MIN},
        {"[Fiscal Printer]\r\nReply=\r\n", kDefault},          // empty value
        {"[Fiscal Printer]\r\nReplyCount=3\r\n", kDefault},    // missing key
        {"[Fiscal Printer]\r\nReply\r\n", kDefault},           // a key without '='
        {"[Fiscal]\r\nReply=3\r\n", kDefault},                 // missing section
        {"Reply=3\r\n[Fiscal Printer]\r\n", kDefault},         // a key before any section
        {"[Fiscal Printer]\r\n;Reply=3\r\n", kDefault},        // commented out
        {"[Fiscal Printer]\r\n[LogFile]\r\nReply=3\r\n", kDefault},  // belongs to the next section
    };
    // Every case gets a fresh folder, so no file is left over from the case before it.
    for (const IntCase& c : cases) {
        TempFolder folder;
        writeBytes(folder.file(), c.file);
        EXPECT_EQ(settingsIn(folder).readInt("Fiscal Printer", "Reply", kDefault), c.expected) << c.file;
    }
    // A folder without the file gives the default.
    TempFolder empty;
    EXPECT_EQ(settingsIn(empty).readInt("Fiscal Printer", "Reply", kDefault), kDefault) << "missing file";
}

struct TextCase {
    // The line goes into section [Priority]; null leaves the section without a Level line.
    const char* line;  // the line in section [Priority] or nothing
    const char* defaultValue;
    std::size_t capacity;
    const char* expected;
};

// Capacity acts like a C buffer: at most capacity minus one characters come back, so 20 gives 19
// characters, and 0 or 1 give an empty string. The default is cut in the same way ("medium" at
// capacity 4 gives "med"). Blanks around the key and the value are trimmed, one matching pair of
// outer double or single quotes is removed while blanks inside them stay, and an unmatched quote
// stays as it is.
TEST(SettingsRead, TextRuleCutsAtCapacityMinusOne) {
    const TextCase cases[] = {
        {"Level=high", "medium", 20, "high"},
        {"Level=1234567890123456789012345", "medium", 20, "1234567890123456789"},
        {"Level=1234567890123456789", "medium", 20, "1234567890123456789"},
        {"Level=ab", "medium", 1, ""},
        {"Level=ab", "medium", 0, ""},
        {nullptr, "medium", 20, "medium"},
        {nullptr, "medium", 4, "med"},
        {"Level=", "medium", 20, ""},                 // present but empty: not the default
        {"  Level  =   high low  ", "medium", 20, "high low"},
        {"Level=\"  high \"", "medium", 20, "  high "},
        {"Level='high'", "medium", 20, "high"},
        {"Level=\"high'", "medium", 20, "\"high'"},
        {"Level=\"", "medium", 20, "\""},
        {"Level=\"a\"b\"", "medium", 20, "a\"b"},
        {"Level=High", "medium", 20, "High"},          // values keep their case
        {"Level=a=b;c", "medium", 20, "a=b;c"},
        {"level=high", "medium", 20, "high"},
    };
    // The file is always a [Priority] header, plus the case's line when there is one.
    for (const TextCase& c : cases) {
        TempFolder folder;
        std::string file = "[Priority]\r\n";
        if (c.line) file += std::string(c.line) + "\r\n";
        writeBytes(folder.file(), file);
        EXPECT_EQ(settingsIn(folder).readText("Priority", "Level", c.defaultValue, c.capacity), c.expected)
            << (c.line ? c.line : "(missing)") << " capacity " << c.capacity;
    }
}

// Section and key names match regardless of letter case, including code page 1251 Cyrillic with
// the Ukrainian letters and Ё. Blanks around the requested names are ignored, but blanks inside
// them are compared as they stand.
TEST(SettingsRead, NamesMatchWithoutRegardToCase) {
    TempFolder folder;
    writeBytes(folder.file(), "[fiscal PRINTER]\r\nSmallForm=1\r\n[" + cp1251("Настройки Її Ґґ Ёё") + "]\r\n" +
                                  cp1251("Ключ") + "=5\r\n");
    SettingsFile settings = settingsIn(folder);
    EXPECT_EQ(settings.readInt("Fiscal Printer", "smallform", 9), 1);
    EXPECT_EQ(settings.readInt("FISCAL PRINTER", "SMALLFORM", 9), 1);
    EXPECT_EQ(settings.readInt(" Fiscal Printer ", " smallform ", 9), 1);
    EXPECT_EQ(settings.readInt(cp1251("НАСТРОЙКИ ЇЇ ҐҐ ЁЁ"), cp1251("ключ"), 9), 5);
    // Near misses stay misses.
    EXPECT_EQ(settings.readInt("Fiscal  Printer", "smallform", 9), 9);
    EXPECT_EQ(settings.readInt("Fiscal Printer", "smallform2", 9), 9);
    EXPECT_EQ(settings.readInt("Fiscal Printe", "smallform", 9), 9);
    EXPECT_EQ(settings.readInt(cp1251("Настройки ЇЇ ҐҐ ЁЁ"), cp1251("Ключи"), 9), 9);
}

// ---------------------------------------------------------------- writing

// A file edited by hand on Windows: comments, blank lines, blanks around '=', a tab, a line with a bare LF,
// another application's section and no line end on the last line.
const std::string kHandEdited =
    "; Kasmon settings, edited by the service engineer\r\n"
    "\r\n"
    "[CountryMode]\r\n"
    "Country code=0\r\n"
    "\r\n"
    "[Communication]\r\n"
    "  Port = COM1\r\n"
    "Speed\t=9600\n"
    "; Terminal=COM7\r\n"
    "\r\n"
    "; the next section belongs to another program\r\n"
    "[Other Program]\r\n"
    "Port=LPT1\r\n"
    "Magic=\xC0\xC1\xC2 \"quoted\"";

// Each write replaces only the bytes of one value. Leading blanks, blanks around '=', the tab, the
// bare LF, the comments and the other program's section all stay byte for byte.
TEST(SettingsWrite, ChangesOneValueAndLeavesEveryOtherByte) {
    TempFolder folder;
    writeBytes(folder.file(), kHandEdited);
    SettingsFile settings = settingsIn(folder);

    EXPECT_TRUE(settings.writeText("communication", "PORT", "COM3"));
    std::string expected = kHandEdited;
    // COM1 first appears on the Communication line, so this edits the expected text at the same
    // place the write should.
    expected.replace(expected.find("COM1"), 4, "COM3");
    EXPECT_EQ(readBytes(folder.file()), expected);

    EXPECT_TRUE(settings.writeText("Communication", "Speed", "115200"));
    // Four characters starting at the 9600 before the bare LF become 115200; the LF stays.
    expected.replace(expected.find("9600\n"), 4, "115200");
    EXPECT_EQ(readBytes(folder.file()), expected);

    EXPECT_TRUE(settings.writeText("Other Program", "Magic", "x"));
    // Magic is the last line and has no line end, so everything from its first value byte to the
    // end of the file becomes "x".
    expected.replace(expected.find("\xC0\xC1\xC2"), std::string::npos, "x");
    EXPECT_EQ(readBytes(folder.file()), expected);

    EXPECT_EQ(settings.readText("Communication", "Port", "", 10), "COM3");
    EXPECT_EQ(settings.readText("Other Program", "Port", "", 10), "LPT1");

    // Writing the value the file already holds leaves the file itself in place.
    const auto inode = [&folder] {
        struct stat st {};
        ::stat(folder.file().c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    EXPECT_TRUE(settings.writeText("Communication", "Port", "COM3"));
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(readBytes(folder.file()), expected);
    // No temporary file remains beside the settings file.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"dovevo.ini"});
}

// A value given with blanks before it: they are not read back, and they must not pile up on the
// line at every write of the same value.
TEST(SettingsWrite, BlanksBeforeAValueAreNotWrittenSoTheSameWriteChangesNothing) {
    // The starting texts are: the key with a value, the key with blanks around '=', only the
    // section header, and no text at all.
    for (const std::string& before : {std::string("[a]\r\nB=1\r\n"), std::string("[a]\r\nB =  1\r\n"),
                                     std::string("[a]\r\n"), std::string("")}) {
        // withValue returns the new text as an optional. The value's leading blanks and tab are
        // not stored, so lookup reads back "c".
        const auto once = settings_text::withValue(before, "A", "b", " \t c ");
        ASSERT_TRUE(once) << before;
        EXPECT_EQ(settings_text::lookup(*once, "a", "B"), "c") << before;
        EXPECT_EQ(settings_text::withValue(*once, "A", "b", " \t c "), once) << before;
        // Writing the same value again, whether with leading blanks or with a trailing blank,
        // gives the identical text, so repeated writes do not grow the line.
        EXPECT_EQ(settings_text::withValue(*once, "A", "b", "c "), once) << before;
    }
    // The blanks already on the line after '=' stay; only the value after them is replaced.
    EXPECT_EQ(settings_text::withValue("[a]\r\nB =  1\r\n", "a", "B", "  x"), "[a]\r\nB =  x\r\n");

    TempFolder folder;
    writeBytes(folder.file(), "[Communication]\r\nPort= COM1\r\n");
    SettingsFile settings = settingsIn(folder);
    // The same rule through SettingsFile: the existing blank after '=' is kept, and the second
    // identical write changes no byte.
    ASSERT_TRUE(settings.writeText("Communication", "Port", "  COM3"));
    EXPECT_EQ(readBytes(folder.file()), "[Communication]\r\nPort= COM3\r\n");
    ASSERT_TRUE(settings.writeText("Communication", "Port", "  COM3"));
    EXPECT_EQ(readBytes(folder.file()), "[Communication]\r\nPort= COM3\r\n");
    EXPECT_EQ(settings.readText("Communication", "Port", "", 10), "COM3");
}

struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

// New keys go right after the section's last entry, ahead of blank lines and comments that lead
// into the next section. A new section is added at the end after one blank line. New lines take
// the line end used by most lines (CR LF when there is no file), and a last line without a line
// end gets one only when something is added after it. Only the first of duplicate keys or sections
// changes, a line without '=' or a commented line is not the key, and a byte-order mark does not
// hide the first section.
TEST(SettingsWrite, NewKeysAndSectionsAndWhichLineChanges) {
    const WriteCase cases[] = {
        {"new key after the section's last entry, before the blank line and the next section's comment",
         "[LogFile]\r\nLog=1\r\n\r\n; commands\r\n[Commands]\r\nCode1=45\r\n", "LogFile", "LogName", "a.log",
         "[LogFile]\r\nLog=1\r\nLogName=a.log\r\n\r\n; commands\r\n[Commands]\r\nCode1=45\r\n"},
        {"new key in a section holding only a header",
         "[Files]\n\n[LogFile]\nLog=1\n", "Files", "File1", "/tmp/a.scr",
         "[Files]\nFile1=/tmp/a.scr\n\n[LogFile]\nLog=1\n"},
        {"new section at the end, LF file keeps LF",
         "[LogFile]\nLog=1\n", "Communication", "Port", "COM3",
         "[LogFile]\nLog=1\n\n[Communication]\nPort=COM3\n"},
        {"new section at the end, CRLF file keeps CRLF, no second blank line",
         "[LogFile]\r\nLog=1\r\n\r\n", "Communication", "Port", "COM3",
         "[LogFile]\r\nLog=1\r\n\r\n[Communication]\r\nPort=COM3\r\n"},
        {"new section after a last line without line end",
         "[LogFile]\r\nLog=1", "Communication", "Port", "COM3",
         "[LogFile]\r\nLog=1\r\n\r\n[Communication]\r\nPort=COM3\r\n"},
        {"new key after a last line without line end",
         "[LogFile]\nLog=1", "LogFile", "Comments", "No",
         "[LogFile]\nLog=1\nComments=No\n"},
        {"changed value on a last line without line end",
         "[LogFile]\r\nLog=1", "LogFile", "Log", "0",
         "[LogFile]\r\nLog=0"},
        {"no file yet", "", "Communication", "Speed", "9600", "[Communication]\r\nSpeed=9600\r\n"},
        {"empty value becomes a value", "[A]\r\nk=\r\n", "A", "k", "v", "[A]\r\nk=v\r\n"},
        {"value emptied", "[A]\r\nk=v\r\n", "A", "k", "", "[A]\r\nk=\r\n"},
        {"duplicate keys: the first changes", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "3", "[A]\r\nk=3\r\nk=2\r\n"},
        {"duplicate sections: the first changes", "[A]\r\nk=1\r\n[B]\r\n[a]\r\nk=2\r\n", "A", "k", "3",
         "[A]\r\nk=3\r\n[B]\r\n[a]\r\nk=2\r\n"},
        {"a key line without '=' is not the key", "[A]\r\nk\r\n", "A", "k", "1", "[A]\r\nk\r\nk=1\r\n"},
        {"a commented key is not the key", "[A]\r\n;k=1\r\n", "A", "k", "2", "[A]\r\nk=2\r\n;k=1\r\n"},
        {"mostly LF lines: new lines take LF", "[A]\nx=1\ny=2\r\n", "A", "z", "3", "[A]\nx=1\ny=2\r\nz=3\n"},
        {"byte-order mark before the first section", "\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", "k", "2",
         "\xEF\xBB\xBF[A]\r\nk=2\r\n"},
    };
    for (const WriteCase& c : cases) {
        TempFolder folder;
        // An empty "before" means there is no file at all, rather than an empty one.
        if (!c.before.empty()) writeBytes(folder.file(), c.before);
        SettingsFile settings = settingsIn(folder);
        EXPECT_TRUE(settings.writeText(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(readBytes(folder.file()), c.after) << c.name;
        // Each written value reads back through the text rule, not just as raw bytes.
        EXPECT_EQ(settings.readText(c.section, c.key, "(default)", 300), c.value) << c.name;
    }
}

// Integers are stored as decimal text, and a second write replaces the first in place. The 1251
// bytes survive unchanged, and the new file uses CR LF with a blank line between sections.
TEST(SettingsWrite, IntegersAndCodePage1251ValuesReadBack) {
    TempFolder folder;
    SettingsFile settings = settingsIn(folder);
    const std::string provider = cp1251("Київстар");
    EXPECT_TRUE(settings.writeInt("UkrVer", "Version", -1));
    EXPECT_TRUE(settings.writeText("KSR-21L", "Provider", provider));
    EXPECT_TRUE(settings.writeInt("UkrVer", "Version", 3));
    EXPECT_EQ(settings.readInt("UkrVer", "Version", -1), 3);
    EXPECT_EQ(settings.readText("KSR-21L", "Provider", "", 10), provider);
    EXPECT_EQ(readBytes(folder.file()), "[UkrVer]\r\nVersion=3\r\n\r\n[KSR-21L]\r\nProvider=" + provider + "\r\n");
}

// Refused writes: a value holding a line break or NUL, a key holding '=' or starting with '[' or
// ';', or a key that is empty or only blanks, and a section holding ']' or a line break, or an
// empty one. None of them changes a byte, so the [Priority] section smuggled into the first value
// never becomes readable.
TEST(SettingsWrite, NamesAndValuesThatCannotBeStoredOnOneLineAreRefused) {
    struct Refused {
        std::string section, key, value;
    };
    const Refused cases[] = {
        {"Commands", "Params1", "1;\r\n[Priority]\r\nLevel=high"},
        {"Commands", "Params1", "a\nb"},
        {"Commands", "Params1", std::string("a\0b", 3)},
        {"Commands", "Code=1", "45"},
        {"Commands", "[Code1", "45"},
        {"Commands", ";Code1", "45"},
        {"Commands", "", "45"},
        {"Commands", "   ", "45"},
        {"Com]mands", "Code1", "45"},
        {"", "Code1", "45"},
        {"Com\nmands", "Code1", "45"},
    };
    TempFolder folder;
    const std::string original = "[Commands]\r\nCode1=44\r\n";
    writeBytes(folder.file(), original);
    SettingsFile settings = settingsIn(folder);
    for (const Refused& c : cases) {
        EXPECT_FALSE(settings.writeText(c.section, c.key, c.value)) << c.section << "/" << c.key;
        EXPECT_EQ(readBytes(folder.file()), original);
    }
    EXPECT_EQ(settings.readText("Priority", "Level", "medium", 20), "medium");
}

// The write goes through the symbolic link: the link stays a link, its target gets the new text
// and keeps mode 0640, and no temporary file remains beside them.
TEST(SettingsWrite, KeepsPermissionsAndSymbolicLinkAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const std::string real = folder.path() + "/shared.ini";
    writeBytes(real, "[LogFile]\r\nLog=0\r\n");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    fs::create_symlink(real, folder.file());

    SettingsFile settings = settingsIn(folder);
    EXPECT_TRUE(settings.writeText("LogFile", "Log", "1"));
    EXPECT_TRUE(fs::is_symlink(folder.file()));
    EXPECT_EQ(readBytes(real), "[LogFile]\r\nLog=1\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"dovevo.ini", "shared.ini"}));
}

// Runs `body` in a child process without special rights: a child running as root (which ignores permissions)
// gives them up first. The child exits 0 when all its checks held and prints the first one that failed.
template <typename Body>
void asOrdinaryUser(Body body) {
    // EXPECT_EXIT runs the block in a child, so dropping root there leaves the test process as it
    // was. Exit code 2 means rights could not be given up; any failure message goes to stderr,
    // which the empty pattern accepts, so it shows in the test output.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::fputs("cannot give up root rights\n", stderr);
                std::_Exit(2);
            }
            const char* failed = body();
            if (failed) std::fputs(failed, stderr);
            std::_Exit(failed ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

template <typename Body>
void inReadOnlyFolder(const TempFolder& folder, Body body) {
    // Only the folder becomes read-only; the TempFolder destructor adds the owner rights back
    // before removing it.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    asOrdinaryUser(body);
}

TEST(SettingsReadOnly, FolderWithoutFileCreatesNothingAndReadsGiveDefaults) {
    TempFolder folder;
    inReadOnlyFolder(folder, [&folder]() -> const char* {
        SettingsFile settings = settingsIn(folder);
        if (settings.ensureSettingsFile()) return "creation reported\n";
        if (settings.writeText("Communication", "Port", "COM3")) return "write reported\n";
        if (settings.readText("Communication", "Port", "", 10) != "") return "port not empty\n";
        if (settings.readText("LogFile", "LogName", "Kasmon.log", 300) != "Kasmon.log") return "log name\n";
        if (settings.readInt("Fiscal Printer", "Reply", 1) != 1) return "reply count\n";
        if (settings.ensureSettingsFile()) return "creation reported the second time\n";
        // An empty folder shows that neither a settings file nor a temporary file was created.
        if (!folder.names().empty()) return "something was created\n";
        return nullptr;
    });
}

TEST(SettingsReadOnly, FolderWithFileKeepsItUnchangedAndReadable) {
    TempFolder folder;
    writeBytes(folder.file(), "[Communication]\r\nPort=COM1\r\n");
    ASSERT_EQ(::chmod(folder.file().c_str(), 0644), 0);
    // The file itself is writable, yet both the changed key and a new key are refused because the
    // folder cannot take a new entry, and the file keeps every byte.
    inReadOnlyFolder(folder, [&folder]() -> const char* {
        SettingsFile settings = settingsIn(folder);
        if (settings.ensureSettingsFile()) return "creation reported\n";
        if (settings.writeText("Communication", "Port", "COM3")) return "write reported\n";
        if (settings.writeText("Communication", "Speed", "9600")) return "new key reported\n";
        if (readBytes(folder.file()) != "[Communication]\r\nPort=COM1\r\n") return "file changed\n";
        if (settings.readText("Communication", "Port", "", 10) != "COM1") return "port not read\n";
        return nullptr;
    });
}

// Here the folder is writable but the file is 0444: the write is still refused rather than
// replacing the file, and no temporary file is left.
TEST(SettingsReadOnly, ReadOnlyFileInWritableFolderIsNotReplaced) {
    TempFolder folder;
    writeBytes(folder.file(), "[Communication]\r\nPort=COM1\r\n");
    ASSERT_EQ(::chmod(folder.file().c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    asOrdinaryUser([&folder]() -> const char* {
        SettingsFile settings = settingsIn(folder);
        if (settings.writeText("Communication", "Port", "COM3")) return "write reported\n";
        if (readBytes(folder.file()) != "[Communication]\r\nPort=COM1\r\n") return "file changed\n";
        if (folder.names() != std::vector<std::string>{"dovevo.ini"}) return "temporary file left\n";
        return nullptr;
    });
}

// The file is writable but cannot be read: a write is refused so that contents it cannot see are
// not replaced by a file holding only the new key, and reads give the default.
TEST(SettingsReadOnly, UnreadableFileIsNotReplacedByOneHoldingASingleKey) {
    TempFolder folder;
    writeBytes(folder.file(), "[Communication]\r\nPort=COM1\r\n");
    ASSERT_EQ(::chmod(folder.file().c_str(), 0222), 0);  // writable, not readable
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    asOrdinaryUser([&folder]() -> const char* {
        SettingsFile settings = settingsIn(folder);
        if (settings.writeText("Communication", "Speed", "9600")) return "write reported\n";
        if (settings.readText("Communication", "Port", "none", 10) != "none") return "not the default\n";
        if (settings.ensureSettingsFile()) return "creation reported\n";
        if (folder.names() != std::vector<std::string>{"dovevo.ini"}) return "temporary file left\n";
        return nullptr;
    });
    // Read permission is given back so the parent can check that the original bytes survived.
    ASSERT_EQ(::chmod(folder.file().c_str(), 0644), 0);
    EXPECT_EQ(readBytes(folder.file()), "[Communication]\r\nPort=COM1\r\n");
}

// The block runs in a child, where SIGXFSZ is ignored so that a write past the size limit fails
// instead of killing the process. The limit is the file size plus 16: the 5000-character value
// cannot fit, while Log=0 becoming Log=1 keeps the same size and does. Exit code 2 means the limit
// could not be set.
TEST(SettingsAtomicWrite, FullDiskLeavesTheOldFileWholeAndNoTemporaryFile) {
    TempFolder folder;
    const std::string original = kNewFile;
    writeBytes(folder.file(), original);
    EXPECT_EXIT(
        {
            // The file-size limit stands in for a full disk: every write beyond it fails.
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit {};
            limit.rlim_cur = limit.rlim_max = original.size() + 16;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
            SettingsFile settings = settingsIn(folder);
            bool wrote = settings.writeText("LogFile", "LogName", std::string(5000, 'x'));
            bool small = settings.writeText("LogFile", "Log", "1");  // still fits under the limit
            std::string after = readBytes(folder.file());
            std::string expected = original;
            expected.replace(expected.find("Log=0"), 5, "Log=1");
            std::_Exit(!wrote && small && after == expected &&
                               folder.names() == std::vector<std::string>{"dovevo.ini"}
                           ? 0
                           : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A folder standing at the path is neither read nor replaced, and its contents stay untouched.
TEST(SettingsAtomicWrite, UnreadableFileIsNeitherReplacedNorRead) {
    TempFolder folder;
    fs::create_directory(folder.file());  // something that is not a file stands at the path
    writeBytes(folder.file() + "/keep", "x");
    SettingsFile settings = settingsIn(folder);
    EXPECT_FALSE(settings.ensureSettingsFile());
    EXPECT_FALSE(settings.writeText("LogFile", "Log", "1"));
    EXPECT_EQ(settings.readInt("LogFile", "Log", 6), 6);
    EXPECT_TRUE(fs::is_directory(folder.file()));
    EXPECT_EQ(readBytes(folder.file() + "/keep"), "x");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"dovevo.ini"});
}

// ---------------------------------------------------------------- something other than a file at the path

// A FIFO, a device or a folder named dovevo.ini is refused with a line that says what stands there: reads give
// the defaults, nothing is created or written, and nothing waits for a writer at the other end of a FIFO (the
// checks run in a child that an alarm ends should anything block).
TEST(SettingsNotAFile, FifoDeviceAndFolderAreRefusedWithoutWaiting) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> make;
        const char* what;
    };
    const Case cases[] = {
        {"a FIFO", [](const TempFolder& f) { ASSERT_EQ(::mkfifo(f.file().c_str(), 0644), 0); }, "канал (FIFO)"},
        {"a link to a FIFO",
         [](const TempFolder& f) {
             ASSERT_EQ(::mkfifo((f.path() + "/pipe").c_str(), 0644), 0);
             fs::create_symlink(f.path() + "/pipe", f.file());
         },
         "канал (FIFO)"},
        {"a device", [](const TempFolder& f) { fs::create_symlink("/dev/zero", f.file()); }, "устройство"},
        {"a folder", [](const TempFolder& f) { fs::create_directory(f.file()); }, "папка"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.make(folder);
        // The entries before the checks; the child must leave exactly these.
        const std::vector<std::string> before = folder.names();
        // The part of the message that every refused call must contain, naming what stands at the
        // path.
        const std::string said = std::string("находится ") + c.what + ": настройки берутся по умолчанию";
        // alarm(5) ends the child with SIGALRM if anything blocks, such as opening a FIFO without
        // a writer, so the exit-code check fails instead of the run hanging. Each call must refuse
        // and set lastError, and problem must also name the settings path.
        EXPECT_EXIT(
            {
                ::alarm(5);
                SettingsFile settings = settingsIn(folder);
                const auto check = [&said](const std::string& text) { return text.find(said) != std::string::npos; };
                bool ok = settings.readInt("Fiscal Printer", "Reply", 1) == 1 && check(settings.lastError()) &&
                          settings.readText("Priority", "Level", "medium", 20) == "medium" &&
                          check(settings.lastError()) && !settings.writeText("Communication", "Port", "COM3") &&
                          check(settings.lastError()) && !settings.ensureSettingsFile() &&
                          check(settings.lastError()) && check(settings.problem()) &&
                          settings.problem().find(settings.settingsPath()) != std::string::npos &&
                          folder.names() == before;
                std::_Exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// When there is no file, neither problem nor lastError is set. A folder at the path makes a write
// fail and sets lastError, and the next successful write clears both.
TEST(SettingsNotAFile, ARegularFileOrNoneIsNoProblemAndSuccessClearsTheError) {
    TempFolder folder;
    SettingsFile settings = settingsIn(folder);
    EXPECT_EQ(settings.problem(), "");
    EXPECT_EQ(settings.readInt("LogFile", "Log", 3), 3);
    EXPECT_EQ(settings.lastError(), "");  // no file is no error: the defaults are what the user expects

    fs::create_directory(folder.file());
    EXPECT_FALSE(settings.writeText("LogFile", "Log", "1"));
    EXPECT_NE(settings.lastError(), "");
    fs::remove(folder.file());
    EXPECT_TRUE(settings.writeText("LogFile", "Log", "1"));
    EXPECT_EQ(settings.lastError(), "");
    EXPECT_EQ(settings.problem(), "");
    EXPECT_EQ(settings.readInt("LogFile", "Log", 3), 1);
}

// A writer that died between creating its temporary file and renaming it left an orphan; the next write
// removes it, and leaves the temporary files of live writers, recent ones and other files alone.
TEST(SettingsAtomicWrite, TemporaryFilesLeftByWritersThatDiedAreRemovedByTheNextWrite) {
    TempFolder folder;
    writeBytes(folder.file(), kNewFile);
    // The child exits at once and is reaped, so its pid belongs to a writer that is gone.
    const pid_t dead = ::fork();
    if (dead == 0) std::_Exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const std::string deadPid = std::to_string(dead);
    // The parent of the test process is alive while the test runs.
    const std::string live = std::to_string(::getppid());
    // Five minutes back: files set to this time count as old, while the others keep the current
    // time.
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    struct Orphan {
        std::string name;
        bool old;
        bool stays;
    };
    // Only names of the form dovevo.ini.<pid>.<number>.tmp whose pid is not alive and which are
    // old are removed; a recent file, a live pid, another name pattern, another base name or
    // another suffix all keep the file.
    const Orphan files[] = {
        {"dovevo.ini." + deadPid + ".0.tmp", true, false},
        {"dovevo.ini." + deadPid + ".17.tmp", true, false},
        {"dovevo.ini." + deadPid + ".1.tmp", false, true},  // maybe a writer in another PID namespace, just now
        {"dovevo.ini." + live + ".0.tmp", true, true},      // its writer is alive
        {"dovevo.ini.x" + deadPid + ".0.tmp", true, true},  // not a name the writer makes
        {"other.ini." + deadPid + ".0.tmp", true, true},
        {"dovevo.ini." + deadPid + ".0.bak", true, true},
    };
    std::vector<std::string> expected{"dovevo.ini"};
    for (const Orphan& o : files) {
        // Each orphan holds a half-written file, as a writer cut short would leave it.
        writeBytes(folder.path() + "/" + o.name, "[LogFile]\r\nLog=");
        if (o.old) fs::last_write_time(folder.path() + "/" + o.name, old);
        if (o.stays) expected.push_back(o.name);
    }
    // Sorted to match the order in which names() reports the folder.
    std::sort(expected.begin(), expected.end());
    SettingsFile settings = settingsIn(folder);
    EXPECT_TRUE(settings.writeText("LogFile", "Log", "1"));
    EXPECT_EQ(folder.names(), expected);
    EXPECT_EQ(settings.readInt("LogFile", "Log", 0), 1);
}

// ---------------------------------------------------------------- damaged files

TEST(SettingsDamagedFile, GarbageLongLinesAndDuplicatesAreReadWithoutHarm) {
    // A fixed-seed linear congruential generator gives the same 20000 bytes every run; each byte
    // is taken from the state shifted right by 16.
    std::string garbage;
    uint32_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage.push_back(static_cast<char>(seed >> 16));
    }
    // The newline ends the last garbage line, so the good section's header starts a line of its
    // own.
    garbage += "\n[LogFile]\r\nLog=1\r\n";
    const std::string longValue(10000, 'v');

    struct DamagedCase {
        const char* name;
        std::string file;
        const char* section;
        const char* key;
        std::string expected;
    };
    const DamagedCase cases[] = {
        {"binary garbage before a good section", garbage, "LogFile", "Log", "1"},
        {"a value of 10,000 characters, cut", "[Commands]\r\nParams1=" + longValue + "\r\nCode1=45\r\n",
         "Commands", "Params1", longValue.substr(0, 299)},
        {"the key after a 10,000-character line", "[Commands]\r\nParams1=" + longValue + "\r\nCode1=45\r\n",
         "Commands", "Code1", "45"},
        {"a section name of 10,000 characters", "[" + longValue + "]\r\nx=1\r\n[Commands]\r\nCode1=45\r\n",
         "Commands", "Code1", "45"},
        {"a line of 10,000 characters without '='", "[Commands]\r\n" + longValue + "\r\nCode1=45\r\n",
         "Commands", "Code1", "45"},
        {"no line end on the last line", "[Commands]\r\nCode1=45", "Commands", "Code1", "45"},
        {"duplicate keys: the first wins", "[Commands]\r\nCode1=45\r\ncode1=46\r\n", "Commands", "Code1", "45"},
        {"duplicate sections: the first wins", "[Commands]\r\nCode1=45\r\n[COMMANDS]\r\nCode1=46\r\n", "Commands",
         "Code1", "45"},
        {"a NUL ends the value", std::string("[Commands]\r\nCode1=45") + '\0' + "zz\r\n", "Commands", "Code1", "45"},
        {"a header without ']' opens no section", "[Commands]\r\n[Priority\r\nCode1=45\r\n", "Commands", "Code1",
         "45"},
    };
    for (const DamagedCase& c : cases) {
        TempFolder folder;
        writeBytes(folder.file(), c.file);
        SettingsFile settings = settingsIn(folder);
        // Capacity 300 cuts the long value to 299 characters, as the expected text shows.
        EXPECT_EQ(settings.readText(c.section, c.key, "(default)", 300), c.expected) << c.name;
        EXPECT_EQ(settings.readInt("Fiscal Printer", "Reply", 1), 1) << c.name;

        // A write changes or adds one line and keeps the damaged rest byte for byte.
        EXPECT_TRUE(settings.writeText("Priority", "Level", "high")) << c.name;
        std::string after = readBytes(folder.file());
        EXPECT_EQ(after.substr(0, c.file.size()), c.file) << c.name;
        EXPECT_EQ(settings.readText("Priority", "Level", "medium", 20), "high") << c.name;
        EXPECT_EQ(settings.readText(c.section, c.key, "(default)", 300), c.expected) << c.name;
    }
}

// A writer killed again and again at random moments while it rewrites dovevo.ini: the file is
// always one whole version, the one before the write or the one after it, never cut short or a
// mix of two. The writer's values are long, so that a kill often lands inside a write (its
// temporary file is left behind, which shows it did).
TEST(SettingsAtomicWrite, AWriterKilledWhileWritingLeavesTheOldOrTheNewFile) {
    // The soak file holds other sections around [Soak], so that a damaged file shows anywhere in
    // it.
    TempFolder folder;
    const std::string initial =
        "; settings of the counter\r\n[Fiscal Printer]\r\nReply=1\r\n[Soak]\r\nValue=0:\r\n[LogFile]\r\nLog=0\r\n";
    writeBytes(folder.file(), initial);
    // Version k of the value: its number, then a filler whose length and letter depend on k.
    auto valueOf = [](long k) {
        // Version k is its number, a colon and 30000 + k % 7919 copies of 'A' + k % 26, so
        // neighbouring versions differ in both length and letter; for example, k = 1 gives "1:"
        // followed by 30001 'B's. A cut or a mix of two versions then cannot equal any single
        // textOf(k).
        return std::to_string(k) + ":" + std::string(static_cast<size_t>(30000 + k % 7919), static_cast<char>('A' + k % 26));
    };
    // Version 0 is the file as the test wrote it.
    auto textOf = [&](long k) {
        // The whole file expected for version k: the initial text with only the Soak value
        // replaced.
        return k == 0 ? initial : *settings_text::withValue(initial, "Soak", "Value", valueOf(k));
    };
    // Counts the .tmp files in the folder: more of them after a kill show that the kill fell
    // between the creation of a temporary file and its rename.
    auto temporaries = [&] {
        size_t n = 0;
        for (const std::string& name : folder.names()) n += name.size() > 4 && name.substr(name.size() - 4) == ".tmp";
        return n;
    };

    // A fixed seed makes the yield counts repeat from run to run, although the scheduler still
    // decides the moment of each kill.
    std::mt19937 random(20240305);
    long last = 0;
    int killedInsideAWrite = 0;
    constexpr int kRounds = 60;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const size_t temporariesBefore = temporaries();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child writes versions after the last one seen, without end, until SIGKILL stops it;
        // its copy of the folder reference is valid because fork duplicated the memory.
        if (pid == 0) {
            SettingsFile writer([&] { return folder.path(); });
            for (long k = last + 1;; ++k) writer.writeText("Soak", "Value", valueOf(k));
        }
        // The writer runs for a random while: yields, not sleeps, so that the moment is the
        // scheduler's and varies from round to round.
        const long yields = std::uniform_int_distribution<long>(0, 20000)(random);
        for (long i = 0; i < yields; ++i) ::sched_yield();
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string text = readBytes(folder.file());
        const std::optional<std::string> value = settings_text::lookup(text, "Soak", "Value");
        ASSERT_TRUE(value) << "the file is not whole: " << text.size() << " bytes";
        // strtol reads the leading digits before the colon, which give the version number.
        const long k = std::strtol(value->c_str(), nullptr, 10);
        // The whole file must equal version k exactly; a partial or mixed write fails here.
        ASSERT_TRUE(text == textOf(k)) << "the file is not version " << k << " whole: " << text.size() << " bytes, "
                                       << textOf(k).size() << " expected";
        // Versions only move forward; k equals last when the writer completed no write in this
        // round.
        ASSERT_GE(k, last) << "an older version came back";
        last = k;
        if (temporaries() > temporariesBefore) ++killedInsideAWrite;
    }
    // The kills landed inside writes, and the writes went on between them.
    EXPECT_GT(killedInsideAWrite, kRounds / 4);
    EXPECT_GT(last, 0);
    // A reader of the surviving file sees the last whole version.
    SettingsFile reader = settingsIn(folder);
    // A capacity of 40000 is more than the longest value (about 38000 characters), so nothing is
    // cut.
    EXPECT_EQ(reader.readText("Soak", "Value", "", 40000), valueOf(last));
}

}  // namespace
}  // namespace kasmon
