/*
 * A window that reads ID_DEV from the fiscal memory or the card and shows it in decimal and
 * hexadecimal, and sends a typed decimal value to set it. Both buttons take their texts through
 * field(), which ends the click on a refused entry. Reading clears the previous value and pauses
 * before the registrar is asked, then reports each outcome kind in its own way. Setting checks the
 * typed number with parseIdDev before anything is sent.
 */
#include "service/id_dev_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "service/diagnostics.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace svc = kasmon::service;

namespace {
const char* const kHexPrefix = QT_TRANSLATE_NOOP("TForm50", "Значение ID_DEV (Hex): ");
const char* const kTimeout = QT_TRANSLATE_NOOP("TForm50", "Ошибка выполнения команды. Таймаут");
}  // namespace

TForm50::TForm50(AppContext& context) : ui::Window(context, "TForm50", tr("Установить и прочитать ID_DEV")) {
    Edit6 = new QLineEdit(ui::defaultPassword(), this);
    Edit1 = new QLineEdit(this);
    Label3 = new QLabel(tr(kHexPrefix), this);
    Label3->setObjectName("Label3");
    RadioGroup1 = new ui::RadioGroup(tr("Чтение IDDEV из"), {tr("Из фискальной памяти"), tr("Из карточки")}, this);
    RadioGroup1->setItemIndex(0);
    Button1 = new QPushButton(tr("Прочитать ID_DEV"), this);
    Button2 = new QPushButton(tr("Установить ID_DEV"), this);
    Button3 = new QPushButton(tr("Закрыть"), this);
    auto* form = new QFormLayout;
    form->addRow(tr("Пароль:"), Edit6);
    form->addRow(tr("Значение ID_DEV:"), Edit1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Label3);
    layout->addWidget(RadioGroup1);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TForm50::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm50::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm50::Button3Click);
}

void TForm50::Button1Click() {
    const auto password = field(Edit6, tr("Пароль"));
    if (!password) return;
    Edit1->clear();
    Label3->setText(tr(kHexPrefix));
    // The cleared boxes are seen before the registrar is asked.
    ctx_.pause.pause(500, this);
    // Index 1 picks the card; any other index, including the 0 set in the constructor, picks the
    // fiscal memory.
    const auto source = RadioGroup1->itemIndex() == 1 ? svc::IdDevSource::Card : svc::IdDevSource::FiscalMemory;
    const svc::IdDevRead r = svc::readIdDev(ctx_.session, *password, source);
    using Kind = kasmon::OperationOutcome::Kind;
    // Only Done falls through to fill the boxes. A device error shows the registrar's error code,
    // InvalidData shows the service layer's own message, and every other kind goes through tell
    // with the timeout text.
    switch (r.outcome.kind) {
    case Kind::Done: break;
    case Kind::DeviceError:
        ctx_.dialogs.error(tr("Чтение ID_DEV, код ошибки:\n  %1").arg(QString::fromStdString(r.outcome.reply->errorCode)));
        return;
    case Kind::InvalidData: ctx_.dialogs.error(QString::fromStdString(r.outcome.message)); return;
    default: tell(r.outcome, tr("Чтение ID_DEV"), tr(kTimeout)); return;
    }
    // The decimal form goes into Edit1, so Button2Click can send the read value back as it stands.
    Edit1->setText(QString::number(r.value));
    Label3->setText(tr(kHexPrefix) + QString::fromStdString(svc::idDevHex(r.value)));
    ctx_.dialogs.message(tr("Успешно!"));
}

void TForm50::Button2Click() {
    // An empty box gets its own message and is caught before the password is checked.
    if (Edit1->text().isEmpty()) {
        ctx_.dialogs.error(tr("Не введён ID_DEV. Ошибка!"));
        return;
    }
    const auto password = field(Edit6, tr("Пароль"));
    if (!password) return;
    // ';' and control bytes are refused by the field guard before the number is looked at.
    const auto typed = field(Edit1, tr("Значение ID_DEV"));
    if (!typed) return;
    // parseIdDev serves only as a check on the range 0 to 4294967295; the typed text itself, not a
    // parsed number, is what setIdDev receives.
    if (!svc::parseIdDev(*typed)) {
        ctx_.dialogs.error(tr("«Значение ID_DEV»: «%1» не является целым числом от 0 до 4294967295.").arg(Edit1->text()));
        return;
    }
    const kasmon::OperationOutcome o = svc::setIdDev(ctx_.session, *password, *typed);
    if (!o.ok()) {
        tell(o, tr("Проверка состояния регистратора"),
                            tr("Ошибка выполнения команды установка ID_DEV. Таймаут"));
        return;
    }
    ctx_.dialogs.message(tr("Успешно!"));
}

void TForm50::Button3Click() { close(); }
