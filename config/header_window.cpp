#include "config/header_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <functional>
#include <QVBoxLayout>

#include "config/header_lines.h"
#include "link/command_codes.h"
#include "link/parameter_field.h"
#include "link/protocol.h"
#include "shell/identification.h"
#include "shell/operation.h"
#include "shell/registrar_session.h"
#include "shell/settings_keys.h"
#include "status/error_catalogue.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"

// The index matters: 0 means the line is not sent, and 1 and 2 become width flags 0 and 1.
// StringGridSelectCell cycles through the modes in this order.
QStringList TForm11::modes() { return {tr("не записывать"), tr("одинарная ширина"), tr("двойная ширина")}; }

namespace {
// The values follow the order of ComboBox1's items, because currentIndex is used as an Action
// directly. ComboBox1Change and Button2Click also rely on the ranges ProgramAll..ProgramAdvert and
// BlankAll onward, so an item added or moved needs the same change here.
enum Action { ProgramAll, ProgramHeader, ProgramAdvert, ReadAll, ReadHeader, ReadAdvert, BlankAll, BlankHeader, BlankAdvert };
enum LineWork { Program, Blank, Read };

// The text cells' editor tells every keystroke, so that the counter follows the typing.
class CountingDelegate : public QStyledItemDelegate {
public:
    CountingDelegate(std::function<void(int, const QString&)> onEdit, QObject* parent)
        : QStyledItemDelegate(parent), onEdit_(std::move(onEdit)) {}
    // textEdited fires only on typing and not on setText, so the counter follows each keystroke,
    // while cellChanged covers committed and programmatic changes. The editor is the connection's
    // context, so the connection ends with the editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const int row = index.row();
            connect(line, &QLineEdit::textEdited, line, [this, row](const QString& text) { onEdit_(row, text); });
        }
        return editor;
    }

private:
    std::function<void(int, const QString&)> onEdit_;
};

// The grid rows and the centre check boxes share this height, so each box lines up with its row.
constexpr int kRowHeight = 26;

QTableWidget* makeGrid(QWidget* parent, const char* name, int rows) {
    // Row 0 holds the column titles and rows 1..rows hold the lines. The columns are number, text
    // and mode.
    auto* g = new QTableWidget(rows + 1, 3, parent);
    g->setObjectName(name);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->setColumnWidth(0, 60);
    g->setColumnWidth(1, 340);
    g->setColumnWidth(2, 150);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                       QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem;
            // Only the text cells of data rows are edited in place.
            if (r == 0 || c != 1) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            g->setItem(r, c, item);
        }
    g->verticalHeader()->setDefaultSectionSize(kRowHeight);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid shows every row without scrolling. For the 10 header lines that is 11 rows of 26
    // pixels plus two frame widths.
    g->setFixedHeight((rows + 1) * kRowHeight + 2 * g->frameWidth());
    return g;
}
}  // namespace

