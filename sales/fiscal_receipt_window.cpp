/*
 * Runs a fiscal receipt on the registrar one command per button. The buttons open the receipt,
 * sell an article picked from the goods window's list, apply discounts, annul, and print comments
 * and the total. They also pay by type or by bank card, close the receipt, write to the customer
 * display and print barcodes. Each handler reads its boxes, refuses bad input with a dialog before
 * anything is sent, runs one command through the session, and hands the reply to standard or tell,
 * which fill the error-code box. FormActivate fills the article and payment-type lists and must
 * run before selling. PrintTotal puts the receipt sum into Label5, and clicking it copies the sum
 * into the payment amount. Card payments open the terminal port, run payByCard while the window
 * stays responsive, and close the port before telling the result.
 */
#include "sales/fiscal_receipt_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "i18n/catalogue.h"
#include "link/command_codes.h"
#include "link/fixed_decimal.h"
#include "link/parameter_field.h"
#include "link/protocol.h"
#include "sales/articles_file.h"
#include "sales/bank_terminal.h"
#include "sales/goods_programming_window.h"
#include "sales/sales_operations.h"
#include "shell/identification.h"
#include "shell/registrar_session.h"
#include "shell/settings_keys.h"
#include "status/error_catalogue.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/ui_pause.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace {

// The sale and customer display commands always use this password, not the one typed in Edit1.
const std::string kFixedPassword{kasmon::protocol::kDefaultPassword};

// The index in this list is the barcode type sent; index 1 and kQrCode have their own length
// limits in Button17Click.
const char* const kBarcodeTypes[] = {"Bit line", "EAN13", "CODE128C", asIs("CODE128А"), asIs("CODE128В"), "CODE39", "QR code"};
constexpr int kQrCode = 6;

// The wait for the bank terminal lets the window through, so that "Отмена", Esc and closing work.
class CardProgress : public kasmon::Progress {
public:
    CardProgress(ui::UiPause& pause, ui::Window& w) : pause_(pause), w_(w) {}
    // A zero pause lets pending window events run, so a click on "Отмена", Esc or closing sets the
    // stop flag that is read next. TerminalReader calls this before each byte.
    bool stopRequested() override {
        pause_.pause(0, &w_);
        return w_.stopRequested();
    }

private:
    ui::UiPause& pause_;
    ui::Window& w_;
};

// What a card payment left behind, said whenever the terminal may have charged the card but the
// receipt holds no payment for it.
QString chargedNotRegistered() {
    // Appended to a terminal failure only when the sale request had already been sent.
    return QCoreApplication::translate(
        "TForm21", "\nТерминал мог списать оплату с карты, а в чеке она не зарегистрирована: проверьте журнал терминала.");
}

}  // namespace

