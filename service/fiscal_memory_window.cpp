/*
 * Reads a range of the registrar's fiscal flash memory into a file, writes a file into it, and
 * clears it. The address and byte-count boxes are checked as the user types and are parsed again
 * by parseFlashRange before each transfer. A read saves to a chosen file; a write takes a file
 * whose name may supply the range. Both transfers run inside ui::runTransfer, between
 * beginTransfer and endTransfer, with an Observer that fills in the current address, the gauge,
 * the rate label and the repeat count, and lets Stop clicks through after each block. Clearing is
 * a single command with no progress shown.
 */
#include "service/fiscal_memory_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>

#include "link/command_reply.h"
#include "service/flash_memory.h"
#include "ui/dialogs.h"
#include "ui/fast_exchange.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace {

// The string is marked with the TForm7 context so that tr(kFilter) inside the window's methods
// finds the same translation.
const char* const kFilter = QT_TRANSLATE_NOOP("TForm7", "Бинарные файлы (*.bin *.BIN);;Все файлы (*.*)");

QString statusText(const kasmon::StatusBytes& s) { return QString::fromStdString(kasmon::statusBytesText(s)); }

// Empty text is rejected, and only the ASCII digits 0 to 9 pass, so signs, spaces and other
// Unicode digits are refused.
bool allDigits(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// QFile::encodeName gives the path in the local 8-bit encoding, which is the form fopen in
// writeFlash takes.
std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// Follows a transfer in the window's boxes and lets the stop button through between blocks.
class TForm7::Observer final : public kasmon::service::TransferObserver {
public:
    // start is the range's first address; the transfer reports progress as bytes done from that
    // address.
    Observer(TForm7& w, uint64_t start) : w_(w), start_(start), meter_(w.ctx_.clock) {}
    void advance(long done, long total) override {
        w_.Edit6->setText(QString::number(start_ + static_cast<uint64_t>(done)));
        // Worked example: start 1000, with 256 of 1024 bytes done, gives Edit6 1256 and the gauge
        // 25. A zero total leaves the gauge at 0, and the cap keeps it from passing 100.
        const long percent = total > 0 ? std::min<long>(100, static_cast<long>(done * 100.0 / total)) : 0;
        w_.CGauge1->setValue(static_cast<int>(percent));
        w_.Label9->setText(QString::fromStdString(meter_.text(static_cast<uint64_t>(done), static_cast<uint64_t>(total))));
        // Events are let through after each block here, so stopRequested needs no call of its own
        // to see a Stop click.
        w_.letInputThrough();
    }
    bool stopRequested() override { return w_.stopRequested(); }
    void replied(const kasmon::CommandReply& reply) override { w_.showReply(reply); }
    void repeated(int total) override { w_.Edit8->setText(QString::number(total)); }

private:
    TForm7& w_;
    uint64_t start_;
    kasmon::service::TransferMeter meter_;
};

TForm7::TForm7(AppContext& context) : TransferWindow(context, "TForm7", tr("Чтение/запись/обнуление фискальной памяти")) {
    auto box = [this](const char* name, int maxLength, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        // A maximum of 0 means no limit is set. The limits used are 6 for the password, 10 for the
        // start, 9 for the count and 3 for the repeats.
        if (maxLength > 0) e->setMaxLength(maxLength);
        e->setReadOnly(readOnly);
        return e;
    };
    Edit3 = box("Edit3", 6, false);
    Edit4 = box("Edit4", 10, false);
    Edit5 = box("Edit5", 9, false);
    Edit6 = box("Edit6", 0, true);
    Edit1 = box("Edit1", 0, true);
    Edit2 = box("Edit2", 0, true);
    Edit7 = box("Edit7", 3, false);
    Edit8 = box("Edit8", 0, true);
    CGauge1 = new QProgressBar(this);
    CGauge1->setObjectName("CGauge1");
    CGauge1->setRange(0, 100);
    Label9 = new QLabel(this);
    Label9->setObjectName("Label9");
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    Button3 = button("Button3", tr("Читать флеш-память"));
    Button4 = button("Button4", tr("Записать флеш-память"));
    Button2 = button("Button2", tr("Обнулить флеш-память"));
    Button5 = button("Button5", tr("Остановить"));
    Button1 = button("Button1", tr("Закрыть"));

    auto* grid = new QGridLayout;
    int row = 0;
    auto line = [&](const QString& caption, QWidget* w) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(w, row++, 1);
    };
    line(tr("Пароль:"), Edit3);
    line(tr("Адрес начала данных (номер байта):"), Edit4);
    line(tr("Количество байтов для чтения.записи:"), Edit5);
    line(tr("Текущий адрес:"), Edit6);
    line(tr("Результат выполнения:"), Edit1);
    line(tr("Статус регистратора:"), Edit2);
    line(tr("Количество повторов при ошибке:"), Edit7);
    line(tr("Повторов:"), Edit8);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button3, Button4, Button2, Button5, Button1}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    FastExchangeBox = ui::fastExchangeBox(this);
    layout->addWidget(FastExchangeBox);
    layout->addWidget(CGauge1);
    layout->addWidget(Label9);
    layout->addLayout(buttons);

    Edit3->setText(ui::defaultPassword());
    Edit7->setText("2");
    Edit8->setText("0");
    // textEdited fires only for the user's own edits, so the setText calls in Button4Click do not
    // run rangeChanged.
    connect(Edit4, &QLineEdit::textEdited, this, &TForm7::Edit4Change);
    connect(Edit5, &QLineEdit::textEdited, this, &TForm7::Edit5Change);
    connect(Button3, &QPushButton::clicked, this, &TForm7::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm7::Button4Click);
    connect(Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
    connect(Button5, &QPushButton::clicked, this, &TForm7::Button5Click);
    connect(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
}

void TForm7::FormActivate() {
    // Reading needs both range boxes filled. Writing stays enabled because the range may come from
    // the file's name.
    Button3->setEnabled(!Edit4->text().isEmpty() && !Edit5->text().isEmpty());
    Button4->setEnabled(true);
    CGauge1->setValue(0);
}

void TForm7::rangeChanged(QLineEdit* changed) {
    // With either box empty, neither transfer can start.
    if (Edit4->text().isEmpty() || Edit5->text().isEmpty()) {
        Button3->setEnabled(false);
        Button4->setEnabled(false);
        return;
    }
    // Only the box just edited is checked. On bad text the message is shown and both buttons keep
    // their previous state.
    if (!allDigits(changed->text())) {
        ctx_.dialogs.error(tr("Ошибка! Только десятичные цифры!"));
        return;
    }
    Button3->setEnabled(true);
    Button4->setEnabled(true);
}

void TForm7::showReply(const kasmon::CommandReply& reply) {
    Edit1->setText(ui::fromCp1251(reply.errorCode));
    // Status bytes are shown only when the reply carries an error code; otherwise the box is
    // cleared.
    Edit2->setText(reply.errorCode.empty() ? QString() : statusText(reply.statusBytes));
}

void TForm7::Button3Click() {
    // Each failing block may be sent up to this many extra times, from 0 to 100.
    const auto repeats = integer(Edit7, tr("Количество повторов при ошибке:"), 0, 100);
    if (!repeats) return;
    std::string why;
    const auto range = kasmon::service::parseFlashRange(Edit4->text().toStdString(), Edit5->text().toStdString(), why);
    if (!range) {
        ctx_.dialogs.error(tr("Ошибка! %1").arg(QString::fromStdString(why)));
        return;
    }
    const auto password = field(Edit3, tr("Пароль:"));
    if (!password) return;
    QString file = ctx_.dialogs.saveFileName(tr("Запись данных в регистратор"), tr(kFilter), QDir::currentPath());
    if (file.isEmpty()) return;
    // A name without an extension gets ".bin"; any other suffix is kept.
    if (QFileInfo(file).suffix().isEmpty()) file += ".bin";
    const ui::Answer a = ctx_.dialogs.question(tr("Данные будут записаны в выбранный файл. Продолжать?"));
    // Any answer other than Yes or Ok cancels the read with a message.
    if (a != ui::Answer::Yes && a != ui::Answer::Ok) {
        ctx_.dialogs.message(tr("Чтение данных из флеш-памяти отменено!"));
        return;
    }
    // The repeat count, current address and gauge are reset first, so they show only this run.
    Edit8->setText("0");
    Edit6->setText(QString::number(range->start));
    CGauge1->setValue(0);
    beginTransfer(Button5);
    Observer observer(*this, range->start);
    kasmon::service::TransferResult r;
    const ui::FastRun fast = ui::runTransfer(ctx_.session, FastExchangeBox->isChecked(), *password, [&] {
        r = kasmon::service::readFlash(ctx_.session, *password, *range, static_cast<int>(*repeats), localPath(file),
                                       observer);
    });
    endTransfer();
    if (!fast.transferRan) {
        ctx_.dialogs.error(fast.note);
        return;
    }
    QString text = QString::fromStdString(r.outcome.message);
    // A successful read that stopped where the registrar's data ended also names the file. A read
    // that created a file but did not succeed adds the byte summary and a note on what became of
    // the file.
    if (r.fileCreated && r.outcome.ok() && r.endedEarly)
        text += "\n" + QString::fromStdString(r.summary(true)) + "\n" + tr("Файл: %1").arg(file);
    else if (r.fileCreated && !r.outcome.ok())
        text += "\n" + QString::fromStdString(r.summary(true)) + "\n" + QString::fromStdString(r.fileNote());
    text = fast.with(text);
    // Stopped is told as a message. Any other failure, or fast.failed being set, is told as an
    // error.
    !fast.failed && (r.outcome.ok() || r.outcome.kind == kasmon::OperationOutcome::Kind::Stopped) ? ctx_.dialogs.message(text) : ctx_.dialogs.error(text);
}

void TForm7::Button4Click() {
    const QString file = ctx_.dialogs.openFileName(tr("Запись данных в флеш-память"), tr(kFilter), QDir::currentPath());
    if (file.isEmpty()) return;
    // A name such as dump_1024_4096.bin sets start 1024 and count 4096. A name without that
    // pattern leaves the boxes as they were.
    if (const auto named = kasmon::service::rangeFromFileName(localPath(file))) {
        Edit4->setText(QString::fromStdString(named->start));
        Edit5->setText(QString::fromStdString(named->count));
    }
    // The boxes can still be empty when no range came from the name and none was typed.
    if (Edit4->text().isEmpty() || Edit5->text().isEmpty()) {
        ctx_.dialogs.error(tr("Не установлены границы для записи. Чтение остановлено!"));
        return;
    }
    std::string why;
    const auto range = kasmon::service::parseFlashRange(Edit4->text().toStdString(), Edit5->text().toStdString(), why);
    if (!range) {
        ctx_.dialogs.error(tr("Ошибка! %1").arg(QString::fromStdString(why)));
        return;
    }
    const auto password = field(Edit3, tr("Пароль:"));
    if (!password) return;
    const ui::Answer a = ctx_.dialogs.question(
        tr("Данные будут записаны в флеш-память регистратора. Продолжать?\n\nФайл: %1\nАдреса: %2-%3 (%4 байтов)")
            .arg(file, QString::number(range->start), QString::number(range->start + range->count - 1),
                 QString::number(range->count)));
    if (a != ui::Answer::Yes && a != ui::Answer::Ok) {
        ctx_.dialogs.message(tr("Запись данных в флеш-память отменена!"));
        return;
    }
    Edit6->setText(QString::number(range->start));
    CGauge1->setValue(0);
    beginTransfer(Button5);
    Observer observer(*this, range->start);
    kasmon::service::TransferResult r;
    const ui::FastRun fast = ui::runTransfer(ctx_.session, FastExchangeBox->isChecked(), *password, [&] {
        r = kasmon::service::writeFlash(ctx_.session, *password, *range, localPath(file), observer);
    });
    endTransfer();
    if (!fast.transferRan) {
        ctx_.dialogs.error(fast.note);
        return;
    }
    QString text = QString::fromStdString(r.outcome.message);
    // Refused and NotSent endings get no byte summary; every other failure does.
    if (!r.outcome.ok() && r.outcome.kind != kasmon::OperationOutcome::Kind::Refused &&
        r.outcome.kind != kasmon::OperationOutcome::Kind::NotSent)
        text += "\n" + QString::fromStdString(r.summary(false));
    text = fast.with(text);
    !fast.failed && (r.outcome.ok() || r.outcome.kind == kasmon::OperationOutcome::Kind::Stopped) ? ctx_.dialogs.message(text) : ctx_.dialogs.error(text);
}

void TForm7::Button2Click() {
    const auto password = field(Edit3, tr("Пароль:"));
    if (!password) return;
    const ui::Answer a =
        ctx_.dialogs.question(tr("Все данные фискальной памяти регистратора будут удалены. Продолжать?"));
    // Clearing has no cancel message: any answer other than Yes or Ok returns quietly.
    if (a != ui::Answer::Yes && a != ui::Answer::Ok) return;
    const kasmon::OperationOutcome o = kasmon::service::clearFlash(ctx_.session, *password);
    // Edit1 and Edit2 show the reply whenever one came, even when the clear failed.
    if (o.reply) showReply(*o.reply);
    o.ok() ? ctx_.dialogs.message(QString::fromStdString(o.message)) : ctx_.dialogs.error(QString::fromStdString(o.message));
}
