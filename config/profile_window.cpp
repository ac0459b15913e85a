/*
 * Three flows share one registrar session: reading every area into a JSON text kept for saving,
 * opening a profile file that parseProfile checks before it is compared with the registrar, and
 * writing the ticked rows of that comparison. Each long action runs under LongOperation with
 * busy(true) and a Bar that passes progress and the stop request to the kasmon call. changes_
 * holds the grid's rows in order, so row r of StringGrid1 is changes_[r], and Button4Click relies
 * on that to turn ticks into a pick. After a successful write the file is compared again, so the
 * grid shows what still differs.
 */
#include "config/profile_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <ctime>

#include "i18n/catalogue.h"
#include "link/protocol.h"
#include "shell/file_replace.h"
#include "shell/input_file.h"
#include "shell/operation.h"
#include "shell/registrar_session.h"
#include "ui/dialogs.h"
#include "ui/window_context.h"

namespace {
QString kFilter() { return QCoreApplication::translate("ProfileWindow", "Профиль конфигурации (*.json);;Все файлы (*)"); }
// A file over 1048576 bytes is refused by readInputFile before anything is parsed.
constexpr std::size_t kProfileFileLimit = 1024 * 1024;
// Profile texts and problem lines are UTF-8, which is how QString::fromStdString reads the bytes.
QString utf8(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// The progress bar and the stop button during a read, a comparison or a write.
class ProfileWindow::Bar : public kasmon::Progress {
public:
    explicit Bar(ProfileWindow& w) : w_(w) {}
    // Each step sets the bar's range to total and its value to done, then pause(0) lets pending UI
    // events run, so a click on Stop or Esc is handled in the middle of an action.
    void advance(long done, long total) override {
        w_.ProgressBar1->setMaximum(static_cast<int>(total));
        w_.ProgressBar1->setValue(static_cast<int>(done));
        w_.ctx_.pause.pause(0, &w_);
    }
    bool stopRequested() override {
        // Pending events are processed first, so a Stop click made since the last step is seen
        // before the answer.
        w_.ctx_.pause.processPending();
        return w_.stopRequested();
    }

private:
    ProfileWindow& w_;
};

ProfileWindow::ProfileWindow(AppContext& context) : ui::Window(context, "ProfileWindow", tr("Профиль конфигурации")) {
    Button1 = new QPushButton(tr("Прочитать из регистратора"), this);
    Button2 = new QPushButton(tr("Сохранить в файл..."), this);
    Button3 = new QPushButton(tr("Открыть файл..."), this);
    StringGrid1 = new QTableWidget(0, 4, this);
    StringGrid1->setHorizontalHeaderLabels({tr("Раздел"), tr("Параметр"), tr("В регистраторе"), tr("В файле")});
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    // Every column at least as wide as its title.
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
        StringGrid1->setColumnWidth(c, std::max(StringGrid1->columnWidth(c),
                                                StringGrid1->horizontalHeader()->sectionSizeHint(c) + 8));
    Button4 = new QPushButton(tr("Записать отмеченное"), this);
    // Stays off until a comparison lists changes; busy() and showChanges enable it again from
    // changes_.
    Button4->setEnabled(false);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setValue(0);
    Button5 = new QPushButton(tr("Стоп"), this);
    Button5->setEnabled(false);
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    Button6 = new QPushButton(tr("Закрыть"), this);
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3}) top->addWidget(b);
    v->addLayout(top);
    v->addWidget(StringGrid1);
    auto* progress = new QHBoxLayout;
    progress->addWidget(ProgressBar1);
    progress->addWidget(Button5);
    v->addLayout(progress);
    v->addWidget(Label1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button4);
    bottom->addStretch();
    bottom->addWidget(Button6);
    v->addLayout(bottom);
    connect(Button1, &QPushButton::clicked, this, &ProfileWindow::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &ProfileWindow::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &ProfileWindow::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &ProfileWindow::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &ProfileWindow::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &ProfileWindow::Button6Click);
    resize(760, 480);
}

// While an action runs only the stop button works.
void ProfileWindow::busy(bool on) {
    for (QPushButton* b : {Button1, Button2, Button3, Button6}) b->setEnabled(!on);
    // Write is enabled only when idle and the grid lists changes, so after any action it matches
    // the current rows.
    Button4->setEnabled(!on && !changes_.empty());
    Button5->setEnabled(on);
    if (on) ProgressBar1->setValue(0);
}

void ProfileWindow::Button1Click() {
    // Esc and closing the window stop the action; the window stays until it has said what was done.
    LongOperation operation(*this);
    busy(true);
    // The date stored in the profile is local time from the context clock, e.g. "2026-12-13
    // 23:15", 16 characters, well within the 32-byte buffer.
    const std::time_t t = std::chrono::system_clock::to_time_t(ctx_.clock.now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &tm);
    Bar bar(*this);
    const kasmon::ProfileRead r =
        kasmon::readProfile(ctx_.session, kasmon::protocol::kDefaultPassword, {}, date, &bar);
    busy(false);
    // When tell returns false, document_ keeps the previous read, so Save still writes the earlier
    // profile.
    if (!tell(r.outcome, tr("Чтение профиля"))) return;
    document_ = r.document;
    QString text = tr("Настройки прочитаны.");
    // Each area this model lacks is appended by its profile name, after "Настройки прочитаны.".
    for (kasmon::ProfileArea a : r.absent)
        text += tr(" Нет у этой модели: %1.").arg(utf8(std::string(kasmon::profileAreaName(a))));
    Label1->setText(text);
}

