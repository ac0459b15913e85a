// The registrar's error codes: class headers and per-number details, kept as tables of the Russian
// texts and said in the interface's language when a code is judged.
#include "status/error_catalogue.h"

#include <array>
#include <cstdint>
#include <span>

#include "i18n/catalogue.h"
#include "link/hex.h"

namespace kasmon {
namespace {

// Messages by number within a class; an empty entry is a number the catalogue does not list.
// Class 01: hardware.
constexpr std::array<std::string_view, 10> kClass01Details{
    txMark("Неопределенная ошибка оборудования!"),
    txMark("Ошибка принтера!"),
    txMark("Ошибка RAM!"),
    txMark("Ошибка контрольной суммы памяти программы!"),
    txMark("Ошибка Flash памяти!"),
    txMark("Ошибка дисплея!"),
    txMark("Ошибка часов, необходимо скорректировать время!"),
    txMark("Ошибка, возникшая в связи с понижением напряжения питания!"),
    txMark("SIM: отказ оборудования!"),
    txMark("MMC: отказ оборудования!"),
};

// Class 02: command and message.
constexpr std::array<std::string_view, 4> kClass02Details{
    txMark("Нет команды с таким кодом!"),
    txMark("Данная функция не поддерживается!"),
    txMark("В сообщении нет данных"),
    txMark("Переполнение буфера приемника/передатчика!"),
};

// Class 05: fiscal memory.
constexpr std::array<std::string_view, 16> kClass05Details{
    txMark("Нет свободного места для записи в ФП!"),
    txMark("Ошибка записи в фискальную память!"),
    txMark("Заводской номер не установлен!"),
    txMark("Дата текущей записи более ранняя \n   чем дата предыдущей записи!"),
    txMark("Запрещен выход за пределы суток!"),
    txMark("Данные в фискальной памяти неверны!"),
    txMark("Фискальная память исчерпана!"),
    txMark("Данная команда выполняется только в фискальном режиме!"),
    txMark("Дата и время не были установлены \nс момента последнего аварийного обнуления ОЗУ!"),
    txMark("С начала смены прошло более 24х часов!"),
    txMark("Необходимо скорректировать время!"),
    txMark("Ошибка в формате таблицы!"),
    txMark("Ошибка в формате даты!"),
    txMark("Ошибка в формате времени!"),
    txMark("Устанавливаемое время меньше текущего!"),
    txMark("Есть не отправленные эквайру документы в течение 72 часов или более!"),
};

// Class 07: registrar state.
constexpr std::array<std::string_view, 14> kClass07Details{
    txMark("Неверный режим регистратора (перемычка)!"),
    txMark("Команда невыполнима в данном состоянии смены!"),
    txMark("Необходимо выгрузить контрольную ленту (бумажную/подписанную)!"),
    txMark("Регистратор находится в автономном режиме!"),
    txMark("Смена закрыта но не обнулена! (Возможно, требуется выполнить принудительное обнуление контрольной ленты)."),
    txMark("Персонализация не выполнена!"),
    txMark("Не все данные переданы эквайеру перед сменой налоговых номеров!"),
    {},  // not listed
    {},  // not listed
    {},  // not listed
    {},  // not listed
    {},  // not listed
    {},  // not listed
    txMark("Операция отвергнута. Выполняется автоматический перевод на зимнее время!"),
};

// Class 09: not cleared.
constexpr std::array<std::string_view, 5> kClass09Details{
    txMark("Не очищено!"),
    txMark("Чтение-запись по неинициализированному указателю!"),
    txMark("Адрес-параметр за пределами зоны!"),
    txMark("Выделен недостаточный буфер!"),
    txMark("Ошибка данных"),
};

// Class 0A: goods base.
constexpr std::array<std::string_view, 8> kClass0ADetails{
    txMark("Нет свободного места для выполнения команды!"),
    txMark("Длинна записи больше максимума (>255)!"),
    txMark("Артикул (кассир) с данным кодом не найден!"),
    txMark("Индекс за пределами базы!"),
    txMark("Артикул с данным кодом существует!"),
    txMark("Налог запрещен!"),
    txMark("Продаж по налоговой группе не было!"),
    txMark("Использование такого типа налога запрещено!"),
};

// Class 0B: sales.
constexpr std::array<std::string_view, 19> kClass0BDetails{
    txMark("Неверное состояние документа выполняется попытка повторно открыть документ, \n  или выполняется попытка выполнить продажу без предварительного открытия чека!"),
    txMark("Недостаточно свободного места для выполнения команды!"),
    txMark("Неизвестный тип продажи!"),
    txMark("Аннуляция: не может начинаться с данной операции!"),
    txMark("Аннуляция: данная операция в чеке не найдена!"),
    txMark("Аннуляция: последовательность неполная!"),
    txMark("Аннулировать нечего!"),
    txMark("Копия чека недоступна!"),
    txMark("В кассе недостаточно наличных денег для выполнения операции!"),
    txMark("Указанный тип оплаты запрещен для данного чека!"),
    txMark("Сдача запрещена с данного типа оплаты!"),
    txMark("Значение скидки вышло за допустимый диапазон!"),
    txMark("Переполнение итога по чеку!"),
    txMark("Переполнение по оплатам в чеке!"),
    txMark("Переполнение буфера!"),
    txMark("Продажа: ошибка в количестве!"),
    txMark("Продажа: ошибка в цене!"),
    txMark("Аннуляция: удаляемая последовательность заблокирована!"),
    txMark("Продажа: достигнуто максимальное количество позиций в чеке \n (комментарии считаются как позиции)!"),
};

// Class C0: temporary buffer.
constexpr std::array<std::string_view, 3> kClassC0Details{
    txMark("TMPBuff: Не соответствует заголовок!"),
    txMark("TMPBuff: данные не совпали с ранее сохраненными!"),
    txMark("TMPBuff: за пределами буфера"),
};

// Class D0: SIM (signing module).
constexpr std::array<std::string_view, 13> kClassD0Details{
    txMark("SIM: неправильный порядок вычисления хэша!"),
    txMark("SIM: подпись не совпадает!"),
    txMark("SIM: текущий открытый ключ не соответствует сохраненному в ФП!"),
    txMark("SIM: Ошибка закрытого ключа!"),
    txMark("SIM: ID_DEV не установлен!"),
    txMark("SIM: Неверное состояние карты!"),
    txMark("SIM: Ошибка подписывания!"),
    txMark("SIM: Ошибка формата XML!"),
    txMark("SIM: Ошибка версии ключа!"),
    txMark("SIM: Документ уничтожен!"),
    txMark("SIM: Документ изменен!"),
    txMark("SIM: Неверный размер документа!"),
    txMark("SIM: Копия документа временно не доступна. Идет передача данных!"),
};

// Class D1: MMC card.
constexpr std::array<std::string_view, 12> kClassD1Details{
    txMark("MMC: карточку необходимо форматировать!"),
    txMark("MMC: Недостаточно свободного места для выполнения команды!"),
    txMark("MMC: Ошибка создания файла, файл с таким именем уже существует!"),
    txMark("MMC: Ошибка чтения файла, запрошенный размер на чтение больше фактического размера файла!"),
    txMark("MMC: Попытка произвести операции с открытым файлом!"),
    txMark("MMC: ошибка открытия файла - не найден файл или директория!"),
    "MMC: AccessMode!",
    "MMC: rErrSD_PathLength!",
    txMark("MMC: Ошибка открытия/создания файла!"),
    txMark("MMC: Ошибка записи файла!"),
    txMark("MMC: Необходимо обратиться в службу сервиса!"),
    txMark("MMC: Ошибка в записях КСЕФ. Необходимо обратиться в службу сервиса!"),
};

// Class F0: DBF and print lines.
constexpr std::array<std::string_view, 12> kClassF0Details{
    txMark("ФСтрока: Параметры!"),
    txMark("ФСтрока: Тип данных"),
    txMark("ФСтрока: Выбор шрифта!"),
    txMark("ФСтрока: Выравнивание!"),
    txMark("ФСтрока: Позиции в строке!"),
    txMark("DBF: Формат файла неверен!"),
    txMark("DBF: Количество полей больше максимального!"),
    txMark("DBF: Обращение к несуществующей записи!"),
    txMark("DBF: Недопустимый тип поля!"),
    txMark("DBF: Неверное значение в поле!"),
    txMark("DBF: Значение для поиска не задано!"),
    txMark("DBF: База не открыта!"),
};

// Class F1: input line.
constexpr std::array<std::string_view, 3> kClassF1Details{
    txMark("Строка ввода: Величина за пределами!"),
    txMark("Строка ввода: Нельзя изменять!"),
    txMark("Отменено пользователем"),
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
    {0x01, Kind::Details, txMark("Ошибка оборудования!\n "), kClass01Details},
    {0x02, Kind::Details, {}, kClass02Details},
    {0x03, Kind::FieldFormat, {}, {}},
    {0x04, Kind::FieldRange, {}, {}},
    {0x05, Kind::Details, txMark("Ошибка фискальной памяти!\n "), kClass05Details},
    {0x06, Kind::Whole, txMark("Неверный пароль доступа!"), {}},
    {0x07, Kind::Details, txMark("Команда не может быть выполнена в данном состоянии регистратора!\n"), kClass07Details},
    {0x08, Kind::Whole, txMark("При выполнении операции \n  обнаружено арифметическое переполнение!"), {}},
    {0x09, Kind::Details, txMark("Не обнулено!"), kClass09Details},
    {0x0A, Kind::Details, txMark("Ошибка работы с базой товаров!\n "), kClass0ADetails},
    {0x0B, Kind::Details, txMark("Ошибка работы с продажами!\n "), kClass0BDetails},
    {0xC0, Kind::Details, txMark("Ошибка TMPBuff!\n "), kClassC0Details},
    {0xD0, Kind::Details, txMark("Ошибка работы с SIM!\n "), kClassD0Details},
    {0xD1, Kind::Details, txMark("Ошибка работы с MMC!\n "), kClassD1Details},
    {0xF0, Kind::Details, txMark("Ошибка работы с DBF!\n "), kClassF0Details},
    {0xF1, Kind::Details, txMark("Ошибка работы с вводом!\n "), kClassF1Details},
}};

constexpr uint8_t kNoClass = 0xFF;

// Position in kClasses of every class byte, so that judging a code is one table look-up.
constexpr std::array<uint8_t, 256> kClassIndex = [] {
    std::array<uint8_t, 256> index{};
    index.fill(kNoClass);
    for (size_t i = 0; i < kClasses.size(); ++i) index[kClasses[i].code] = static_cast<uint8_t>(i);
    return index;
}();

constexpr std::string_view kUnknownDetail = txMark("Неизвестная ошибка!");
constexpr std::string_view kNoReplyMessage = txMark("Таймаут устройства! Ошибка!");
constexpr std::string_view kNakMessage = txMark("Регистратор отклонил команду (NAK)! Ошибка!");
constexpr std::string_view kChecksumMessage = txMark("Неверная контрольная сумма");
// A code longer than this is cut in the message; the registrar sends four characters.
constexpr size_t kMaxShownBytes = 24;

// A marked text of the tables in the interface's language (every entry is a literal, so it ends with NUL).
std::string_view translated(std::string_view marked) {
    return marked.empty() ? marked : std::string_view(tx(marked.data()));
}

// Value of an upper-case hexadecimal digit, or -1.
int hexDigit(char c) { return hexDigitValue(c, false); }

// Failure for a code that is not four upper-case hexadecimal digits. The code comes from the
// wire, so it is shown printable: quotes and backslashes escaped, any other byte outside
// printable ASCII (a control byte, a cp1251 letter, a NUL) as \xNN.
ReplyVerdict malformedCode(std::string_view code) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string message;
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
    return {false, txf("Неверный код ошибки в ответе регистратора: \"%1\"", message)};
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
        if (number == 0) return {true, tx("Без ошибок!")};
        return {true, {}};
    case Kind::FieldFormat:
        return {false, txf("Неправильный формат поля номер %1!", number)};
    case Kind::FieldRange:
        return {false, txf("Значение поля номер %1 выходит за допустимый диапазон!", number)};
    case Kind::Whole:
        return {false, std::string(translated(cls.header))};
    case Kind::Details: {
        std::string_view detail;
        if (number < cls.details.size()) detail = cls.details[number];
        if (detail.empty()) detail = kUnknownDetail;
        std::string message(translated(cls.header));
        message.append(translated(detail));
        return {false, std::move(message)};
    }
    }
    return {false, std::string(translated(kUnknownDetail))};
}

ReplyVerdict CheckReply(const CommandReply& reply) {
    if (reply.statusWord & NoReply) return {false, std::string(translated(kNoReplyMessage))};
    // After a NAK the record still holds the error code of an earlier reply: the command itself
    // was refused, so the stale code must not decide.
    if (reply.statusWord & Nak) return {false, std::string(translated(kNakMessage))};
    // A reply damaged on the line: its error code and data cannot be trusted.
    if (reply.statusWord & ChecksumError) return {false, std::string(translated(kChecksumMessage))};
    return judgeErrorCode(reply.errorCode);
}

}  // namespace kasmon
