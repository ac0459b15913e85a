/*
 * Builds the TForm57 window with three tabs and drives the service functions from its buttons. On
 * the first tab, scheduled events are listed, added and deleted. The second tab reads the
 * registrar's network settings, event server address and DNS name and writes the latter two. The
 * third reads the internal log into the memo and saves it to a text file. Event and network
 * commands take the password from Edit9, and outcomes are reported through tell or tellIn.
 * eventCount_ ties grid clicks to the rows last read, networkRead_ with networkReadUnder_ skips
 * rereading the network page for the same session identifications, and dnsText_ holds the last DNS
 * name within the limit.
 */
#include "service/event_server_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <algorithm>
#include <chrono>

#include "link/command_codes.h"
#include "link/command_reply.h"
#include "service/block_transfer.h"
#include "service/event_server_link.h"
#include "service/internal_log.h"
#include "service/scheduled_events.h"
#include "shell/registrar_session.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace svc = kasmon::service;
using Kind = kasmon::OperationOutcome::Kind;

namespace {
// Marked for translation in the TForm57 context and translated with tr where used; kTimeout goes
// with the event commands, kLinkTimeout with the network and log commands.
const char* const kTimeout = QT_TRANSLATE_NOOP("TForm57", "Ошибка! Таймаут устройства!");
const char* const kLinkTimeout = QT_TRANSLATE_NOOP("TForm57", "Ошибка выполнения команды. Таймаут");
const char* const kRemoteAccess = QT_TRANSLATE_NOOP("TForm57", "Проверка состояния удаленного доступа ");
// The "#" title is not marked, so tr hands it back unchanged; kColumnWidths gives each column's
// starting width in pixels before the constructor widens it for its title.
const char* const kTitles[] = {"#", QT_TRANSLATE_NOOP("TForm57", "Дата начала"), QT_TRANSLATE_NOOP("TForm57", "Время начала"),
                               QT_TRANSLATE_NOOP("TForm57", "Период повтор."), QT_TRANSLATE_NOOP("TForm57", "Тип события")};
constexpr int kColumnWidths[5] = {50, 99, 88, 85, 96};

// Reply fields and log lines arrive in code page 1251, and each one shown in a widget passes
// through here.
QString qs(std::string_view cp1251) { return ui::fromCp1251(cp1251); }
}  // namespace

// Follows the log read: the progress bar, the error code of every reply, each record's line as it
// arrives, and the stop button, Esc and a close let through before each record.
class TForm57::LogObserver final : public svc::LogObserver {
public:
    explicit LogObserver(TForm57& w) : w_(w) {}
    // The range is at least 0..1: a total of 0 would give a 0..0 range, which QProgressBar shows
    // as a busy indicator instead of a count.
    void advance(long done, long total) override {
        w_.ProgressBar1->setRange(0, static_cast<int>(std::max<long>(total, 1)));
        w_.ProgressBar1->setValue(static_cast<int>(done));
    }
    bool stopRequested() override {
        w_.letInputThrough();
        return w_.stopRequested();
    }
    void replied(const kasmon::CommandReply& reply) override {
        // A reply that never came leaves Edit12 with the last code received instead of blanking
        // it.
        if (!reply.noReply()) w_.Edit12->setText(qs(reply.errorCode));
    }
    void recordRead(const std::string& line) override { w_.Memo1->appendPlainText(qs(line)); }

private:
    TForm57& w_;
};

