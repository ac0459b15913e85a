/*
 * Reads the registrar's largest logo size when the window is activated, loads a BMP picture, shows
 * exactly the bits that would print for the typed size, and downloads them. The limits live only
 * as text in Label5 and Label6. loadPicture and Button3Click read them back from there, so they
 * work with whatever the last activation left. The download runs inside a long operation with
 * every button but Stop disabled, reports through BarProgress, and its outcome becomes a single
 * message or error dialog.
 */
#include "config/logo_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QVBoxLayout>
#include <cstring>

#include "config/logo_download.h"
#include "config/logo_lines.h"
#include "shell/registrar_session.h"
#include "ui/dialogs.h"
#include "ui/fast_exchange.h"
#include "ui/text.h"
#include "ui/ui_pause.h"
#include "ui/window_context.h"

TForm6::TForm6(AppContext& context) : ui::Window(context, "TForm6", tr("Программирования логотипа")) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    auto edit = [this](const char* name, const QString& text = {}) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        return e;
    };
    Edit1 = edit("Edit1", ui::defaultPassword());
    Edit1->setMaxLength(6);
    Label5 = label("Label5");
    Label6 = label("Label6");
    Label9 = label("Label9");
    Label10 = label("Label10");
    Edit2 = edit("Edit2");
    Edit3 = edit("Edit3");
    int row = 0;
    // Each call puts its caption in column 0 and the widget in column 1 of the same row, then
    // moves to the next row.
    auto addRow = [&](const QString& caption, QWidget* w) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(w, row++, 1);
    };
    addRow(tr("Пароль для программирования:"), Edit1);
    addRow(tr("Максимальный размер логотипа (по X, в пикселях):"), Label5);
    addRow(tr("Максимальный размер логотипа (по Y, в пикселях):"), Label6);
    addRow(tr("Размер рисунка (по X, в пикселях):"), Label9);
    addRow(tr("Размер рисунка (по Y, в пикселях):"), Label10);
    addRow(tr("Размер для загрузки (по X):"), Edit2);
    addRow(tr("Размер для загрузки (по Y):"), Edit3);
    layout->addLayout(grid);
    GroupBox1 = new QGroupBox(tr("Вид логотипа"), this);
    GroupBox1->setObjectName("GroupBox1");
    auto* box = new QVBoxLayout(GroupBox1);
    Image1 = label("Image1");
    Image1->setMinimumSize(200, 80);
    Image1->setAlignment(Qt::AlignCenter);
    box->addWidget(Image1);
    // Stretch factor 1 gives the preview box the spare height of the window.
    layout->addWidget(GroupBox1, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setValue(0);
    FastExchangeBox = ui::fastExchangeBox(this);
    layout->addWidget(FastExchangeBox);
    layout->addWidget(ProgressBar1);
    LabelProgress = label("LabelProgress");
    layout->addWidget(LabelProgress);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    Button2 = button("Button2", tr("Открыть"));
    Button3 = button("Button3", tr("Программировать"));
    ButtonStop = button("ButtonStop", tr("Стоп"));
    Button1 = button("Button1", tr("Закрыть"));
    // Programming has nothing to send until a picture is loaded, and Stop has nothing to stop
    // until a download runs.
    Button3->setEnabled(false);
    ButtonStop->setEnabled(false);
    layout->addLayout(buttons);
    connect(Button2, &QPushButton::clicked, this, &TForm6::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm6::Button3Click);
    connect(ButtonStop, &QPushButton::clicked, this, &TForm6::ButtonStopClick);
    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    // Every change to either size repaints the preview, so it always matches the numbers shown.
    connect(Edit2, &QLineEdit::textChanged, this, &TForm6::updatePreview);
    connect(Edit3, &QLineEdit::textChanged, this, &TForm6::updatePreview);
}

void TForm6::FormActivate() {
    // Cleared first, so a failed or empty read shows no stale limits.
    Label5->clear();
    Label6->clear();
    const auto password = field(Edit1, tr("Пароль для программирования"));
    if (!password) return;
    std::optional<kasmon::LogoLimits> limits;
    const kasmon::OperationOutcome o = kasmon::readLogoLimits(ctx_.session, *password, limits);
    // Only a timeout and an unsent command are reported here; other outcomes fall through, and the
    // labels are filled only if limits came back.
    if (o.kind == kasmon::OperationOutcome::Kind::NoReply) {
        ctx_.dialogs.error(tr("Ошибка! Таймаут устройства!"));
        return;
    }
    if (o.kind == kasmon::OperationOutcome::Kind::NotSent) {
        ctx_.dialogs.error(QString::fromStdString(o.message));
        return;
    }
    // Without a width the registrar gave no limits: the labels stay empty.
    if (!limits) return;
    Label5->setText(QString::number(limits->maxWidth));
    Label6->setText(QString::number(limits->maxHeight));
}