TForm11::TForm11(AppContext& context) : ui::Window(context, "TForm11", tr("Заголовок и рекламный текст")) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Edit1 = new QLineEdit(ui::defaultPassword(), this);
    Edit1->setObjectName("Edit1");
    Edit4 = new QLineEdit("0000", this);
    bindReplyBoxes(Edit4);
    Edit4->setObjectName("Edit4");
    Edit4->setReadOnly(true);
    Label4 = new QLabel(tr("Ширина ленты (симв.):"), this);
    Label4->setObjectName("Label4");
    Label6 = new QLabel(this);
    Label6->setObjectName("Label6");
    Label5 = new QLabel(this);
    Label5->setObjectName("Label5");
    top->addWidget(new QLabel(tr("Пароль:"), this));
    top->addWidget(Edit1);
    top->addWidget(new QLabel(tr("Код ошибки:"), this));
    top->addWidget(Edit4);
    top->addWidget(Label4);
    top->addWidget(Label6);
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(Label5);

    auto gridBox = [&](const QString& caption, QTableWidget*& grid, const char* name, int rows, QLineEdit*& counter,
                       const char* counterName, int firstLine, QPushButton*& clear, const char* clearName,
                       QPushButton*& centreAll, const char* centreName, const QString& centreText,
                       QPushButton*& uncentre, const char* uncentreName) {
        auto* box = new QGroupBox(caption, this);
        auto* g = new QGridLayout(box);
        grid = makeGrid(box, name, rows);
        g->addWidget(grid, 0, 0, rows + 1, 1, Qt::AlignTop);
        // The centre boxes stand beside their rows.
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        column->setContentsMargins(0, kRowHeight + grid->frameWidth(), 0, 0);
        for (int r = 0; r < rows; ++r) {
            auto* cb = new QCheckBox(tr("центрировать"), box);
            cb->setObjectName(QString("CheckBox%1").arg(firstLine + r + 2));
            cb->setFixedHeight(kRowHeight);
            centre[static_cast<size_t>(firstLine + r)] = cb;
            column->addWidget(cb);
        }
        column->addStretch(1);
        g->addLayout(column, 0, 1, rows + 1, 1);
        auto* side = new QHBoxLayout;
        counter = new QLineEdit(box);
        counter->setObjectName(counterName);
        counter->setReadOnly(true);
        counter->setMaximumWidth(50);
        side->addWidget(new QLabel(tr("Кол-во символов:"), box));
        side->addWidget(counter);
        clear = new QPushButton(tr("Очистить"), box);
        clear->setObjectName(clearName);
        centreAll = new QPushButton(centreText, box);
        centreAll->setObjectName(centreName);
        uncentre = new QPushButton(tr("Отменить центрирование"), box);
        uncentre->setObjectName(uncentreName);
        side->addWidget(clear);
        side->addWidget(centreAll);
        side->addWidget(uncentre);
        side->addStretch(1);
        g->addLayout(side, rows + 1, 0, 1, 2);
        layout->addWidget(box);
    };
    gridBox(tr("Заголовок чека"), StringGrid1, "StringGrid1", 10, Edit2, "Edit2", 0, Button3, "Button3", Button5, "Button5",
            tr("Центрировать заголовок чека"), Button6, "Button6");
    gridBox(tr("Рекламный текст"), StringGrid2, "StringGrid2", 4, Edit3, "Edit3", 10, Button4, "Button4", Button8, "Button8",
            tr("Центрировать рекламный текст"), Button7, "Button7");

    auto* bottom = new QHBoxLayout;
    CheckBox1 = new QCheckBox(tr("Записать  только непустые поля "), this);
    CheckBox1->setObjectName("CheckBox1");
    // The box stays disabled until ComboBox1Change sees a programming action, the only work that
    // reads it.
    CheckBox1->setEnabled(false);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->addItems({tr("Программировать все"), tr("Программировать заголовок чека"), tr("Программировать рекламный текст"),
                         tr("Читать все"), tr("Читать заголовок чека"), tr("Читать рекламный текст"),
                         tr("Обнулить заголовок и рекламный текст"), tr("Обнулить заголовок чека"), tr("Обнулить рекламный текст")});
    // Starting with no action keeps Button2 disabled until one is chosen.
    ComboBox1->setCurrentIndex(-1);
    Button2 = new QPushButton(tr("Выполнить"), this);
    Button2->setObjectName("Button2");
    Button2->setEnabled(false);
    Button1 = new QPushButton(tr("Закрыть"), this);
    Button1->setObjectName("Button1");
    bottom->addWidget(CheckBox1);
    bottom->addWidget(ComboBox1, 1);
    bottom->addWidget(Button2);
    bottom->addWidget(Button1);
    layout->addLayout(bottom);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm11::ComboBox1Change);
    connect(Button2, &QPushButton::clicked, this, &TForm11::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
    auto clearGrid = [](QTableWidget* g) {
        // Only the text column is cleared. Each setText raises cellChanged, which resets the
        // counter through cellEdited.
        for (int r = 1; r < g->rowCount(); ++r) g->item(r, 1)->setText({});
    };
    connect(Button3, &QPushButton::clicked, this, [=, this] { clearGrid(StringGrid1); });
    connect(Button4, &QPushButton::clicked, this, [=, this] { clearGrid(StringGrid2); });
    // Takes device line numbers, hence 0-9 for the header and 10-13 for the advertising text.
    auto tick = [this](int first, int last, bool on) {
        for (int n = first; n <= last; ++n) centre[static_cast<size_t>(n)]->setChecked(on);
    };
    connect(Button5, &QPushButton::clicked, this, [=] { tick(0, 9, true); });
    connect(Button6, &QPushButton::clicked, this, [=] { tick(0, 9, false); });
    connect(Button8, &QPushButton::clicked, this, [=] { tick(10, 13, true); });
    connect(Button7, &QPushButton::clicked, this, [=] { tick(10, 13, false); });
    for (QTableWidget* g : {StringGrid1, StringGrid2}) {
        connect(g, &QTableWidget::cellClicked, this, [this, g](int r, int c) { StringGridSelectCell(g, r, c); });
        connect(g, &QTableWidget::cellChanged, this, [this, g](int r, int c) { cellEdited(g, r, c); });
        g->setItemDelegateForColumn(1, new CountingDelegate([this, g](int r, const QString& text) { showCount(g, r, text); }, g));
    }
}