TForm57::TForm57(AppContext& context) : TransferWindow(context, "TForm57", tr("Галс")) {
    PageControl1 = new QTabWidget(this);
    TabSheet1 = new QWidget(PageControl1);
    PageControl1->addTab(TabSheet1, tr("Управление событиями"));

    StringGrid1 = new QTableWidget(0, 5, TabSheet1);
    QStringList titles;
    for (const char* t : kTitles) titles << tr(t);
    StringGrid1->setHorizontalHeaderLabels(titles);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each column at least as wide as its title in the font in use, so that no title is cut.
    int gridWidth = 2 * StringGrid1->frameWidth() + 20;
    for (int c = 0; c < 5; ++c) {
        // Title width plus 16 pixels of padding: a title 120 pixels wide makes its column 136 even
        // where kColumnWidths asks for 99.
        const int title = StringGrid1->horizontalHeader()->fontMetrics().horizontalAdvance(titles[c]) + 16;
        StringGrid1->setColumnWidth(c, std::max(kColumnWidths[c], title));
        gridWidth += StringGrid1->columnWidth(c);
    }
    // The grid never asks for less than 440 pixels, however narrow the font makes the columns.
    StringGrid1->setMinimumWidth(std::max(440, gridWidth));
    Edit1 = new QLineEdit(TabSheet1);
    Edit1->setReadOnly(true);
    Edit2 = new QLineEdit(TabSheet1);
    Edit2->setReadOnly(true);
    // Edit3 stays editable: it holds the 0-based index Button3Click deletes, filled by a grid
    // click or typed by hand.
    Edit3 = new QLineEdit(TabSheet1);
    for (QLineEdit* e : {Edit1, Edit2, Edit3}) e->setMinimumWidth(80);
    Button2 = new QPushButton(tr("Прочитать события"), TabSheet1);
    Button3 = new QPushButton(tr("Удалить событие"), TabSheet1);

    GroupBox1 = new QGroupBox(tr("Добавить событие"), TabSheet1);
    DateTimePicker1 = new QDateEdit(GroupBox1);
    DateTimePicker1->setDisplayFormat("dd.MM.yyyy");
    // The range keeps the year within 2000..2099 because Button4Click sends it as the year minus
    // 2000 in two digits.
    DateTimePicker1->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
    DateTimePicker1->setCalendarPopup(true);
    MaskEdit1 = new QLineEdit(GroupBox1);
    MaskEdit2 = new QLineEdit(GroupBox1);
    for (QLineEdit* e : {MaskEdit1, MaskEdit2}) {
        // The mask takes an optional and a required hour digit, then two required minute digits,
        // with '_' shown for blanks; timeField still judges the result.
        e->setInputMask("90:00;_");
        e->setMaxLength(5);
    }
    ComboBox1 = new QComboBox(GroupBox1);
    // The order matters: Button4Click sends the current index plus 1 as the event type, so the
    // first name is type 1.
    for (const char* name : svc::kEventTypeNames) ComboBox1->addItem(ui::fromUtf8(tx(name)));
    Button4 = new QPushButton(tr("Добавить событие"), GroupBox1);
    auto* add = new QFormLayout(GroupBox1);
    add->addRow(tr("Дата начала события:"), DateTimePicker1);
    add->addRow(tr("Время начала события:"), MaskEdit1);
    add->addRow(tr("Период повторения события:"), MaskEdit2);
    add->addRow(tr("Тип события:"), ComboBox1);
    add->addRow(Button4);

    auto* side = new QFormLayout;
    side->addRow(tr("Всего запрограммировано\nсобытий:"), Edit1);
    side->addRow(tr("Код ошибки:"), Edit2);
    side->addRow(tr("Индекс события:"), Edit3);
    side->addRow(Button2);
    side->addRow(Button3);
    auto* top = new QHBoxLayout;
    top->addWidget(StringGrid1, 1);
    top->addLayout(side);
    auto* page = new QVBoxLayout(TabSheet1);
    page->addLayout(top);
    page->addWidget(GroupBox1);

    TabSheet2 = new QWidget(PageControl1);
    PageControl1->addTab(TabSheet2, tr("Прараметры сервера GPRS"));
    CheckBox1 = new QCheckBox(tr("DHCP включен"), TabSheet2);
    // DHCP is shown as read and never set from this window.
    CheckBox1->setEnabled(false);
    Edit4 = new QLineEdit(TabSheet2);
    Edit5 = new QLineEdit(TabSheet2);
    Edit6 = new QLineEdit(TabSheet2);
    Edit10 = new QLineEdit(TabSheet2);
    Edit10->setToolTip(tr("В минутах, не более 1440"));
    Edit11 = new QLineEdit(TabSheet2);
    Edit11->setToolTip(tr("В секундах, не более 3600"));
    // These five boxes only display what readNetworkSettings decoded; Button6Click sends the event
    // server address, port, DNS name and its check box alone.
    for (QLineEdit* e : {Edit4, Edit5, Edit6, Edit10, Edit11}) e->setReadOnly(true);
    Edit7 = new QLineEdit(TabSheet2);
    Edit7->setMaxLength(15);
    Edit7->setToolTip(tr("Формат - адрес IP"));
    Edit8 = new QLineEdit(TabSheet2);
    Edit8->setMaxLength(5);
    Edit8->setToolTip(tr("Формат - число"));
    Edit18 = new QLineEdit(TabSheet2);
    LabelDnsLimit = new QLabel(tr("DNS имя - не более %1 символов").arg(svc::kLongestDnsName), TabSheet2);
    LabelDnsLimit->setStyleSheet("color: red");
    LabelDnsLimit->hide();
    // Called after Edit18 and LabelDnsLimit exist, since it sets Edit18's length and its handlers
    // use both.
    guardDnsLength();
    CheckBox3 = new QCheckBox(tr("Использовать доменное имя"), TabSheet2);
    Edit12 = new QLineEdit(TabSheet2);
    Edit12->setReadOnly(true);
    Button5 = new QPushButton(tr("Прочитать настройки сети"), TabSheet2);
    Button6 = new QPushButton(tr("Установить настройки сети"), TabSheet2);
    auto* net = new QFormLayout(TabSheet2);
    net->addRow(CheckBox1);
    net->addRow(tr("Статический IP адрес:"), Edit4);
    net->addRow(tr("Маска подсети:"), Edit5);
    net->addRow(tr("Адрес шлюза:"), Edit6);
    net->addRow(tr("Периодичность связи (мин.):"), Edit10);
    net->addRow(tr("Период повтора при неудачной попытке связи (сек.):"), Edit11);
    net->addRow(tr("Адрес сервера клиента:"), Edit7);
    net->addRow(tr("Порт  для удаленного доступа:"), Edit8);
    net->addRow(tr("DNS имя сервера ГАЛС:"), Edit18);
    net->addRow(QString(), LabelDnsLimit);
    net->addRow(CheckBox3);
    net->addRow(tr("Код ошибки:"), Edit12);
    auto* netButtons = new QHBoxLayout;
    netButtons->addWidget(Button5);
    netButtons->addWidget(Button6);
    net->addRow(netButtons);

    TabSheet3 = new QWidget(PageControl1);
    PageControl1->addTab(TabSheet3, tr("Чтение внутреннего лога"));
    Memo1 = new QPlainTextEdit(TabSheet3);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    CheckBox2 = new QCheckBox(tr("Читать весь лог"), TabSheet3);
    // The whole log is the default, so the bound boxes start disabled and empty; CheckBox2Click
    // fills them when the box is cleared.
    CheckBox2->setChecked(true);
    Edit13 = new QLineEdit(TabSheet3);
    Edit14 = new QLineEdit(TabSheet3);
    for (QLineEdit* e : {Edit13, Edit14}) e->setEnabled(false);
    Edit15 = new QLineEdit(TabSheet3);
    Edit16 = new QLineEdit(TabSheet3);
    Edit17 = new QLineEdit(TabSheet3);
    for (QLineEdit* e : {Edit15, Edit16, Edit17}) e->setReadOnly(true);
    Button7 = new QPushButton(tr("Читать лог"), TabSheet3);
    Button8 = new QPushButton(tr("Сохранить"), TabSheet3);
    ProgressBar1 = new QProgressBar(TabSheet3);
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    ProgressBar1->setFormat(tr("%v из %m"));  // records done of the range
    StopButton = new QPushButton(tr("Стоп"), TabSheet3);
    StopButton->setEnabled(false);
    // With autoDefault off, a focused button does not become the one Enter presses.
    for (QPushButton* b : {Button7, Button8, StopButton}) b->setAutoDefault(false);
    auto* logSide = new QFormLayout;
    logSide->addRow(CheckBox2);
    logSide->addRow(tr("Первая запись:"), Edit13);
    logSide->addRow(tr("Последняя запмсь:"), Edit14);
    logSide->addRow(tr("Всего в очереди:"), Edit15);
    logSide->addRow(tr("Ошибочных записей:"), Edit16);
    logSide->addRow(tr("Корректно считано:"), Edit17);
    logSide->addRow(Button7);
    logSide->addRow(Button8);
    logSide->addRow(ProgressBar1);
    logSide->addRow(StopButton);
    auto* logPage = new QHBoxLayout(TabSheet3);
    logPage->addWidget(Memo1, 1);
    logPage->addLayout(logSide);

    // The box starts with ui::defaultPassword(); the event and network commands read it through
    // password().
    Edit9 = new QLineEdit(ui::defaultPassword(), this);
    Button1 = new QPushButton(tr("Закрыть"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Пароль:"), this));
    bottom->addWidget(Edit9);
    bottom->addStretch();
    bottom->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(bottom);
    resize(780, 540);

    connect(Button1, &QPushButton::clicked, this, &TForm57::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm57::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm57::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm57::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm57::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm57::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm57::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm57::Button8Click);
    connect(StopButton, &QPushButton::clicked, this, &TForm57::requestStop);
    connect(CheckBox2, &QCheckBox::clicked, this, &TForm57::CheckBox2Click);
    // cellClicked gives 0-based rows while StringGrid1SelectCell takes them 1-based, so a click on
    // the first row passes 1.
    connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int row, int) { StringGrid1SelectCell(row + 1); });
}

