/*
 * Three windows for the fiscal parameters. TForm37 reads the serial, fiscal, identification and
 * tax numbers and the tax table, and shows the groups in a grid where row 0 is the header and
 * group g is row g + 1. Programming first asks TForm22 which parts to write, and checks every
 * chosen value before any command is sent. It then writes the tax table, the fiscal number and the
 * identifiers in that order, and reports each part's result in TForm36. groups_ holds the number
 * of grid rows in use, and the cell texts are the only record of the chosen types and linked
 * groups.
 */
#include "config/fiscal_params_window.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include "config/tax_table.h"
#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/parameter_field.h"
#include "shell/operation.h"
#include "shell/registrar_session.h"
#include "status/error_catalogue.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace {
// The length is passed explicitly, so the view does not have to be null-terminated.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
// Cells are compared with this text to mean "no linked group", so it must be the same text setCell
// writes.
QString kNone() { return QCoreApplication::translate("TForm37", "Отсутствует"); }
}  // namespace

// ---------------------------------------------------------------- TForm22

TForm22::TForm22(AppContext& context) : ui::Window(context, "TForm22", tr("Подтверждение программирования")) {
    auto* layout = new QVBoxLayout(this);
    CheckBox2 = new QCheckBox(tr("Запрограммировать фискальный номер"), this);
    CheckBox2->setObjectName("CheckBox2");
    CheckBox3 = new QCheckBox(tr("Запрограммировать идентификационный/налоговый номер РРО"), this);
    CheckBox3->setObjectName("CheckBox3");
    CheckBox4 = new QCheckBox(tr("Запрограммировать налоги"), this);
    CheckBox4->setObjectName("CheckBox4");
    for (QCheckBox* c : {CheckBox2, CheckBox3, CheckBox4}) layout->addWidget(c);
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(tr("Продолжить"), this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton(tr("Отменить"), this);
    Button2->setObjectName("Button2");
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TForm22::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm22::Button2Click);
}

void TForm22::Button1Click() {
    // proceed is read by ask once the modal dialog returns.
    proceed = true;
    accept();
}

void TForm22::Button2Click() {
    proceed = false;
    reject();
}

// openModal blocks until the dialog closes. Cancel gives no choice.
std::optional<TForm22::Choice> TForm22::ask() {
    ctx_.dialogs.openModal(*this);
    if (!proceed) return std::nullopt;
    // The order is fiscal number, identifiers, taxes, which matches the fields Button5Click reads.
    return Choice{CheckBox2->isChecked(), CheckBox3->isChecked(), CheckBox4->isChecked()};
}

// ---------------------------------------------------------------- TForm36

TForm36::TForm36(AppContext& context) : ui::Window(context, "TForm36", tr("Результат операции")) {
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    for (QLabel* l : {Label1, Label2, Label3}) layout->addWidget(l);
    Button2 = new QPushButton(tr("Продолжить"), this);
    Button2->setObjectName("Button2");
    layout->addWidget(Button2);
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    // Starts with every part marked as not programmed.
    show(tr("не программировался."), tr("не программировался."), tr("не программировались."));
}

// Overwrites all three result lines. Button5Click calls it before each showing.
void TForm36::show(const QString& fiscal, const QString& registration, const QString& taxes) {
    Label1->setText(tr("Фискальный номер - %1").arg(fiscal));
    Label2->setText(tr("Регистрационный номер - %1").arg(registration));
    Label3->setText(tr("Ставки налогов - %1").arg(taxes));
}

// ---------------------------------------------------------------- TForm37

