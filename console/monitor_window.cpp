#include "console/monitor_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "console/command_text.h"
#include "console/variables_window.h"
#include "shell/settings_keys.h"
#include "status/error_catalogue.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace {

constexpr const char* kTimeout = QT_TRANSLATE_NOOP("TForm28", "Ошибка выполнения команды. Таймаут");
constexpr const char* kChecksum = QT_TRANSLATE_NOOP("TForm28", "Неверная контрольная сумма");
constexpr const char* kBadCode = QT_TRANSLATE_NOOP("TForm28", "Неверный код команды!");
constexpr const char* kNoFinalSeparator = QT_TRANSLATE_NOOP("TForm28", "Отсутствует последний разделитель - ;. Ошибка!");

constexpr int kCodeLength = 2;
constexpr int kPasswordLength = 6;
// The request frame around its parameter text: preamble, LEN, SEQ, CMD before it; postamble, four
// checksum characters and the terminator after it.
constexpr size_t kRequestHead = 4;
constexpr size_t kRequestTail = 6;
// The reply frame after its data: separator, six status bytes, postamble, four checksum characters
// and the terminator.
constexpr size_t kReplyTail = 13;

// Bytes from..size - tail of a frame; empty when the frame is shorter.
std::string_view middle(std::string_view frame, size_t from, size_t tail) {
    if (frame.size() < from + tail) return {};
    return frame.substr(from, frame.size() - from - tail);
}

std::string_view tailFrom(std::string_view frame, size_t from) {
    return frame.size() > from ? frame.substr(from) : std::string_view{};
}

// A typed code for the monitor line; characters outside code page 1251 show as '?'.
std::string cp1251(const QString& text) { return ui::toCp1251(text).value_or("?"); }

}  // namespace

TForm28::TForm28(AppContext& context)
    : ui::Window(context, "TForm28", tr("Монитор для фискального регистратора + запуск скриптов")),
      interpreter_(*this, context.clock) {
    buildControls();
}

TForm28::~TForm28() {
    // The variables window is owned by the window registry; it only borrows this window as its
    // parent, and must not be deleted with it.
    if (borrowedVariables_ && borrowedVariables_->parentWidget() == this)
        borrowedVariables_->setParent(nullptr, borrowedVariables_->windowFlags());
}