// The box takes one character more than the registrar keeps, so that typing or pasting past the
// limit is seen: the edit is taken back and the limit is said beside the box, instead of the
// characters vanishing silently. The notice goes once the name is shorter than the limit again.
void TForm57::guardDnsLength() {
    const int limit = static_cast<int>(svc::kLongestDnsName);
    Edit18->setMaxLength(limit + 1);
    connect(Edit18, &QLineEdit::textEdited, this, [this, limit](const QString& text) {
        if (text.size() <= limit) return;
        // The cursor moves back by the number of characters the edit added: typing one character
        // at the end of a 15-character name leaves it at 16, and 16 minus (16 minus 15) puts it
        // back at 15.
        const int cursor = std::max(0, static_cast<int>(Edit18->cursorPosition() - (text.size() - dnsText_.size())));
        Edit18->setText(dnsText_);
        Edit18->setCursorPosition(std::min(cursor, static_cast<int>(dnsText_.size())));
        LabelDnsLimit->show();
    });
    // A name put in by the window (a read, a file) is the one the user edits from.
    connect(Edit18, &QLineEdit::textChanged, this, [this, limit](const QString& text) {
        // dnsText_ takes every text within the limit, typed or set by the window, so it never
        // holds more than kLongestDnsName characters; a 16-character text leaves the previous name
        // in it.
        if (text.size() <= limit) dnsText_ = text;
        if (text.size() < limit) LabelDnsLimit->hide();
    });
}

