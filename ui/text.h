// The one boundary between the texts the user sees (QString) and the code page 1251 bytes that
// travel to the registrar, and the reading of numbers typed into boxes.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class Dialogs;

// The registrar's factory password, as the password boxes start.
QString defaultPassword();

// A widget's text as code page 1251 bytes; nothing when a character has no code page 1251 form.
std::optional<std::string> toCp1251(const QString& text);
// A reply field or settings value (code page 1251) as a QString.
QString fromCp1251(std::string_view bytes);
// A text of the core (UTF-8: an operation's message, a caption) as a QString.
QString fromUtf8(std::string_view text);
// The message shown when a text holds a character the registrar cannot print.
QString notCp1251Message(const QString& text);

// Converts a widget's text for a parameter text; when impossible, shows notCp1251Message and
// returns nothing, so that nothing is sent for the click.
std::optional<std::string> toCp1251OrTell(const QString& text, Dialogs& dialogs);

// Numbers typed by the user ('.' as the decimal separator, blanks around allowed). On failure the
// message names the value, for example "«12,5» не является числом."
std::optional<long long> readInteger(const QString& text);
std::optional<double> readDecimal(const QString& text);
QString notANumberMessage(const QString& text);
// Quantities (three decimals) and amounts (two) beyond what the registrar takes have one wording
// for every box, naming the box and the limit: "«Кол-во»: «100000» - слишком большое значение, не
// более 99999.999."
QString tooLargeMessage(const QString& boxName, const QString& text, int decimals);
// Shows tooLargeMessage as an error when the text is a decimal beyond the limit of its kind
// (kasmon::largestUnits); true when it did, and the value is then not to be used.
bool tellIfTooLarge(const QString& boxName, const QString& text, int decimals, Dialogs& dialogs);
// The same, showing the message through the dialogs when the text is not a number.
std::optional<long long> readIntegerOrTell(const QString& text, Dialogs& dialogs);
std::optional<double> readDecimalOrTell(const QString& text, Dialogs& dialogs);

}  // namespace ui
