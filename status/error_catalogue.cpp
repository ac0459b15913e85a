// The registrar's error codes: class headers and per-number details, kept as tables.
#include "status/error_catalogue.h"

#include <array>
#include <cstdint>
#include <span>

#include "link/hex.h"

namespace kasmon {
namespace {

// Messages by number within a class; an empty entry is a number the catalogue does not list.
// Class 01: hardware.
constexpr std::array<std::string_view, 10> kClass01Details{
    "Неопределенная ошибка оборудования!",
    "Ошибка принтера!",
    "Ошибка RAM!",
    "Ошибка контрольной суммы памяти программы!",
    "Ошибка Flash памяти!",
    "Ошибка дисплея!",
    "Ошибка часов, необходимо скорректировать время!",
    "Ошибка, возникшая в связи с понижением напряжения питания!",
    "SIM: отказ оборудования!",
    "MMC: отказ оборудования!",
};

// Class 02: command and message.
constexpr std::array<std::string_view, 4> kClass02Details{
    "Нет команды с таким кодом!",
    "Данная функция не поддерживается!",
    "В сообщении нет данных",
    "Переполнение буфера приемника/передатчика!",
};

// Class 05: fiscal memory.
constexpr std::array<std::string_view, 16> kClass05Details{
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

// Class 07: registrar state.
constexpr std::array<std::string_view, 14> kClass07Details{
    "Неверный режим регистратора (перемычка)!",
    "Команда невыполнима в данном состоянии смены!",
    "Необходимо выгрузить контрольную ленту (бумажную/подписанную)!",
    "Регистратор находится в автономном режиме!",
    "Смена закрыта но не обнулена! (Возможно, требуется выполнить принудительное обнуление контрольной ленты).",
    "Персонализация не выполнена!",
    "Не все данные переданы эквайеру перед сменой налоговых номеров!",
    {},  // not listed
    {},  // not listed
    {},  // not listed
    {},  // not listed
    {},  // not listed
    {},  // not listed
    "Операция отвергнута. Выполняется автоматический перевод на зимнее время!",
};

// Class 09: not cleared.
constexpr std::array<std::string_view, 5> kClass09Details{
    "Не очищено!",
    "Чтение-запись по неинициализированному указателю!",
    "Адрес-параметр за пределами зоны!",
    "Выделен недостаточный буфер!",
    "Ошибка данных",
};

// Class 0A: goods base.
constexpr std::array<std::string_view, 8> kClass0ADetails{
    "Нет свободного места для выполнения команды!",
    "Длинна записи больше максимума (>255)!",
    "Артикул (кассир) с данным кодом не найден!",
    "Индекс за пределами базы!",
    "Артикул с данным кодом существует!",
    "Налог запрещен!",
    "Продаж по налоговой группе не было!",
    "Использование такого типа налога запрещено!",
};

// Class 0B: sales.
constexpr std::array<std::string_view, 19> kClass0BDetails{
    "Неверное состояние документа выполняется попытка повторно открыть документ, \n  или выполняется попытка выполнить продажу без предварительного открытия чека!",
    "Недостаточно свободного места для выполнения команды!",
    "Неизвестный тип продажи!",
    "Аннуляция: не может начинаться с данной операции!",
    "Аннуляция: данная операция в чеке не найдена!",
    "Аннуляция: последовательность неполная!",
    "Аннулировать нечего!",
    "Копия чека недоступна!",
    "В кассе недостаточно наличных денег для выполнения операции!",
    "Указанный тип оплаты запрещен для данного чека!",
    "Сдача запрещена с данного типа оплаты!",
    "Значение скидки вышло за допустимый диапазон!",
    "Переполнение итога по чеку!",
    "Переполнение по оплатам в чеке!",
    "Переполнение буфера!",
    "Продажа: ошибка в количестве!",
    "Продажа: ошибка в цене!",
    "Аннуляция: удаляемая последовательность заблокирована!",
    "Продажа: достигнуто максимальное количество позиций в чеке \n (комментарии считаются как позиции)!",
};

// Class C0: temporary buffer.
constexpr std::array<std::string_view, 3> kClassC0Details{
    "TMPBuff: Не соответствует заголовок!",
    "TMPBuff: данные не совпали с ранее сохраненными!",
    "TMPBuff: за пределами буфера",
};

// Class D0: SIM (signing module).
constexpr std::array<std::string_view, 13> kClassD0Details{
    "SIM: неправильный порядок вычисления хэша!",
    "SIM: подпись не совпадает!",
    "SIM: текущий открытый ключ не соответствует сохраненному в ФП!",
    "SIM: Ошибка закрытого ключа!",
    "SIM: ID_DEV не установлен!",
    "SIM: Неверное состояние карты!",
    "SIM: Ошибка подписывания!",
    "SIM: Ошибка формата XML!",
    "SIM: Ошибка версии ключа!",
    "SIM: Документ уничтожен!",
    "SIM: Документ изменен!",
    "SIM: Неверный размер документа!",
    "SIM: Копия документа временно не доступна. Идет передача данных!",
};

// Class D1: MMC card.
constexpr std::array<std::string_view, 12> kClassD1Details{
    "MMC: карточку необходимо форматировать!",
    "MMC: Недостаточно свободного места для выполнения команды!",
    "MMC: Ошибка создания файла, файл с таким именем уже существует!",
    "MMC: Ошибка чтения файла, запрошенный размер на чтение больше фактического размера файла!",
    "MMC: Попытка произвести операции с открытым файлом!",
    "MMC: ошибка открытия файла - не найден файл или директория!",
    "MMC: AccessMode!",
    "MMC: rErrSD_PathLength!",
    "MMC: Ошибка открытия/создания файла!",
    "MMC: Ошибка записи файла!",
    "MMC: Необходимо обратиться в службу сервиса!",
    "MMC: Ошибка в записях КСЕФ. Необходимо обратиться в службу сервиса!",
};

// Class F0: DBF and print lines.
constexpr std::array<std::string_view, 12> kClassF0Details{
    "ФСтрока: Параметры!",
    "ФСтрока: Тип данных",
    "ФСтрока: Выбор шрифта!",
    "ФСтрока: Выравнивание!",
    "ФСтрока: Позиции в строке!",
    "DBF: Формат файла неверен!",
    "DBF: Количество полей больше максимального!",
    "DBF: Обращение к несуществующей записи!",
    "DBF: Недопустимый тип поля!",
    "DBF: Неверное значение в поле!",
    "DBF: Значение для поиска не задано!",
    "DBF: База не открыта!",
};

// Class F1: input line.
constexpr std::array<std::string_view, 3> kClassF1Details{
    "Строка ввода: Величина за пределами!",
    "Строка ввода: Нельзя изменять!",
    "Отменено пользователем",
};

enum class Kind : uint8_t {
    Success,     // class 00
    Details,     // header followed directly by the number's detail
    FieldFormat, // class 03: a parameter field with a wrong format, NN is its position
    FieldRange,  // class 04: a parameter field out of range, NN is its position
    Whole,       // one message for every number
};

struct ErrorClass {
    uint8_t code = 0;
    Kind kind = Kind::Success;
    std::string_view header;                   // the whole message for Kind::Whole
    std::span<const std::string_view> details;
};

constexpr std::array<ErrorClass, 17> kClasses{{
    {0x00, Kind::Success, {}, {}},
    {0x01, Kind::Details, "Ошибка оборудования!\n ", kClass01Details},
    {0x02, Kind::Details, {}, kClass02Details},
    {0x03, Kind::FieldFormat, {}, {}},
    {0x04, Kind::FieldRange, {}, {}},
    {0x05, Kind::Details, "Ошибка фискальной памяти!\n ", kClass05Details},
    {0x06, Kind::Whole, "Неверный пароль доступа!", {}},
    {0x07, Kind::Details, "Команда не может быть выполнена в данном состоянии регистратора!\n", kClass07Details},
    {0x08, Kind::Whole, "При выполнении операции \n  обнаружено арифметическое переполнение!", {}},
    {0x09, Kind::Details, "Не обнулено!", kClass09Details},
    {0x0A, Kind::Details, "Ошибка работы с базой товаров!\n ", kClass0ADetails},
    {0x0B, Kind::Details, "Ошибка работы с продажами!\n ", kClass0BDetails},
    {0xC0, Kind::Details, "Ошибка TMPBuff!\n ", kClassC0Details},
    {0xD0, Kind::Details, "Ошибка работы с SIM!\n ", kClassD0Details},
    {0xD1, Kind::Details, "Ошибка работы с MMC!\n ", kClassD1Details},
    {0xF0, Kind::Details, "Ошибка работы с DBF!\n ", kClassF0Details},
    {0xF1, Kind::Details, "Ошибка работы с вводом!\n ", kClassF1Details},
}};

constexpr uint8_t kNoClass = 0xFF;

// Position in kClasses of every class byte, so that judging a code is one table look-up.
constexpr std::array<uint8_t, 256> kClassIndex = [] {
    std::array<uint8_t, 256> index{};
    index.fill(kNoClass);
    for (size_t i = 0; i < kClasses.size(); ++i) index[kClasses[i].code] = static_cast<uint8_t>(i);
    return index;
}();

constexpr std::string_view kUnknownDetail = "Неизвестная ошибка!";
constexpr std::string_view kNoReplyMessage = "Таймаут устройства! Ошибка!";
constexpr std::string_view kNakMessage = "Регистратор отклонил команду (NAK)! Ошибка!";
constexpr std::string_view kChecksumMessage = "Неверная контрольная сумма";
constexpr std::string_view kMalformedPrefix = "Неверный код ошибки в ответе регистратора: \"";
// A code longer than this is cut in the message; the registrar sends four characters.
constexpr size_t kMaxShownBytes = 24;

// Value of an upper-case hexadecimal digit, or -1.
int hexDigit(char c) { return hexDigitValue(c, false); }

// Failure for a code that is not four upper-case hexadecimal digits. The code comes from the
// wire, so it is shown printable: quotes and backslashes escaped, any other byte outside
// printable ASCII (a control byte, a cp1251 letter, a NUL) as \xNN.
ReplyVerdict malformedCode(std::string_view code) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string message(kMalformedPrefix);
    const size_t shown = code.size() < kMaxShownBytes ? code.size() : kMaxShownBytes;
    for (size_t i = 0; i < shown; ++i) {
        const auto b = static_cast<unsigned char>(code[i]);
        if (b == '"' || b == '\\') {
            message += '\\';
            message += static_cast<char>(b);
        } else if (b >= 0x20 && b < 0x7F) {
            message += static_cast<char>(b);
        } else {
            message += "\\x";
            message += kHex[b >> 4];
            message += kHex[b & 0x0F];
        }
    }
    if (shown < code.size()) message += "...";
    message += '"';
    return {false, std::move(message)};
}

}  // namespace

ReplyVerdict judgeErrorCode(std::string_view code) {
    int digits[4] = {};
    if (code.size() != 4) return malformedCode(code);
    for (size_t i = 0; i < 4; ++i) {
        digits[i] = hexDigit(code[i]);
        if (digits[i] < 0) return malformedCode(code);
    }
    const unsigned number = static_cast<unsigned>(digits[0] * 16 + digits[1]);
    const unsigned classCode = static_cast<unsigned>(digits[2] * 16 + digits[3]);

    const uint8_t index = kClassIndex[classCode];
    if (index == kNoClass) return {true, {}};
    const ErrorClass& cls = kClasses[index];

    switch (cls.kind) {
    case Kind::Success:
        if (number == 0) return {true, "Без ошибок!"};
        return {true, {}};
    case Kind::FieldFormat:
        return {false, "Неправильный формат поля номер " + std::to_string(number) + "!"};
    case Kind::FieldRange:
        return {false,
                "Значение поля номер " + std::to_string(number) + " выходит за допустимый диапазон!"};
    case Kind::Whole:
        return {false, std::string(cls.header)};
    case Kind::Details: {
        std::string_view detail;
        if (number < cls.details.size()) detail = cls.details[number];
        if (detail.empty()) detail = kUnknownDetail;
        std::string message;
        message.reserve(cls.header.size() + detail.size());
        message.append(cls.header).append(detail);
        return {false, std::move(message)};
    }
    }
    return {false, std::string(kUnknownDetail)};
}

ReplyVerdict CheckReply(const CommandReply& reply) {
    if (reply.statusWord & NoReply) return {false, std::string(kNoReplyMessage)};
    // After a NAK the record still holds the error code of an earlier reply: the command itself
    // was refused, so the stale code must not decide.
    if (reply.statusWord & Nak) return {false, std::string(kNakMessage)};
    // A reply damaged on the line: its error code and data cannot be trusted.
    if (reply.statusWord & ChecksumError) return {false, std::string(kChecksumMessage)};
    return judgeErrorCode(reply.errorCode);
}

}  // namespace kasmon
