// What a kasmon-cli command line may hold, declared once by the program and by each subcommand,
// and the one parser that checks arguments against it: parsed values, or one usage error in the
// product's words.
//
//   const Arguments a = Syntax("flash-read")
//                           .argument("START").argument("COUNT").argument("FILE")
//                           .option("--repeats", "R").range(0, 100)
//                           .parse(args);
//   if (!a.ok()) return c.usage(a.error());
//
// Options are the words that begin with "--", anywhere among the arguments; an option's value is
// the next word, whatever it holds, or what follows "=" in the same word (--size=16x2). Every other
// word is an argument, taken in the declared order.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kasmon::cli {

// The outcome of a parse: the values given, or the one reason the command line is refused.
class Arguments {
public:
    bool ok() const { return error_.empty(); }
    // The usage error, one line ("report goods: не указан ключ --first CODE"); empty when ok.
    const std::string& error() const { return error_; }

    // A flag or an option given, or an argument present.
    bool has(std::string_view name) const;
    // An option's value (its last, for a repeated one) or an argument's word; empty when absent.
    const std::string& value(std::string_view name) const;
    // The checked number of an option or argument declared with a range; absent when not given.
    std::optional<long long> number(std::string_view name) const;
    // Every value of a repeated option, in the order given.
    const std::vector<std::string>& values(std::string_view name) const;
    // What followed the declared arguments when the syntax leaves the rest to another parser (the
    // program's subcommand and its arguments, a subcommand's form and its own options).
    const std::vector<std::string>& rest() const { return rest_; }

private:
    friend class Syntax;
    std::string error_;
    std::map<std::string, std::vector<std::string>, std::less<>> given_;
    std::map<std::string, long long, std::less<>> numbers_;
    std::vector<std::string> rest_;
};

// The declaration. Each call adds one option or argument; range, oneOf and optional qualify the
// one declared last.
class Syntax {
public:
    // command names the command in the messages ("report periodic"); empty for the program's own
    // options.
    explicit Syntax(std::string command = {});

    // --name without a value.
    Syntax& flag(std::string name);
    // --name VALUE, at most once; valueName is its placeholder in the help ("N", "FILE").
    Syntax& option(std::string name, std::string valueName);
    // --name VALUE, as often as wanted.
    Syntax& repeated(std::string name, std::string valueName);
    // An argument, required unless marked optional; name as in the help ("FILE").
    Syntax& argument(std::string name);
    // An argument that is one of a few words ("get", "set"); the help writes it get|set.
    Syntax& word(std::vector<std::string> words);

    // The value must be a whole number from min to max.
    Syntax& range(long long min, long long max);
    // The value must be one of these words.
    Syntax& oneOf(std::vector<std::string> words);
    // An option that must be given, or an argument that may be left out (only the last ones may).
    Syntax& required();
    Syntax& optional();
    // Once the declared arguments are filled, everything after them is left in Arguments::rest
    // unparsed; options before that point are parsed as declared.
    Syntax& thenRest();

    Arguments parse(const std::vector<std::string>& args) const;

private:
    struct Item {
        enum class Kind { Flag, Option, Repeated, Argument } kind = Kind::Flag;
        std::string name;
        std::string valueName;
        bool required = false;
        std::optional<std::pair<long long, long long>> range;
        std::vector<std::string> words;
    };
    void add(Item::Kind kind, std::string name, std::string valueName);
    const Item* findOption(std::string_view name) const;
    // The value checked against the item's range and words; the reason when it fails.
    std::optional<std::string> refusal(const Item& item, const std::string& value, Arguments& into) const;
    std::string fail(const std::string& why) const;

    std::string command_;
    std::vector<Item> items_;
    bool thenRest_ = false;
};

}  // namespace kasmon::cli
