/*
 * One window class serves all four server kinds, and four small subclasses set only titles, labels
 * and read-only boxes. The constructor creates ten line edits and points role members such as
 * own_, server_, dns_ and code_ at the boxes the kind uses, hiding the rest. Later code then works
 * through the role pointers and skips the ones not set. Buttons move values between the boxes and
 * the registrar through readServer, writeServer and printNetworkSettings, or between the boxes and
 * a parameter file, and each device step is told through tellStep. readDone_ is set after a fully
 * good read, and TForm42 checks it on each activation.
 */
#include "config/server_parameters_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "link/command_codes.h"
#include "shell/registrar_session.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"

using kasmon::OperationOutcome;
using kasmon::ServerKind;

namespace {
// Message for a command that got no answer in time, used for the read and print steps and as some
// kinds' write timeout text.
QString kTimeout() { return QCoreApplication::translate("ServerParametersWindow", "Ошибка выполнения команды. Таймаут"); }
}

ServerParametersWindow::ServerParametersWindow(AppContext& context, const char* className, const QString& caption,
                                               ServerKind kind, Texts texts)
    : ui::Window(context, className, caption), kind_(kind), texts_(texts) {
    CheckBox1 = new QCheckBox(tr("DHCP включен"), this);
    CheckBox2 = new QCheckBox(tr("Использовать доменное имя"), this);
    // Every box is created whatever the kind, so the layout and label map can treat all ten alike;
    // unused ones are hidden further down.
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9, &Edit10};
    for (QLineEdit** e : edits) *e = new QLineEdit(this);
    Edit6->setText(ui::defaultPassword());
    Button1 = new QPushButton(tr("Прочитать настройки сети"), this);
    Button2 = new QPushButton(tr("Установить настройки сети"), this);
    Button3 = new QPushButton(tr("Закрыть"), this);
    Button4 = new QPushButton(tr("Загрузить из файла"), this);
    Button5 = new QPushButton(tr("Сохранить в файл"), this);
    Button6 = new QPushButton(tr("Печать настроек сети"), this);

    // Edit9 and Edit10 swap roles: the acquirer keeps its DNS name in Edit9 and its error code in
    // Edit10, while the other kinds do the opposite. Storage puts its period in Edit1, which other
    // kinds use for the own address. Roles a kind does not set are skipped by the if (e) checks
    // below.
    switch (kind) {
    case ServerKind::Acquirer:
        own_ = Edit1, mask_ = Edit2, gateway_ = Edit3, server_ = Edit4, port_ = Edit5, period_ = Edit7, retry_ = Edit8;
        dns_ = Edit9, code_ = Edit10, hasDhcp_ = true;
        break;
    case ServerKind::Remote:
        own_ = Edit1, mask_ = Edit2, gateway_ = Edit3, server_ = Edit4, port_ = Edit5, period_ = Edit7, retry_ = Edit8;
        dns_ = Edit10, code_ = Edit9, hasDhcp_ = true;
        break;
    case ServerKind::Storage:
        networkNumber_ = Edit2, server_ = Edit4, port_ = Edit5, period_ = Edit1, dns_ = Edit10, code_ = Edit9;
        break;
    case ServerKind::Sales:
        server_ = Edit4, port_ = Edit5, period_ = Edit7, dns_ = Edit10, code_ = Edit9;
        break;
    }
    for (QLineEdit* e : {own_, mask_, gateway_, server_}) if (e) e->setMaxLength(15);
    for (QLineEdit* e : {port_, period_, retry_}) if (e) e->setMaxLength(5);
    // Matches the 39-byte DNS limit that is checked when values are written.
    dns_->setMaxLength(39);
    code_->setReadOnly(true);
    bindReplyBoxes(code_);
    if (period_ == Edit7 && kind == ServerKind::Acquirer) Edit7->setToolTip(tr("В минутах, не более 1440"));
    if (retry_) retry_->setToolTip(tr("В секундах, не более 3600"));

    auto* grid = new QGridLayout;
    int row = 0;
    // Puts a new label and the box in the next grid row and records the label by box, so label()
    // and the visibility loop can find it.
    auto place = [&](QWidget* w) {
        auto* l = new QLabel(this);
        labels_[w] = l;
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row++, 1);
    };
    grid->addWidget(CheckBox1, row++, 1);
    // Edit6, the password, is placed last below the server boxes and is never hidden.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit7, Edit8, Edit9, Edit10, Edit6}) place(e);
    grid->addWidget(CheckBox2, row++, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button6, Button5, Button4, Button3}) buttons->addWidget(b);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(buttons);
    label(Edit6, tr("Пароль:"));
    label(code_, tr("Код ошибки:"));
    // Boxes this kind has no use for are not shown.
    QLineEdit* used[] = {own_, mask_, gateway_, server_, port_, period_, retry_, networkNumber_, dns_, code_, Edit6};
    // Only the nine server boxes are toggled; a box stays visible when any role of this kind
    // points at it.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit7, Edit8, Edit9, Edit10}) {
        const bool isUsed = std::find(std::begin(used), std::end(used), e) != std::end(used);
        e->setVisible(isUsed);
        labels_[e]->setVisible(isUsed);
    }
    CheckBox1->setVisible(hasDhcp_);
    // Initial values of the first opening.
    if (own_) own_->setText("0.0.0.0");

    connect(Button1, &QPushButton::clicked, this, &ServerParametersWindow::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &ServerParametersWindow::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &ServerParametersWindow::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &ServerParametersWindow::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &ServerParametersWindow::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &ServerParametersWindow::Button6Click);
}

