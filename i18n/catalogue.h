// The language of the texts the user reads, for the Qt-free core and kasmon-cli.
//
// Texts are written in the source in Russian, exactly as the product documents them, and the Russian
// interface shows them unchanged. A Ukrainian interface looks each one up in the Ukrainian catalogue
// (i18n/kasmon_uk.po, compiled into the program at build time). The windows translate their own
// captions with Qt's tr(); the texts they take from the core come through here.
//
// Marking, read by the catalogue's extraction (i18n/update.sh):
//   tx("Текст")                      a text shown to the user
//   txf("Записано %1 из %2", k, n)   the same with %1 .. %9 filled in (the translation may reorder them)
//   txn("%n строка", "%n строк", n)  a text with a count: the Russian forms as documented (the first for
//                                    n == 1, the second otherwise), Ukrainian with its three forms; %n is n
//   txMark("Текст")                  marks a text kept in a table and passed to tx() where it is shown
//   asIs("ПІДПИС")                   a text of the registrar's or of a file format (sent to the registrar,
//                                    read from its replies, written for other programs): it never changes
//                                    with the language, and the mark says so to the reader and to the check
//                                    that every user-visible text is marked
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace i18n {

enum class Language { Russian, Ukrainian };

// The language of the whole process: chosen once at start, before any thread is started.
void setLanguage(Language language);
Language language();

// "ru" / "uk".
const char* languageCode(Language language);

// The translation of a Russian text into the current language, or the text itself when it is Russian or the
// catalogue has no translation for it. The pointer stays valid for the life of the process.
const char* translate(const char* russian);
// The form for a count n: the Russian forms one / many, or the catalogue's Ukrainian form for n.
const char* translatePlural(const char* one, const char* many, unsigned long long n);

// Replaces %1 .. %9 in a format with the arguments, in one pass (an argument that itself holds "%2" is not
// expanded again); "%%" gives '%', and a % followed by anything else is kept.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// The text of one argument of txf().
inline std::string_view argumentText(std::string_view text) { return text; }
inline std::string_view argumentText(const std::string& text) { return text; }
inline std::string_view argumentText(const char* text) { return text; }
template <typename Number, typename = std::enable_if_t<std::is_integral_v<Number>>>
std::string argumentText(Number n) {
    return std::to_string(n);
}

// Which of the catalogue's three Ukrainian forms a count takes: 0 for 1, 21, 31 ... (not 11); 1 for 2-4,
// 22-24 ... (not 12-14); 2 otherwise.
std::size_t ukrainianPluralForm(unsigned long long n);

// The translations the Ukrainian catalogue holds.
std::size_t catalogueSize();

}  // namespace i18n

inline const char* tx(const char* russian) { return i18n::translate(russian); }

template <typename... Arguments>
std::string txf(const char* russianPattern, const Arguments&... arguments) {
    // Each argument's text is made first and kept alive for the call.
    return [&](const auto&... texts) {
        return i18n::format(i18n::translate(russianPattern), {std::string_view(texts)...});
    }(i18n::argumentText(arguments)...);
}

std::string txn(const char* one, const char* many, unsigned long long n);

constexpr const char* txMark(const char* russian) { return russian; }
constexpr const char* asIs(const char* text) { return text; }
