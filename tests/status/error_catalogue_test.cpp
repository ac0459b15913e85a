// Verdicts and messages the error catalogue gives for registrar replies.
#include "status/error_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/catalogue.h"

namespace kasmon {
namespace {

// One row: the four-character code, whether it should pass, and the full expected message.
struct CodeCase {
    std::string code;
    bool passed;
    std::string message;
};

// Failures name a row by its quoted code instead of dumping the struct's bytes.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << '"' << c.code << '"'; }

class ErrorCodeVerdict : public testing::TestWithParam<CodeCase> {};

// judgeErrorCode on the bare code and CheckReply on a reply carrying that code must give the same
// verdict and message.
TEST_P(ErrorCodeVerdict, GivesVerdictAndFullMessage) {
    const CodeCase& c = GetParam();
    const ReplyVerdict verdict = judgeErrorCode(c.code);
    EXPECT_EQ(verdict.passed, c.passed);
    EXPECT_EQ(verdict.message, c.message);

    // A reply record carrying the same code is judged the same way.
    CommandReply reply;
    reply.errorCode = c.code;
    const ReplyVerdict fromReply = CheckReply(reply);
    EXPECT_EQ(fromReply.passed, c.passed);
    EXPECT_EQ(fromReply.message, c.message);
}

// Shared fragments: most class headers end in "!\n " and the detail follows straight after. The
// state header ends in a newline with no space, and the unknown-error detail stands in for any
// number without an entry.
const std::string kUnknown = "Неизвестная ошибка!";
const std::string kHardware = "Ошибка оборудования!\n ";
const std::string kFiscalMemory = "Ошибка фискальной памяти!\n ";
const std::string kState = "Команда не может быть выполнена в данном состоянии регистратора!\n";
const std::string kGoods = "Ошибка работы с базой товаров!\n ";
const std::string kSales = "Ошибка работы с продажами!\n ";
const std::string kTmpBuff = "Ошибка TMPBuff!\n ";
const std::string kSim = "Ошибка работы с SIM!\n ";
const std::string kMmc = "Ошибка работы с MMC!\n ";
const std::string kDbf = "Ошибка работы с DBF!\n ";
const std::string kInput = "Ошибка работы с вводом!\n ";
const std::string kPassword = "Неверный пароль доступа!";
const std::string kOverflow = "При выполнении операции \n  обнаружено арифметическое переполнение!";

// The last two digits of a code are the class and the first two the number within it: "0901" is
// number 09 of class 01. Class 00 passes, with a message only for number 00. Classes 03 and 04 put
// the number into the sentence in decimal ("0C04" gives field 12). Class 05 numbers run in hex, so
// "0F05" is its sixteenth entry and "1005" falls past the end. Unlisted classes pass with an empty
// message.
INSTANTIATE_TEST_SUITE_P(
    EveryClass, ErrorCodeVerdict,
    testing::Values(
        // Class 00: only number 00 has a message.
        CodeCase{"0000", true, "Без ошибок!"},
        CodeCase{"0100", true, ""},
        CodeCase{"FF00", true, ""},
        // Class 01.
        CodeCase{"0001", false, kHardware + "Неопределенная ошибка оборудования!"},
        CodeCase{"0901", false, kHardware + "MMC: отказ оборудования!"},
        CodeCase{"0A01", false, kHardware + kUnknown},
        CodeCase{"FF01", false, kHardware + kUnknown},
        // Class 02 has no header.
        CodeCase{"0002", false, "Нет команды с таким кодом!"},
        CodeCase{"0302", false, "Переполнение буфера приемника/передатчика!"},
        CodeCase{"0402", false, kUnknown},
        // Classes 03 and 04 name the field in decimal.
        CodeCase{"0203", false, "Неправильный формат поля номер 2!"},
        CodeCase{"0003", false, "Неправильный формат поля номер 0!"},
        CodeCase{"FF03", false, "Неправильный формат поля номер 255!"},
        CodeCase{"0C04", false, "Значение поля номер 12 выходит за допустимый диапазон!"},
        CodeCase{"1004", false, "Значение поля номер 16 выходит за допустимый диапазон!"},
        // Class 05: numbers in the code are hexadecimal.
        CodeCase{"0305", false,
                 kFiscalMemory + "Дата текущей записи более ранняя \n   чем дата предыдущей записи!"},
        CodeCase{"0F05", false,
                 kFiscalMemory + "Есть не отправленные эквайру документы в течение 72 часов или более!"},
        CodeCase{"1005", false, kFiscalMemory + kUnknown},
        // Class 06: one message whatever the number.
        CodeCase{"0006", false, kPassword},
        CodeCase{"2A06", false, kPassword},
        CodeCase{"FF06", false, kPassword},
        // Class 07: numbers 7 to 12 are a gap before 13.
        CodeCase{"0007", false, kState + "Неверный режим регистратора (перемычка)!"},
        CodeCase{"0707", false, kState + kUnknown},
        CodeCase{"0C07", false, kState + kUnknown},
        CodeCase{"0D07", false,
                 kState + "Операция отвергнута. Выполняется автоматический перевод на зимнее время!"},
        CodeCase{"0E07", false, kState + kUnknown},
        // Class 08: one message whatever the number.
        CodeCase{"0008", false, kOverflow},
        CodeCase{"7F08", false, kOverflow},
        // Class 09: header and detail with no separator.
        CodeCase{"0009", false, "Не обнулено!Не очищено!"},
        CodeCase{"0409", false, "Не обнулено!Ошибка данных"},
        CodeCase{"0509", false, "Не обнулено!" + kUnknown},
        // Class 0A.
        CodeCase{"070A", false, kGoods + "Использование такого типа налога запрещено!"},
        CodeCase{"080A", false, kGoods + kUnknown},
        // Class 0B: number 10 is the code 0A0B.
        CodeCase{"0A0B", false, kSales + "Сдача запрещена с данного типа оплаты!"},
        CodeCase{"120B", false,
                 kSales + "Продажа: достигнуто максимальное количество позиций в чеке \n (комментарии считаются как позиции)!"},
        CodeCase{"130B", false, kSales + kUnknown},
        // Class C0.
        CodeCase{"02C0", false, kTmpBuff + "TMPBuff: за пределами буфера"},
        CodeCase{"03C0", false, kTmpBuff + kUnknown},
        // Class D0.
        CodeCase{"0CD0", false, kSim + "SIM: Копия документа временно не доступна. Идет передача данных!"},
        CodeCase{"0DD0", false, kSim + kUnknown},
        // Class D1.
        CodeCase{"0BD1", false, kMmc + "MMC: Ошибка в записях КСЕФ. Необходимо обратиться в службу сервиса!"},
        CodeCase{"0CD1", false, kMmc + kUnknown},
        // Class F0.
        CodeCase{"00F0", false, kDbf + "ФСтрока: Параметры!"},
        CodeCase{"0CF0", false, kDbf + kUnknown},
        // Class F1.
        CodeCase{"02F1", false, kInput + "Отменено пользователем"},
        CodeCase{"03F1", false, kInput + kUnknown},
        // Classes outside the catalogue pass without a message.
        CodeCase{"000C", true, ""},
        CodeCase{"0110", true, ""},
        CodeCase{"00BF", true, ""},
        CodeCase{"00C1", true, ""},
        CodeCase{"00D2", true, ""},
        CodeCase{"00F2", true, ""},
        CodeCase{"FFFF", true, ""}));

// A code that is not four upper-case hexadecimal digits never counts as success.
struct MalformedCase {
    std::string code;
    std::string shown;  // the code as the message shows it, between the quotes
};

// Failures name a row by the escaped form that the message shows.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << '"' << c.shown << '"'; }

class MalformedErrorCode : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedErrorCode, FailsAndShowsCodeAsReceived) {
    const MalformedCase& c = GetParam();
    // The message quotes the code as received, with unprintable and special bytes escaped.
    const std::string expected = "Неверный код ошибки в ответе регистратора: \"" + c.shown + "\"";