TForm37::TForm37(AppContext& context) : ui::Window(context, "TForm37", tr("Программирование фискальных параметров")) {
    auto* layout = new QVBoxLayout(this);
    // A length of 0 keeps the line edit's default limit.
    auto edit = [this](const char* name, int length, const QString& text = {}) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        if (length) e->setMaxLength(length);
        return e;
    };
    Edit2 = edit("Edit2", 0);
    Edit2->setReadOnly(true);
    Edit3 = edit("Edit3", 12);
    Edit3->setToolTip(tr("Идентификационный номер"));
    // A tax number has 12 or 13 digits: the box holds a 13-digit number whole.
    Edit1 = edit("Edit1", 13);
    Edit1->setToolTip(tr("Налоговый номер"));
    Edit15 = edit("Edit15", 10);
    Edit8 = edit("Edit8", 0, ui::defaultPassword());
    // The error-code box starts at 0000, is reset before each read, and is bound as the reply box.
    Edit4 = edit("Edit4", 0, "0000");
    Edit4->setReadOnly(true);
    bindReplyBoxes(Edit4);
    auto* form = new QFormLayout;
    form->addRow(tr("Заводской номер регистратора:"), Edit2);
    auto* ids = new QHBoxLayout;
    ids->addWidget(new QLabel(tr("(ІД)"), this));
    ids->addWidget(Edit3);
    ids->addWidget(new QLabel(tr("(ПН)"), this));
    ids->addWidget(Edit1);
    form->addRow(tr("Регистрационный номер РРО:"), ids);
    form->addRow(tr("Фискальный номер:"), Edit15);
    form->addRow(tr("Пароль:"), Edit8);
    form->addRow(tr("Код ошибки:"), Edit4);
    layout->addLayout(form);
    // A single header row to begin with. buildDefaultTable adds one row per group.
    StringGrid1 = new QTableWidget(1, 6, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->horizontalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    StringGrid1->setMinimumSize(760, 200);
    const int widths[] = {30, 70, 200, 100, 160, 190};
    for (int c = 0; c < 6; ++c) StringGrid1->setColumnWidth(c, widths[c]);
    layout->addWidget(StringGrid1, 1);
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(tr("Прочитать"), this);
    Button1->setObjectName("Button1");
    Button5 = new QPushButton(tr("Запрограммировать"), this);
    Button5->setObjectName("Button5");
    Button4 = new QPushButton(tr("Закрыть"), this);
    Button4->setObjectName("Button4");
    for (QPushButton* b : {Button1, Button5, Button4}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TForm37::Button1Click);
    connect(Button5, &QPushButton::clicked, this, &TForm37::Button5Click);
    connect(Button4, &QPushButton::clicked, this, &QDialog::close);
    connect(StringGrid1, &QTableWidget::cellClicked, this, &TForm37::cellClicked);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = StringGrid1->rowAt(at.y()), column = StringGrid1->columnAt(at.x());
        // The header row and rows past the last group get no menu.
        if (row < 1 || row > groups_) return;
        QMenu menu(this);
        if (column == Type) {
            // Only the types the model offers: a type it does not know could not be programmed.
            for (int code = 0; code < typeCount(); ++code) {
                menu.addAction(q(tx(kasmon::kTaxTypeName[static_cast<size_t>(code)].data())), this,
                               [this, row, code] { typeMenu(row, code); });
            }
        } else if (column == Linked) {
            // The row's own group is listed but disabled, because a group cannot be linked to
            // itself.
            menu.addAction(kNone(), this, [this, row] { linkedMenu(row, -1); });
            for (int g = 0; g < groups_; ++g)
                menu.addAction(q(kasmon::kTaxGroupLetter[static_cast<size_t>(g)]), this, [this, row, g] { linkedMenu(row, g); })
                    ->setEnabled(g != row - 1);
        } else {
            // Other columns have no menu.
            return;
        }
        menu.exec(StringGrid1->viewport()->mapToGlobal(at));
    });
}

// The number of tax types offered depends on the connected model's name.
int TForm37::typeCount() const { return kasmon::taxTypeCount(ctx_.session.identity().modelName); }

// Group indexes are converted to grid rows by adding 1. The item must already exist, so the table
// has to be built first.
QString TForm37::cell(int group, int column) const { return StringGrid1->item(group + 1, column)->text(); }

void TForm37::setCell(int group, int column, const QString& text) { StringGrid1->item(group + 1, column)->setText(text); }