void TForm11::FormActivate() {
    for (QTableWidget* g : {StringGrid1, StringGrid2}) {
        g->item(0, 0)->setText(tr("Номер"));
        g->item(0, 1)->setText(tr("        Текст"));
        g->item(0, 2)->setText(tr("Параметры"));
        // Each activation resets every row's mode to the stored default, clamped into the three
        // modes.
        const int mode = std::clamp(kasmon::settings::read(ctx_.settings, kasmon::settings::HeadFootPar), 0, 2);
        for (int r = 1; r < g->rowCount(); ++r) {
            g->item(r, 0)->setText(QString::number(r - 1));
            g->item(r, 2)->setText(modes()[mode]);
        }
    }
    // The paper the registrar is set to; a failed reply says nothing about it.
    const kasmon::CommandReply* reply = ctx_.session.run(
        [](kasmon::DeviceCommandSet& c) { return c.GetRegistratorParams(kasmon::protocol::kDefaultPassword); });
    // The identity's narrow-tape flag is used when the parameters cannot be read.
    bool narrow = ctx_.session.identity().narrowTape;
    // The read is not a line: its failure is told, but the code box keeps showing the lines' code.
    const kasmon::OperationOutcome o = kasmon::judgeStep(ctx_.session, kasmon::cmd::GetRegistratorParams, reply);
    ui::tell(ctx_, o, tr("Параметры регистратора"));
    if (o.ok()) {
        const std::string_view flags = reply->field(3);
        bool ok = false;
        const int value = QString::fromLatin1(flags.data(), static_cast<int>(flags.size())).toInt(&ok, 16);
        // Field 3 is read as hexadecimal. An empty or unparsable field counts as 0, which means
        // wide tape.
        narrow = ((flags.empty() || !ok ? 0 : value) & kasmon::protocol::kNarrowTapeFlag) != 0;
        Label5->setText(narrow ? tr("Внимание! В параметрах устройства выбрана узкая лента")
                               : tr("Внимание! В параметрах устройства выбрана широкая лента"));
    }
    // Label6 is set even when the read failed, using the fallback flag.
    Label6->setText(QString::number(kasmon::tapeWidth(ctx_.session.identity().modelName, narrow)));
}

void TForm11::ComboBox1Change() {
    const int a = ComboBox1->currentIndex();
    Button2->setEnabled(a >= 0);
    CheckBox1->setEnabled(a >= ProgramAll && a <= ProgramAdvert);
}

