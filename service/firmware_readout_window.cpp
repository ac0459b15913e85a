/*
 * Reads the registrar's firmware into a file the user chooses and shows how the readout goes. The
 * click handler checks the password and picks the file. It then marks the transfer as started with
 * the stop button and runs kasmon::service::readOut inside ui::runTransfer, which may switch the
 * link to the fast exchange first. The nested Observer is the readout's only way back to the
 * window: it moves the progress bar and the rate label, shows each reply's error code, and lets
 * queued clicks through before every packet so a Stop click is seen.
 */
#include "service/firmware_readout_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <climits>

#include "link/command_reply.h"
#include "service/memory_readout.h"
#include "ui/dialogs.h"
#include "ui/fast_exchange.h"
#include "ui/text.h"
#include "ui/window_context.h"

// Follows the readout in the window's boxes and lets the stop button through before each packet.
class TForm45::Observer final : public kasmon::service::TransferObserver {
public:
    explicit Observer(TForm45& w) : w_(w), meter_(w.ctx_.clock) {}
    void advance(long done, long total) override {
        // The range is clamped to at least 1 and at most INT_MAX, so a zero total still gives a
        // valid bar and a large total fits the int the bar takes. With total 0 the range is 0..1
        // and the value stays 0.
        w_.ProgressBar1->setRange(0, static_cast<int>(std::min<long>(std::max<long>(total, 1), INT_MAX)));
        w_.ProgressBar1->setValue(static_cast<int>(std::min<long>(done, w_.ProgressBar1->maximum())));
        w_.Label3->setText(QString::fromStdString(meter_.text(static_cast<uint64_t>(done), static_cast<uint64_t>(total))));
    }
    bool stopRequested() override {
        // Pending events are handled before the stop flag is read. Otherwise a Stop click made
        // during the readout would only arrive after the readout ended.
        w_.letInputThrough();
        return w_.stopRequested();
    }
    void replied(const kasmon::CommandReply& reply) override { w_.Edit7->setText(ui::fromCp1251(reply.errorCode)); }

private:
    TForm45& w_;
    kasmon::service::TransferMeter meter_;
};

TForm45::TForm45(AppContext& context) : TransferWindow(context, "TForm45", tr("Чтение ПО")) {
    Edit2 = new QLineEdit(ui::defaultPassword(), this);
    Edit2->setObjectName("Edit2");
    Edit2->setMaxLength(6);
    Edit7 = new QLineEdit("0000", this);
    Edit7->setObjectName("Edit7");
    Edit7->setReadOnly(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    // The buttons are not auto-default, so giving one focus does not make it the default button
    // that Enter would press.
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    Button1 = button("Button1", tr("Чтение внутреннего ПО"));
    Button3 = button("Button3", tr("Стоп"));
    Button2 = button("Button2", tr("Закрыть"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Пароль:"), this), 0, 0);
    grid->addWidget(Edit2, 0, 1);
    grid->addWidget(new QLabel(tr("Код ошибки:"), this), 1, 0);
    grid->addWidget(Edit7, 1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button3, Button2}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    FastExchangeBox = ui::fastExchangeBox(this);
    layout->addWidget(FastExchangeBox);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Label3);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TForm45::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TForm45::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TForm45::Button2Click);
}

// A stop asked in an earlier transfer is forgotten when the next one begins.
void TForm45::FormActivate() {}

void TForm45::Button1Click() {
    const auto password = field(Edit2, tr("Пароль:"));
    if (!password) return;
    QString file = ctx_.dialogs.saveFileName(tr("Чтение внутреннего ПО"), tr("HEX файлы (*.HEX *.hex);;Все файлы (*.*)"),
                                             QDir::currentPath());
    if (file.isEmpty()) return;
    // A name typed without an extension gets ".HEX", matching the dialog's filter. A name with any
    // suffix is kept as typed.
    if (QFileInfo(file).suffix().isEmpty()) file += ".HEX";
    beginTransfer(Button3);
    Observer observer(*this);
    kasmon::service::TransferResult r;
    const ui::FastRun fast = ui::runTransfer(ctx_.session, FastExchangeBox->isChecked(), *password, [&] {
        r = kasmon::service::readOut(ctx_.session, *password, kasmon::service::ReadoutRequest{},
                                     QFile::encodeName(file).toStdString(), observer);
    });
    endTransfer();
    // The bar is reset after every readout, whatever its outcome, so the next readout starts from
    // empty.
    ProgressBar1->setValue(0);
    // When the fast-exchange wrapper could not run the transfer at all, only the wrapper's note is
    // shown and r is left at its defaults.
    if (!fast.transferRan) {
        ctx_.dialogs.error(fast.note);
        return;
    }
    QString text = QString::fromStdString(r.outcome.message);
    // A readout that created a file but did not succeed adds the byte summary and a note on what
    // became of the file.
    if (r.fileCreated && !r.outcome.ok())
        text += "\n" + QString::fromStdString(r.summary(true)) + "\n" + QString::fromStdString(r.fileNote());
    text = fast.with(text);
    // A stopped readout is told as a plain message, not an error. When fast.failed is set, even a
    // finished readout is shown as an error.
    !fast.failed && (r.outcome.ok() || r.outcome.kind == kasmon::OperationOutcome::Kind::Stopped) ? ctx_.dialogs.message(text) : ctx_.dialogs.error(text);
}
