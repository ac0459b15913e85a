/*
 * Loads an articles file into an editable text area and writes its non-blank lines to the
 * registrar, with a progress bar, a Stop button and a question on each device timeout. Loading
 * reads the file, shows its lines converted from CP1251 and reports the lines it could not read.
 * Writing converts each text-area line back to CP1251 and passes the convertible ones to
 * programArticles inside runTransfer, optionally with fast exchange. WindowProgress ties that
 * operation to the bar and to the window's stop state. Conversion failures are then merged with
 * device failures, sorted by line number, and at most five are listed.
 */
#include "sales/goods_programming_window.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QVBoxLayout>

#include "link/cp1251.h"
#include "sales/articles_file.h"
#include "sales/sales_operations.h"
#include "ui/dialogs.h"
#include "ui/fast_exchange.h"
#include "ui/text.h"
#include "ui/ui_pause.h"
#include "ui/window_context.h"

namespace {

// The window's progress: the bar, the Stop button and Esc let through between lines.
class WindowProgress : public kasmon::Progress {
public:
    // Holds references only, so it must not outlive the window or the pause; Button2Click keeps it
    // on the stack for the length of the write.
    WindowProgress(TForm20& w, ui::UiPause& pause) : w_(w), pause_(pause) {}
    void advance(long done, long total) override {
        // The maximum is set before the value because QProgressBar ignores a value outside its
        // current range.
        w_.ProgressBar1->setMaximum(static_cast<int>(total));
        w_.ProgressBar1->setValue(static_cast<int>(done));
    }
    bool stopRequested() override {
        // The pause runs first, so that a Stop click or Esc already queued is handled before the
        // stop flag is read.
        pause_.pause(0, &w_);
        return w_.stopRequested();
    }

private:
    TForm20& w_;
    ui::UiPause& pause_;
};

}  // namespace

TForm20::TForm20(AppContext& context) : ui::Window(context, "TForm20", tr("Загрузка артикулов в регистратор")) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Товары для программирования"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(Memo1, 1);
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    layout->addWidget(Label3);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Пароль: "), this));
    Edit1 = new QLineEdit(ui::defaultPassword(), this);
    Edit1->setObjectName("Edit1");
    Edit1->setMaximumWidth(90);
    row->addWidget(Edit1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setValue(0);
    row->addWidget(ProgressBar1, 1);
    layout->addLayout(row);
    FastExchangeBox = ui::fastExchangeBox(this);
    layout->addWidget(FastExchangeBox);
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(tr("Загрузить"), this);
    Button2 = new QPushButton(tr("Записать в регистратор"), this);
    Button5 = new QPushButton(tr("Стоп"), this);
    Button3 = new QPushButton(tr("Очистить"), this);
    Button4 = new QPushButton(tr("Закрыть"), this);
    int n = 1;
    // Object names follow the field names Button1 to Button5, while the layout below puts Stop
    // (Button5) third in the row.
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5}) b->setObjectName(QString("Button%1").arg(n++));
    for (QPushButton* b : {Button1, Button2, Button5, Button3, Button4}) buttons->addWidget(b);
    // Stop becomes usable only while a write is running.
    Button5->setEnabled(false);
    layout->addLayout(buttons);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);
    connect(Button1, &QPushButton::clicked, this, &TForm20::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm20::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm20::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm20::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm20::Button5Click);
    resize(560, 420);
}

QStringList TForm20::articles() const {
    QStringList out;
    for (const QString& line : Memo1->toPlainText().split('\n'))
        if (!line.trimmed().isEmpty()) out << line;
    return out;
}

bool TForm20::loadFromDialog() {
    const QString path = ctx_.dialogs.openFileName(tr("Файл артикулов"), "Product filse -  ART (*.art *.ART);;AllFiles (*.*)");
    // An empty path means the dialog was cancelled, so no message is shown.
    if (path.isEmpty()) return false;
    return loadFile(path);
}