void TForm11::StringGridSelectCell(QTableWidget* grid, int row, int column) {
    // Clicking a data row's mode cell moves it to the next mode, wrapping from double width back
    // to not written. A text that is not a mode has index -1 and becomes the first mode.
    if (row < 1 || column != 2) return;
    QTableWidgetItem* item = grid->item(row, 2);
    item->setText(modes()[(modes().indexOf(item->text()) + 1) % 3]);
}

void TForm11::cellEdited(QTableWidget* grid, int row, int column) {
    if (row < 1 || column != 1) return;
    showCount(grid, row, grid->item(row, 1)->text());
}

void TForm11::showCount(QTableWidget* grid, int row, const QString& text) {
    QLineEdit* counter = grid == StringGrid1 ? Edit2 : Edit3;
    const int length = static_cast<int>(text.size());
    counter->setText(QString::number(length));
    // A double-width line may hold half as many characters. Example: with width() 32, 20
    // characters turn red on a double-width line (20 > 16) but stay green on a single-width one.
    const bool doubleWidth = grid->item(row, 2) && grid->item(row, 2)->text() == modes()[2];
    const int w = width();
    const bool tooLong = (doubleWidth && length > w / 2) || length > w;
    counter->setStyleSheet(tooLong ? "color: red" : "color: green");
}

// Runs one block of lines: programming, blanking or reading. Messages as the line failed.
bool TForm11::runLines(int first, int last, int work) {
    const auto pw = field(Edit1, tr("Пароль"));
    if (!pw) return false;
    // A block never mixes header and advertising lines, so its first line decides the grid
    // wording.
    const bool advert = first >= 10;
    kasmon::HeaderLinesSet lines{};
    // Every line is checked before the first is sent.
    std::array<bool, kasmon::kHeaderLines> send{};
    for (int n = first; n <= last; ++n) {
        ++linesConsidered_;
        QTableWidget* g = gridOf(n);
        const int row = rowOf(n);
        // A mode text not found in modes() gives -1 and is treated like not written.
        const int mode = static_cast<int>(modes().indexOf(g->item(row, 2)->text()));
        lines[static_cast<size_t>(n)].doubleWidth = mode == 2 ? 1 : 0;
        // Reading ignores the mode column: every line of the block is read.
        if (work == Read) {
            // A width flag of neither "0" nor "1" leaves the mode as it is.
            lines[static_cast<size_t>(n)].doubleWidth = -1;
            send[static_cast<size_t>(n)] = true;
            continue;
        }
        // Lines marked not written are skipped for blanking as well. Only these count in
        // linesMarkedSkip_.
        if (mode <= 0) {
            ++linesMarkedSkip_;
            continue;
        }
        const QString text = work == Blank ? QString() : g->item(row, 1)->text();
        // Empty lines skipped because of CheckBox1 count as neither sent nor marked, which lets
        // Button2Click tell the two reasons apart.
        if (work == Program && text.isEmpty() && CheckBox1->isChecked()) continue;
        const kasmon::FieldCheck check = kasmon::checkField(text.toStdString());
        // A bad line stops its block before any of the block's lines is sent. Blocks that
        // Button2Click already ran stay written, such as the header before the advertising text
        // with ProgramAll.
        if (!check.value) {
            const QString box = (advert ? tr("Рекламный текст, строка %1") : tr("Заголовок чека, строка %1")).arg(row - 1);
            ctx_.dialogs.error(QString::fromStdString(kasmon::fieldMessage(box.toStdString(), check)));
            return false;
        }
        lines[static_cast<size_t>(n)].text = *check.value;
        send[static_cast<size_t>(n)] = true;
    }
    // Each line goes as its own one-line call, so every reply is told separately and a failure
    // names the exact line. skipEmpty is false because skipping was decided above.
    for (int n = first; n <= last; ++n) {
        if (!send[static_cast<size_t>(n)]) continue;
        ++linesSent_;
        const bool centred = work == Program && centre[static_cast<size_t>(n)]->isChecked();
        // got starts from lines, so an unreadable width flag leaves the -1 set above.
        kasmon::HeaderLinesSet got = lines;
        const kasmon::OperationOutcome o =
            work == Read ? kasmon::readHeaderLines(ctx_.session, *pw, n, n, got)
                         : kasmon::writeHeaderLines(ctx_.session, *pw, n, n, lines, false, centred, width());
        if (o.ok()) {
            if (work == Read) {
                QTableWidget* g = gridOf(n);
                const kasmon::HeaderLineText& line = got[static_cast<size_t>(n)];
                g->item(rowOf(n), 1)->setText(ui::fromCp1251(line.text));
                // A flag left at -1 keeps the mode cell as it was, while 0 and 1 select modes 1
                // and 2.
                if (line.doubleWidth == 0 || line.doubleWidth == 1) g->item(rowOf(n), 2)->setText(modes()[line.doubleWidth + 1]);
            }
            tell(o, {});
            continue;
        }
        // The failing line is named; a code the catalogue lets pass but that is not "0000" has
        // the block's own words.
        const int number = advert && work == Program ? n - 10 : n;
        QString title = (advert ? tr("Рекламный текст.\n  Строка %1 ") : tr("Заголовок.\n  Строка %1 ")).arg(number);
        kasmon::OperationOutcome shown = o;
        if (o.kind == kasmon::OperationOutcome::Kind::DeviceError && o.reply && kasmon::CheckReply(*o.reply).passed) {
            shown.message = (advert ? tr("Ошибка программирования рекламного текста!") : tr("Ошибка программирования заголовка!")).toStdString();
            title.clear();
        }
        tell(shown, title, QString(tr("Таймаут устройства! %1 Ошибка!")).arg(work == Read ? "GetHeaderFooter" : "SetHeaderFooter"));
        return false;
    }
    return true;
}