TForm21::TForm21(AppContext& context) : ui::Window(context, "TForm21", tr("Фискальный чек")) {
    auto edit = [this](const char* name, const QString& text = {}) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        return e;
    };
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Enter pressed in a box then does not click the button that had focus.
        b->setAutoDefault(false);
        return b;
    };
    auto check = [this](const char* name, const QString& caption, bool on) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(name);
        c->setChecked(on);
        return c;
    };
    Edit1 = edit("Edit1", ui::defaultPassword());
    Edit12 = edit("Edit12", "1");
    Edit1->setMinimumWidth(80);
    Edit12->setMaximumWidth(50);
    CheckBox1 = check("CheckBox1", tr("Чек возврата"), false);
    CheckBox2 = check("CheckBox2", tr("Выводить информацию на дисплей"), true);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    Edit3 = edit("Edit3");
    Edit3->setReadOnly(true);
    Edit9 = edit("Edit9", "1.00");
    Edit10 = edit("Edit10", "1.000");
    Label14 = new QLabel(tr("Номер получателя ВЕКР:"), this);
    Edit16 = edit("Edit16", "0");
    Edit4 = edit("Edit4", "-5.00");
    Edit6 = edit("Edit6", "0");
    Edit5 = edit("Edit5", "-5.00");
    Edit15 = edit("Edit15", "0");
    Label5 = new QLabel("0.00", this);
    Label5->setObjectName("Label5");
    Label5->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal; the filter catches the mouse release and calls Label5Click.
    Label5->installEventFilter(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setToolTip(tr("Номер типа оплаты"));
    Edit8 = edit("Edit8", "0.00");
    Edit8->setToolTip(tr("Величина оплаты"));
    CheckBox3 = check("CheckBox3", tr("Использовать указанный идентификатор транзакций"), false);
    Edit13 = edit("Edit13");
    Edit13->setMaxLength(20);
    CheckBox4 = check("CheckBox4", tr("Не выводить дополнительную информацию для банковской карты"), false);
    Edit2 = edit("Edit2", "Comment for printing");
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->addItems({tr("Очистить"), tr("Верхняя строка"), tr("Нижняя строка"), tr("Дата и время")});
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName("ComboBox4");
    for (const char* t : kBarcodeTypes) ComboBox4->addItem(t);
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName("ComboBox3");
    ComboBox3->addItems({"2", "3", "4"});
    Edit14 = edit("Edit14", "50");
    Edit14->setToolTip("1 - 127");
    CheckBox5 = check("CheckBox5", tr("Цифры штрих-кода"), false);
    CheckBox5->setToolTip(tr("Выводить цифровое значение штрих-кода"));
    Edit11 = edit("Edit11", "012345678901");
    Edit7 = edit("Edit7");
    Edit7->setReadOnly(true);
    Edit7->setMaximumWidth(70);

    Button1 = button("Button1", tr("Открыть чек"));
    Button2 = button("Button2", tr("Продать"));
    Button22 = button("Button22", tr("Продажа ВЕКР"));
    Button3 = button("Button3", tr(" на товар"));
    Button4 = button("Button4", tr(" на товар"));
    Button6 = button("Button6", tr("на подсумму"));
    Button7 = button("Button7", tr("на подсумму"));
    Button19 = button("Button19", tr("с налоговой группы"));
    Button20 = button("Button20", tr("с налоговой группы"));
    Button12 = button("Button12", tr("Аннулирование всего чека"));
    Button5 = button("Button5", tr("Начало аннулирования"));
    Button14 = button("Button14", tr("Конец аннулирования"));
    Button15 = button("Button15", tr("Отмена аннулирования"));
    Button10 = button("Button10", tr("Печать комментария"));
    Button13 = button("Button13", tr("Печать итога"));
    Button8 = button("Button8", tr("Оплатить"));
    Button9 = button("Button9", tr("Закрыть чек"));
    Button18 = button("Button18", tr("Вывод на индикатор"));
    Button17 = button("Button17", tr("Штрих-код EAN13"));
    Button16 = button("Button16", tr("Состояние регистратора"));
    Button11 = button("Button11", tr("Закрыть"));
    Button23 = button("Button23", tr("Отмена"));
    // Button16 stays off until a command gets a reply (standard and the card flow turn it on).
    // Button23 is on only while a card payment runs.
    Button16->setEnabled(false);
    Button23->setEnabled(false);

    // Layout: the receipt's header on top, the articles and sale on the left, discounts, voids and
    // payment on the right, text and codes below.
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(tr("Пароль:"), this));
    head->addWidget(Edit1);
    head->addWidget(new QLabel(tr("Номер оператора:"), this));
    head->addWidget(Edit12);
    head->addWidget(CheckBox1);
    head->addWidget(CheckBox2);
    head->addWidget(Button1);
    layout->addLayout(head);

    auto* middle = new QHBoxLayout;
    auto* goods = new QGroupBox(tr("Товары"), this);
    auto* g = new QGridLayout(goods);
    g->addWidget(ListBox1, 0, 0, 1, 4);
    g->addWidget(Edit3, 1, 0, 1, 4);
    g->addWidget(new QLabel(tr("Цена за ед.:"), goods), 2, 0);
    g->addWidget(Edit9, 2, 1);
    g->addWidget(new QLabel(tr("Кол-во:"), goods), 2, 2);
    g->addWidget(Edit10, 2, 3);
    g->addWidget(Label14, 3, 0, 1, 2);
    g->addWidget(Edit16, 3, 2);
    g->addWidget(Button2, 4, 0, 1, 2);
    g->addWidget(Button22, 4, 2, 1, 2);
    // The recipient's row and its sale button keep their place on models without them, so the
    // window opens at one size whichever model was connected and whether it was opened before.
    for (QWidget* w : std::initializer_list<QWidget*>{Label14, Edit16, Button22}) {
        QSizePolicy keep = w->sizePolicy();
        // Hidden widgets keep their space, so showing or hiding them in FormActivate does not
        // resize the window.
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }
    middle->addWidget(goods, 1);

    auto* right = new QVBoxLayout;
    auto* percent = new QGroupBox(tr("Скидка процентная"), this);
    auto* pl = new QGridLayout(percent);
    pl->addWidget(Edit4, 0, 0);
    pl->addWidget(Edit6, 0, 1);
    pl->addWidget(Button3, 1, 0);
    pl->addWidget(Button6, 1, 1);
    pl->addWidget(Button19, 1, 2);
    right->addWidget(percent);
    auto* absolute = new QGroupBox(tr("Скидка абсолютная"), this);
    auto* al = new QGridLayout(absolute);
    al->addWidget(Edit5, 0, 0);
    al->addWidget(Edit15, 0, 1);
    al->addWidget(Button4, 1, 0);
    al->addWidget(Button7, 1, 1);
    al->addWidget(Button20, 1, 2);
    right->addWidget(absolute);
    auto* voids = new QGridLayout;
    voids->addWidget(Button12, 0, 0);
    voids->addWidget(Button5, 0, 1);
    voids->addWidget(Button14, 1, 0);
    voids->addWidget(Button15, 1, 1);
    right->addLayout(voids);
    auto* total = new QHBoxLayout;
    total->addWidget(Button13);
    total->addWidget(new QLabel(tr("Сумма по чеку:"), this));
    total->addWidget(Label5, 1);
    right->addLayout(total);
    auto* pay = new QHBoxLayout;
    pay->addWidget(ComboBox1);
    pay->addWidget(Edit8);
    pay->addWidget(Button8);
    pay->addWidget(Button23);
    right->addLayout(pay);
    right->addWidget(CheckBox3);
    right->addWidget(Edit13);
    right->addWidget(CheckBox4);
    right->addWidget(Button9);
    middle->addLayout(right, 1);
    layout->addLayout(middle, 1);

    auto* text = new QHBoxLayout;
    text->addWidget(Edit2, 1);
    text->addWidget(Button10);
    text->addWidget(ComboBox2);
    text->addWidget(Button18);
    layout->addLayout(text);
    auto* codes = new QHBoxLayout;
    codes->addWidget(new QLabel(tr("Тип штрихкода:"), this));
    codes->addWidget(ComboBox4);
    codes->addWidget(new QLabel(tr("Ширина столбца штрих-кода:"), this));
    codes->addWidget(ComboBox3);
    codes->addWidget(new QLabel(tr("Высота:"), this));
    codes->addWidget(Edit14);
    codes->addWidget(CheckBox5);
    layout->addLayout(codes);
    auto* codes2 = new QHBoxLayout;
    codes2->addWidget(Edit11, 1);
    codes2->addWidget(Button17);
    layout->addLayout(codes2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Код ошибки:"), this));
    bottom->addWidget(Edit7);
    bottom->addWidget(Button16);
    bottom->addStretch(1);
    bottom->addWidget(Button11);
    layout->addLayout(bottom);
    bindReplyBoxes(Edit7);

    const std::pair<QPushButton*, void (TForm21::*)()> wiring[] = {
        {Button1, &TForm21::Button1Click},   {Button2, &TForm21::Button2Click},   {Button22, &TForm21::Button22Click},
        {Button3, &TForm21::Button3Click},   {Button4, &TForm21::Button4Click},   {Button6, &TForm21::Button6Click},
        {Button7, &TForm21::Button7Click},   {Button19, &TForm21::Button19Click}, {Button20, &TForm21::Button20Click},
        {Button12, &TForm21::Button12Click}, {Button5, &TForm21::Button5Click},   {Button14, &TForm21::Button14Click},
        {Button15, &TForm21::Button15Click}, {Button10, &TForm21::Button10Click}, {Button13, &TForm21::Button13Click},
        {Button8, &TForm21::Button8Click},   {Button9, &TForm21::Button9Click},   {Button18, &TForm21::Button18Click},
        {Button17, &TForm21::Button17Click}, {Button16, &TForm21::Button16Click}, {Button11, &TForm21::Button11Click},
        {Button23, &TForm21::Button23Click},
    };
    // Each button in the table is connected to its slot; a button left out of it would do nothing.
    for (const auto& [b, slot] : wiring) connect(b, &QPushButton::clicked, this, slot);
    connect(ListBox1, &QListWidget::itemClicked, this, &TForm21::ListBox1Click);
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, &TForm21::ComboBox4Change);
}