bool TForm20::loadFile(const QString& path) {
    std::string error;
    const auto file = kasmon::readArticlesFile(path.toStdString(), error);
    if (!file) {
        ctx_.dialogs.error(tr("Файл артикулов не загружен:\n  %1").arg(QString::fromStdString(error)));
        return false;
    }
    QStringList lines;
    // The memo and Label3 are replaced only after a successful read; on failure both keep their
    // previous content.
    for (const kasmon::ArticleLine& l : file->lines) lines << ui::fromCp1251(l.text);
    Label3->setText(path);
    Memo1->setPlainText(lines.join('\n'));
    // Unreadable lines are left out of the memo but listed with their file line numbers, and the
    // load still counts as done.
    if (!file->unreadable.empty()) {
        QString text = tr("Строки, которые не могут быть переданы, не загружены:");
        for (const auto& [line, why] : file->unreadable)
            text += tr("\n  строка %1: %2").arg(QString::number(line), QString::fromStdString(why));
        ctx_.dialogs.error(text);
    }
    return true;
}

void TForm20::Button2Click() {
    // Returns at once if another long operation is running; a missing or invalid password also
    // stops here.
    if (longOperationRunning()) return;
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    std::vector<kasmon::ArticleLine> lines;
    std::vector<kasmon::ArticleFailure> unconvertible;
    const QStringList memo = Memo1->toPlainText().split('\n');
    for (int i = 0; i < memo.size(); ++i) {
        QString line = memo[i];
        while (line.endsWith('\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        auto text = ui::toCp1251(line);
        if (!text) {
            // Numbers are memo positions counting blank lines, so each reported line matches the
            // text area; the code recorded is the text before the first ';'.
            unconvertible.push_back({i + 1, line.section(';', 0, 0).toStdString(), ui::notCp1251Message(line).toStdString()});
            continue;
        }
        lines.push_back({i + 1, *text});
    }
    LongOperation writing(*this);
    for (QPushButton* b : {Button1, Button2, Button3, Button4}) b->setEnabled(false);
    Button5->setEnabled(true);
    // The bar counts only the convertible lines, because only those are sent.
    ProgressBar1->setMaximum(static_cast<int>(lines.size()));
    ProgressBar1->setValue(0);
    WindowProgress progress(*this, ctx_.pause);
    kasmon::ArticlesOutcome r;
    const ui::FastRun fast = ui::runTransfer(ctx_.session, FastExchangeBox->isChecked(), *password, [&] {
        r = kasmon::programArticles(ctx_.session, *password, lines, &progress, [this] {
            StatusBar1->showMessage(tr("Ошибка! Таймаут устройства! "));
            // Returning true tells programArticles to stop after this timeout.
            return ctx_.dialogs.question(tr("Регистратор не отвечает. Остановить запись после этого таймаута?")) ==
                   ui::Answer::Yes;
        });
    });
    for (QPushButton* b : {Button1, Button2, Button3, Button4}) b->setEnabled(true);
    Button5->setEnabled(false);
    // If the transfer never ran, r is still default, so only the note is shown.
    if (!fast.transferRan) {
        ctx_.dialogs.error(fast.note);
        return;
    }
    if (r.timeouts > 0) StatusBar1->showMessage(tr("Ошибка! Таймаут устройства! "));
    std::vector<kasmon::ArticleFailure> failures = unconvertible;
    failures.insert(failures.end(), r.failures.begin(), r.failures.end());
    std::sort(failures.begin(), failures.end(), [](auto& a, auto& b) { return a.lineNumber < b.lineNumber; });
    // Unconvertible lines count toward the total: 10 sent plus 2 unconvertible give "Записано 9 из
    // 12" when the device wrote 9.
    const long total = r.total + static_cast<long>(unconvertible.size());
    QString text = tr("Завершено");
    if (r.stopped) text += tr("\nЗапись остановлена");
    text += tr("\nЗаписано %1 из %2").arg(r.written).arg(total);
    constexpr size_t kShown = 5;
    for (size_t i = 0; i < failures.size() && i < kShown; ++i)
        text += tr("\nстрока %1, код %2: %3")
                    .arg(QString::number(failures[i].lineNumber), ui::fromCp1251(failures[i].code),
                         QString::fromStdString(failures[i].message));
    // With 8 failures, five are listed and the rest is summarised as "... и ещё 3".
    if (failures.size() > kShown) text += tr("\n... и ещё %1").arg(failures.size() - kShown);
    ctx_.dialogs.error(fast.with(text));
}
