/*
 * Declares a subcommand's syntax by chained calls that add flags, options, repeated options and
 * positional arguments, where range, oneOf, required and optional always change the item declared
 * last, so they must follow one. parse then walks the words once into Arguments: given_ holds
 * every accepted value under its item's name, numbers_ the numbers of ranged items, rest_ the
 * words left for a later Syntax, and error_ the first refusal, prefixed with the command.
 * Arguments only reads what parse stored.
 */
#include "cli/options.h"

#include <utility>

#include "i18n/catalogue.h"
#include "link/parameter_field.h"

namespace kasmon::cli {
namespace {

// Empty results returned by reference when a name was not given, so value() and values() need not
// copy.
const std::string kNothing;
const std::vector<std::string> kNone;

bool isOption(const std::string& word) { return word.rfind("--", 0) == 0; }

// "a", "a или b", "a, b или c".
std::string alternatives(const std::vector<std::string>& words) {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += i + 1 == words.size() ? tx(" или ") : ", ";
        text += words[i];
    }
    return text;
}

}  // namespace

bool Arguments::has(std::string_view name) const { return given_.find(name) != given_.end(); }

const std::string& Arguments::value(std::string_view name) const {
    const auto it = given_.find(name);
    // A flag is stored with no values, so value() gives the empty string for it while has() is
    // true; for a repeated option it gives the last value.
    return it == given_.end() || it->second.empty() ? kNothing : it->second.back();
}

// Only items with a range get a number, and only after their value passed the range check.
std::optional<long long> Arguments::number(std::string_view name) const {
    const auto it = numbers_.find(name);
    if (it == numbers_.end()) return std::nullopt;
    return it->second;
}

const std::vector<std::string>& Arguments::values(std::string_view name) const {
    const auto it = given_.find(name);
    return it == given_.end() ? kNone : it->second;
}

Syntax::Syntax(std::string command) : command_(std::move(command)) {}

void Syntax::add(Item::Kind kind, std::string name, std::string valueName) {
    Item item;
    item.kind = kind;
    item.name = std::move(name);
    item.valueName = std::move(valueName);
    items_.push_back(std::move(item));
}

Syntax& Syntax::flag(std::string name) {
    add(Item::Kind::Flag, std::move(name), {});
    return *this;
}

Syntax& Syntax::option(std::string name, std::string valueName) {
    add(Item::Kind::Option, std::move(name), std::move(valueName));
    return *this;
}

Syntax& Syntax::repeated(std::string name, std::string valueName) {
    add(Item::Kind::Repeated, std::move(name), std::move(valueName));
    return *this;
}

Syntax& Syntax::argument(std::string name) {
    add(Item::Kind::Argument, std::move(name), {});
    // Positional arguments start out required; optional() right after argument() relaxes that.
    items_.back().required = true;
    return *this;
}

Syntax& Syntax::word(std::vector<std::string> words) {
    std::string name;
    // The joined name, such as "get|set|report", is both the key of the value and the name used in
    // messages.
    for (const std::string& w : words) name += (name.empty() ? "" : "|") + w;
    argument(std::move(name));
    return oneOf(std::move(words));
}

Syntax& Syntax::range(long long min, long long max) {
    items_.back().range = std::make_pair(min, max);
    return *this;
}

Syntax& Syntax::oneOf(std::vector<std::string> words) {
    items_.back().words = std::move(words);
    return *this;
}

Syntax& Syntax::required() {
    items_.back().required = true;
    return *this;
}

Syntax& Syntax::optional() {
    items_.back().required = false;
    return *this;
}

Syntax& Syntax::thenRest() {
    thenRest_ = true;
    return *this;
}

const Syntax::Item* Syntax::findOption(std::string_view name) const {
    for (const Item& item : items_)
        if (item.kind != Item::Kind::Argument && item.name == name) return &item;
    return nullptr;
}

std::string Syntax::fail(const std::string& why) const { return command_.empty() ? why : command_ + ": " + why; }

// The range check comes first and stores the number; e.g. with range 0-365 the value "400" is
// refused with both limits named in the message.
std::optional<std::string> Syntax::refusal(const Item& item, const std::string& value, Arguments& into) const {
    if (item.range) {
        const auto [min, max] = *item.range;
        const auto n = parseInteger(value, min, max);
        if (!n)
            return txf("%1 - целое число от %2 до %3, а не «%4»", item.name, min, max, value);
        into.numbers_[item.name] = *n;
    }
    if (!item.words.empty()) {
        for (const std::string& w : item.words)
            if (w == value) return std::nullopt;
        return txf("%1 - %2, а не «%3»", item.name, alternatives(item.words), value);
    }
    return std::nullopt;
}

Arguments Syntax::parse(const std::vector<std::string>& args) const {
    Arguments a;
    std::vector<const Item*> arguments;
    for (const Item& item : items_)
        if (item.kind == Item::Kind::Argument) arguments.push_back(&item);
    size_t filled = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& w = args[i];
        // The rest begins after the last declared argument or, with none declared, at the first
        // word that is not an option (the program's subcommand).
        if (thenRest_ && filled == arguments.size() && (!arguments.empty() || !isOption(w))) {
            a.rest_.assign(args.begin() + static_cast<long>(i), args.end());
            break;
        }
        if (!isOption(w)) {
            // A positional word after every argument was filled is refused unless thenRest already
            // took it.
            if (filled == arguments.size()) {
                a.error_ = fail(txf("лишний аргумент «%1»", w));
                return a;
            }
            const Item& item = *arguments[filled++];
            if (auto why = refusal(item, w, a)) {
                a.error_ = fail(*why);
                return a;
            }
            a.given_[item.name].push_back(w);
            continue;
        }
        // --name=VALUE is the same as --name VALUE.
        const size_t equals = w.find('=');
        const std::string name = w.substr(0, equals);
        const Item* item = findOption(name);
        if (!item) {
            a.error_ = fail(txf("неизвестный ключ %1", name));
            return a;
        }
        if (item->kind == Item::Kind::Flag) {
            if (equals != std::string::npos) {
                a.error_ = fail(txf("ключ %1 указывается без значения", name));
                return a;
            }
            // Giving a flag twice is not an error: it just clears the same empty entry again.
            a.given_[item->name].clear();
            continue;
        }
        if (equals == std::string::npos && i + 1 >= args.size()) {
            a.error_ = fail(txf("после %1 не указано значение %2", name, item->valueName));
            return a;
        }
        // A plain option may appear once; a repeated one accumulates a value each time.
        if (item->kind == Item::Kind::Option && a.has(item->name)) {
            a.error_ = fail(txf("ключ %1 указан дважды", name));
            return a;
        }
        // The next word is taken as the value even when it begins with "--".
        const std::string value = equals == std::string::npos ? args[++i] : w.substr(equals + 1);
        if (auto why = refusal(*item, value, a)) {
            a.error_ = fail(*why);
            return a;
        }
        a.given_[item->name].push_back(value);
    }
    // Arguments left unfilled are refused only when required, and the first missing one is named.
    for (size_t k = filled; k < arguments.size(); ++k) {
        if (arguments[k]->required) {
            a.error_ = fail(txf("не указан аргумент %1", arguments[k]->name));
            return a;
        }
    }
    // Required options are checked last, after every word was accepted.
    for (const Item& item : items_) {
        if (item.kind != Item::Kind::Argument && item.required && !a.has(item.name)) {
            a.error_ = fail(txf("не указан ключ %1", item.name + (item.valueName.empty() ? "" : " " + item.valueName)));
            return a;
        }
    }
    return a;
}

}  // namespace kasmon::cli