bool TForm21::eventFilter(QObject* watched, QEvent* event) {
    // The event is still passed on to the base filter, so the label keeps its normal handling.
    if (watched == Label5 && event->type() == QEvent::MouseButtonRelease) Label5Click();
    return ui::Window::eventFilter(watched, event);
}

void TForm21::FormActivate() {
    // The recipient row and its sale button are shown only for a model whose name contains this
    // text.
    const bool special = ctx_.session.identity().modelName.find("eRG-3591") != std::string::npos;
    Button22->setVisible(special);
    Label14->setVisible(special);
    Edit16->setVisible(special);
    ListBox1->clear();
    // The number of payment types comes from the identity; 0 or less falls back to 10. The items
    // are the numbers 0..n-1, so an item's text is the type sent.
    int n = ctx_.session.identity().paymentTypeCount;
    if (n <= 0) n = 10;
    ComboBox1->clear();
    for (int i = 0; i < n; ++i) ComboBox1->addItem(QString::number(i));
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(1);
    // The articles come from the goods window; if it has no file loaded yet, its load dialog is
    // opened first. The list is cleared above, so each activation rebuilds it.
    TForm20& goods = ctx_.windows.get<TForm20>();
    if (!goods.fileLoaded()) goods.loadFromDialog();
    ListBox1->addItems(goods.articles());
    ComboBox3->setCurrentIndex(0);
    // setCurrentIndex emits no signal when the index does not change, so ComboBox4Change is called
    // directly to set Button17's caption.
    ComboBox4->setCurrentIndex(1);
    ComboBox4Change();
}