// Sets the text of the label placed beside a box; a box that was never placed has no label, and
// nothing happens.
void ServerParametersWindow::label(QWidget* box, const QString& text) {
    if (QLabel* l = labels_.value(box)) l->setText(text);
}

void ServerParametersWindow::FormActivate() {}

// Clears only the address and number boxes; the caller resets the DNS name and flag, and the
// network number box is left as it is.
void ServerParametersWindow::clearSettings() {
    for (QLineEdit* e : {own_, mask_, gateway_, server_, port_, period_, retry_})
        if (e) e->clear();
}

// Fills each role box from the settings, skipping roles this kind lacks; the DNS name is converted
// from code page 1251 for display.
void ServerParametersWindow::showValues(const kasmon::ServerSettings& s) {
    auto set = [](QLineEdit* e, const std::string& v) {
        if (e) e->setText(QString::fromStdString(v));
    };
    if (hasDhcp_) CheckBox1->setChecked(s.dhcp);
    set(own_, s.ownAddress);
    set(mask_, s.mask);
    set(gateway_, s.gateway);
    set(server_, s.serverAddress);
    set(port_, s.port);
    set(period_, s.period);
    set(retry_, s.retry);
    set(networkNumber_, s.networkNumber);
    dns_->setText(ui::fromCp1251(s.dnsName));
    CheckBox2->setChecked(s.useName);
}

// Reads the trimmed box texts into ServerSettings; roles this kind lacks give empty strings, and
// the network number keeps its default unless the kind has that box. Returns nothing when field()
// yields nothing for the DNS box, which ends the calling action.
std::optional<kasmon::ServerSettings> ServerParametersWindow::typedValues() {
    kasmon::ServerSettings s;
    auto get = [](QLineEdit* e) { return e ? e->text().trimmed().toStdString() : std::string(); };
    s.dhcp = hasDhcp_ && CheckBox1->isChecked();
    s.ownAddress = get(own_);
    s.mask = get(mask_);
    s.gateway = get(gateway_);
    s.serverAddress = get(server_);
    s.port = get(port_);
    s.period = get(period_);
    s.retry = get(retry_);
    if (networkNumber_) s.networkNumber = get(networkNumber_);
    auto dns = field(dns_, tr("DNS имя"));
    if (!dns) return std::nullopt;
    s.dnsName = *dns;
    s.useName = CheckBox2->isChecked();
    return s;
}

// Tells a step; true when it passed. The code box follows its reply; an answer whose fields were
// not of their form is told in its own words.
bool ServerParametersWindow::tellStep(const kasmon::ServerStep& step, const QString& title, const QString& timeout) {
    // A step with no reply but an error code gets a reply holding only that code, so the outcome
    // carries it to tell().
    OperationOutcome o = step.outcome;
    if (!o.reply && !step.errorCode.empty()) {
        o.reply.emplace();
        o.reply->errorCode = step.errorCode;
    }
    return tell(o, o.kind == OperationOutcome::Kind::InvalidData ? QString() : title, timeout);
}

