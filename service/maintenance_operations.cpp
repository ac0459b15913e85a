/*
 * Runs the device sequences behind the maintenance windows: the reminder's text and settings,
 * reading it back, its printed report, and the service counters with their table, read, set and
 * display text. Reminder steps go through maintenanceStep, which adds an exact "0000" check to
 * judgeStep; counter reads and sets use judgeStep alone. tell passes each failed step to the
 * optional StepFailed callback. The done and total fields count the steps that passed.
 */
#include "service/maintenance_operations.h"

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/hex.h"
#include <iterator>

#include "link/parameter_field.h"
#include "link/protocol.h"
#include "reports/report_inputs.h"
#include "shell/registrar_session.h"

namespace kasmon::service {
namespace {

// The factory password is used for the reminder's text lines, its read and its report, whatever
// password the caller holds.
constexpr std::string_view kFactory = protocol::kDefaultPassword;

// One maintenance step: judged as every step, and a passing code other than "0000" fails too.
OperationOutcome maintenanceStep(RegistrarSession& session, uint8_t command, const CommandReply* reply) {
    // A reply that judgeStep passes still fails unless its code is exactly "0000". Only the kind
    // and message are replaced, and the rest of judgeStep's outcome is kept.
    OperationOutcome o = judgeStep(session, command, reply);
    if (o.ok() && reply->errorCode != "0000") {
        o.kind = OperationOutcome::Kind::DeviceError;
        o.message = tx(kMaintenanceError);
    }
    return o;
}

// An empty StepFailed is skipped. The return value tells the caller whether to go on.
bool tell(const OperationOutcome& o, const StepFailed& failed) {
    if (!o.ok() && failed) failed(o);
    return o.ok();
}

// A character counts as a hexadecimal digit when hexDigitValue gives it a value of 0 or more.
bool hexDigit(char c) { return hexDigitValue(c) >= 0; }

}  // namespace

OperationOutcome setReminder(RegistrarSession& session, const std::vector<std::string>& messageLines,
                             std::string_view oldPassword, std::string_view newPassword, const Reminder& reminder,
                             const StepFailed& failed) {
    long done = 0;
    bool first = true;
    for (const std::string& line : messageLines) {
        // The first line is sent even when empty, and later empty lines are skipped without a
        // command. For example, {"A", "", "B"} sends "A" with 0 and "B" with 1, so done is 2.
        if (!first && line.empty()) continue;
        const int continuation = first ? 0 : 1;
        OperationOutcome o = maintenanceStep(session, cmd::SetReminderTextLine, session.run([&](DeviceCommandSet& c) {
            return c.SetReminderTextLine(kFactory, continuation, line);
        }));
        // On failure, done counts only the lines sent before it.
        if (!tell(o, failed)) {
            o.done = done;
            return o;
        }
        first = false;
        ++done;
    }
    // The settings command is sent even when there are no message lines. It uses the caller's old
    // and new passwords, not the factory one.
    OperationOutcome o = maintenanceStep(session, cmd::SetReminder, session.run([&](DeviceCommandSet& c) {
        return c.SetReminder(oldPassword, newPassword, reminder.date, reminder.days, reminder.mask);
    }));
    if (!tell(o, failed)) {
        o.done = done;
        return o;
    }
    // A success keeps the reminder's own reply.
    o.done = o.total = done + 1;
    return o;
}

ReadReminder getReminder(RegistrarSession& session) {
    ReadReminder r;
    const CommandReply* reply = session.run([&](DeviceCommandSet& c) { return c.GetReminder(kFactory); });
    r.outcome = maintenanceStep(session, cmd::GetReminder, reply);
    if (!r.outcome.ok()) return r;
    const std::string_view date = reply->field(0);
    const std::string_view mask = reply->field(2);
    // The days must be 0..9999, the date must pass reports::displayDate, and the mask must be
    // exactly two hexadecimal digits.
    const auto days = parseInteger(reply->field(1), 0, 9999);
    if (!reports::displayDate(date) || !days || mask.size() != 2 || !hexDigit(mask[0]) || !hexDigit(mask[1])) {
        r.outcome.kind = OperationOutcome::Kind::InvalidData;
        r.outcome.message = tx("Регистратор ответил неверной датой, числом дней или маской события");
        return r;
    }
    r.reminder.date = std::string(date);
    r.reminder.days = static_cast<int>(*days);
    // Both characters were already checked, so std::stoi in base 16 cannot throw here. For
    // example, "1A" gives 0x1A.
    r.reminder.mask = static_cast<uint8_t>(std::stoi(std::string(mask), nullptr, 16));
    r.outcome.done = r.outcome.total = 1;
    return r;
}

OperationOutcome reminderReport(RegistrarSession& session, bool closeAfterFailure, const StepFailed& failed) {
    OperationOutcome first;
    OperationOutcome last;
    // first is replaced only while it still passes, so it keeps the earliest failure; last always
    // takes the latest step.
    auto step = [&](uint8_t command, const CommandReply* reply) {
        OperationOutcome o = maintenanceStep(session, command, reply);
        if (!tell(o, failed) && first.ok()) first = o;
        last = o;
        return o.ok();
    };
    // If the receipt does not open, nothing else is sent.
    if (!step(cmd::OpenNonFiscalReceipt,
              session.run([&](DeviceCommandSet& c) { return c.OpenNonFiscalReceipt(kFactory); })))
        return first;
    const bool printed = step(cmd::InformationPrintout, session.run([&](DeviceCommandSet& c) {
        return c.InformationPrintout(kFactory, 3);
    }));
    // After a failed printout, the receipt is closed only with closeAfterFailure.
    if (!printed && !closeAfterFailure) return first;
    step(cmd::CloseReceipt, session.run([&](DeviceCommandSet& c) { return c.CloseNonFiscalReceipt(kFactory); }));
    // Any failed step returns the earliest failure, even when the closing step passed.
    if (!first.ok()) return first;
    // A success keeps the closing step's own reply.
    last.done = last.total = 3;
    return last;
}

const std::vector<Counter>& counters() {
    // The list is built once, on the first call, and the same vector is returned afterwards.
    static const std::vector<Counter> list = [] {
        static const char* const names[] = {
            txMark("Напряжение аккумулятора"),
            txMark("Выбор режима связи"),
            txMark("Время засыпания аппарата при бездействии аппарата "),
            txMark("Режим USB накопителя"),
            txMark("Активация сенсора открытия крышки контрольной ленты(1- активирован)"),
            txMark("Подкладной бланк"),
            txMark("Способ хранения описания кассиров"),
            txMark("Обновление служебных сообщений"),
            txMark("Выгрузка журналу на карту если карта рабочая и есть свободное место"),
            txMark("Маленький шрифт чека"),
            txMark("Тип дисплея"),
            txMark("Размер свободной памяти в байтах"),
            txMark("Не выводить комментарии в XML"),
            txMark("Открывать ящик автоматически"),
            txMark("Надбавки/скидки в отчете (0 - выводить, 1 - нет)"),
            txMark("Включить датчик крышки"),
            txMark("Установить значение MTU для фрагмента данных TCP (500-1460)"),
            txMark("Не печатать (0) сумму денег в кассе в чеках внесения изъятия"),
            txMark("Печатаь (1) в чеках продажи и возврата налоговые ставки с оборотом 0"),
            txMark("Автоматическая печать (1) ответов об отправке документов на сервер ДПС "),
            txMark("Включить (1) удаленный доступ (0 - выключить)"),
            txMark("Принудительная отправка данных информационному эквайру (1)"),
            txMark("Индикация сообщений об ошибках для RG-4641T. 0 (по умолчанию)  - отключена, 1 - включена."),
            txMark("Установка текущего значения секунд в часах реального времени."),
            txMark("Установка длины купона в пикселях"),
            txMark("Разрешение печати слипов для терминала"),
            txMark("Печать информации о надбавке, скидке на суму"),
            txMark("Печать налога на акциз "),
            txMark("Перенос наличных в кассе в следующую смену"),
            txMark("Суммировать налоги с одинаковыми ставками"),
            txMark("Суммировать налоги и обороты по всем налогам не двойным и не необлагаемой группе"),
            txMark("1=запрет на программирование товара, в котором не указан налог, 0-разрешение умолчания "),
            txMark("1=Печатается дополнение в Z-отчете (детализация отчета по налоговым группам), 0=не выводится"),
        };
        std::vector<Counter> v;
        // Counters are numbered by list position from 0. Counter 0 can be read but not set; 3, 4
        // and 5 can be set but not read; all others, and counter 71, can be both.
        for (int n = 0; n < static_cast<int>(std::size(names)); ++n)
            v.push_back({n, names[n], n < 3 || n > 5, n != 0});
        v.push_back({71, txMark("1 - включен автоматический перевод часов на летнее время и обратно, 0 - выключен."),
                     true, true});
        return v;
    }();
    return list;
}

CounterValue readCounter(RegistrarSession& session, std::string_view password, int number) {
    CounterValue v;
    const CommandReply* r = session.run([&](DeviceCommandSet& c) { return c.GetServiceParam(password, number); });
    v.outcome = judgeStep(session, cmd::GetServiceParam, r);
    if (!v.outcome.ok()) return v;
    // Only field 0 is kept as the value; fieldCount lets the caller see how many fields the reply
    // carried.
    v.raw = r->field(0);
    v.fieldCount = r->fieldCount;
    v.outcome.done = v.outcome.total = 1;
    return v;
}

std::string counterText(int number, std::string_view raw) {
    // Examples: counter 0 with "87" gives "87%"; counter 1 with "2" gives "2. USB"; counter 1 with
    // "7" or "12" falls through and stays as it is.
    if (number == 0) return std::string(raw) + "%";
    if (number == 1) {
        static const char* const modes[] = {"0. Auto", "1. UART", "2. USB", "3. Bluetooth"};
        if (raw.size() == 1 && raw[0] >= '0' && raw[0] <= '3') return modes[raw[0] - '0'];
    }
    return std::string(raw);
}

OperationOutcome setCounter(RegistrarSession& session, std::string_view password, int number, int value) {
    const CommandReply* r =
        session.run([&](DeviceCommandSet& c) { return c.SetServiceParam(password, number, value); });
    // Unlike the reminder steps, there is no "0000" check here: whatever judgeStep passes counts
    // as done.
    OperationOutcome o = judgeStep(session, cmd::SetServiceParam, r);
    if (o.ok()) o.done = o.total = 1;
    return o;
}

}  // namespace kasmon::service