void TForm28::buildControls() {
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(name);
        if (auto* b = qobject_cast<QPushButton*>(w)) b->setAutoDefault(false);  // Enter belongs to the fields
        return w;
    };
    auto* layout = new QVBoxLayout(this);

    Memo1 = new QPlainTextEdit(this);
    named(Memo1, "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setMinimumSize(640, 220);
    layout->addWidget(Memo1, 1);

    auto* monitorRow = new QHBoxLayout;
    CheckBox1 = new QCheckBox(tr("Не перерисовывать форму"), this);
    named(CheckBox1, "CheckBox1");
    CheckBox2 = new QCheckBox(tr("Не выводить данные"), this);
    named(CheckBox2, "CheckBox2");
    Button4 = new QPushButton(tr("Очистить сообщения"), this);
    named(Button4, "Button4");
    monitorRow->addWidget(CheckBox1);
    monitorRow->addWidget(CheckBox2);
    monitorRow->addStretch(1);
    monitorRow->addWidget(Button4);
    layout->addLayout(monitorRow);

    GroupBox2 = new QGroupBox(tr("Выполнение команды"), this);
    named(GroupBox2, "GroupBox2");
    GroupBox2->setEnabled(false);  // enabled when the window is activated
    auto* g = new QHBoxLayout(GroupBox2);
    auto* fields = new QVBoxLayout;
    auto* commandRow = new QHBoxLayout;
    auto* replyRow = new QHBoxLayout;
    const QFontMetrics metrics(font());
    auto charsWide = [&](QLineEdit* e, const char* sample) {
        e->setFixedWidth(metrics.horizontalAdvance(QString(sample)) + 16);
    };
    Edit2 = new QLineEdit(ui::defaultPassword(), GroupBox2);
    named(Edit2, "Edit2");
    Edit2->setMaxLength(kPasswordLength);
    charsWide(Edit2, "0000000");
    Edit1 = new QLineEdit(GroupBox2);
    named(Edit1, "Edit1");
    Edit1->setMaxLength(kCodeLength);
    charsWide(Edit1, "WWW");
    Edit3 = new QLineEdit(GroupBox2);
    named(Edit3, "Edit3");
    Edit3->setMinimumWidth(metrics.horizontalAdvance(QString(30, '0')));
    Edit5 = new QLineEdit(GroupBox2);
    named(Edit5, "Edit5");
    Edit5->setReadOnly(true);
    charsWide(Edit5, "000000");
    Edit6 = new QLineEdit(GroupBox2);
    named(Edit6, "Edit6");
    Edit6->setReadOnly(true);
    charsWide(Edit6, "00 00 00 00 00 00 0");
    SpeedButton1 = new QToolButton(GroupBox2);
    named(SpeedButton1, "SpeedButton1");
    SpeedButton1->setText(".?.");
    Button2 = new QPushButton(tr("Выполнить"), GroupBox2);
    named(Button2, "Button2");
    Button2->setEnabled(false);
    Button9 = new QPushButton(tr("Повторить команду"), GroupBox2);
    named(Button9, "Button9");
    Button3 = new QPushButton(tr("В список"), GroupBox2);
    named(Button3, "Button3");
    ListBox1 = new QListWidget(GroupBox2);
    named(ListBox1, "ListBox1");
    ListBox1->setFixedHeight(3 * metrics.height() + 12);
    ListBox1->setMinimumWidth(metrics.horizontalAdvance(QString(22, '0')));
    commandRow->addWidget(new QLabel(tr("Пароль: "), GroupBox2));
    commandRow->addWidget(Edit2);
    commandRow->addWidget(new QLabel(tr("Код команды: "), GroupBox2));
    commandRow->addWidget(Edit1);
    commandRow->addWidget(new QLabel(tr("Данные:"), GroupBox2));
    commandRow->addWidget(Edit3, 1);
    commandRow->addWidget(Button2);
    replyRow->addWidget(new QLabel(tr("Код ошибки:"), GroupBox2));
    replyRow->addWidget(Edit5);
    replyRow->addWidget(new QLabel(tr("Статус:"), GroupBox2));
    replyRow->addWidget(Edit6);
    replyRow->addWidget(SpeedButton1);
    replyRow->addStretch(1);
    replyRow->addWidget(Button9);
    replyRow->addWidget(Button3);
    fields->addLayout(commandRow);
    fields->addLayout(replyRow);
    fields->addStretch(1);
    g->addLayout(fields, 1);
    g->addWidget(ListBox1);
    layout->addWidget(GroupBox2);

    auto* fileRow = new QHBoxLayout;
    Label11 = new QLabel(tr("Имя  файла:"), this);
    named(Label11, "Label11");
    ComboBox1 = new QComboBox(this);
    named(ComboBox1, "ComboBox1");
    ComboBox1->setEditable(false);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox1->setMinimumContentsLength(40);
    Label11->setBuddy(ComboBox1);
    Button5 = new QPushButton(tr("Открыть файл"), this);
    named(Button5, "Button5");
    Button6 = new QPushButton(tr("Выполнить"), this);
    named(Button6, "Button6");
    fileRow->addWidget(Label11);
    fileRow->addWidget(ComboBox1, 1);
    fileRow->addWidget(Button5);
    fileRow->addWidget(Button6);
    layout->addLayout(fileRow);

    auto* runRow = new QHBoxLayout;
    Button7 = new QPushButton(tr("Стоп"), this);
    named(Button7, "Button7");
    Button8 = new QPushButton(tr("Продолжить"), this);
    named(Button8, "Button8");
    Button11 = new QPushButton(tr("Шаг"), this);
    named(Button11, "Button11");
    Label4 = new QLabel(tr("Ном. стр. скрипта:"), this);
    named(Label4, "Label4");
    Edit4 = new QLineEdit("0", this);
    named(Edit4, "Edit4");
    Edit4->setMaximumWidth(70);
    Label4->setBuddy(Edit4);
    Button10 = new QPushButton(tr("Переменные"), this);
    named(Button10, "Button10");
    Button1 = new QPushButton(tr("Закрыть"), this);
    named(Button1, "Button1");
    for (QWidget* w : std::initializer_list<QWidget*>{Button7, Button8, Button11, Label4, Edit4, Button10})
        runRow->addWidget(w);
    runRow->addStretch(1);
    runRow->addWidget(Button1);
    layout->addLayout(runRow);

    connect(Button4, &QPushButton::clicked, this, &TForm28::Button4Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm28::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm28::Edit2Change);
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm28::Edit1KeyDown);
    connect(Edit3, &QLineEdit::returnPressed, this, &TForm28::Edit3KeyDown);
    connect(Button2, &QPushButton::clicked, this, &TForm28::Button2Click);
    connect(Button9, &QPushButton::clicked, this, &TForm28::Button9Click);
    connect(Button3, &QPushButton::clicked, this, &TForm28::Button3Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TForm28::ListBox1DblClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm28::SpeedButton1Click);
    connect(ComboBox1, &QComboBox::activated, this, &TForm28::ComboBox1Change);
    connect(Button5, &QPushButton::clicked, this, &TForm28::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm28::D);
    connect(Button7, &QPushButton::clicked, this, &TForm28::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm28::Button8Click);
    connect(Button11, &QPushButton::clicked, this, &TForm28::Button11Click);
    connect(Button10, &QPushButton::clicked, this, &TForm28::Button10Click);
    connect(Button1, &QPushButton::clicked, this, &TForm28::Button1Click);
}