bool TForm6::loadPicture(const QString& path) {
    kasmon::bmp::Decoded d = kasmon::bmp::readFile(path.toStdString());
    if (!d.picture) {
        ctx_.dialogs.error(QString::fromStdString(d.error));
        return false;
    }
    picture_ = std::move(d.picture);
    // A refused file returns earlier, keeping the previous picture, button state and progress.
    Button3->setEnabled(true);
    // A new picture starts a new download: what an earlier, stopped one reached is not its progress.
    ProgressBar1->setValue(0);
    LabelProgress->clear();
    Label9->setText(QString::number(picture_->width));
    Label10->setText(QString::number(picture_->height));
    // The download size starts at the smaller of the picture and the limit: a 500-pixel-wide
    // picture with a limit of 384 gets 384.
    Edit2->setText(QString::number(std::min(picture_->width, Label5->text().toInt())));
    Edit3->setText(QString::number(std::min(picture_->height, Label6->text().toInt())));
    updatePreview();
    return true;
}

void TForm6::Button2Click() {
    const QString path = ctx_.dialogs.openFileName(tr("Открыть"), tr("BMP файл (*.BMP *.bmp)"), QDir::currentPath());
    // A cancelled dialog gives an empty path and changes nothing.
    if (path.isEmpty()) return;
    loadPicture(path);
}

void TForm6::updatePreview() {
    const auto x = kasmon::logoSize(Edit2->text().toStdString());
    const auto y = kasmon::logoSize(Edit3->text().toStdString());
    // No picture, an unreadable size, or a size whose product exceeds 4,000,000 clears the preview
    // instead of building an image.
    if (!picture_ || !x || !y || static_cast<long>(*x) * *y > 4'000'000) {
        Image1->clear();
        return;
    }
    // Exactly the packed bits: what prints is black.
    const std::vector<uint8_t> packed = kasmon::packLogo(*picture_, *x, *y);
    const int rowBytes = (*x + 7) / 8;
    // Format_Mono keeps the most significant bit leftmost, as packLogo does, and index 1 is set to
    // black, so packed rows copy straight into scan lines. Qt pads scan lines to 32-bit
    // boundaries, so each line holds at least rowBytes and the copy fits.
    QImage image(*x, *y, QImage::Format_Mono);
    image.setColorCount(2);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    for (int r = 0; r < *y; ++r)
        std::memcpy(image.scanLine(r), packed.data() + static_cast<size_t>(r) * rowBytes, static_cast<size_t>(rowBytes));
    Image1->setPixmap(QPixmap::fromImage(image));
}

namespace {
// The download's progress on the bar and in words (lines, rate, time left); the window lets input
// through between lines, at most every 40 ms, so that Stop works without repainting every line.
class BarProgress : public kasmon::Progress {
public:
    BarProgress(TForm6& w, kasmon::Clock& clock, ui::UiPause& pause)
        : w_(w), clock_(clock), pause_(pause), startMs_(clock.monotonicMs()) {}
    void advance(long done, long total) override {
        const int64_t now = clock_.monotonicMs();
        // The first call is always shown. After that, updates less than 40 ms apart are dropped
        // unless it is the last line, so the bar always ends full.
        if (shown_ && now - lastMs_ < 40 && done < total) return;
        shown_ = true;
        lastMs_ = now;
        w_.ProgressBar1->setMaximum(static_cast<int>(total));
        w_.ProgressBar1->setValue(static_cast<int>(done));
        const double seconds = (now - startMs_) / 1000.0;
        QString text = QCoreApplication::translate("TForm6", "Строк: %1 из %2").arg(done).arg(total);
        // The rate waits for 50 ms and one line, which avoids dividing by zero. For example, 120
        // lines in 6 s give 20 lines/s, and with 300 in all (300 - 120) / 20 = 9 s are left.
        if (seconds > 0.05 && done > 0) {
            const double rate = done / seconds;
            text += QCoreApplication::translate("TForm6", ", %1 строк/с, осталось %2 с").arg(rate, 0, 'f', 0).arg((total - done) / rate, 0, 'f', 0);
        }
        w_.LabelProgress->setText(text);
        pause_.pause(0, &w_);
    }
    bool stopRequested() override { return w_.stopRequested(); }

private:
    TForm6& w_;
    kasmon::Clock& clock_;
    ui::UiPause& pause_;
    int64_t startMs_;
    int64_t lastMs_ = 0;
    bool shown_ = false;
};
}  // namespace