void TForm57::FormActivate() {
    // Each activation forgets the listed events: with eventCount_ at -1 every grid click is
    // refused until ReRead fills the list again.
    eventCount_ = -1;
    StringGrid1->setRowCount(0);
    // The date and start time come from ctx_.clock, converted to milliseconds since the epoch for
    // QDateTime; the period is reset to "01:00".
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(ctx_.clock.now().time_since_epoch()).count();
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(ms);
    DateTimePicker1->setDate(now.date());
    MaskEdit1->setText(now.toString("HH:mm"));
    MaskEdit2->setText("01:00");
    ComboBox1->setCurrentIndex(0);

    // Network settings are read once per set of session identifications; later activations under
    // the same identifications keep what the boxes show.
    if (networkRead()) return;
    const auto pass = password();
    if (!pass) return;
    const svc::NetworkSettings n = svc::readNetworkSettings(ctx_.session, *pass);
    // InvalidData still carries the fields decoded before the bad one, so it falls through to fill
    // them; any other failure is told and leaves the boxes as they were.
    if (n.outcome.kind != Kind::Done && n.outcome.kind != Kind::InvalidData) {
        tell(n.outcome, tr(kRemoteAccess), tr(kLinkTimeout));
        return;
    }
    if (n.dhcp) CheckBox1->setChecked(*n.dhcp);
    const std::pair<const std::optional<kasmon::net::Address>*, QLineEdit*> addresses[] = {
        {&n.address, Edit4}, {&n.mask, Edit5}, {&n.gateway, Edit6}};
    for (const auto& [a, box] : addresses)
        if (*a) box->setText(QString::fromStdString(kasmon::net::dotted(**a)));
    if (n.period) Edit10->setText(QString::number(*n.period));
    if (n.retry) Edit11->setText(QString::number(*n.retry));
    // A partly decoded answer is reported without marking the page read, so the next activation
    // asks again, and the event server address is not read this time.
    if (!n.outcome.ok()) {
        ctx_.dialogs.error(ui::fromUtf8(tx(svc::kInvalidNetworkData)));
        return;
    }
    networkRead_ = true;
    networkReadUnder_ = ctx_.session.identifications();
    // The event server's address and port are read only after a complete network answer.
    RepNoSuc(*pass);
}