    const ReplyVerdict verdict = judgeErrorCode(c.code);
    EXPECT_FALSE(verdict.passed);
    EXPECT_EQ(verdict.message, expected);

    CommandReply reply;
    reply.errorCode = c.code;
    const ReplyVerdict fromReply = CheckReply(reply);
    EXPECT_FALSE(fromReply.passed);
    EXPECT_EQ(fromReply.message, expected);
}

// Wrong length, spaces, lower-case or non-hex letters, a sign, and a separator are all refused.
// Bytes below 0x20, 0x7F and bytes above it are shown as upper-case "\xHH". The quote and
// backslash get a backslash. A long code is cut after 24 characters and followed by "...". Strings
// holding NUL are built with an explicit length so the NUL is kept.
INSTANTIATE_TEST_SUITE_P(
    NotFourUpperHexDigits, MalformedErrorCode,
    testing::Values(
        MalformedCase{"", ""},
        MalformedCase{"000", "000"},
        MalformedCase{"0", "0"},
        MalformedCase{"00000", "00000"},
        MalformedCase{"0000 ", "0000 "},
        MalformedCase{" 000", " 000"},
        MalformedCase{"0x1z", "0x1z"},
        MalformedCase{"000a", "000a"},
        MalformedCase{"0a0b", "0a0b"},
        MalformedCase{"GG00", "GG00"},
        MalformedCase{"-001", "-001"},
        MalformedCase{"0000;", "0000;"},
        MalformedCase{std::string("00\0" "0", 4), "00\\x000"},
        MalformedCase{std::string("0000\0", 5), "0000\\x00"},
        MalformedCase{std::string("\0\0\0\0", 4), "\\x00\\x00\\x00\\x00"},
        MalformedCase{"\x01" "000", "\\x01000"},
        MalformedCase{"00\x7F" "0", "00\\x7F0"},
        MalformedCase{"\xC0\xC1\xC2\xC3", "\\xC0\\xC1\\xC2\\xC3"},  // cp1251 letters
        MalformedCase{"0\"\\0", "0\\\"\\\\0"},
        MalformedCase{"0000000000111111111122222222223333",
                      "000000000011111111112222..."}));

// NoReply gives the timeout message whatever the code holds, from a success code to an empty or
// non-hex one.
TEST(CheckReply, MissingReplyGivesTimeoutWhateverTheCode) {
    for (const std::string code : {"0000", "0001", "2A06", "00FF", "", "zz"}) {
        CommandReply reply;
        reply.statusWord = NoReply;
        reply.errorCode = code;
        const ReplyVerdict verdict = CheckReply(reply);
        EXPECT_FALSE(verdict.passed) << code;
        EXPECT_EQ(verdict.message, "Таймаут устройства! Ошибка!") << code;
    }
}

// The Nak bit alone makes the reply fail, despite "0000".
TEST(CheckReply, RefusedCommandFailsEvenWithEarlierSuccessCode) {
    // After a NAK the record still carries the previous reply's code.
    CommandReply reply;
    reply.statusWord = Nak;
    reply.errorCode = "0000";
    const ReplyVerdict verdict = CheckReply(reply);
    EXPECT_FALSE(verdict.passed);
    EXPECT_EQ(verdict.message, "Регистратор отклонил команду (NAK)! Ошибка!");
}

TEST(CheckReply, EveryLinkOutcomeFailsWhateverTheCode) {
    struct Case {
        uint32_t bit;
        std::string message;
    };
    // Each link bit overrides the code. The checksum message is the only one without the trailing
    // "Ошибка!".
    const std::vector<Case> cases = {
        {NoReply, "Таймаут устройства! Ошибка!"},
        {Nak, "Регистратор отклонил команду (NAK)! Ошибка!"},
        {ChecksumError, "Неверная контрольная сумма"},
    };
    for (const auto& c : cases) {
        // A success code, a passing class-00 code, a range error and an empty code each fail the
        // same way under a link bit.
        for (const std::string code : {"0000", "0100", "0C04", ""}) {
            CommandReply reply;
            reply.statusWord = c.bit;
            reply.errorCode = code;
            const ReplyVerdict verdict = CheckReply(reply);
            EXPECT_FALSE(verdict.passed) << c.message << " / " << code;
            EXPECT_EQ(verdict.message, c.message) << code;
        }
    }
    CommandReply good;
    good.errorCode = "0000";
    // With no link bit, "0000" passes.
    EXPECT_TRUE(CheckReply(good).passed) << "no link bit: the code decides";
}

// Every detail of two classes: the fiscal memory (with line breaks inside its texts) and the
// registrar state (whose numbers have a gap).
TEST(ErrorCatalogue, FiscalMemoryDetailsInFull) {
    // The index n in this list is the number within class 05, so the list covers numbers 00 to 0F
    // in order.
    const std::vector<std::string> details = {
        "Нет свободного места для записи в ФП!",
        "Ошибка записи в фискальную память!",
        "Заводской номер не установлен!",
        "Дата текущей записи более ранняя \n   чем дата предыдущей записи!",
        "Запрещен выход за пределы суток!",
        "Данные в фискальной памяти неверны!",
        "Фискальная память исчерпана!",
        "Данная команда выполняется только в фискальном режиме!",
        "Дата и время не были установлены \nс момента последнего аварийного обнуления ОЗУ!",
        "С начала смены прошло более 24х часов!",
        "Необходимо скорректировать время!",
        "Ошибка в формате таблицы!",
        "Ошибка в формате даты!",
        "Ошибка в формате времени!",
        "Устанавливаемое время меньше текущего!",
        "Есть не отправленные эквайру документы в течение 72 часов или более!",
    };
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (size_t n = 0; n < details.size(); ++n) {
        // n is written as two upper-case hex digits followed by "05": n = 3 gives "0305", and n =
        // 15 gives "0F05".
        const std::string code = {kHex[n >> 4], kHex[n & 15], '0', '5'};
        const ReplyVerdict verdict = judgeErrorCode(code);
        EXPECT_FALSE(verdict.passed) << code;
        EXPECT_EQ(verdict.message, kFiscalMemory + details[n]) << code;
    }
}

TEST(ErrorCatalogue, RegistrarStateDetailsInFull) {
    // Numbers 07 to 0C of class 07 have no entry and give the unknown detail, while 0D has its
    // own.
    const std::vector<std::pair<std::string, std::string>> details = {
        {"0007", "Неверный режим регистратора (перемычка)!"},
        {"0107", "Команда невыполнима в данном состоянии смены!"},
        {"0207", "Необходимо выгрузить контрольную ленту (бумажную/подписанную)!"},
        {"0307", "Регистратор находится в автономном режиме!"},
        {"0407", "Смена закрыта но не обнулена! (Возможно, требуется выполнить принудительное обнуление контрольной ленты)."},
        {"0507", "Персонализация не выполнена!"},
        {"0607", "Не все данные переданы эквайеру перед сменой налоговых номеров!"},
        {"0707", kUnknown},
        {"0807", kUnknown},
        {"0907", kUnknown},
        {"0A07", kUnknown},
        {"0B07", kUnknown},
        {"0C07", kUnknown},
        {"0D07", "Операция отвергнута. Выполняется автоматический перевод на зимнее время!"},
    };
    for (const auto& [code, detail] : details) {
        const ReplyVerdict verdict = judgeErrorCode(code);
        EXPECT_FALSE(verdict.passed) << code;
        EXPECT_EQ(verdict.message, kState + detail) << code;
    }
}

// The catalogue in the Ukrainian interface: class headers, details, field numbers put into their
// sentences, a malformed code and the link outcomes, each in Ukrainian; the documented Russian texts
// come back with the language.
TEST(ErrorCatalogue, SpeaksUkrainianInTheUkrainianInterface) {
    // The language is global state. The guard's destructor sets Russian again when the test
    // leaves, so later tests get Russian texts even if this one fails part way.
    struct LanguageBack {
        ~LanguageBack() { i18n::setLanguage(i18n::Language::Russian); }
    } back;
    i18n::setLanguage(i18n::Language::Ukrainian);
    // Headers, details, decimal field numbers and the malformed-code message are all Ukrainian,
    // while the lower-case "0a0b" is still refused.
    const std::vector<CodeCase> codes = {
        {"0000", true, "Без помилок!"},
        {"0100", true, ""},
        {"0001", false, "Помилка обладнання!\n Невизначена помилка обладнання!"},
        {"0A01", false, "Помилка обладнання!\n Невідома помилка!"},
        {"0002", false, "Немає команди з таким кодом!"},
        {"0203", false, "Неправильний формат поля номер 2!"},
        {"0C04", false, "Значення поля номер 12 виходить за допустимий діапазон!"},
        {"0305", false, "Помилка фіскальної пам'яті!\n Дата поточного запису раніша, \n   ніж дата попереднього запису!"},
        {"2A06", false, "Неправильний пароль доступу!"},
        {"0D07", false,
         "Команду не можна виконати в цьому стані реєстратора!\n"
         "Операцію відхилено. Виконується автоматичний перехід на зимовий час!"},
        {"0409", false, "Не обнулено!Помилка даних"},
        {"0A0B", false, "Помилка роботи з продажами!\n Решту з цього типу оплати видавати заборонено!"},
        {"0a0b", false, "Неправильний код помилки у відповіді реєстратора: \"0a0b\""},
    };
    for (const CodeCase& c : codes) {
        const ReplyVerdict verdict = judgeErrorCode(c.code);
        EXPECT_EQ(verdict.passed, c.passed) << c.code;
        EXPECT_EQ(verdict.message, c.message) << c.code;
    }
    const struct {
        uint32_t bit;
        std::string message;
    } outcomes[] = {
        {NoReply, "Тайм-аут пристрою! Помилка!"},
        {Nak, "Реєстратор відхилив команду (NAK)! Помилка!"},
        {ChecksumError, "Неправильна контрольна сума"},
    };
    for (const auto& o : outcomes) {
        CommandReply reply;
        reply.statusWord = o.bit;
        // A success code is given so the link bit alone decides the message.
        reply.errorCode = "0000";
        EXPECT_EQ(CheckReply(reply).message, o.message);
    }

    // Russian is set here so the last checks see the Russian texts come back; the guard sets it
    // once more on exit.
    i18n::setLanguage(i18n::Language::Russian);
    EXPECT_EQ(judgeErrorCode("2A06").message, "Неверный пароль доступа!");
    EXPECT_EQ(judgeErrorCode("0C04").message, "Значение поля номер 12 выходит за допустимый диапазон!");
}

}  // namespace
}  // namespace kasmon