void ServerParametersWindow::Button1Click() {
    auto password = field(Edit6, tr("Пароль"));
    if (!password) return;
    // The name, flag and settings boxes are emptied first, so values from an earlier read or file
    // do not stay on screen when this read fails.
    dns_->clear();
    CheckBox2->setChecked(false);
    clearSettings();
    const kasmon::ServerRead r = kasmon::readServer(ctx_.session, *password, kind_);
    // The name is shown only from a good reply; its failure does not stop the read.
    if (tellStep(r.dns, tr("Команда чтения DNS "), kTimeout())) {
        dns_->setText(ui::fromCp1251(r.values.dnsName));
        CheckBox2->setChecked(r.values.useName);
    }
    // A DNS step that was NotSent ends the handling here, and the settings step is not told.
    if (r.dns.outcome.kind == OperationOutcome::Kind::NotSent) return;
    kasmon::ServerSettings shown = r.values;
    if (r.settings.outcome.kind == OperationOutcome::Kind::InvalidData) {
        // What was decoded before the bad field is shown; the rest stays empty.
        shown.dnsName = ui::toCp1251(dns_->text()).value_or("");
        shown.useName = CheckBox2->isChecked();
        showValues(shown);
    }
    if (!tellStep(r.settings, texts_.readTitle, kTimeout())) return;
    shown.dnsName = ui::toCp1251(dns_->text()).value_or("");
    shown.useName = CheckBox2->isChecked();
    // readServer does not fill the network number, so the storage box keeps what it held instead
    // of the default "1".
    if (networkNumber_) shown.networkNumber = networkNumber_->text().toStdString();
    showValues(shown);
    // Marks a fully good read; once it is set, TForm42 no longer reads on activation.
    readDone_ = true;
    ctx_.dialogs.message(tr("Успешно!"));
}

void ServerParametersWindow::Button2Click() {
    auto password = field(Edit6, tr("Пароль"));
    if (!password) return;
    // Values are read only after the password is accepted; a value serverSettingsProblem refuses
    // is shown as a single error and nothing is sent.
    auto values = typedValues();
    if (!values) return;
    const kasmon::ServerWrite w = kasmon::writeServer(ctx_.session, *password, kind_, *values);
    if (!w.refused.ok()) return ctx_.dialogs.error(QString::fromStdString(w.refused.message));
    // The DNS step is told, but its failure does not stop the settings step from being told.
    tellStep(w.dns, tr("Команда установки DNS "), kTimeout());
    if (w.dns.outcome.kind == OperationOutcome::Kind::NotSent) return;
    if (!tellStep(w.settings, texts_.writeTitle, texts_.writeTimeout)) return;
    ctx_.dialogs.message(texts_.writeSuccess);
}

void ServerParametersWindow::Button6Click() {
    auto password = field(Edit6, tr("Пароль"));
    if (!password) return;
    const kasmon::ServerStep s = kasmon::printNetworkSettings(ctx_.session, *password);
    // Only a failing report gets a title; open and close failures are told with an empty title,
    // and a good run ends on the close step.
    const bool report = s.outcome.command == kasmon::cmd::AdditionalDailyReport;
    if (!tellStep(s, report ? tr("Проверка состояния регистратора") : "", kTimeout())) return;
    ctx_.dialogs.message(tr("Успешно!"));
}

// The file dialogs offer the server's own extension in either case, then every file.
static QString serverFileFilter(const QString& ext) {
    // E.g. "TX1" gives "Text files (*.tx1 *.TX1);;All files (*)".
    return "Text files (*." + ext.toLower() + " *." + ext + ");;All files (*)";
}

void ServerParametersWindow::Button5Click() {
    const QString ext = QString::fromStdString(kasmon::serverFileExtension(kind_));
    QString name = ctx_.dialogs.saveFileName(texts_.saveTitle,
                                             serverFileFilter(ext));
    if (name.isEmpty()) return ctx_.dialogs.error(tr("Файл не выбран. Ошибка."));
    // A name without a suffix gets the kind's extension, e.g. "office" becomes "office.TX1"; a
    // name with any other suffix is kept as chosen.
    if (QFileInfo(name).suffix().isEmpty()) name += "." + ext;
    // The boxes are read after the dialog, so a DNS name that field() refuses cancels the save
    // after the file name was chosen.
    auto values = typedValues();
    if (!values) return;
    std::string problem;
    // QFile::encodeName turns the name into the local file-system encoding for the std::string
    // path.
    if (!kasmon::writeServerFile(kind_, *values, QFile::encodeName(name).toStdString(), problem))
        ctx_.dialogs.error(QString::fromStdString(problem));
}

void ServerParametersWindow::Button4Click() {
    const QString ext = QString::fromStdString(kasmon::serverFileExtension(kind_));
    const QString name = ctx_.dialogs.openFileName(texts_.loadTitle,
                                                   serverFileFilter(ext));
    if (name.isEmpty()) return ctx_.dialogs.error(tr("Файл не выбран. Ошибка."));
    const kasmon::ServerFile f = kasmon::readServerFile(kind_, QFile::encodeName(name).toStdString());
    // A refused file changes no box; only a file whose every line passed replaces the values
    // shown.
    if (!f.settings) return ctx_.dialogs.error(QString::fromStdString(f.problem));
    showValues(*f.settings);
}