void TForm37::buildDefaultTable(int groups) {
    // groups_ is set first, because setCell and the handlers bound their indexes by it.
    groups_ = groups;
    StringGrid1->setRowCount(groups + 1);
    const QStringList titles = {"#", tr("Налог"), tr("Тип налога"), tr("Ставка налога"), tr("Наименование"), tr("Связанная налоговая группа")};
    for (int r = 0; r <= groups; ++r)
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(r == 0 ? titles[c] : QString());
            // Rate and name are edited in place; the other cells are chosen or fixed.
            if (r == 0 || (c != Rate && c != Name)) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            StringGrid1->setItem(r, c, item);
        }
    for (int g = 0; g < groups; ++g) {
        const QString letter = q(kasmon::kTaxGroupLetter[static_cast<size_t>(g)]);
        setCell(g, Index, QString::number(g));
        setCell(g, Tax, tr("Налог %1").arg(letter));
        // Default rows: the first two groups get type 1 and the others type 0. Only group 0 gets a
        // rate of 20.00.
        setCell(g, Type, q(tx(kasmon::kTaxTypeName[g < 2 ? 1 : 0].data())));
        setCell(g, Rate, g == 0 ? "20.00" : "0.00");
        setCell(g, Name, asIs("ПДВ_") + letter);
        setCell(g, Linked, kNone());
    }
}

void TForm37::FormActivate() {
    // The table is rebuilt only when the group count changes. Edits survive reopening, but a new
    // count discards them.
    const int g = kasmon::taxGroupCount(ctx_.session.identity().taxGroupCount);
    if (g != groups_) buildDefaultTable(g);
}

void TForm37::cellClicked(int row, int column) {
    const int g = row - 1;
    if (g < 0 || g >= groups_) return;
    if (column == Type) {
        const int t = typeCount();
        int code = 0;
        for (int i = 0; i < t; ++i)
            if (cell(g, Type) == q(tx(kasmon::kTaxTypeName[static_cast<size_t>(i)].data()))) code = (i + 1) % t;
        setCell(g, Type, q(tx(kasmon::kTaxTypeName[static_cast<size_t>(code)].data())));
    } else if (column == Linked) {
        // "Отсутствует" → g+1 → ... → last → А → ... → g−1 → "Отсутствует"; never the row's own group.
        int linked = -1;
        for (int i = 0; i < groups_; ++i)
            if (cell(g, Linked) == q(kasmon::kTaxGroupLetter[static_cast<size_t>(i)])) linked = i;
        // With 4 groups, row group 1 cycles: none, 2, 3, 0, then none again instead of 1. With
        // fewer than 2 groups the result is always none.
        int next = linked < 0 ? (g + 1) % groups_ : (linked + 1) % groups_;
        if (next == g || groups_ < 2) next = -1;
        setCell(g, Linked, next < 0 ? kNone() : q(kasmon::kTaxGroupLetter[static_cast<size_t>(next)]));
    }
}

void TForm37::typeMenu(int row, int code) {
    // The indexes captured by the menu are checked again before the cell is written.
    if (row < 1 || row > groups_ || code < 0 || code >= typeCount()) return;
    setCell(row - 1, Type, q(tx(kasmon::kTaxTypeName[static_cast<size_t>(code)].data())));
}

void TForm37::linkedMenu(int row, int group) {
    // group -1 means none. The row's own group is rejected, as in the menu.
    if (row < 1 || row > groups_ || group < -1 || group >= groups_ || group == row - 1) return;
    setCell(row - 1, Linked, group < 0 ? kNone() : q(kasmon::kTaxGroupLetter[static_cast<size_t>(group)]));
}

bool TForm37::told(kasmon::OperationOutcome o, const QString& timeoutText, const std::optional<QString>& refusedText) {
    using Kind = kasmon::OperationOutcome::Kind;
    // A reply the link refused counts as no answer here.
    if (o.kind == Kind::LinkError) o.kind = Kind::NoReply;
    else if (refusedText && (o.kind == Kind::DeviceError || o.kind == Kind::InvalidData)) o.message = refusedText->toStdString();
    return tell(o, {}, timeoutText);
}

