/*
 * Shows the six status bytes of a registrar reply as read-only check boxes, eight per byte, plus a
 * list of receipt states for byte 2's low four bits. The constructor builds one group box per byte
 * from kBytes and records each box in checks_ at its component number, leaving the placement of
 * the groups to the derived window. Activation and the refresh button both end in fill, which
 * takes the session's latest reply and passes its bytes to showStatus. Refresh first reads the
 * status again and reports a failed link instead of showing it.
 */
#include "status/status_bytes_window.h"

#include <QVBoxLayout>

#include "link/command_codes.h"
#include "shell/main_window.h"
#include "status/error_catalogue.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace {

// Layout of one status byte: the object name of its group box, its title, and the component number
// of its bit 0 box, so bit k is CheckBox(firstCheckBox + k).
struct ByteLayout {
    const char* group;
    const char* title;
    int firstCheckBox;
    std::array<const char*, 8> captions;  // bits 0..7; nullptr where identification sets it
};

// Status bytes S0..S5 in frame order, with their group boxes and check boxes.
const std::array<ByteLayout, 6> kBytes = {{
    {"GroupBox1", QT_TRANSLATE_NOOP("StatusBytesWindow", "Статус регистратора - байт 0 (общее состояние)"), 1,
     {QT_TRANSLATE_NOOP("StatusBytesWindow", "(1) Регистратор находится в сервисном режиме"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(2) Буфер документа близок к концу"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(4) Дата/ время не установлены после обнуления ОЗУ"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(8) Дисплей не подключен"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(10) Механизм печатающего устройства неисправен"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(20) Для новых настроек необходимо перегрузить ЭККР"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(40) Другие ошибки оборудования"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(80) Всегда установлен")}},
    {"GroupBox3", QT_TRANSLATE_NOOP("StatusBytesWindow", "Статус регистратора - байт 1 (состояние принтера)"), 17,
     {QT_TRANSLATE_NOOP("StatusBytesWindow", "(1) Заканчивается чековая лента (для  Voltra RG-T371)"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(2) Заканчивается контрольная лента (для  Voltra RG-T371)"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(4) Закончилась чековая лента"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(8) Закончилась контрольная лента"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(10) Открыта крышка принтера"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(20) Осуществляется ручная протяжка бумаги"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(40) Буфер принтера не пуст (есть еще не распечатанные данные)"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(80) Всегда установлен")}},
    {"GroupBox5", QT_TRANSLATE_NOOP("StatusBytesWindow", "Статус регистратора - байт 2 (состояние чека)"), 33,
     {QT_TRANSLATE_NOOP("StatusBytesWindow", "(1) Состояние чека"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(2) Состояние чека"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(4) Состояние чека"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(8) Текущее состояние чека"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(10) Открыт чек возврата"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(20) Резерв"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(40) Резерв"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(80) Всегда установлен")}},
    {"GroupBox2", QT_TRANSLATE_NOOP("StatusBytesWindow", "Статус регистратора - байт 3 (состояние переключателей)"), 9,
     {"(1) SIMError",
      "(2) Memory Card Error",
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(4) Автономный режим работы"),
      "(8) Memory Card Error (hardware)",
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(10) Резерв"),
      "",
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(40) Связь с WiFi модулем"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(80) Всегда установлен")}},
    {"GroupBox4", QT_TRANSLATE_NOOP("StatusBytesWindow", "Статус регистратора - байт 4 (фискальная память)"), 25,
     {QT_TRANSLATE_NOOP("StatusBytesWindow", "(1) Заводской номер запрограммирован"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(2) Регистратор фискализирован"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(4) В ФП места менее чем на 30 отчетов"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(8) Фискальная память переполнена"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(10) ID_DEV установлен"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(20) Регистратор персонализирован"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(40) Возникла ошибка фискальной памяти (CRC)"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(80) Всегда установлен")}},
    {"GroupBox6", QT_TRANSLATE_NOOP("StatusBytesWindow", "Статус регистратора - байт 5 (дополнительные статусы)"), 41,
     {nullptr,
      nullptr,
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(4) Низкий заряд батареи"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(8) Сработало оповещение"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(10) Смена открыта"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(20) Часы нуждаются в корректировке"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(40) До конца смены(24 часа) осталось меньше 60 минут"),
      QT_TRANSLATE_NOOP("StatusBytesWindow", "(80) Всегда установлен")}},
}};

// Indexed by s[2] & 0x0F, so each of the sixteen possible values 0..15 has an item.
const char* const kReceiptStates[16] = {
    QT_TRANSLATE_NOOP("StatusBytesWindow", "0. Документ закрыт"),
    QT_TRANSLATE_NOOP("StatusBytesWindow", "1. Отпечатан заголовок чека"),
    QT_TRANSLATE_NOOP("StatusBytesWindow", "2. Выполнена операция продажи"),
    QT_TRANSLATE_NOOP("StatusBytesWindow", "3. Состояние оплаты"),
    QT_TRANSLATE_NOOP("StatusBytesWindow", "4. Завершение"),
    QT_TRANSLATE_NOOP("StatusBytesWindow", "5. Произвольный текстовый документ открыт"),
    QT_TRANSLATE_NOOP("StatusBytesWindow", "6. Произведена скидка/надбавка на сумму"),
    QT_TRANSLATE_NOOP("StatusBytesWindow", "7. Открыт чек  внесения/изъятия"),
    QT_TRANSLATE_NOOP("StatusBytesWindow", "8. Резерв"),
    QT_TRANSLATE_NOOP("StatusBytesWindow", "9. Режим АННУЛИРОВАНИЕ"),
    "10.",
    "11.",
    "12.",
    "13.",
    "14.",
    "15."};

}  // namespace

StatusBytesWindow::StatusBytesWindow(AppContext& context, const char* className)
    : ui::Window(context, className, tr("Байты состояния регистратора")) {
    // Created before the groups so that the loop can put it into byte 2's group, below that byte's
    // bit boxes.
    ComboBox1 = new QComboBox(this);
    for (const char* s : kReceiptStates) ComboBox1->addItem(tr(s));
    for (size_t n = 0; n < kBytes.size(); ++n) {
        const ByteLayout& b = kBytes[n];
        auto* g = new QGroupBox(tr(b.title), this);
        g->setObjectName(b.group);
        auto* l = new QVBoxLayout(g);
        for (int k = 0; k < 8; ++k) {
            const char* caption = b.captions[static_cast<size_t>(k)];
            // A nullptr caption (S5 bits 0 and 1) gives an unlabelled box, which setS5Captions
            // labels at the end of the constructor.
            auto* c = new QCheckBox(caption ? tr(caption) : QString(), g);
            c->setObjectName(QString("CheckBox%1").arg(b.firstCheckBox + k));
            // The boxes show the registrar's state; the user cannot change them.
            c->setAttribute(Qt::WA_TransparentForMouseEvents);
            c->setFocusPolicy(Qt::NoFocus);
            // The start numbers 1, 17, 33, 9, 25, 41 cover disjoint runs of eight, so the six
            // bytes fill all 48 slots once each; e.g. byte 3 bit 2 lands at index 9 + 2 - 1 = 10,
            // which is CheckBox(11).
            checks_[static_cast<size_t>(b.firstCheckBox + k - 1)] = c;
            l->addWidget(c);
        }
        if (n == 2) l->addWidget(ComboBox1);
        l->addStretch(1);
        // The groups go into no layout here; each derived window arranges them itself through
        // byteGroup.
        groups_[n] = g;
    }
    // The named members follow the object names in kBytes, not the byte order: GroupBox2 holds
    // byte 3 and GroupBox3 holds byte 1.
    GroupBox1 = groups_[0];
    GroupBox3 = groups_[1];
    GroupBox5 = groups_[2];
    GroupBox2 = groups_[3];
    GroupBox4 = groups_[4];
    GroupBox6 = groups_[5];
    Button1 = new QPushButton(tr("Закрыть"), this);
    Button2 = new QPushButton(tr("Обновить"), this);
    connect(Button1, &QPushButton::clicked, this, &StatusBytesWindow::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &StatusBytesWindow::Button2Click);
    // Default captions for the two S5 boxes that kBytes leaves empty; a later setS5Captions call
    // replaces them.
    setS5Captions(tr("(1) Денежный ящик закрыт"), tr("(2) Резерв"));
}

QCheckBox* StatusBytesWindow::bitBox(int n, int k) const {
    // at() throws std::out_of_range for a byte outside 0..5 or a resulting index outside 0..47.
    return checks_.at(static_cast<size_t>(kBytes.at(static_cast<size_t>(n)).firstCheckBox + k - 1));
}

void StatusBytesWindow::setS5Captions(const QString& bit0, const QString& bit1) {
    bitBox(5, 0)->setText(bit0);
    bitBox(5, 1)->setText(bit1);
}

// Fills the boxes from the latest reply of the program, whichever window sent its command.
void StatusBytesWindow::fill() {
    // Before any reply exists, a value-initialized StatusBytes is shown in its place.
    const kasmon::CommandReply* r = ctx_.session.lastReply();
    showStatus(r ? r->statusBytes : kasmon::StatusBytes{});
}

void StatusBytesWindow::showStatus(const kasmon::StatusBytes& s) {
    for (int n = 0; n < 6; ++n) {
        // Bits 0..6 come straight from the byte; e.g. S2 = 0x23 ticks its bits 0, 1 and 5.
        for (int k = 0; k < 7; ++k) bitBox(n, k)->setChecked((s[static_cast<size_t>(n)] >> k) & 1);
        // Bit 7 is the registrar's constant bit; the stored bytes have it cleared.
        bitBox(n, 7)->setChecked(true);
    }
    // Bit 5 of byte 2 is box 38 (33 + 5); its caption is set again on every call, so it follows
    // the model name of the current identity.
    const bool bit5 = (s[2] & 0x20) != 0;
    QString caption = tr("(20) Резерв");
    // Only a model name containing "WTM-611+" gives this bit a meaning; its tick was already set
    // by the loop above.
    if (ctx_.session.identity().modelName.find("WTM-611+") != std::string::npos)
        caption = bit5 ? tr("(20) Чек водомата открыт") : tr("(20) Чек водомата закрыт");
    CheckBox(38)->setText(caption);
    // For 0x23 the low nibble 3 selects "3. Состояние оплаты".
    ComboBox1->setCurrentIndex(s[2] & 0x0F);
}

// Refilled on each activation, so the window follows replies to commands sent from other windows.
void StatusBytesWindow::FormActivate() { fill(); }

void StatusBytesWindow::Button1Click() { close(); }

void StatusBytesWindow::Button2Click() {
    // A null result leaves the window as it was, with no message.
    const kasmon::CommandReply* r = ctx_.session.readStatus();
    if (!r) return;
    // Without a sound answer (none, a NAK, a damaged frame) there is nothing to show; a reply with a
    // device error code still carries the registrar's status bytes, and they are shown.
    if (r->statusWord != 0) {
        // Any non-zero status word reports the link failure and returns without refilling the
        // boxes.
        ctx_.dialogs.error(ui::failureText(tr("Проверка состояния регистратора"), kasmon::CheckReply(*r).message));
        return;
    }
    // A device error code skips the main window's status display, but fill below still shows the
    // bytes.
    if (kasmon::CheckReply(*r).passed) {
        ctx_.windows.mainWindow().showRegistrarStatus(*r);
    }
    fill();
}