void ServerParametersWindow::Button3Click() { close(); }

// ---------------------------------------------------------------- the four windows

TForm49::TForm49(AppContext& context)
    : ServerParametersWindow(context, "TForm49", tr("Параметры связи с сервером эквайера"), ServerKind::Acquirer,
                             {tr("Чтение настроек сети"), tr("Ошибка настройки сети"),
                              tr("Ошибка выполнения команды настройки сети. Таймаут"), "Success!",
                              tr("Запись параметров связи в файл"), tr("Чтение параметров связи из файла")}) {
    // Edit10, the acquirer's error-code box, was already labelled by the base constructor.
    label(Edit1, tr("Статический IP адрес:"));
    label(Edit2, tr("Маска подсети:"));
    label(Edit3, tr("Адрес шлюза:"));
    label(Edit4, tr("Адрес эквайера:"));
    label(Edit5, tr("Порт эквайера:"));
    label(Edit7, tr("Периодичность связи (мин.):"));
    label(Edit8, tr("Период повтора при неудачной попытке связи (сек.):"));
    label(Edit9, tr("DNS имя эквайера"));
}

// The remote kind shows own address, mask, gateway, period and retry read-only, and its DHCP box
// takes no mouse or focus, so these values come only from a read or a file.
TForm42::TForm42(AppContext& context)
    : ServerParametersWindow(context, "TForm42", tr("Параметры сервера удаленного сервиса"), ServerKind::Remote,
                             {tr("Проверка состояния удаленного доступа "), tr("Проверка состояния регистратора"), kTimeout(),
                              tr("Успешно!"), tr("Запись параметров сервера удаленного доступа в файл"),
                              tr("Чтение параметров сервера удаленного доступа из файла")}) {
    label(Edit1, tr("Статический IP адрес:"));
    label(Edit2, tr("Маска подсети:"));
    label(Edit3, tr("Адрес шлюза:"));
    label(Edit4, tr("Адрес сервера для удаленного доступа:"));
    label(Edit5, tr("Порт назначения для удаленного доступа:"));
    label(Edit7, tr("Периодичность связи (мин.):"));
    label(Edit8, tr("Период повтора при неудачной попытке связи (сек.):"));
    label(Edit10, tr("DNS имя сервера"));
    Edit10->setToolTip(tr("Формат - адрес IP"));
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit7, Edit8}) e->setReadOnly(true);
    CheckBox1->setAttribute(Qt::WA_TransparentForMouseEvents);
    CheckBox1->setFocusPolicy(Qt::NoFocus);
}

// The remote service's settings are read on opening until one read has fully succeeded; a failed
// automatic read is said once per opening.
void TForm42::FormActivate() {
    // Until one read has passed, every activation runs a full read with whatever the password box
    // holds.
    if (!readDone_) Button1Click();
}

TForm59::TForm59(AppContext& context)
    : ServerParametersWindow(context, "TForm59", tr("Параметры сервера хранения КЛЕФ"), ServerKind::Storage,
                             {tr("Проверка состояния сервера хранения КЛЭФ"), tr("Проверка состояния регистратора"), kTimeout(),
                              tr("Успешно!"), tr("Запись параметров сервера хранения КЛЕФ в файл"),
                              tr("Чтение параметров сервера хранения КЛЕФ из файла")}) {
    label(Edit2, tr("Сетевой номер:"));
    label(Edit4, tr("Адрес сервера для хранения КЛЕФ:"));
    label(Edit5, tr("Порт назначения:"));
    label(Edit1, tr("Периодичность связи (сек.):"));
    label(Edit10, tr("DNS имя сервера"));
}

// Each activation puts "1" back in the network number box, replacing a typed or loaded value.
void TForm59::FormActivate() { Edit2->setText("1"); }

TForm65::TForm65(AppContext& context)
    : ServerParametersWindow(context, "TForm65", tr("Параметры сервера Ethernet продаж"), ServerKind::Sales,
                             {tr("Проверка состояния сервера Ethernet продаж"),
                              tr("Ошибка выполнения команды установки параметров сервера"), kTimeout(), tr("Успешно!"),
                              tr("Запись параметров сервера удаленного доступа в файл"),
                              tr("Чтение параметров сервера удаленного доступа из файла")}) {
    label(Edit4, tr("Адрес сервера для удаленного сервиса:"));
    label(Edit5, tr("Порт назначения:"));
    label(Edit7, tr("Периодичность связи (мин.):"));
    label(Edit10, tr("DNS имя сервера"));
    // The sales period box is read-only, so a period reaches it only from a read or a file.
    Edit7->setReadOnly(true);
}