TForm40* TForm28::variablesWindow() const { return ctx_.windows.find<TForm40>(); }

// ------------------------------------------------------------------ activation and script files

void TForm28::FormActivate() {
    // A window reopened while its run goes on keeps the run's state.
    if (interpreter_.busy()) return;
    GroupBox2->setEnabled(true);
    updateSendButton();
    Button3->setEnabled(true);
    Button5->setEnabled(true);
    Edit1->setFocus();
    // [Files] NumFix is kept in the settings for older set-ups; it changes nothing here.
    namespace key = kasmon::settings;
    numFiles_ = std::clamp(key::read(ctx_.settings, key::RecentFileCount), kMinRecentFiles, kMaxRecentFiles);
    QStringList entries;
    for (int i = 1; i <= numFiles_; ++i) entries << ui::fromCp1251(key::read(ctx_.settings, key::recentFile(i)));
    // The chosen file stays chosen between openings, as long as the list still holds it.
    fillRecentFiles(entries, scriptFile_);
    scriptFile_ = ComboBox1->currentText();
}

// Fills the list with the non-empty entries in order and selects the given name, or nothing.
void TForm28::fillRecentFiles(const QStringList& entries, const QString& select) {
    const QSignalBlocker block(ComboBox1);
    ComboBox1->clear();
    for (const QString& e : entries)
        if (!e.isEmpty()) ComboBox1->addItem(e);
    ComboBox1->setCurrentIndex(select.isEmpty() ? -1 : ComboBox1->findText(select, Qt::MatchExactly));
}

void TForm28::Button5Click() {
    QString name = ctx_.dialogs.openFileName(tr(kOpenDialogTitle), tr(kOpenDialogFilter), QDir::currentPath());
    if (name.isEmpty()) return;
    // A name typed without an extension means the text file of that name.
    if (!QFileInfo::exists(name) && QFileInfo(name).suffix().isEmpty()) name += QString(".") + kDefaultExtension;
    chooseScriptFile(name);
}

void TForm28::chooseScriptFile(const QString& name) {
    scriptFile_ = name;
    Edit4->setText("0");
    interpreter_.clearVariables();

    QStringList entries;
    for (int i = 0; i < numFiles_; ++i) entries << (i < ComboBox1->count() ? ComboBox1->itemText(i) : QString());
    if (!entries.contains(name)) {
        // The new file comes first and the others move down one place; the last one drops out.
        entries.prepend(name);
        entries.removeLast();
        // The settings file is code page 1251: a name it cannot hold is used for this run but not
        // remembered, and the list in the file stays as it was.
        if (const auto stored = ui::toCp1251(name)) {
            namespace key = kasmon::settings;
            key::write(ctx_.settings, key::recentFile(1), *stored);
            for (int i = 1; i < numFiles_; ++i)
                key::write(ctx_.settings, key::recentFile(i + 1), ui::toCp1251(entries[i]).value_or(""));
        } else {
            ctx_.dialogs.error(tr("%1\nФайл не добавлен в список последних файлов.").arg(ui::notCp1251Message(name)));
        }
    }
    fillRecentFiles(entries, name);
    ComboBox1->setToolTip(ComboBox1->currentText());
}

