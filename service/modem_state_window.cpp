/*
 * Shows the newer modem state report and sends the modem's waiting data to the acquirer. The get
 * button reads the report with the print choice always attached, decodes the flags and the four
 * date and time fields, and sets one display-only box per flag bit. Both buttons judge their
 * outcome through passed, which replaces a registrar refusal with the window's own modem state
 * error. The title bar has no close button, so the window closes only through its own button.
 */
#include "service/modem_state_window.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QVBoxLayout>

#include "link/command_reply.h"
#include "service/modem_state.h"
#include "shell/registrar_session.h"
#include "ui/dialogs.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace service = kasmon::service;

TForm51::TForm51(AppContext& context) : ui::Window(context, "TForm51", tr("Состояние модема")) {
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowSystemMenuHint, false);
    Edit3 = new QLineEdit(ui::defaultPassword(), this);
    // Read-only, and shows "0000" before the first exchange.
    Edit7 = new QLineEdit("0000", this);
    Edit7->setReadOnly(true);
    bindReplyBoxes(Edit7);
    GroupBox19 = new QGroupBox(tr("Отчет состояния модема"), this);
    Button28 = new QPushButton(tr("Получить отчет"), GroupBox19);
    CheckBox8 = new QCheckBox(tr("Печатать"), GroupBox19);
    auto readOnly = [this] {
        auto* e = new QLineEdit(GroupBox19);
        e->setReadOnly(true);
        return e;
    };
    Edit32 = readOnly();
    Edit35 = readOnly();
    Edit36 = readOnly();
    Edit37 = readOnly();
    // CheckBox12 comes before CheckBox11, so bit 2 (0x04) is CheckBox12 and bit 3 (0x08) is
    // CheckBox11; flagBox lists the boxes in the same order.
    QCheckBox** flags[] = {&CheckBox9, &CheckBox10, &CheckBox12, &CheckBox11,
                           &CheckBox13, &CheckBox14, &CheckBox15, &CheckBox16};
    for (int bit = 0; bit < 8; ++bit) {
        auto* c = new QCheckBox(ui::fromUtf8(tx(service::kModemFlagCaptions[static_cast<size_t>(bit)])), GroupBox19);
        // Since the boxes ignore the mouse and take no focus, the user cannot toggle them; they
        // change only with a report.
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
        *flags[bit] = c;
    }
    Button2 = new QPushButton(tr("Отправить данные на эквайер"), GroupBox19);
    Button1 = new QPushButton(tr("Закрыть"), this);

    auto* report = new QGridLayout(GroupBox19);
    report->addWidget(Button28, 0, 0);
    report->addWidget(CheckBox8, 0, 1);
    auto* stamps = new QFormLayout;
    stamps->addRow(tr("Дата формирования  первого \nнедоставленного документа:"), Edit32);
    stamps->addRow(tr("Время формирования  первого \nнедоставленного документа:"), Edit35);
    stamps->addRow(tr("Дата персонализации:"), Edit36);
    stamps->addRow(tr("Время персонализации:"), Edit37);
    report->addLayout(stamps, 1, 0, 1, 2);
    // Places two flags per row starting at row 2: bit 5 goes to row 4, column 1, and bit 7 ends in
    // row 5, just above the send button in row 6.
    for (int bit = 0; bit < 8; ++bit) report->addWidget(flagBox(bit), 2 + bit / 2, bit % 2);
    report->addWidget(Button2, 6, 0, 1, 2);
    auto* head = new QFormLayout;
    head->addRow(tr("Пароль:"), Edit3);
    head->addRow(tr("Код ошибки:"), Edit7);
    auto* top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addWidget(GroupBox19);
    top->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &TForm51::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm51::Button2Click);
    connect(Button28, &QPushButton::clicked, this, &TForm51::Button28Click);
}

QCheckBox* TForm51::flagBox(int bit) const {
    QCheckBox* const boxes[] = {CheckBox9, CheckBox10, CheckBox12, CheckBox11, CheckBox13, CheckBox14, CheckBox15, CheckBox16};
    // Any bit outside 0 to 7 gives nullptr.
    return bit >= 0 && bit < 8 ? boxes[bit] : nullptr;
}

bool TForm51::passed(const kasmon::OperationOutcome& o) {
    using Kind = kasmon::OperationOutcome::Kind;
    // A refusal by the registrar is told in the window's own words alone.
    if (o.kind == Kind::DeviceError) return tell(kasmon::refusalToldAs(o, tx(service::kModemStateError)), {});
    return tell(o, tr("Состояние модема"));
}

void TForm51::Button28Click() {
    auto password = field(Edit3, tr("Пароль"));
    if (!password) return;
    const service::ModemStateRead read = service::readModemState(ctx_.session, *password, CheckBox8->isChecked());
    if (!passed(read.outcome)) return;
    const auto report = service::decodeModemReport(read.data);
    if (!report) {
        ctx_.dialogs.error(tr("Состояние модема:\n  Данные, переданные регистратором, неверны"));
        return;
    }
    Edit32->setText(ui::fromCp1251(report->unsentDate));
    Edit35->setText(ui::fromCp1251(report->unsentTime));
    Edit36->setText(ui::fromCp1251(report->personalDate));
    Edit37->setText(ui::fromCp1251(report->personalTime));
    // Flags 0x21 set bits 0 and 5, which checks CheckBox9 and CheckBox14 and clears the other six.
    for (int bit = 0; bit < 8; ++bit) flagBox(bit)->setChecked(report->flags & (1u << bit));
}

void TForm51::Button2Click() {
    // The boolean is unused, because passed has already told the outcome.
    passed(service::sendModemDataToAcquirer(ctx_.session));
}