// Judges the reply and lets only a zero error code pass. Any reply enables the status button. A
// refusal is told with errorText and a timeout with timeoutText. Returns tell's verdict, so
// callers such as Button13Click act only on success.
bool TForm21::standard(uint8_t command, const kasmon::CommandReply* reply, const QString& timeoutText,
                       const QString& errorText) {
    // A command the operation refused to send tells its own words, never the previous reply's outcome.
    const kasmon::OperationOutcome o = kasmon::onlyZeroCodePasses(kasmon::judgeStep(ctx_.session, command, reply));
    if (o.reply) Button16->setEnabled(true);
    return tell(kasmon::refusalToldAs(o, errorText.toStdString()), {}, timeoutText);
}

void TForm21::Button1Click() {
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    // Operator numbers outside 0..15 are refused before the command is built.
    auto op = integer(Edit12, tr("Номер оператора"), 0, 15);
    if (!op) return;
    const bool isReturn = CheckBox1->isChecked();
    standard(kasmon::cmd::OpenFiscalReceipt, ctx_.session.run([&](kasmon::DeviceCommandSet& c) {
                 return c.OpenFiscalReceipt(*password, static_cast<int>(*op), 1, isReturn ? 1 : 0);
             }),
             tr("Таймаут устройства! Ошибка открытия чека!"), tr("Ошибка открытия чека"));
}