void TForm28::ComboBox1Change() {
    scriptFile_ = ComboBox1->currentText();
    ComboBox1->setToolTip(scriptFile_);
    Edit4->setText("0");
    interpreter_.clearVariables();
}

// ------------------------------------------------------------------ running a script

void TForm28::D() {
    if (!ComboBox1->currentText().isEmpty()) ComboBox1->setToolTip(ComboBox1->currentText());
    // No file shown in the list: the interpreter tells the user that no file is chosen.
    const QString shown = ComboBox1->currentText();
    const bool started = startRun();
    interpreter_.run(shown.isEmpty() ? std::string() : QFile::encodeName(shown).toStdString());
    endRun(started);
}

void TForm28::Button7Click() { interpreter_.requestStop(); }

std::optional<long> TForm28::linesDone() {
    const auto n = ui::readInteger(Edit4->text());
    if (!n || *n < 0 || *n > LONG_MAX) {
        ctx_.dialogs.error(tr("В поле «Ном. стр. скрипта:» должно быть число прочитанных строк: "
                              "целое, не меньше 0 (сейчас «%1»).")
                                 .arg(Edit4->text()));
        return std::nullopt;
    }
    return static_cast<long>(*n);
}

void TForm28::Button8Click() {
    const auto n = linesDone();
    if (!n) return;
    const bool started = startRun();
    interpreter_.continueFrom(scriptFile_.isEmpty() ? std::string() : QFile::encodeName(scriptFile_).toStdString(),
                              *n);
    endRun(started);
}

void TForm28::Button11Click() {
    const auto n = linesDone();
    if (!n) return;
    const bool started = startRun();
    interpreter_.step(scriptFile_.isEmpty() ? std::string() : QFile::encodeName(scriptFile_).toStdString(), *n);
    endRun(started);
}

void TForm28::Button10Click() {
    TForm40* v = variablesWindow();
    if (!v) return;
    v->numberRows(static_cast<int>(interpreter_.variables().size()));
    // Shown from a modal window, it must be that window's child to take input.
    if (v->parentWidget() != this) {
        v->setParent(this, v->windowFlags());
        borrowedVariables_ = v;
    }
    v->show();
    v->raise();
}

void TForm28::Button4Click() {
    Memo1->clear();
    Memo1->viewport()->update();
}

QStringList TForm28::monitorLines() const {
    QStringList lines;
    if (Memo1->document()->isEmpty()) return lines;
    for (QTextBlock b = Memo1->document()->begin(); b.isValid(); b = b.next()) lines << b.text();
    return lines;
}

QString TForm28::monitorText(std::string_view bytes) {
    const QString text = ui::fromCp1251(bytes);
    QString shown;
    shown.reserve(text.size());
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F) {
            shown += QLatin1String("\\x");
            shown += QLatin1Char(kHex[u >> 4]);
            shown += QLatin1Char(kHex[u & 0x0F]);
        } else {
            shown += c;
        }
    }
    return shown;
}

// ------------------------------------------------------------------ single command