// A read done under other identifications counts as not read.
bool TForm57::networkRead() const { return networkRead_ && networkReadUnder_ == ctx_.session.identifications(); }

bool TForm57::RepNoSuc(const std::string& password) {
    const svc::EventServer s = svc::readEventServer(ctx_.session, password);
    // Whatever part of the address and port decoded is shown, even when the outcome is not ok.
    if (s.address) Edit7->setText(QString::fromStdString(kasmon::net::dotted(*s.address)));
    if (s.port) Edit8->setText(QString::number(*s.port));
    // An answer that is not a valid address is told in the window's own words alone.
    if (s.outcome.kind == Kind::InvalidData)
        return tellIn(Edit12, kasmon::refusalToldAs(s.outcome, tx(svc::kInvalidNetworkData)), {}, tr(kLinkTimeout));
    return tellIn(Edit12, s.outcome, tr(kRemoteAccess), tr(kLinkTimeout));
}

void TForm57::Button5Click() {
    const auto pass = password();
    if (!pass) return;
    const svc::DnsName d = svc::readDnsName(ctx_.session, *pass);
    // A DNS failure is told at once but does not stop the address read; the success message needs
    // both reads to pass.
    bool failed = !d.outcome.ok();
    if (failed) tell(d.outcome, tr("Команда чтения DNS "), tr(kLinkTimeout));
    // A failed read clears the name and unticks the check box instead of keeping the previous
    // values.
    Edit18->setText(d.outcome.ok() ? qs(d.name) : QString());
    CheckBox3->setChecked(d.outcome.ok() && d.used);
    if (!RepNoSuc(*pass)) failed = true;
    if (!failed) ctx_.dialogs.message(tr("Успешно!"));
}

void TForm57::Button6Click() {
    // Every box is checked before the first command, so that a refused address never leaves a
    // new DNS name written beside the old address.
    const auto pass = password();
    if (!pass) return;
    const auto name = field(Edit18, tr("DNS имя сервера ГАЛС"));
    if (!name) return;
    const auto address = kasmon::net::parseDotted(Edit7->text().toStdString());
    if (!address) {
        ctx_.dialogs.error(tr("Некорректный IP-адрес. Ошибка!"));
        return;
    }
    const auto port = kasmon::net::parseNumber16(Edit8->text().toStdString());
    if (!port) {
        ctx_.dialogs.error(tr("Некорректный номер порта. Ошибка!"));
        return;
    }
    // A Refused outcome ends the click with its message as an error and nothing further is sent;
    // any other DNS failure is told, the address and port are still written, and the closing
    // message follows that second command alone.
    const kasmon::OperationOutcome dns = svc::writeDnsName(ctx_.session, *pass, *name, CheckBox3->isChecked());
    if (dns.kind == Kind::Refused) {
        ctx_.dialogs.error(QString::fromStdString(dns.message));
        return;
    }
    if (!dns.ok()) tell(dns, tr("Команда установки DNS "), tr(kLinkTimeout));
    const kasmon::OperationOutcome o = svc::writeEventServer(ctx_.session, *pass, *address, *port);
    if (tellIn(Edit12, o, tr("Ошибка! Настройка IP-адреса и порта сервера клиента"), tr(kLinkTimeout)))
        ctx_.dialogs.message(tr("Успешно!"));
}

void TForm57::Button1Click() { close(); }

std::optional<std::string> TForm57::password() { return field(Edit9, tr("Пароль")); }

// bindReplyBoxes(codeBox) holds only for this tell and is undone right after, so later tells are
// not paired with this box.
bool TForm57::tellIn(QLineEdit* codeBox, const kasmon::OperationOutcome& outcome, const QString& title,
                     const QString& timeoutText) {
    bindReplyBoxes(codeBox);
    const bool ok = tell(outcome, title, timeoutText);
    bindReplyBoxes(nullptr);
    return ok;
}