void TForm6::Button3Click() {
    // A second click while a download runs is ignored.
    if (!picture_ || downloading()) return;
    const auto password = field(Edit1, tr("Пароль для программирования"));
    if (!password) return;
    const auto x = integer(Edit2, tr("Размер для загрузки (по X)"), 1, 65535);
    if (!x) return;
    const auto y = integer(Edit3, tr("Размер для загрузки (по Y)"), 1, 65535);
    if (!y) return;
    // Beyond the registrar's limits the download would overwrite the stored logo in part and fail.
    if (const int maxX = Label5->text().toInt(), maxY = Label6->text().toInt(); maxX > 0 && maxY > 0) {
        const auto problem = kasmon::logoSizeProblem(static_cast<int>(*x), static_cast<int>(*y),
                                                     kasmon::LogoLimits{maxX, maxY}, *picture_);
        if (problem) {
            ctx_.dialogs.error(tr("Ошибка записи логотипа:\n  %1").arg(QString::fromStdString(*problem)));
            return;
        }
    }
    // The lines are built only after every field has passed, before any button changes state.
    const std::vector<std::string> lines =
        kasmon::logoLines(kasmon::packLogo(*picture_, static_cast<int>(*x), static_cast<int>(*y)));
    LongOperation download(*this);
    // Close, open and program stay disabled for the whole download, so Stop is the only control
    // that acts on it.
    for (QPushButton* b : {Button1, Button2, Button3}) b->setEnabled(false);
    ButtonStop->setEnabled(true);
    ProgressBar1->setMaximum(static_cast<int>(lines.size()));
    ProgressBar1->setValue(0);
    LabelProgress->clear();
    BarProgress progress(*this, ctx_.clock, ctx_.pause);
    kasmon::OperationOutcome o;
    // runTransfer runs the download with fast exchange as the box says. fast tells whether the
    // transfer ran, carries a note added to the result text, and has a failed flag that turns the
    // result into an error dialog.
    const ui::FastRun fast = ui::runTransfer(ctx_.session, FastExchangeBox->isChecked(), *password, [&] {
        o = kasmon::downloadLogo(ctx_.session, *password, lines, static_cast<int>(*x), static_cast<int>(*y), &progress);
    });
    // Buttons return to normal before any dialog opens.
    for (QPushButton* b : {Button1, Button2, Button3}) b->setEnabled(true);
    ButtonStop->setEnabled(false);
    if (!fast.transferRan) {
        ctx_.dialogs.error(fast.note);
        return;
    }
    using Kind = kasmon::OperationOutcome::Kind;
    if (o.ok()) {
        // Success is still shown through the error dialog when the fast exchange failed, with the
        // success text included.
        fast.failed ? ctx_.dialogs.error(fast.with(tr("Успешно!"))) : ctx_.dialogs.message(fast.with(tr("Успешно!")));
        // The bar resets only after success; after a failure it stays where the download stopped.
        ProgressBar1->setValue(0);
        return;
    }
    const QString where = QString(tr("\n  Загружено строк: %1 из %2")).arg(o.done).arg(o.total);
    // A user stop is an information message unless the fast exchange failed. Every other failure
    // adds the lines loaded, except an unsent command, which shows only its own message.
    if (o.kind == Kind::Stopped && !fast.failed)
        ctx_.dialogs.message(fast.with(tr("Загрузка логотипа остановлена.%1").arg(where)));
    else if (o.kind == Kind::Stopped)
        ctx_.dialogs.error(fast.with(tr("Загрузка логотипа остановлена.%1").arg(where)));
    else if (o.kind == Kind::NoReply)
        ctx_.dialogs.error(fast.with(tr("Ошибка! Таймаут устройства!%1").arg(where)));
    else if (o.kind == Kind::NotSent)
        ctx_.dialogs.error(fast.with(QString::fromStdString(o.message)));
    else
        ctx_.dialogs.error(fast.with(tr("Ошибка записи логотипа:\n  %1%2").arg(QString::fromStdString(o.message), where)));
}

void TForm6::Button1Click() {
    // Closing is refused while a download runs.
    if (downloading()) return;
    close();
}