std::optional<uint8_t> TForm28::typedCode() const {
    const QString code = Edit1->text();
    if (code.size() != kCodeLength) return std::nullopt;
    int value = 0;
    for (QChar c : code) {
        const char16_t u = c.unicode();
        int digit = -1;
        if (u >= '0' && u <= '9') digit = u - '0';
        else if (u >= 'A' && u <= 'F') digit = u - 'A' + 10;
        else if (u >= 'a' && u <= 'f') digit = u - 'a' + 10;
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return static_cast<uint8_t>(value);
}

bool TForm28::codeAndPasswordComplete() const {
    return Edit1->text().size() == kCodeLength && Edit2->text().size() == kPasswordLength;
}

// "Выполнить" is enabled with a complete password and a complete code that is hexadecimal: a code
// refused as invalid is never sent.
void TForm28::updateSendButton() { Button2->setEnabled(codeAndPasswordComplete() && typedCode().has_value()); }

void TForm28::Edit1Change() {
    updateSendButton();
    if (codeAndPasswordComplete() && !typedCode()) ctx_.dialogs.error(tr(kBadCode));
}

void TForm28::Edit2Change() { updateSendButton(); }

void TForm28::Edit1KeyDown() { Edit3->setFocus(); }

const kasmon::CommandReply* TForm28::exchanged(const kasmon::CommandReply* reply) {
    if (!reply) {
        // Nothing was sent (a parameter text too long, the link stopping): say why when known.
        if (!ctx_.session.whyNotSent().empty()) ctx_.dialogs.error(ui::fromUtf8(ctx_.session.whyNotSent()));
        return nullptr;
    }
    ctx_.session.setReplyAvailable(true);
    if (reply->noReply()) {
        ctx_.dialogs.error(tr(kTimeout));
        return nullptr;
    }
    if (reply->statusWord & kasmon::ChecksumError) {
        ctx_.dialogs.error(tr(kChecksum));
        return nullptr;
    }
    if (reply->statusWord & kasmon::Nak) {
        ctx_.dialogs.error(QString::fromStdString(kasmon::CheckReply(*reply).message));
        return nullptr;
    }
    return reply;
}

void TForm28::echoSingleCommand(const kasmon::CommandReply& reply) {
    std::string line = "PC: (" + cp1251(Edit1->text()) + ")";
    line.append(middle(reply.requestFrame, kRequestHead, kRequestTail));
    addMonitorLine(line);
    line.assign("FP: ").append(middle(reply.rawReply, 1, kReplyTail));
    addMonitorLine(line);
}

void TForm28::echoFullFrames(const kasmon::CommandReply& reply) {
    addMonitorLine(std::string("PC: ").append(tailFrom(reply.requestFrame, 1)));
    addMonitorLine(std::string("FP: ").append(tailFrom(reply.rawReply, 1)));
}

// The typed command: the accepted code and the parameter text (password, ';', data). Command 113
// gets its bar-code rule when asked. Nothing, after telling the user why, when it cannot be sent.
std::optional<std::pair<uint8_t, std::string>> TForm28::typedCommand(bool barcodeRule) {
    const auto code = typedCode();
    if (!code) {
        ctx_.dialogs.error(tr(kBadCode));
        return std::nullopt;
    }
    auto data = ui::toCp1251OrTell(Edit3->text(), ctx_.dialogs);
    if (!data) return std::nullopt;
    auto password = field(Edit2, tr("Пароль:"));
    if (!password) return std::nullopt;
    if (barcodeRule && *code == 0x71) {
        data = kasmon::barcodeCommandLine(*data);
        if (!data) {
            ctx_.dialogs.error(tr(kNoFinalSeparator));
            return std::nullopt;
        }
    }
    return std::make_pair(*code, *password + ";" + *data);
}

void TForm28::Button2Click() {
    const auto command = typedCommand(true);
    if (!command) return;
    const kasmon::CommandReply* reply = exchanged(ctx_.session.send(command->first, command->second));
    if (!reply) return;
    if (!CheckBox2->isChecked()) echoSingleCommand(*reply);
    Edit5->setText(ui::fromCp1251(reply->errorCode));
    Edit6->setText(QString::fromStdString(kasmon::statusBytesHex(reply->statusBytes, true)));
}

void TForm28::Edit3KeyDown() {
    const auto command = typedCommand(false);
    if (!command) return;
    const kasmon::CommandReply* reply = exchanged(ctx_.session.send(command->first, command->second));
    if (!reply) return;
    if (!CheckBox2->isChecked()) echoFullFrames(*reply);
    Edit5->setText(ui::fromCp1251(reply->errorCode));
}

void TForm28::Button9Click() {
    const kasmon::CommandReply* reply = exchanged(ctx_.session.resendLast(false));
    if (!reply) return;
    if (!CheckBox2->isChecked()) echoFullFrames(*reply);
    Edit5->setText(ui::fromCp1251(reply->errorCode));
    Edit6->setText(QString::fromStdString(kasmon::statusBytesHex(reply->statusBytes, true)));
}

void TForm28::Button3Click() { ListBox1->addItem(Edit1->text() + "->" + Edit3->text()); }

void TForm28::ListBox1DblClick() {
    const QListWidgetItem* item = ListBox1->currentItem();
    if (!item) return;
    const QString favourite = item->text();
    Edit1->setText(favourite.left(kCodeLength));
    Edit3->setText(favourite.mid(4));
}

void TForm28::SpeedButton1Click() { ctx_.windows.openStatusWindow(); }

// ------------------------------------------------------------------ the interpreter's window

const kasmon::CommandReply* TForm28::sendCommand(uint8_t code, std::string_view params, std::string& whyNot) {
    const kasmon::CommandReply* reply = ctx_.session.send(code, params);
    if (!reply) {
        whyNot = ctx_.session.whyNotSent();
        return nullptr;
    }
    ctx_.session.setReplyAvailable(true);
    return reply;
}

const kasmon::CommandReply& TForm28::lastReply() const { return ctx_.session.exchange().reply(); }

std::string TForm28::portName() const { return ctx_.session.portName(); }

// A USB link has no line speed and is left as it is.
bool TForm28::reopenPort(int speed) { return ctx_.session.reopenSerial(speed); }

// The link runs at the new speed; the main window's speed box shows it.
void TForm28::selectSpeed(int speed) { ctx_.connection.setLineSpeed(speed); }

void TForm28::showMessage(std::string_view text) {
    showPendingLines();
    ctx_.dialogs.message(ui::fromUtf8(text));
}

// During a run the lines are gathered and shown together whenever the window lets input through,
// and before every message; a single command's lines are shown at once.
void TForm28::addMonitorLine(std::string_view line) {
    pendingLines_ << monitorText(line);
    if (!run_) showPendingLines();
}

void TForm28::showPendingLines() {
    if (pendingLines_.isEmpty()) return;
    Memo1->appendPlainText(pendingLines_.join('\n'));
    pendingLines_.clear();
}

namespace {
// A box shown a script line's field: a text it already holds is left alone, so that a run of
// similar lines does not lay the box out and repaint it again for every line (the box's text and
// its change signal are the same either way).
void showField(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}
}  // namespace

void TForm28::showCommandFields(std::string_view code, std::string_view password, std::string_view data) {
    showField(Edit1, ui::fromCp1251(code));
    showField(Edit2, ui::fromCp1251(password));
    showField(Edit3, ui::fromCp1251(data));
}

void TForm28::showReplyFields(std::string_view code, std::string_view status) {
    showField(Edit5, ui::fromCp1251(code));
    showField(Edit6, ui::fromCp1251(status));
}

void TForm28::showLineNumber(long number) { showField(Edit4, QString::number(number)); }

void TForm28::addVariableRow(int number, std::string_view name) {
    if (TForm40* v = variablesWindow()) v->addVariableRow(number, ui::fromCp1251(name));
}

void TForm28::setVariableValue(int number, std::string_view value) {
    if (TForm40* v = variablesWindow()) v->setVariableValue(number, ui::fromCp1251(value));
}

// During a run, pending input is let through and the window repainted at most every
// kInputIntervalMs of real time (always at a run's first line): the lines of a run then cost little
// more than their exchanges, and "Стоп" still answers within a tenth of a second.
void TForm28::processPendingInput() {
    if (inputTimer_.isValid() && inputTimer_.elapsed() < kInputIntervalMs) return;
    inputTimer_.start();
    showPendingLines();
    ctx_.pause.processPending();
}

// The repaint is asked for, not done on the spot: it is painted when the run next lets input
// through, together with the boxes and lines that changed, so the window is painted once per
// interval instead of twice.
void TForm28::repaint() {
    if (CheckBox1->isChecked() || !isVisible()) return;
    if (repaintTimer_.isValid() && repaintTimer_.elapsed() < kInputIntervalMs) return;
    repaintTimer_.start();
    QWidget::update();
}

bool TForm28::startRun() {
    if (run_) return false;
    inputTimer_.invalidate();
    repaintTimer_.invalidate();
    run_.emplace(*this, [this] { interpreter_.requestStop(); });
    return true;
}

void TForm28::endRun(bool started) {
    if (!started) return;
    showPendingLines();
    run_.reset();  // a close asked during the run closes the window now
}

bool TForm28::suppressData() const { return CheckBox2->isChecked(); }