// Clears the grid and the count first, so a failed read leaves no stale rows clickable; the count
// sets the row number, and the events read fill rows from the top, leaving later rows empty if the
// read stopped partway.
bool TForm57::ReRead() {
    const auto pass = password();
    if (!pass) return false;
    StringGrid1->setRowCount(0);
    eventCount_ = -1;
    const svc::EventList list = svc::readEvents(ctx_.session, *pass);
    if (list.count >= 0) {
        Edit1->setText(QString::number(list.count));
        eventCount_ = list.count;
        StringGrid1->setRowCount(static_cast<int>(list.count));
    }
    for (size_t i = 0; i < list.events.size(); ++i) {
        const svc::ScheduledEvent& e = list.events[i];
        const QString cells[5] = {qs(e.number), qs(svc::eventDateText(e.date)), qs(svc::eventTimeText(e.start)),
                                  qs(svc::eventTimeText(e.period)), qs(e.type)};
        for (int c = 0; c < 5; ++c) StringGrid1->setItem(static_cast<int>(i), c, new QTableWidgetItem(cells[c]));
    }
    // outcome.command tells which step failed, the count read or one event's read, and the title
    // names it.
    const QString title = list.outcome.command == kasmon::cmd::GetEventCount ? tr("Ошибка чтения информации о событиях")
                                                                               : tr("Ошибка чтения информации о событии");
    return tellIn(Edit2, list.outcome, title, tr(kTimeout));
}

void TForm57::Button2Click() {
    if (ReRead()) ctx_.dialogs.message(tr("Успешно!"));
}

void TForm57::StringGrid1SelectCell(int row) {
    // row is 1-based: with 3 events read, rows 1..3 are accepted and give indices 0..2, while with
    // eventCount_ at -1 every click gives -1 and the error.
    if (row <= 0 || row > eventCount_) {
        Edit3->setText("-1");
        ctx_.dialogs.error(tr("Неправильно выбранная строка!"));
        return;
    }
    Edit3->setText(QString::number(row - 1));
}

void TForm57::Button4Click() {
    const auto pass = password();
    if (!pass) return;
    const QDate d = DateTimePicker1->date();
    // The date goes as DDMMYY: 5 March 2024 is "050324".
    const std::string date = QString::asprintf("%02d%02d%02d", d.day(), d.month(), d.year() - 2000).toStdString();
    const auto start = svc::timeField(MaskEdit1->text().toStdString());
    const auto period = svc::timeField(MaskEdit2->text().toStdString());
    if (!start || !period) {
        ctx_.dialogs.error(tr("Время начала и период повторения вводятся как ЧЧ:ММ."));
        return;
    }
    const kasmon::OperationOutcome o =
        svc::addEvent(ctx_.session, *pass, date, *start, *period, ComboBox1->currentIndex() + 1);
    if (!tellIn(Edit2, o, tr("Ошибка добавления события"), tr(kTimeout))) return;
    // After an add the list is read again, and the success message needs that read to pass too.
    if (ReRead()) ctx_.dialogs.message(tr("Успешно! Событие добавлено!"));
}

void TForm57::Button3Click() {
    const auto index = ui::readInteger(Edit3->text());
    if (!index) {
        ctx_.dialogs.error(tr("Некорректный номер удаляемого сообщения!"));
        return;
    }
    // Zero is a valid index; -1 is what a refused grid click leaves in the box.
    if (*index < 0) {
        ctx_.dialogs.error(tr("Неправильный индекс события!"));
        return;
    }
    const auto pass = password();
    if (!pass) return;
    const kasmon::OperationOutcome o = svc::deleteEvent(ctx_.session, *pass, static_cast<long>(*index));
    if (!tellIn(Edit2, o, tr("Ошибка удаления события"), tr(kTimeout))) return;
    // The deletion is announced before the reread, whose own failure ReRead reports.
    ctx_.dialogs.message(tr("Успешно! Событие удалено!"));
    ReRead();
}

void TForm57::CheckBox2Click() {
    const bool whole = CheckBox2->isChecked();
    // Clearing the box offers 1 to 9999 as editable bounds; checking it again empties and disables
    // them.
    Edit13->setText(whole ? QString() : QString("1"));
    Edit14->setText(whole ? QString() : QString("9999"));
    Edit13->setEnabled(!whole);
    Edit14->setEnabled(!whole);
}

