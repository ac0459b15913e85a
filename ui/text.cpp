/*
 * Converts between widget QStrings, the core's UTF-8 texts and code page 1251 bytes, going through
 * UTF-8 in each direction, and reads typed numbers. Each OrTell function calls its plain reader
 * and shows an error through the dialogs when that reader yields nothing.
 */
#include "ui/text.h"

#include "link/protocol.h"

#include <charconv>

#include <QCoreApplication>
#include <cmath>

#include "link/cp1251.h"
#include "link/fixed_decimal.h"
#include "ui/dialogs.h"

namespace ui {

QString defaultPassword() {
    // Each byte of the protocol's password becomes one Latin-1 character.
    return QString::fromLatin1(kasmon::protocol::kDefaultPassword.data(),
                               static_cast<qsizetype>(kasmon::protocol::kDefaultPassword.size()));
}

std::optional<std::string> toCp1251(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return kasmon::utf8ToCp1251(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

QString fromCp1251(std::string_view bytes) {
    return fromUtf8(kasmon::cp1251ToUtf8(bytes));
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString notCp1251Message(const QString& text) {
    return QCoreApplication::translate("Text", "Текст «%1» содержит символы, которые регистратор не может напечатать.").arg(text);
}

std::optional<std::string> toCp1251OrTell(const QString& text, Dialogs& dialogs) {
    auto bytes = toCp1251(text);
    if (!bytes) dialogs.error(notCp1251Message(text));
    return bytes;
}

std::optional<long long> readInteger(const QString& text) {
    // Characters outside Latin-1 become '?', which the parse then rejects.
    const QByteArray t = text.trimmed().toLatin1();
    if (t.isEmpty()) return std::nullopt;
    const char* b = t.constData();
    const char* e = b + t.size();
    // from_chars takes a leading '-' but not '+', so one '+' is skipped here: '+7' reads as 7.
    if (*b == '+') ++b;
    long long v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    // The whole text must parse: '12,5' stops at ',' and fails, and a value beyond long long fails
    // as out of range.
    if (ec != std::errc() || p != e) return std::nullopt;
    return v;
}

std::optional<double> readDecimal(const QString& text) {
    const QByteArray t = text.trimmed().toLatin1();
    if (t.isEmpty()) return std::nullopt;
    const char* b = t.constData();
    const char* e = b + t.size();
    if (*b == '+') ++b;
    double v = 0;
    // The fixed format takes '12.5' but not '1e3', which stops at 'e' and then fails the end
    // check.
    auto [p, ec] = std::from_chars(b, e, v, std::chars_format::fixed);
    // from_chars also reads inf and nan, and isfinite refuses them.
    if (ec != std::errc() || p != e || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString notANumberMessage(const QString& text) {
    return QCoreApplication::translate("Text", "«%1» не является числом.").arg(text);
}

QString tooLargeMessage(const QString& boxName, const QString& text, int decimals) {
    return QCoreApplication::translate("Text", "«%1»: «%2» - слишком большое значение, не более %3.")
        .arg(boxName, text, fromUtf8(kasmon::formatDecimalUnits(kasmon::largestUnits(decimals), decimals)));
}

bool tellIfTooLarge(const QString& boxName, const QString& text, int decimals, Dialogs& dialogs) {
    const QByteArray latin = text.toLatin1();
    // Nothing is shown and false is returned unless decimalBeyond finds the text past largestUnits
    // for these decimals.
    if (!kasmon::decimalBeyond(std::string_view(latin.constData(), static_cast<size_t>(latin.size())), decimals,
                               kasmon::largestUnits(decimals)))
        return false;
    dialogs.error(tooLargeMessage(boxName, text, decimals));
    return true;
}

std::optional<long long> readIntegerOrTell(const QString& text, Dialogs& dialogs) {
    auto v = readInteger(text);
    if (!v) dialogs.error(notANumberMessage(text));
    return v;
}

std::optional<double> readDecimalOrTell(const QString& text, Dialogs& dialogs) {
    auto v = readDecimal(text);
    if (!v) dialogs.error(notANumberMessage(text));
    return v;
}

}  // namespace ui
