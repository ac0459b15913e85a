/*
 * Translates the core's Russian texts into Ukrainian through a .mo catalogue linked into the
 * program. The embedded bytes are parsed once, on the first call to ukrainian(), into a map from
 * each Russian text (a plural's first form) to pointers into those same bytes. translate,
 * translatePlural and txn use the map only while the process language is Ukrainian; format and txn
 * then fill placeholders into the chosen form.
 */
#include "i18n/catalogue.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

// The Ukrainian catalogue, a GNU .mo file compiled from i18n/kasmon_uk.po and built into the program.
extern const unsigned char kasmonCatalogueUk[];
extern const std::size_t kasmonCatalogueUkSize;

namespace i18n {
namespace {

struct Translation {
    // One form, or for a text with a count the three Ukrainian forms in catalogue order.
    std::vector<const char*> forms;
};

struct Catalogue {
    // Keys and forms point into the embedded bytes, so nothing is copied; on a repeated key
    // emplace keeps the first entry.
    std::unordered_map<std::string_view, Translation> entries;
};

// An offset whose four bytes do not fit yields 0 rather than a read past the end, and text() then
// rejects the entry.
std::uint32_t word(const unsigned char* data, std::size_t size, std::size_t offset, bool swapped) {
    if (offset > size || size - offset < 4) return 0;
    std::uint32_t w = 0;
    std::memcpy(&w, data + offset, 4);
    if (swapped) w = (w >> 24) | ((w >> 8) & 0xff00u) | ((w << 8) & 0xff0000u) | (w << 24);
    return w;
}

// Reads a .mo file held in memory. The strings stay where they are: the data lives as long as the program.
// A damaged file gives the entries read before the damage (the build checks it, so this is a guard only).
Catalogue readCatalogue(const unsigned char* data, std::size_t size) {
    Catalogue c;
    if (size < 28) return c;
    std::uint32_t magic = 0;
    std::memcpy(&magic, data, 4);
    // The GNU .mo magic read in host order means no swapping; read reversed, every later word is
    // byte-swapped; anything else leaves the catalogue empty.
    const bool swapped = magic == 0xde120495u;
    if (!swapped && magic != 0x950412deu) return c;
    const std::uint32_t count = word(data, size, 8, swapped);
    const std::uint32_t originals = word(data, size, 12, swapped);
    const std::uint32_t translations = word(data, size, 16, swapped);
    auto text = [&](std::uint32_t table, std::uint32_t i, std::string_view& out) {
        const std::size_t at = std::size_t{table} + std::size_t{i} * 8;
        const std::uint32_t length = word(data, size, at, swapped);
        const std::uint32_t offset = word(data, size, at + 4, swapped);
        // size - offset <= length rejects a string whose NUL would lie past the end, and requiring
        // that NUL lets each form be handed out as a C string.
        if (at + 8 > size || offset >= size || size - offset <= length || data[offset + length] != 0) return false;
        out = std::string_view(reinterpret_cast<const char*>(data) + offset, length);
        return true;
    };
    // The first entry that fails the checks ends the loop, so a damaged file keeps only the
    // entries before it.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view original;
        std::string_view translated;
        if (!text(originals, i, original) || !text(translations, i, translated)) break;
        if (original.empty()) continue;  // the catalogue's header
        // A text with a count is stored as "one\0many"; the key is its first form.
        const std::string_view key = original.substr(0, original.find('\0'));
        Translation t;
        std::size_t start = 0;
        // Splits at each NUL: "a\0b" of length 3 gives "a" then "b", and an empty translation
        // gives one empty form.
        while (start <= translated.size()) {
            const std::size_t end = translated.find('\0', start);
            t.forms.push_back(translated.data() + start);
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        c.entries.emplace(key, std::move(t));
    }
    return c;
}

// A function-local static is initialised exactly once, even when several threads arrive together.
const Catalogue& ukrainian() {
    static const Catalogue catalogue = readCatalogue(kasmonCatalogueUk, kasmonCatalogueUkSize);
    return catalogue;
}

// Not atomic: this relies on setLanguage running before other threads start.
Language current = Language::Russian;

}  // namespace

// Worked: 21 gives 0; 11 gives 2 because n % 100 is 11; 23 gives 1; 13 gives 2; 0 and 5 give 2.
std::size_t ukrainianPluralForm(unsigned long long n) {
    if (n % 10 == 1 && n % 100 != 11) return 0;
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20)) return 1;
    return 2;
}

void setLanguage(Language language) {
    if (language == Language::Ukrainian) ukrainian();  // read once, before any other thread asks
    current = language;
}

Language language() { return current; }

const char* languageCode(Language language) { return language == Language::Ukrainian ? "uk" : "ru"; }

// The pointer converts to a string_view, so the lookup compares text, not addresses.
const char* translate(const char* russian) {
    if (current == Language::Russian || russian == nullptr) return russian;
    const auto& entries = ukrainian().entries;
    const auto it = entries.find(russian);
    return it == entries.end() || it->second.forms.empty() ? russian : it->second.forms.front();
}

// Keyed on the singular form. The index is clamped to the last form, so an entry with fewer than
// three forms is still read in bounds. Without a translation, Russian picks one only for exactly
// 1, so 21 gets many.
const char* translatePlural(const char* one, const char* many, unsigned long long n) {
    if (current == Language::Ukrainian) {
        const auto& entries = ukrainian().entries;
        const auto it = entries.find(one);
        if (it != entries.end() && !it->second.forms.empty()) {
            const auto& forms = it->second.forms;
            return forms[std::min(ukrainianPluralForm(n), forms.size() - 1)];
        }
    }
    return n == 1 ? one : many;
}

// Worked: with arguments {"a","b"}, "%2-%1 %% %3" gives "b-a % %3", because %3 has no argument and
// is copied unchanged.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string out;
    out.reserve(pattern.size() + 16 * arguments.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char ch = pattern[i];
        if (ch == '%' && i + 1 < pattern.size()) {
            const char next = pattern[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < arguments.size()) {
                out += *(arguments.begin() + (next - '1'));
                ++i;
                continue;
            }
        }
        out += ch;
    }
    return out;
}

std::size_t catalogueSize() { return ukrainian().entries.size(); }

}  // namespace i18n

// Only %n is replaced, by n in decimal; any other % is copied together with the character after
// it.
std::string txn(const char* one, const char* many, unsigned long long n) {
    const std::string count = std::to_string(n);
    const std::string_view form = i18n::translatePlural(one, many, n);
    std::string out;
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] == '%' && i + 1 < form.size() && form[i + 1] == 'n') {
            out += count;
            ++i;
        } else {
            out += form[i];
        }
    }
    return out;
}