void TForm57::Button7Click() {
    // A second click while a read runs is turned away, since the observer lets input through
    // between records.
    if (transferring()) return;
    long first = svc::kWholeLogFirst;
    long last = svc::kWholeLogLast;
    if (!CheckBox2->isChecked()) {
        const auto f = integer(Edit13, tr("Первая запись"), svc::kWholeLogFirst, svc::kWholeLogLast);
        if (!f) return;
        const auto l = integer(Edit14, tr("Последняя запмсь"), svc::kWholeLogFirst, svc::kWholeLogLast);
        if (!l) return;
        first = static_cast<long>(*f);
        last = static_cast<long>(*l);
    }
    beginTransfer(StopButton);
    // The check box is no line edit or push button, but it changes the bounds: it waits too.
    CheckBox2->setEnabled(false);
    // The tabs are locked during the read, so no other page can be reached mid-transfer.
    PageControl1->tabBar()->setEnabled(false);
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    LogObserver observer(*this);
    // The read runs to its end here, with the observer updating progress, codes and lines record
    // by record.
    const svc::LogReadResult r = svc::readInternalLog(ctx_.session, first, last, observer);
    CheckBox2->setEnabled(true);
    PageControl1->tabBar()->setEnabled(true);
    StopButton->setEnabled(false);
    // The queue length is shown whenever it was read, even when the read fails later.
    if (r.lengthRead) Edit15->setText(QString::number(r.queueLength));
    // Each exit below calls endTransfer before its dialog appears.
    if (r.outcome.kind == Kind::InvalidData || r.outcome.kind == Kind::Refused) {
        endTransfer();
        ctx_.dialogs.error(QString::fromStdString(r.outcome.message));
        return;
    }
    if (!r.lengthRead) {
        endTransfer();
        // Without a queue length, a device or link error gets one fixed message; other outcomes go
        // through tell with the queue-length title.
        if (r.outcome.kind == Kind::DeviceError || r.outcome.kind == Kind::LinkError)
            ctx_.dialogs.error(tr("Чтение длины очереди. Ошибка."));
        else
            tell(r.outcome, tr("Чтение длины очереди"), tr("Чтение длины очереди. Таймаут"));
        return;
    }
    Edit16->setText(QString::number(r.errors));
    Edit17->setText(QString::number(r.good));
    const QString counts = tr("Корректно считано: %1, ошибочных записей: %2.").arg(r.good).arg(r.errors);
    QString text;
    switch (r.outcome.kind) {
    case Kind::Done: text = tr("Чтение завершено!"); break;
    case Kind::NoReply:
        // A timeout names the record it stopped at and the counts; when the port itself failed,
        // the outcome's own message replaces the timeout text.
        text = ctx_.session.exchange().portFailed() ? QString::fromStdString(r.outcome.message) : tr(kLinkTimeout);
        text += tr("\nЧтение остановлено на записи %1. %2").arg(QString::number(r.stoppedAt), counts);
        break;
    default: text = QString::fromStdString(r.outcome.message) + "\n" + counts; break;
    }
    endTransfer();
    // A stop by the user is reported as a message, not an error.
    r.outcome.ok() || r.outcome.kind == Kind::Stopped ? ctx_.dialogs.message(text) : ctx_.dialogs.error(text);
}

void TForm57::Button8Click() {
    QString path = ctx_.dialogs.saveFileName(tr("Сохранить"), "Text files (*.txt *.TXT);;All files (*.*)");
    if (path.isEmpty()) return;
    // A name with no suffix gets ".txt": "log" becomes "log.txt", while "log.csv" is kept.
    if (QFileInfo(path).suffix().isEmpty()) path += ".txt";
    std::vector<std::string> lines;
    // An empty memo writes logFileText of no lines; otherwise every line must convert to code page
    // 1251, and the first that does not ends the save with nothing written.
    if (!Memo1->toPlainText().isEmpty()) {
        for (const QString& line : Memo1->toPlainText().split('\n')) {
            const auto bytes = ui::toCp1251OrTell(line, ctx_.dialogs);
            if (!bytes) return;
            lines.push_back(*bytes);
        }
    }
    // encodeName gives the path in the local 8-bit file name encoding; a returned problem text is
    // shown as an error.
    if (const auto problem = svc::writeWholeFile(QFile::encodeName(path).toStdString(), svc::logFileText(lines)))
        ctx_.dialogs.error(QString::fromStdString(*problem));
}