void TForm37::Button1Click() {
    // The previous error code is cleared before the read starts.
    Edit4->setText("0000");
    const auto password = field(Edit8, tr("Пароль"));
    if (!password) return;
    using Kind = kasmon::OperationOutcome::Kind;
    kasmon::FiscalNumbers numbers;
    kasmon::OperationOutcome o = kasmon::readFiscalNumbers(ctx_.session, *password, numbers);
    // The command at which readFiscalNumbers stopped names the messages. Any other code is shown
    // as GetTaxIdNumber.
    const QString name = o.command == kasmon::cmd::GetSerialNumber ? "GetSerialNumber"
                         : o.command == kasmon::cmd::GetFiscalNumber ? "GetFiscalNumber"
                                                                     : "GetTaxIdNumber";
    // The numbers are shown only when all of them were read. They arrive in code page 1251.
    if (!told(o, QString(tr("Таймаут устройства! %1 Ошибка!")).arg(name), QString(tr("Ошибка %1!")).arg(name))) return;
    Edit2->setText(ui::fromCp1251(numbers.serial));
    Edit15->setText(ui::fromCp1251(numbers.fiscal));
    Edit3->setText(ui::fromCp1251(numbers.id));
    Edit1->setText(ui::fromCp1251(numbers.tax));

    std::vector<kasmon::TaxRow> rows;
    o = kasmon::readTaxTable(ctx_.session, *password, groups_, typeCount(), rows);
    // On failure, the o.done groups read before the failing one are still shown. A failure at
    // group 2 fills groups 0 and 1.
    for (long g = 0; g < (o.ok() ? groups_ : o.done); ++g) {
        const kasmon::TaxRow& r = rows[static_cast<size_t>(g)];
        const int gi = static_cast<int>(g);
        setCell(gi, Type, q(tx(kasmon::kTaxTypeName[static_cast<size_t>(r.type)].data())));
        setCell(gi, Rate, ui::fromCp1251(r.rate));
        setCell(gi, Name, ui::fromCp1251(r.name));
        setCell(gi, Linked, r.linked < 0 ? kNone() : q(kasmon::kTaxGroupLetter[static_cast<size_t>(r.linked)]));
    }
    // A group the registrar refused is named with the catalogue's words; a group it answered with
    // an unusable value has the value's own message.
    std::optional<QString> refused;
    if (o.kind == Kind::DeviceError) {
        // o.done is the index of the failing group. A reply that fails CheckReply gets that
        // group's Tax cell and the verdict's message. Otherwise the generic text is used.
        const kasmon::ReplyVerdict v = o.reply ? kasmon::CheckReply(*o.reply) : kasmon::ReplyVerdict{};
        refused = o.reply && !v.passed ? cell(static_cast<int>(o.done), Tax) + ": \n  " + QString::fromStdString(v.message)
                                       : QString(tr("Ошибка чтения налоговых групп!"));
    }
    if (!told(o, tr("Таймаут устройства! Ошибка чтения налога!"), refused)) return;
    ctx_.dialogs.message(tr("Успешно!"));
}