void ProfileWindow::Button2Click() {
    // Nothing has been read from the registrar in this window yet.
    if (document_.empty()) {
        ctx_.dialogs.message(tr("Сначала прочитайте настройки из регистратора."));
        return;
    }
    const QString name = ctx_.dialogs.saveFileName(tr("Сохранить профиль"), kFilter());
    if (name.isEmpty()) return;
    // A nonzero result is the error code of the failed write; zero means the file now holds
    // document_.
    if (const int error = kasmon::replaceFileContent(name.toStdString(), document_)) {
        ctx_.dialogs.error(utf8(kasmon::fileProblem(tx("записать"), name.toStdString(), error)));
        return;
    }
    Label1->setText(tr("Профиль записан в %1").arg(name));
}

void ProfileWindow::Button3Click() {
    const QString name = ctx_.dialogs.openFileName(tr("Открыть профиль"), kFilter());
    if (name.isEmpty()) return;
    const kasmon::InputFile f = kasmon::readInputFile(name.toStdString(), kProfileFileLimit);
    if (!f.ok()) {
        ctx_.dialogs.error(utf8(kasmon::inputFileProblem(name.toStdString(), f, tx("профиль"))));
        return;
    }
    // The whole file is checked here; a file that fails sends nothing, and profile_ and the grid
    // keep the previous file's state.
    const kasmon::ProfileParse p = kasmon::parseProfile(f.content);
    if (!p.profile) {
        ctx_.dialogs.error(utf8(p.problem));
        return;
    }
    profile_ = p.profile;
    compare();
}

bool ProfileWindow::compare() {
    // Esc and closing the window stop the action; the window stays until it has said what was done.
    LongOperation operation(*this);
    busy(true);
    Bar bar(*this);
    // Only reads are sent; every area the file holds is compared, since only is empty.
    const kasmon::ProfileCompare c = kasmon::compareProfile(ctx_.session, kasmon::protocol::kDefaultPassword, *profile_, {}, &bar);
    busy(false);
    // On failure changes_ and the grid keep the previous comparison.
    if (!tell(c.outcome, tr("Сравнение профиля"))) return false;
    showChanges(c);
    return true;
}

void ProfileWindow::showChanges(const kasmon::ProfileCompare& c) {
    // The grid is rebuilt row for row from changes_, and every row starts ticked, so Write without
    // untick writes every listed change.
    changes_ = c.changes;
    StringGrid1->setRowCount(static_cast<int>(changes_.size()));
    for (int r = 0; r < static_cast<int>(changes_.size()); ++r) {
        const kasmon::ProfileDifference& d = changes_[static_cast<size_t>(r)];
        auto* area = new QTableWidgetItem(utf8(d.area));
        area->setFlags(area->flags() | Qt::ItemIsUserCheckable);
        area->setCheckState(Qt::Checked);
        StringGrid1->setItem(r, 0, area);
        StringGrid1->setItem(r, 1, new QTableWidgetItem(utf8(d.item)));
        StringGrid1->setItem(r, 2, new QTableWidgetItem(utf8(d.registrarValue)));
        StringGrid1->setItem(r, 3, new QTableWidgetItem(utf8(d.fileValue)));
    }
    Button4->setEnabled(!changes_.empty());
    // same() leaves write-only settings aside, so "Различий нет." can show while changes_ still
    // lists write-only writes and Write stays enabled.
    QString text = c.same() ? tr("Различий нет.") : tr("Различий: %1.").arg(changes_.size());
    for (const std::string& s : c.skipped) text += tr(" Пропущено: %1.").arg(utf8(s));
    Label1->setText(text);
}

void ProfileWindow::Button4Click() {
    if (!profile_ || changes_.empty()) return;
    std::vector<kasmon::ProfileDifference> picked;
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        if (StringGrid1->item(r, 0)->checkState() == Qt::Checked) picked.push_back(changes_[static_cast<size_t>(r)]);
    // applyProfile makes its own changes from a fresh read, so the pick matches by area and item
    // rather than by position or values.
    auto pick = [&picked](const kasmon::ProfileDifference& d) {
        for (const kasmon::ProfileDifference& p : picked)
            if (p.area == d.area && p.item == d.item) return true;
        return false;
    };
    // Esc and closing the window stop the action; the window stays until it has said what was done.
    LongOperation operation(*this);
    busy(true);
    Bar bar(*this);
    const kasmon::ProfileApply a = kasmon::applyProfile(ctx_.session, kasmon::protocol::kDefaultPassword, *profile_,
                                                        {}, false, nullptr, &bar, pick);
    busy(false);
    // The counts are built before tell so they can be shown whether or not the apply stopped;
    // failed adds at most one.
    QString text = tr("Записано: %1, пропущено: %2, с ошибкой: %3, не выполнено: %4.")
                       .arg(a.written.size())
                       .arg(a.skipped.size())
                       .arg(a.failed ? 1 : 0)
                       .arg(a.notTried.size());
    if (a.failed) text += tr(" Ошибка: %1.").arg(utf8(a.failed->area + ": " + a.failed->item));
    // When the apply stopped, the grid keeps the rows from before the write and the label shows
    // only the counts.
    if (!tell(a.outcome, tr("Запись профиля"))) {
        Label1->setText(text);
        return;
    }
    // After a successful write the file is compared again, and the counts go before that
    // comparison's summary; if it fails the counts are not shown.
    if (compare()) Label1->setText(text + " " + Label1->text());
}

// The stop takes effect when the running operation next asks Bar::stopRequested.
void ProfileWindow::Button5Click() { requestStop(); }

void ProfileWindow::Button6Click() { close(); }