// special picks the extra-code sale with a recipient number. All checks (article, password, code
// page, line, quantity, price, recipient) finish before any command is sent.
void TForm21::sale(bool special) {
    if (Edit3->text().isEmpty()) {
        ctx_.dialogs.error(tr("Не выбран товар!"));
        return;
    }
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    auto line = ui::toCp1251OrTell(Edit3->text(), ctx_.dialogs);
    if (!line) return;
    // Everything is checked before the article goes out.
    const std::string problem = kasmon::articleLineProblem(*line, *password);
    if (!problem.empty()) {
        ctx_.dialogs.error(tr("Товар: %1").arg(QString::fromStdString(problem)));
        return;
    }
    // Safe to dereference: articleLineProblem has already refused a line without a numeric code.
    const long long code = *kasmon::articleCode(*line);
    if (ui::tellIfTooLarge(tr("Кол-во"), Edit10->text(), kasmon::Thousandths::kDecimals, ctx_.dialogs)) return;
    const auto quantity = kasmon::parseThousandths(Edit10->text().toStdString());
    // A quantity of zero or less is refused; a price of zero passes, only a negative one is
    // refused.
    if (!quantity || *quantity <= 0) {
        ctx_.dialogs.error(tr("«Кол-во»: «%1» - количество должно быть больше 0, не более трёх знаков после точки.").arg(Edit10->text()));
        return;
    }
    if (ui::tellIfTooLarge(tr("Цена за ед."), Edit9->text(), kasmon::Cents::kDecimals, ctx_.dialogs)) return;
    const auto price = kasmon::parseCents(Edit9->text().toStdString());
    if (!price || *price < 0) {
        ctx_.dialogs.error(tr("«Цена за ед.»: «%1» - цена не может быть отрицательной, не более двух знаков после точки.").arg(Edit9->text()));
        return;
    }
    std::optional<long long> recipient;
    if (special) {
        recipient = integer(Edit16, tr("Номер получателя ВЕКР"), 0, 0x7FFF'FFFF'FFFF'FFFFLL);
        if (!recipient) return;
    }
    // For models whose name lacks this text, the article line is sent first; if it fails, tell
    // returns false and no sale goes out.
    if (ctx_.session.identity().modelName.find("QKS") == std::string::npos) {
        const kasmon::OperationOutcome added =
            kasmon::onlyZeroCodePasses(kasmon::addArticleLine(ctx_.session, *password, *line));
        if (!tell(kasmon::refusalToldAs(added, tr("Ошибка %1").arg(QString::fromStdString(added.message)).toStdString()), {})) return;
    }
    const kasmon::Thousandths q{*quantity};
    const kasmon::Cents p{*price};
    if (special) {
        standard(kasmon::cmd::SellItemWithExtraCode, ctx_.session.run([&](kasmon::DeviceCommandSet& c) {
                     return c.SellItemWithExtraCode(kFixedPassword, code, q, p, *recipient);
                 }),
                 tr("Таймаут устройства! Ошибка продажи VEKR!"), tr("Ошибка продажи  VEKR"));
    } else {
        standard(kasmon::cmd::SellItem,
                 ctx_.session.run([&](kasmon::DeviceCommandSet& c) { return c.SellItem(kFixedPassword, code, q, p); }),
                 tr("Таймаут устройства! Ошибка продажи!"), tr("Ошибка продажи"));
    }
}

// 0 percent on the item, 1 amount on the item, 2 percent on the subtotal, 3 amount on the subtotal,
// 4 percent on a tax group, 5 amount on a tax group.
void TForm21::adjustment(int kind) {
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    // Even kinds use the percent boxes Edit4 and Edit6, odd kinds the absolute ones Edit5 and
    // Edit15. Example: kind 5 takes its value from Edit5 and its group from Edit15, and sends
    // TaxGroupAbsoluteDiscount.
    const bool percent = kind % 2 == 0;
    QLineEdit* box = percent ? Edit4 : Edit5;
    if (ui::tellIfTooLarge(percent ? tr("Скидка процентная") : tr("Скидка абсолютная"), box->text(), kasmon::Cents::kDecimals,
                           ctx_.dialogs))
        return;
    const auto value = kasmon::parseCents(box->text().toStdString());
    if (!value) {
        ctx_.dialogs.error(ui::notANumberMessage(box->text()));
        return;
    }
    std::optional<long long> group;
    // Only tax-group kinds (4 and 5) ask for a group, and it must lie in 0..8.
    if (kind >= 4) {
        group = integer(percent ? Edit6 : Edit15, tr("Налоговая группа"), 0, 8);
        if (!group) return;
    }
    const kasmon::Cents v{*value};
    const kasmon::CommandReply* r = ctx_.session.run([&](kasmon::DeviceCommandSet& c) -> const kasmon::CommandReply* {
        switch (kind) {
        case 0: return c.ItemPercentDiscount(*password, v);
        case 1: return c.ItemAbsoluteDiscount(*password, v);
        case 2: return c.SubtotalPercentDiscount(*password, v);
        case 3: return c.SubtotalAbsoluteDiscount(*password, v);
        case 4: return c.TaxGroupPercentDiscount(*password, v, static_cast<int>(*group));
        default: return c.TaxGroupAbsoluteDiscount(*password, v, static_cast<int>(*group));
        }
    });
    // Indexed by kind in the same order as the switch above; the two must change together. The
    // buttons pass only kinds 0..5.
    static constexpr uint8_t kCommands[] = {kasmon::cmd::ItemPercentDiscount,     kasmon::cmd::ItemAbsoluteDiscount,
                                            kasmon::cmd::SubtotalPercentDiscount, kasmon::cmd::SubtotalAbsoluteDiscount,
                                            kasmon::cmd::TaxGroupPercentDiscount, kasmon::cmd::TaxGroupAbsoluteDiscount};
    standard(kCommands[kind], r, tr("Таймаут устройства! Ошибка надбавки-скидки!"), tr("Ошибка надбавки-скидки"));
}

void TForm21::Button3Click() { adjustment(0); }
void TForm21::Button4Click() { adjustment(1); }
void TForm21::Button6Click() { adjustment(2); }
void TForm21::Button7Click() { adjustment(3); }
void TForm21::Button19Click() { adjustment(4); }
void TForm21::Button20Click() { adjustment(5); }

void TForm21::annul(int mode) {
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    standard(kasmon::cmd::Annulment, ctx_.session.run([&](kasmon::DeviceCommandSet& c) { return c.Annulment(*password, mode); }),
             tr("Таймаут устройства! Ошибка аннулирования!"), tr("Ошибка аннулирования"));
}

void TForm21::Button10Click() {
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    auto text = field(Edit2, tr("Комментарий"));
    if (!text) return;
    standard(kasmon::cmd::PrintText, ctx_.session.run([&](kasmon::DeviceCommandSet& c) { return c.PrintText(*password, *text); }),
             tr("Таймаут устройства! Ошибка печати комментария!"), tr("Ошибка печати комментария"));
}

void TForm21::Button13Click() {
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    const bool flag = CheckBox2->isChecked();
    const kasmon::CommandReply* r =
        ctx_.session.run([&](kasmon::DeviceCommandSet& c) { return c.PrintTotal(*password, flag); });
    // The total is read from the reply's first field only when the command passed, and is
    // converted from code page 1251 for Label5.
    if (standard(kasmon::cmd::PrintTotal, r, tr("Таймаут устройства! Ошибка печати итога!"), tr("Ошибка печати итога")))
        Label5->setText(ui::fromCp1251(r->field(0)));
}

void TForm21::Label5Click() { Edit8->setText(Label5->text()); }

void TForm21::Button8Click() {
    // The type is parsed from the combo's text and must lie in 0..9; the amount may be zero but
    // not negative. Either fault gives the same message.
    const auto type = kasmon::parseInteger(ComboBox1->currentText().trimmed().toStdString(), -999, 999);
    if (ui::tellIfTooLarge(tr("Величина оплаты"), Edit8->text(), kasmon::Cents::kDecimals, ctx_.dialogs)) return;
    const auto amount = kasmon::parseCents(Edit8->text().trimmed().toStdString());
    if (!type || !amount || *type < 0 || *type > 9 || *amount < 0) {
        ctx_.dialogs.error(tr("Ошибочный тип оплаты"));
        return;
    }
    // A card payment is used when the firmware or the journal takes card payments and the type is
    // not 0; type 0 always goes through command Payment.
    const bool card = kasmon::firmwareTakesCardPayments(ctx_.session.identity().firmwareVersion) ||
                      ctx_.connection.journalTakesCardPayments();
    if (card && *type != 0) return cardPayment(static_cast<int>(*type), *amount);
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    const kasmon::Cents a{*amount};
    standard(kasmon::cmd::Payment, ctx_.session.run([&](kasmon::DeviceCommandSet& c) { return c.Payment(*password, static_cast<int>(*type), a); }),
             tr("Таймаут устройства! Ошибка оплаты чека!"), tr("Ошибка оплаты чека"));
}

// The port the main window's terminal group connected, or else the settings' one.
std::string TForm21::terminalPort() const {
    if (const auto& port = ctx_.connection.bankTerminalPort()) return *port;
    return kasmon::settings::read(ctx_.settings, kasmon::settings::BankTerminalPort);
}

void TForm21::cardPayment(int type, long long amountCents) {
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    kasmon::CardPaymentRequest request;
    request.password = *password;
    request.paymentType = type;
    request.amountCents = amountCents;
    request.noCardLines = CheckBox4->isChecked();
    std::optional<std::string> typedId;
    // A typed identifier registers the payment directly with command 120; the terminal is not
    // opened at all.
    if (CheckBox3->isChecked()) {
        typedId = field(Edit13, tr("Идентификатор транзакции"));
        if (!typedId) return;
    }
    ctx_.dialogs.message(tr("Внимание! Банковский терминал!"));
    auto registered = [&](const kasmon::OperationOutcome& o, const std::string& id) {
        // The card was charged: the identifier lets the payment be registered again by hand.
        const QString transaction = tr("\nТранзакция: %1").arg(ui::fromCp1251(id));
        kasmon::OperationOutcome told = kasmon::refusalToldAs(o, (tr("Ошибка оплаты чека банковской картой") + transaction).toStdString());
        if (o.reply) Button16->setEnabled(true);
        // Without a reply, or on a port failure, the refusal text is not the one shown, so the
        // identifier is appended to the outcome's own message.
        if (!o.reply || o.portFailed) told.message += transaction.toStdString();
        tell(told, {}, tr("Таймаут устройства! Ошибка оплаты банковской картой!") + transaction);
    };
    if (typedId) {
        const std::string id = typedId->substr(0, 20);
        return registered(kasmon::registerCardPayment(ctx_.session, request, id), id);
    }
    const std::string port = terminalPort();
    kasmon::Transport* terminal = ctx_.session.openBankTerminal(port);
    if (!terminal) {
        ctx_.dialogs.error(QString::fromStdString(kasmon::terminalPortFailure(ctx_.session, port)));
        return;
    }
    // Esc and closing the window cancel the payment as "Отмена" does, and the window stays until
    // the terminal and the registrar are done with it.
    LongOperation payment(*this);
    Button23->setEnabled(true);
    Button8->setEnabled(false);
    CardProgress progress(ctx_.pause, *this);
    const kasmon::CardPaymentOutcome r = kasmon::payByCard(ctx_.session, *terminal, ctx_.clock, request, &progress);
    // The terminal port is closed right after the exchange, before any dialog is shown.
    ctx_.session.closeBankTerminal();
    Button23->setEnabled(false);
    Button8->setEnabled(true);
    // Stopped comes only from a stop obeyed before the sale request went out, so the card was not
    // charged.
    if (r.terminalFailed && r.outcome.kind == kasmon::OperationOutcome::Kind::Stopped) {
        ctx_.dialogs.message(tr("Оплата банковской картой отменена: терминал не списывал оплату с карты, "
                             "в чеке ничего не зарегистрировано."));
        return;
    }
    // Refused here comes from payByCard's amount check. For example, "0.00" with type 2 passes
    // this window but is refused there with saleRequested false, so no charge warning is added.
    if (r.terminalFailed || r.outcome.kind == kasmon::OperationOutcome::Kind::Refused) {
        ctx_.dialogs.error(QString::fromStdString(r.outcome.message) + (r.saleRequested ? chargedNotRegistered() : QString()));
        return;
    }
    if (r.declined) {
        ctx_.dialogs.error(tr("Оплата отклонена терминалом. Ничего не зарегистрировано."));
        return;
    }
    // A stop that came after the sale request was ignored by the reader. If command 120 then
    // passed, this says so with the transaction; otherwise the outcome is told below.
    if (stopRequested() && r.registered) {
        // Asked too late: the terminal had already been asked to charge the card.
        ctx_.dialogs.message(tr("Оплату банковской картой уже нельзя было отменить: терминал списал оплату с карты, "
                             "оплата зарегистрирована в чеке.\nТранзакция: %1").arg(ui::fromCp1251(r.transactionId)));
        return;
    }
    registered(r.outcome, r.transactionId);
}

void TForm21::Button9Click() {
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    const int flag = CheckBox2->isChecked() ? 1 : 0;
    standard(kasmon::cmd::CloseReceipt, ctx_.session.run([&](kasmon::DeviceCommandSet& c) { return c.CloseFiscalReceipt(*password, flag); }),
             tr("Таймаут устройства! Ошибка закрыиия чека!"), tr("Ошибка закрытия чека"));
}

void TForm21::Button18Click() {
    auto text = field(Edit2, tr("Текст"));
    if (!text) return;
    const int action = ComboBox2->currentIndex();
    kasmon::OperationOutcome o = kasmon::judgeStep(ctx_.session, kasmon::cmd::CustomerDisplay, ctx_.session.run([&](kasmon::DeviceCommandSet& c) {
        return c.CustomerDisplay(kFixedPassword, action, 0, *text);
    }));
    // The display's answer is only shown in the code box: whatever came tells no message.
    if (o.reply) o.kind = kasmon::OperationOutcome::Kind::Done;
    tell(o, {});
}

void TForm21::ComboBox4Change() { Button17->setText(tr("Штрих-код %1").arg(ComboBox4->currentText())); }

void TForm21::Button17Click() {
    const auto height = kasmon::parseInteger(Edit14->text().trimmed().toStdString(), 1, 127);
    if (!height) {
        ctx_.dialogs.error(tr("Некорректно указана высота штрих-кода! Ошибка!"));
        return;
    }
    const int type = ComboBox4->currentIndex();
    const QString data = Edit11->text();
    // Lengths are counted in characters as typed, before ';' is replaced: at most 12 for type 1
    // and 58 for a QR code.
    if (type == 1 && data.size() > 12) {
        ctx_.dialogs.error(tr("Длина штрих-кода больше 12 символов! Ошибка!"));
        return;
    }
    if (type == kQrCode && data.size() > 58) {
        ctx_.dialogs.error(tr("Длина QR-кода больше 58 символов! Ошибка!"));
        return;
    }
    auto password = field(Edit1, tr("Пароль"));
    if (!password) return;
    // ';' travels as the byte 0xA0; anything else that would break the field is refused.
    QString guarded = data;
    guarded.replace(';', QChar(0x00A0));
    // check.value is empty when the text cannot go into a field; fieldMessage then builds the
    // reason under the barcode's name.
    const kasmon::FieldCheck check = kasmon::checkField(guarded.toStdString());
    if (!check.value) {
        ctx_.dialogs.error(QString::fromStdString(kasmon::fieldMessage(tr("Штрих-код").toStdString(), check)));
        return;
    }
    kasmon::BarcodeRequest request;
    request.qrCode = type == kQrCode;
    request.type = type;
    // The column width is sent as the combo's text, one of "2", "3" or "4".
    request.standard = ComboBox3->currentText().toStdString();
    request.height = static_cast<int>(*height);
    request.withText = CheckBox5->isChecked();
    request.data = *check.value;
    const kasmon::OperationOutcome o = kasmon::printBarcode(ctx_.session, *password, request);
    // No answer is told as the catalogue's words for it, as every other failure of the barcode.
    const QString title = tr("Ошибка печати штрих-кода");
    tell(o, title, ui::failureText(title, o.message));
}

void TForm21::ListBox1Click() {
    if (QListWidgetItem* item = ListBox1->currentItem()) Edit3->setText(item->text());
}

void TForm21::Button16Click() {
    ctx_.session.setReplyAvailable(true);
    ctx_.windows.openStatusWindow();
}

void TForm21::Button11Click() {
    // The status button is turned off on close, so a reopened window starts with it disabled until
    // a new reply arrives.
    Button16->setEnabled(false);
    close();
}