void TForm37::Button5Click() {
    const auto choice = ctx_.windows.get<TForm22>().ask();
    if (!choice) return;
    // The dialog's answers are read before the password, so cancelling sends nothing.
    const bool taxes = choice->taxes, fiscal = choice->fiscalNumber, ids = choice->identifiers;
    const auto password = field(Edit8, tr("Пароль"));
    if (!password) return;

    // Everything chosen is checked before the first command.
    std::vector<kasmon::TaxRow> rows;
    if (taxes) {
        const int t = typeCount();
        for (int g = 0; g < groups_; ++g) {
            kasmon::TaxRow r;
            // A type or linked-group cell that matches no name is left one past the last valid
            // value for checkTaxTable to see.
            r.type = t;
            for (int i = 0; i < t; ++i)
                if (cell(g, Type) == q(tx(kasmon::kTaxTypeName[static_cast<size_t>(i)].data()))) r.type = i;
            r.linked = groups_;
            if (cell(g, Linked) == kNone()) r.linked = -1;
            for (int i = 0; i < groups_; ++i)
                if (cell(g, Linked) == q(kasmon::kTaxGroupLetter[static_cast<size_t>(i)])) r.linked = i;
            r.rate = cell(g, Rate).toStdString();
            // Each name is checked on its own. The first bad one stops everything with a message
            // naming its group.
            const kasmon::FieldCheck name = kasmon::checkField(cell(g, Name).toStdString());
            if (!name.value) {
                ctx_.dialogs.error(QString::fromStdString(kasmon::fieldMessage(tr("%1, Наименование").arg(cell(g, Tax)).toStdString(), name)));
                return;
            }
            r.name = *name.value;
            rows.push_back(r);
        }
        // The whole table is checked as one, with the model's type count, before any command.
        if (const auto fault = kasmon::checkTaxTable(rows, t)) {
            ctx_.dialogs.error(QString::fromStdString(*fault));
            return;
        }
    }
    std::optional<std::string> fiscalNumber, idNumber, taxNumber;
    if (fiscal) {
        if (!(fiscalNumber = field(Edit15, tr("Фискальный номер")))) return;
        // An empty fiscal number is accepted. Any other length must be exactly 10.
        if (!fiscalNumber->empty() && fiscalNumber->size() != 10) {
            ctx_.dialogs.error(tr("Неверная длина фискального номера, исправьте!"));
            return;
        }
    }
    if (ids) {
        if (!(idNumber = field(Edit3, tr("Идентификационный номер")))) return;
        if (!idNumber->empty() && idNumber->size() != 12) {
            ctx_.dialogs.error(tr("Неверный длина идентификационного номера, исправьте!"));
            return;
        }
        if (!(taxNumber = field(Edit1, tr("Налоговый номер")))) return;
        // The tax number may be empty or have 12 or 13 characters, matching Edit1's limit of 13.
        if (!taxNumber->empty() && taxNumber->size() != 12 && taxNumber->size() != 13) {
            ctx_.dialogs.error(tr("Неверный длина налогового номера, исправьте!"));
            return;
        }
    }

    using Kind = kasmon::OperationOutcome::Kind;
    // The starting texts for the summary. A part that is skipped keeps its text.
    QString taxResult = tr("не программировались."), fiscalResult = tr("не программировался."), idResult = tr("не программировался.");
    if (taxes && !rows.empty()) {
        const kasmon::OperationOutcome o = kasmon::programTaxTable(ctx_.session, *password, rows);
        // Any failure here, a lost reply included, ends the action without the summary. The
        // message includes the failing group, o.done.
        if (!told(o, tr("Таймаут устройства! Ошибка программирования налога!"),
                  QString(tr("Ошибка программирования налога %1  \n  Операция остановлена!")).arg(o.done)))
            return;
        taxResult = tr("успешно.");
    }
    // A lost reply leaves the item's outcome unknown ("ошибка.") and the next item goes on; a refusal
    // ends the action.
    auto step = [&](const kasmon::OperationOutcome& o, const QString& timeout, const QString& refused, QString& result) {
        if (told(o, timeout, refused)) {
            result = tr("успешно.");
            return true;
        }
        if (o.kind == Kind::NoReply || o.kind == Kind::LinkError) {
            result = tr("ошибка.");
            return true;
        }
        return false;
    };
    // The fiscal number is written before the identifiers. A refusal ends the action before the
    // summary.
    if (fiscal && !step(kasmon::writeFiscalNumber(ctx_.session, *password, *fiscalNumber),
                        tr("Таймаут устройства! SetFiscalNumber Ошибка!"),
                        tr("SetFiscalNumber Ошибка!  \n  Операция остановлена!"), fiscalResult))
        return;
    if (ids && !step(kasmon::writeTaxIdNumbers(ctx_.session, *password, *idNumber, *taxNumber),
                     tr("Таймаут устройства! SetTaxIdNumber Ошибка!"), tr("Ошибка SetTaxIdNumber!"), idResult))
        return;
    // The same TForm36 instance is reused, and its lines are overwritten for each run.
    auto& result = ctx_.windows.get<TForm36>();
    result.show(fiscalResult, idResult, taxResult);
    ctx_.dialogs.openModal(result);
}