void TForm11::Button2Click() {
    const int a = ComboBox1->currentIndex();
    if (a < 0) return;
    struct Block {
        int first, last, work;
        bool runs;
    };
    // The table fixes the order: programming, then blanking, then reading, with the header before
    // the advertising text. An "all" action runs both of its blocks, and the first failing block
    // ends the run without the success message.
    const Block blocks[] = {
        {0, 9, Program, a == ProgramAll || a == ProgramHeader},
        {10, 13, Program, a == ProgramAll || a == ProgramAdvert},
        {0, 9, Blank, a == BlankAll || a == BlankHeader},
        {10, 13, Blank, a == BlankAll || a == BlankAdvert},
        {0, 9, Read, a == ReadAll || a == ReadHeader},
        {10, 13, Read, a == ReadAll || a == ReadAdvert},
    };
    // The counters add up over all blocks of one run, so they are reset here and read after the
    // loop.
    linesConsidered_ = linesMarkedSkip_ = linesSent_ = 0;
    for (const Block& b : blocks)
        if (b.runs && !runLines(b.first, b.last, b.work)) return;
    // Lines marked "не записывать" (and empty ones with "только непустые") are skipped: when that
    // leaves nothing, nothing was written, and "Успешно!" would say otherwise.
    if (linesSent_ == 0) {
        // Reading always sends every line, so only programming or blanking reaches this branch.
        // Example: ProgramHeader with all ten lines marked not written gives 10 considered, 10
        // marked and 0 sent, so the first reason is shown. If three of those lines were instead
        // empty with CheckBox1 ticked, 7 of 10 are marked and the second reason is shown.
        const bool blank = a >= BlankAll;
        const QString why = linesMarkedSkip_ == linesConsidered_ ? tr("все строки отмечены «не записывать».")
                                                                 : tr("строки пусты или отмечены «не записывать».");
        ctx_.dialogs.message((blank ? tr("Нечего обнулять: %1") : tr("Нечего записывать: %1")).arg(why));
        return;
    }
    ctx_.dialogs.message(tr("Успешно!"));
}
