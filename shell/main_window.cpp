/*
 * Builds and drives the main window: the port, speed and bank terminal boxes, the serial and USB
 * connect buttons, the registrar search, and a menu bar whose items each open a window, looked up
 * by class name through ctx_.windows. The indicators and connect buttons follow ctx_.connection
 * through a subscription made in FormCreate, so its setters repaint them via showConnection. Every
 * activation runs FormActivate, which rescans ports when the system reports a change and rereads
 * settings. Connecting reads the connection settings, opens the link through ctx_.session, then
 * calls identify, which either enables menus by the model's rules and saves the port and speed, or
 * falls back as each link kind requires. The top menus stay disabled until a link is up.
 */
#include "shell/main_window.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QActionGroup>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>

#include "console/command_console_window.h"
#include "link/command_codes.h"
#include "link/cp1251.h"
#include "link/line_speeds.h"
#include "link/parameter_field.h"
#include "link/protocol.h"
#include "link/serial_transport.h"
#include "link/tcp_transport.h"
#include "sales/bank_terminal.h"
#include "shell/identification.h"
#include "shell/language_setting.h"
#include "shell/operation.h"
#include "shell/registrar_search.h"
#include "shell/settings_keys.h"
#include "status/error_catalogue.h"
#include "status/status_full_window.h"
#include "status/status_tabbed_window.h"
#include "ui/text.h"
#include "ui/window.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

namespace {

using kasmon::CommandReply;
using kasmon::UsbLink;
using Change = kasmon::ConnectionState::Change;
using Colour = ui::Indicator::Colour;

// The speed boxes list the registrar's line speeds.
QStringList speedTexts() {
    QStringList texts;
    for (int s : kasmon::kLineSpeeds) texts << QString::number(s);
    return texts;
}
// Built once at start. ComboBox2 and ComboBox4 are both filled from it, and preselectPortAndSpeed
// falls back to the position of "9600" in it.
const QStringList kSpeeds = speedTexts();

// menu names a kMenus entry, item is the action's object name and its key in items_ and
// itemWindow_, caption is the translatable text, and window is the class name passed to
// ctx_.windows.forMenu.
struct MenuEntry {
    const char* menu;
    const char* item;
    const char* caption;
    const char* window;
};

// The main menu: every item opens one window modally.
const MenuEntry kMenu[] = {
    {"N6", "N7", QT_TRANSLATE_NOOP("TForm1", "Программировать товары"), "TForm20"},
    {"N6", "N8", QT_TRANSLATE_NOOP("TForm1", "Фискальный чек"), "TForm21"},
    {"N6", "N9", QT_TRANSLATE_NOOP("TForm1", "Печать нефискального чека"), "TForm8"},
    {"N6", "N10", QT_TRANSLATE_NOOP("TForm1", "Служебное внесение и изъятие денег"), "TForm9"},
    {"N6", "N16", QT_TRANSLATE_NOOP("TForm1", "Аннулирование и закрытие чека"), "TForm35"},
    {"N4", "N31", QT_TRANSLATE_NOOP("TForm1", "Тест команд"), "TForm14"},
    {"N4", "N24", QT_TRANSLATE_NOOP("TForm1", "Запуск скрипта"), "TForm28"},
    {"N2", "N11", QT_TRANSLATE_NOOP("TForm1", "Информация о свободных ресурсах и статусе"), "TForm10"},
    {"N2", "QKS2121", QT_TRANSLATE_NOOP("TForm1", "Печать дневных отчетов QKS212"), "TForm48"},
    {"N2", "N12", QT_TRANSLATE_NOOP("TForm1", "Печать дневных отчетов"), "TForm23"},
    {"N2", "N13", QT_TRANSLATE_NOOP("TForm1", "Печать периодического отчета "), "TForm25"},
    {"N2", "N14", QT_TRANSLATE_NOOP("TForm1", "Отчет по реализованным товарам"), "TForm24"},
    {"N2", "N22", QT_TRANSLATE_NOOP("TForm1", "Печать дополнительных дневных отчетов"), "TForm31"},
    {"N2", "N15", QT_TRANSLATE_NOOP("TForm1", "Копия фискальных чеков по сквозным номерам"), "TForm41"},
    {"N2", "Z1", QT_TRANSLATE_NOOP("TForm1", "Печать копии Z-отчетов из КЛЭФ"), "TForm63"},
    {"N17", "N25", QT_TRANSLATE_NOOP("TForm1", "Заголовок чека и рекламный текст"), "TForm11"},
    {"N17", "N26", QT_TRANSLATE_NOOP("TForm1", "Параметры операторов"), "TForm12"},
    {"N17", "N36", QT_TRANSLATE_NOOP("TForm1", "Параметры оплаты"), "TForm34"},
    {"N17", "N27", QT_TRANSLATE_NOOP("TForm1", "Пароли"), "TForm13"},
    {"N17", "N18", QT_TRANSLATE_NOOP("TForm1", "Загрузка логотипа"), "TForm6"},
    {"N17", "N40", QT_TRANSLATE_NOOP("TForm1", "Чтение внутреннего ПО"), "TForm45"},
    {"N17", "N20", QT_TRANSLATE_NOOP("TForm1", "Фискальная память"), "TForm7"},
    {"N17", "N21", QT_TRANSLATE_NOOP("TForm1", "Дата и время"), "TForm27"},
    {"N17", "N1", QT_TRANSLATE_NOOP("TForm1", "Техническое обслуживание"), "TForm38"},
    {"N17", "N3", QT_TRANSLATE_NOOP("TForm1", "Служебные счетчики"), "TForm39"},
    {"N17", "N41", QT_TRANSLATE_NOOP("TForm1", "Тест денежного ящика"), "TForm47"},
    {"N17", "N38", QT_TRANSLATE_NOOP("TForm1", "Тест доступа к удаленным серверам"), "TForm62"},
    {"N17", "VoltraKSR21L1", QT_TRANSLATE_NOOP("TForm1", "Инициализация Voltra KSR-21L (GPRS)"), "TForm61"},
    {"N17", "WiFi1", QT_TRANSLATE_NOOP("TForm1", "Параметры настройки WiFi"), "TForm56"},
    {"N17", "WiFiGPRS1", QT_TRANSLATE_NOOP("TForm1", "Тест скорости Wi-Fi и GPRS"), "TForm64"},
    {"N17", "Profile1", QT_TRANSLATE_NOOP("TForm1", "Профиль конфигурации..."), "ProfileWindow"},
    {"N28", "N29", QT_TRANSLATE_NOOP("TForm1", "Установить заводской номер"), "TForm15"},
    {"N28", "N30", QT_TRANSLATE_NOOP("TForm1", "Чтение и программирование"), "TForm37"},
    {"N28", "N19", QT_TRANSLATE_NOOP("TForm1", "Параметры регистратора"), "TForm26"},
    {"N28", "N42", QT_TRANSLATE_NOOP("TForm1", "Параметры связи с сервером эквайера"), "TForm49"},
    {"N28", "N33", QT_TRANSLATE_NOOP("TForm1", "Параметры сервера удаленного сервиса"), "TForm42"},
    {"N28", "N39", QT_TRANSLATE_NOOP("TForm1", "Параметры сервера Ethernet продаж"), "TForm65"},
    {"N28", "N37", QT_TRANSLATE_NOOP("TForm1", "Параметры сервера хранения КЛЕФ"), "TForm59"},
    {"N28", "N34", QT_TRANSLATE_NOOP("TForm1", "Параметры настройки ГАЛС"), "TForm57"},
    {"N28", "N35", QT_TRANSLATE_NOOP("TForm1", "Параметры настройки ВЕКР"), "TForm58"},
    {"N28", "N23", QT_TRANSLATE_NOOP("TForm1", "Позиция десятичной точки"), "TForm32"},
    {"N28", "N32", QT_TRANSLATE_NOOP("TForm1", "Фискализация"), "TForm19"},
    {"N28", "IDDEV1", QT_TRANSLATE_NOOP("TForm1", "Установить и прочитать ID_DEV"), "TForm50"},
    {"N28", "N43", QT_TRANSLATE_NOOP("TForm1", "Состояние модема"), "TForm51"},
    {"N28", "N44", QT_TRANSLATE_NOOP("TForm1", "Последний сеанс связи с эквайером"), "TForm53"},
};

// The order here is the menu bar's order. Every kMenu entry's menu must name one of these, because
// buildMenu calls addAction on the result of menus_.value.
const struct {
    const char* name;
    const char* caption;
} kMenus[] = {{"N6", QT_TRANSLATE_NOOP("TForm1", "Продажа")},
               {"N4", QT_TRANSLATE_NOOP("TForm1", "Команды")},
               {"N2", QT_TRANSLATE_NOOP("TForm1", "Отчеты")},
               {"N17", QT_TRANSLATE_NOOP("TForm1", "Утилиты")},
               {"N28", QT_TRANSLATE_NOOP("TForm1", "Фискальные параметры")}};

// Converts a UTF-8 std::string to a QString.
QString u(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

// The order matters: FormCreate calls showConnection and reads ComboBox2, so the controls must
// exist first.
TForm1::TForm1(AppContext& context) : ctx_(context) {
    setObjectName("TForm1");
    setWindowTitle(tr("ПО Kasmon(вер. 6.55 22.05.2020)"));
    buildControls();
    buildMenu();
    FormCreate();
}

// Every widget gets a Qt parent, which owns it. The starting states wait for later steps: Button8
// and Button9 for a link, Button9's visibility for the UsbVolume setting, GroupBox2 for the
// Terminal setting, and Button5 for a connection on the device's virtual port.
void TForm1::buildControls() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    GroupBox1 = new QGroupBox(tr("Подключение к последовательному порту (включая виртуальный)"), central);
    auto* g1 = new QGridLayout(GroupBox1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setEditable(true);
    ComboBox1->setMinimumWidth(240);
    ComboBox2 = new QComboBox(GroupBox1);
    ComboBox2->addItems(kSpeeds);
    Shape1 = new ui::Indicator(GroupBox1);
    Button3 = new QPushButton(tr("Подключить"), GroupBox1);
    Button5 = new QPushButton(tr("Восстановить USB"), GroupBox1);
    Button5->setVisible(false);
    Button8 = new QPushButton(tr("Перезагрузить регистратор"), GroupBox1);
    Button8->setEnabled(false);
    Button9 = new QPushButton(tr("Переключить в режим накопителя"), GroupBox1);
    Button9->setEnabled(false);
    Button9->setVisible(false);
    g1->addWidget(new QLabel(tr("Порт:"), GroupBox1), 0, 0);
    g1->addWidget(ComboBox1, 0, 1);
    g1->addWidget(new QLabel(tr("Скорость:"), GroupBox1), 0, 2);
    g1->addWidget(ComboBox2, 0, 3);
    g1->addWidget(Shape1, 0, 4);
    g1->addWidget(Button3, 0, 5);
    Button10 = new QPushButton(tr("Найти регистратор"), GroupBox1);
    Button11 = new QPushButton(tr("Стоп"), GroupBox1);
    Button11->setVisible(false);
    ProgressBar1 = new QProgressBar(GroupBox1);
    ProgressBar1->setVisible(false);
    g1->addWidget(Button10, 0, 6);
    g1->addWidget(Button11, 1, 6);
    g1->addWidget(ProgressBar1, 3, 1, 1, 6);
    g1->addWidget(Button5, 1, 1);
    g1->addWidget(Button8, 1, 3, 1, 3);
    g1->addWidget(Button9, 2, 3, 1, 3);
    layout->addWidget(GroupBox1);

    GroupBox3 = new QGroupBox(tr("Подключение к USB"), central);
    auto* g3 = new QHBoxLayout(GroupBox3);
    Shape3 = new ui::Indicator(GroupBox3);
    Label5 = new QLabel(GroupBox3);
    Button7 = new QPushButton(tr("Подключить"), GroupBox3);
    Button7->setEnabled(false);
    g3->addWidget(Shape3);
    g3->addWidget(Label5, 1);
    g3->addWidget(Button7);
    layout->addWidget(GroupBox3);

    GroupBox2 = new QGroupBox(tr("Банковский терминал"), central);
    auto* g2 = new QHBoxLayout(GroupBox2);
    ComboBox3 = new QComboBox(GroupBox2);
    ComboBox3->setEditable(true);
    ComboBox4 = new QComboBox(GroupBox2);
    ComboBox4->addItems(kSpeeds);
    Shape2 = new ui::Indicator(GroupBox2);
    Button4 = new QPushButton(tr("Подключить"), GroupBox2);
    g2->addWidget(ComboBox3, 1);
    g2->addWidget(ComboBox4);
    g2->addWidget(Shape2);
    g2->addWidget(Button4);
    GroupBox2->setVisible(false);
    layout->addWidget(GroupBox2);

    auto* bottom = new QHBoxLayout;
    Label6 = new QLabel(tr("Пароль:"), central);
    Edit6 = new QLineEdit(ui::defaultPassword(), central);
    Edit6->setMaximumWidth(90);
    Button2 = new QPushButton(tr("Состояние регистратора"), central);
    Button2->setEnabled(false);
    Button1 = new QPushButton(tr("Закрыть"), central);
    bottom->addWidget(Label6);
    bottom->addWidget(Edit6);
    bottom->addStretch(1);
    bottom->addWidget(Button2);
    bottom->addWidget(Button1);
    layout->addLayout(bottom);
    central->setMinimumWidth(640);  // room for the whole menu bar
    setCentralWidget(central);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    // One text panel that stays until the window changes it (menu hints do not replace it).
    statusPanel_ = new QLabel(StatusBar1);
    StatusBar1->addWidget(statusPanel_, 1);
    setStatusBar(StatusBar1);

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &TForm1::Button11Click);
    // The speed chosen in the box is the connection's line speed.
    connect(ComboBox2, &QComboBox::currentIndexChanged, this,
            [this] { ctx_.connection.setLineSpeed(ComboBox2->currentText().toInt()); });
}

// Maps each connection change to the widgets it governs. The subscription calls it, and FormCreate
// calls it once to paint the starting state.
void TForm1::showConnection(Change change) {
    auto& c = ctx_.connection;
    switch (change) {
    case Change::SerialLink:
        Shape1->setColour(c.serialLinkUp() ? Colour::Green : Colour::Red);
        Button3->setText(c.serialLinkUp() ? tr("Отключить") : tr("Подключить"));
        break;
    case Change::UsbLink:
        // Up is green, Idle is yellow, and every other state, Failed or Unavailable, is red.
        Shape3->setColour(c.usbLink() == UsbLink::Up     ? Colour::Green
                          : c.usbLink() == UsbLink::Idle ? Colour::Yellow
                                                         : Colour::Red);
        Button7->setText(c.usbLink() == UsbLink::Up ? tr("Отключить") : tr("Подключить"));
        break;
    case Change::LineSpeed: {
        // A speed the box does not list leaves it as it is.
        const int i = ComboBox2->findText(QString::number(c.lineSpeed()), Qt::MatchExactly);
        if (i >= 0) ComboBox2->setCurrentIndex(i);
        break;
    }
    case Change::BankTerminalPort: {
        const bool chosen = c.bankTerminalPort().has_value();
        Shape2->setColour(chosen ? Colour::Green : Colour::Red);
        Button4->setText(chosen ? tr("Отключить") : tr("Подключить"));
        // While a bank terminal port is remembered, its port and speed boxes are locked, so what
        // they show is the port that was tried.
        ComboBox3->setEnabled(!chosen);
        ComboBox4->setEnabled(!chosen);
        break;
    }
    // A link closed from elsewhere gets the same reset as a disconnection the user asks for.
    case Change::SerialLinkClosed: showDisconnected(); break;
    }
}

// Each top menu starts disabled until setMenusEnabled opens it. The about item N5 sits directly on
// the bar, not in menus_, so it is never part of that switch, though setMenusEnabled can still
// disable it through items_.
void TForm1::buildMenu() {
    QMenuBar* bar = menuBar();
    for (const auto& m : kMenus) {
        QMenu* menu = bar->addMenu(tr(m.caption));
        menu->setObjectName(m.name);
        // Both the menu and its action on the bar carry the name.
        menu->menuAction()->setObjectName(m.name);
        menu->setEnabled(false);
        menus_.insert(m.name, menu);
    }
    for (const auto& e : kMenu) {
        QAction* a = menus_.value(e.menu)->addAction(tr(e.caption));
        a->setObjectName(e.item);
        items_.insert(e.item, a);
        itemWindow_.insert(e.item, e.window);
        const QString name = e.item;
        // The item name is captured by value, so each action opens its own item.
        connect(a, &QAction::triggered, this, [this, name] { openFromMenu(name); });
    }
    QAction* about = bar->addAction(tr("О программе..."));
    about->setObjectName("N5");
    items_.insert("N5", about);
    itemWindow_.insert("N5", "TForm3");
    connect(about, &QAction::triggered, this, [this] { openFromMenu("N5"); });
    buildLanguageMenu(*bar);

    // Items that only identification allows, and the service items for a high priority level.
    for (const char* name : {"VoltraKSR21L1", "WiFi1", "WiFiGPRS1"}) items_.value(name)->setEnabled(false);
    for (const char* name : {"N1", "N3"}) items_.value(name)->setVisible(false);
}

void TForm1::buildLanguageMenu(QMenuBar& bar) {
    // Named in both languages and each language in its own, so that whoever reads either finds it; usable
    // with or without a registrar.
    QMenu* menu = bar.addMenu(asIs("Язык / Мова"));
    menu->setObjectName("LanguageMenu");
    // A QActionGroup is exclusive by default, so checking one language unchecks the other.
    auto* group = new QActionGroup(menu);
    const struct {
        const char* name;
        const char* caption;
        i18n::Language language;
    } choices[] = {{"LanguageRussian", asIs("Русский"), i18n::Language::Russian},
                   {"LanguageUkrainian", asIs("Українська"), i18n::Language::Ukrainian}};
    for (const auto& c : choices) {
        QAction* a = menu->addAction(c.caption);
        a->setObjectName(c.name);
        a->setCheckable(true);
        // The check mark shows the language running now, read when the menu is built.
        a->setChecked(i18n::language() == c.language);
        group->addAction(a);
        const i18n::Language language = c.language;
        connect(a, &QAction::triggered, this, [this, language] { chooseLanguage(language); });
    }
}

// Only the setting is written; the running interface keeps its language. A failed write reports
// settings.lastError() and says nothing about the restart.
void TForm1::chooseLanguage(i18n::Language language) {
    if (!kasmon::writeInterfaceLanguageSetting(ctx_.settings, language)) {
        ctx_.dialogs.error(tr("Выбор языка не сохранен: %1").arg(u(ctx_.settings.lastError())));
        return;
    }
    ctx_.dialogs.message(tr("Язык интерфейса изменится при следующем запуске Kasmon."));
}

// Two items depend on the identified registrar. N15 opens TForm54 when the firmware version calls
// for the compact window, else TForm41, and N43 opens TForm44 for a group A model, else TForm51.
// Every other item comes from itemWindow_, and an unknown name gives an empty class name.
QString TForm1::windowForItem(const QString& itemName) const {
    const kasmon::Identity& id = ctx_.session.identity();
    if (itemName == "N15") return kasmon::copiesByNumberWindowIsCompact(id.firmwareVersion) ? "TForm54" : "TForm41";
    if (itemName == "N43") return kasmon::modelInGroupA(id.modelName) ? "TForm44" : "TForm51";
    return itemWindow_.value(itemName);
}

void TForm1::openFromMenu(const QString& itemName) {
    const QString cls = windowForItem(itemName);
    QDialog* w = ctx_.windows.forMenu(cls);
    // forMenu gives nothing when no window of that class exists, and the click then does nothing.
    if (!w) return;
    if (cls == "TForm44") {
        // The report names the connected model while it is open, then keeps its own caption.
        const QString caption = w->windowTitle();
        w->setWindowTitle(tr("Состояние модема для %1").arg(ui::fromCp1251(ctx_.session.identity().modelName)));
        ctx_.windows.open(*w);
        // open returns only after the modal window closes, so the window's own caption comes back
        // for its next opening from elsewhere.
        w->setWindowTitle(caption);
        return;
    }
    ctx_.windows.open(*w);
}

// Turns the top menus and N24 on or off, but never enables any other item. Items disabled
// elsewhere, such as the radio items, stay as they are, and any item whose window forMenu cannot
// give is disabled even when on is true. N15 and N43 are judged by the current identity.
void TForm1::setMenusEnabled(bool on) {
    for (QMenu* m : menus_) m->setEnabled(on);
    items_.value("N24")->setEnabled(on);
    // Items whose window this build does not have stay disabled.
    for (auto it = items_.begin(); it != items_.end(); ++it)
        if (!ctx_.windows.forMenu(windowForItem(it.key()))) it.value()->setEnabled(false);
}

QString TForm1::statusText() const { return statusPanel_->text(); }

void TForm1::setStatusText(const QString& text) { statusPanel_->setText(text); }

bool TForm1::event(QEvent* e) {
    // The base handler runs first, then each WindowActivate reruns FormActivate; activating_ stops
    // it from nesting.
    const bool r = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return r;
}

void TForm1::FormCreate() {
    auto& c = ctx_.connection;
    // The subscription is kept in connectionShown_.
    connectionShown_ = c.subscribe([this](Change change) { showConnection(change); });
    const bool usbLibrary = ctx_.links.usbProbeLibrary();
    if (!usbLibrary) Label5->setText(tr("Библиотека USB libusb0.dll не установлена!"));
    // With the USB library present the USB indicator starts yellow (Idle); without it the
    // indicator is red (Unavailable) and Label5 says why.
    c.setUsbLink(usbLibrary ? UsbLink::Idle : UsbLink::Unavailable);
    c.setLineSpeed(ComboBox2->currentText().toInt());
    // LineSpeed is left out, since ComboBox2 already shows the speed it was just set from.
    for (Change change : {Change::SerialLink, Change::UsbLink, Change::BankTerminalPort}) showConnection(change);
    // Stop messages from the exchange are shown as a plain message box.
    ctx_.session.exchange().setStopHandler(
        [this](std::string_view message) { ctx_.dialogs.message(u(std::string(message))); });
}

// The port list and the registrar's virtual port, with the pauses the detection needs. Skipped
// when the system can tell that no serial device came or went since the last scan.
void TForm1::scanPorts() {
    const std::optional<uint64_t> fingerprint = ctx_.links.portsFingerprint();
    // With no fingerprint the scan always runs. With one equal to the last scan's, for example 42
    // twice, the whole scan is skipped, including the virtual port detection, and
    // usbVirtualPortName keeps its value. The first call compares against the empty stored value
    // and scans.
    if (fingerprint && scannedFingerprint_ == fingerprint) return;
    scannedFingerprint_ = fingerprint;

    // Both port boxes are refilled from the same list. The edit text follows each port with a 200
    // ms pause, so the user sees which port is being checked.
    ComboBox1->clear();
    ComboBox3->clear();
    for (const std::string& port : ctx_.links.listPorts()) {
        const QString name = QString::fromStdString(port);
        ComboBox1->addItem(name);
        ComboBox3->addItem(name);
        setStatusText(tr("Проверка портов: %1").arg(name));
        ComboBox1->setEditText(name);
        ctx_.pause.pause(200, this);
    }

    setStatusText({});
    // Cleared before detection, so no earlier name survives when no device matches.
    ctx_.connection.usbVirtualPortName.clear();
    // Each step pauses 100 ms. A result of -1 moves on to the next index, 0 records the name and
    // stops, and -2 stops at the end of the list with no name.
    for (int index = 0;; ++index) {
        setStatusText(tr("Тестирование USB устройств: Шаг %1").arg(index + 1));
        ctx_.pause.pause(100, this);
        std::string name;
        const int r = ctx_.links.findVirtualPort(index, name);
        if (r == 0) {
            ctx_.connection.usbVirtualPortName = name;
            break;
        }
        if (r == -2) break;
    }

    setStatusText({});
    // The one-second pause comes after detection, before the terminal port is chosen.
    ctx_.pause.pause(1000, this);
    preselectTerminalPort();
}

void TForm1::preselectTerminalPort() {
    QString wanted;
    // A terminal port already remembered wins over the saved setting.
    if (const auto& connected = ctx_.connection.bankTerminalPort())
        wanted = QString::fromStdString(*connected);
    else
        wanted = ui::fromCp1251(kasmon::settings::read(ctx_.settings, kasmon::settings::BankTerminalPort));
    // With nothing wanted, the first listed port is chosen, if there is one.
    if (wanted.isEmpty()) {
        if (ComboBox3->count() > 0) ComboBox3->setCurrentIndex(0);
        return;
    }
    // "ttyS1" in the settings is the listed "/dev/ttyS1"; a port that is not listed (a path, a
    // simulator's terminal) is offered as it is written.
    const std::string device = kasmon::serialDevicePath(wanted.toStdString());
    int index = -1;
    for (int i = 0; i < ComboBox3->count() && index < 0; ++i)
        if (kasmon::serialDevicePath(ComboBox3->itemText(i).toStdString()) == device) index = i;
    // A wanted port not in the list is appended, so it can be selected.
    if (index < 0) {
        ComboBox3->addItem(wanted);
        index = ComboBox3->count() - 1;
    }
    ComboBox3->setCurrentIndex(index);
}

void TForm1::FormActivate() {
    // The activation lets input through between its steps; a click or a closing message box must not
    // start it again while it runs.
    if (activating_) return;
    activating_ = true;
    auto& s = ctx_.settings;
    namespace key = kasmon::settings;

    // These buttons stay disabled while the scan's pauses let input through, and are enabled again
    // at the end.
    Button1->setEnabled(false);
    Button3->setEnabled(false);
    Button7->setEnabled(false);
    items_.value("N5")->setEnabled(false);

    scanPorts();
    setStatusText({});

    // The settings path is copied into the connection on every activation.
    ctx_.connection.settingsPath = s.settingsPath();
    // Something other than a file at the settings path is said once, not at every return to the
    // window (the message box itself activates the window again).
    const std::string problem = s.problem();
    if (!problem.empty() && problem != settingsProblemShown_) ctx_.dialogs.error(u(problem));
    settingsProblemShown_ = problem;
    // Only when the path has no problem; a true result shows that the file was missing and is
    // being created.
    if (problem.empty() && s.ensureSettingsFile())
        ctx_.dialogs.message(tr("Файл dovevo.ini отсутствует.\n Создание файла!"));
    // Each activation rereads these: any nonzero SmallForm picks the compact status window, and a
    // non-empty Terminal shows the bank terminal group. Button9 appears only for exactly "Yes",
    // noLocal_ is set only by exactly "1", and log comments are on unless the value is exactly
    // "No".
    ctx_.connection.compactStatusWindow = key::read(s, key::SmallForm) != 0;
    GroupBox2->setVisible(!key::read(s, key::Terminal).empty());
    Button9->setVisible(key::read(s, key::UsbVolume) == "Yes");
    noLocal_ = key::read(s, key::NoLocal) == "1";
    ctx_.log.setComments(key::read(s, key::LogComments) != "No");

    preselectPortAndSpeed();

    // The connect buttons follow the connection: each is usable unless the other link is up.
    Button1->setEnabled(true);
    Button3->setEnabled(ctx_.connection.usbLink() != UsbLink::Up);
    Button7->setEnabled(!ctx_.connection.serialLinkUp());
    // The bank terminal's speed box is set to the last listed speed on every activation.
    ComboBox4->setCurrentIndex(ComboBox4->count() - 1);
    items_.value("N5")->setEnabled(true);
    activating_ = false;
}

void TForm1::preselectPortAndSpeed() {
    auto& s = ctx_.settings;
    namespace key = kasmon::settings;
    // Linux port names are device paths, longer than the nine characters a COM name needs.
    const QString port = ui::fromCp1251(key::read(s, key::Port));
    int portIndex = -1;
    if (!port.isEmpty()) {
        // A saved port missing from the list is added only when it is a network port name or the
        // link provider says it exists. Otherwise the first listed port is chosen, and an empty
        // list leaves the edit text empty.
        portIndex = ComboBox1->findText(port, Qt::MatchFixedString);  // ignores letter case
        // A saved port that exists but is not enumerated (a simulator's link) is offered too, and
        // so is a bridge on the network.
        if (portIndex < 0 && (kasmon::isTcpPortName(port.toStdString()) || ctx_.links.portExists(port.toStdString()))) {
            ComboBox1->addItem(port);
            portIndex = ComboBox1->count() - 1;
        }
    }
    if (portIndex < 0 && ComboBox1->count() > 0) portIndex = 0;
    if (portIndex >= 0) {
        ComboBox1->setCurrentIndex(portIndex);
        ComboBox1->setEditText(ComboBox1->itemText(portIndex));
    } else {
        ComboBox1->setEditText({});
    }
    const QString speed = ui::fromCp1251(key::read(s, key::Speed));
    // Only an exact match of a listed speed is kept; an empty or unlisted saved speed selects
    // 9600.
    const int speedIndex = speed.isEmpty() ? -1 : ComboBox2->findText(speed, Qt::MatchExactly);
    ComboBox2->setCurrentIndex(speedIndex >= 0 ? speedIndex : kSpeeds.indexOf("9600"));
}

// Reread before each connection, so settings changed since start take effect. The log name changes
// only when Log is nonzero; otherwise the earlier name stays.
void TForm1::readConnectionSettings() {
    auto& s = ctx_.settings;
    auto& c = ctx_.connection;
    namespace key = kasmon::settings;
    c.priorityLevel = key::read(s, key::PriorityLevel);
    c.elJournal = key::read(s, key::ElJournal);
    if (key::read(s, key::Log) != 0) {
        c.logFileName = key::read(s, key::LogName);
        ctx_.log.setLogName(c.logFileName);
    }
    auto& exchange = ctx_.session.exchange();
    exchange.setRetryCount(key::read(s, key::Reply));
    // The busy wait is at least one second: a setting of 0 gives 1000 ms, and 5 gives 5000 ms.
    exchange.setBusyWaitLimitMs(int64_t{1000} * std::max(1, key::read(s, key::BusyWaitSeconds)));
}

void TForm1::Button3Click() {
    auto& c = ctx_.connection;
    // The reply-available flag is cleared first, whichever way the click goes.
    ctx_.session.setReplyAvailable(false);
    // The same button disconnects when the serial link is up.
    if (c.serialLinkUp()) {
        ctx_.session.closeSerial();
        showDisconnected();
        return;
    }
    readConnectionSettings();
    const std::string portName = ComboBox1->currentText().toStdString();
    // True only when a virtual port was detected and the port text equals its name exactly. It is
    // passed to openSerial and decides whether Button5 is shown.
    c.onDeviceVirtualPort = !c.usbVirtualPortName.empty() && portName == c.usbVirtualPortName;
    // A network port name is checked before anything is tried.
    if (std::string why; kasmon::isTcpPortName(portName) && !kasmon::parseTcpPortName(portName, &why)) {
        ctx_.dialogs.error(tr("Невозможно подключить порт") + "\n" + u(why));
        return;
    }
    if (!ctx_.session.openSerial(portName, c.lineSpeed(), c.onDeviceVirtualPort)) {
        c.onDeviceVirtualPort = false;
        // A port this user may not open: say which group gives the right instead of a bare refusal.
        // A bridge on the network says why it could not be reached (refused, no answer, no such host).
        const std::string& why = ctx_.session.linkError();
        // A network port's own reason is shown only when it is non-empty and differs from the
        // generic refusal; a rights problem always shows its detail.
        const bool tcpReason =
            kasmon::isTcpPortName(portName) && !why.empty() && why != tx("Невозможно подключить порт");
        ctx_.dialogs.error(ctx_.session.linkErrorIsRights() || tcpReason
                                 ? tr("Невозможно подключить порт") + "\n" + u(why)
                                 : tr("Невозможно подключить порт"));
        return;
    }
    Button5->setVisible(c.onDeviceVirtualPort);

    setMenusEnabled(true);
    // While linked, the port and speed boxes and the search are locked, and the USB button is
    // disabled, since only one link is used at a time.
    ComboBox1->setEnabled(false);
    Button10->setEnabled(false);
    ComboBox2->setEnabled(false);
    Button2->setEnabled(true);
    Button8->setEnabled(true);
    if (Button9->isVisible()) Button9->setEnabled(true);
    c.setSerialLinkUp(true);
    Button7->setEnabled(false);
    // Read here because identify passes it to the session.
    c.versionOverride = kasmon::settings::read(ctx_.settings, kasmon::settings::VersionOverride);

    // Remote access is switched off on the serial link unless NoLocal is "1".
    if (!noLocal_) ctx_.session.switchOffRemoteAccess();
    identify(kasmon::LinkKind::Serial);
}

// The look of a window with no link: the state a disconnection, or an identification that got no
// answer, leaves behind. Menus that would send commands are closed so nothing goes out unlinked.
void TForm1::showDisconnected() {
    auto& c = ctx_.connection;
    setMenusEnabled(false);
    c.setSerialLinkUp(false);
    Button3->setEnabled(true);
    // A USB link that was Up drops to Idle; Failed and Unavailable stay as they are.
    if (c.usbLink() == UsbLink::Up) c.setUsbLink(UsbLink::Idle);
    Button7->setEnabled(true);
    ComboBox1->setEnabled(true);
    Button10->setEnabled(true);
    ComboBox2->setEnabled(true);
    Button2->setEnabled(false);
    Button8->setEnabled(false);
    Button9->setEnabled(false);
    Button5->setVisible(false);
    setStatusText({});
}

// Identification writes the command console's rows from the settings, even when the registrar did
// not answer.
void TForm1::loadConsoleRows() {
    auto& s = ctx_.settings;
    namespace key = kasmon::settings;
    auto& console = ctx_.windows.get<TForm14>();
    // Only 1 to 3 changes the visible rows; any other value, including 0 from a field that is not
    // a number, leaves them as they are. All four rows are written whatever the count.
    const int groups = kasmon::decimalFieldOrZero(key::read(s, key::ConsoleGroups));
    if (groups >= 1 && groups <= 3) console.setVisibleRows(groups);
    for (int i = 0; i < 4; ++i)
        console.setRow(i, ui::fromCp1251(key::read(s, key::consoleCode(i))),
                       ui::fromCp1251(key::read(s, key::consoleParams(i))));
}

// What identification writes into other windows: the status windows' captions of S5 bits 0 and 1.
void TForm1::applyCaptions(const kasmon::ModelRules& rules) {
    // Both status windows are handled as StatusBytesWindow, so one loop sets the captions.
    for (StatusBytesWindow* w : {static_cast<StatusBytesWindow*>(&ctx_.windows.get<TForm5>()),
                                 static_cast<StatusBytesWindow*>(&ctx_.windows.get<TForm60>())})
        w->setS5Captions(u(rules.s5Bit0Caption), u(rules.s5Bit1Caption));
}

void TForm1::showGalsByCurrentModel() {
    // A substring match on the model name, so any model whose name contains WTM-611+ shows the
    // item.
    items_.value("N34")->setVisible(ctx_.session.identity().modelName.find("WTM-611+") != std::string::npos);
}

void TForm1::showServiceItemsForHighPriority() {
    // Only the exact value "high" reveals the items, and nothing here hides them again.
    if (ctx_.connection.priorityLevel != "high") return;
    items_.value("N1")->setVisible(true);
    items_.value("N3")->setVisible(true);
}

QString TForm1::connectionErrorText(const kasmon::IdentifyResult& r) const {
    // NotSent gives the message alone, a reply adds the device's error code to the message, and
    // anything else reads as a device timeout.
    const QString detail = r.outcome == kasmon::IdentifyResult::Outcome::NotSent ? u(r.message)
                           : r.reply ? u(r.message) + " " + ui::fromCp1251(r.reply->errorCode)
                                     : tr("Таймаут устройства! Ошибка!");
    return tr("Ошибка подключения регистратора:\n  %1").arg(detail);
}

// The serial connect controls come back while the link itself stays as it is.
void TForm1::offerSerialConnection() {
    // Through the subscription this paints Shape1 red and relabels Button3 to connect, though the
    // transport is not closed here.
    ctx_.connection.setSerialLinkUp(false);
    Button3->setEnabled(true);
    Button7->setEnabled(true);
    ComboBox1->setEnabled(true);
    Button10->setEnabled(true);
    ComboBox2->setEnabled(true);
}

// Identification over the link just opened: one sequence for both links; the reactions to a
// failure differ by link as the connection rules require.
void TForm1::identify(kasmon::LinkKind link) {
    using Outcome = kasmon::IdentifyResult::Outcome;
    const bool usb = link == kasmon::LinkKind::Usb;
    // Over USB, remote access is always switched off here, whatever NoLocal says; for serial,
    // Button3Click has already decided.
    if (usb) ctx_.session.switchOffRemoteAccess();
    // Until the registrar has named itself, the GALS item follows the previous model.
    showGalsByCurrentModel();
    const kasmon::IdentifyResult r = ctx_.session.identify(ctx_.connection.versionOverride);
    // Serial loads the console rows whether or not identification succeeded; USB loads them only
    // on success.
    if (!usb || r.identified()) loadConsoleRows();

    if (!r.identified()) {
        const bool atParams = r.step == kasmon::cmd::GetRegistratorParams;
        // noAnswer covers every outcome except a device error, NotSent included.
        const bool noAnswer = r.outcome != Outcome::DeviceError;
        if (!usb && noAnswer) {
            ctx_.dialogs.error(tr("Таймаут устройства! Ошибка!"));
            ctx_.session.closeSerial();
            showDisconnected();
            setStatusText(tr("Таймаут устройства - регистратор не подключен!"));
            // The registrar may listen at another speed or on another port: the search is offered
            // (not after a connection the search itself made).
            if (!searching_ &&
                ctx_.dialogs.question(tr("Регистратор не ответил на скорости %1. Найти регистратор на всех портах и "
                                         "скоростях?")
                                          .arg(ComboBox2->currentText())) == ui::Answer::Yes)
                Button10Click();
        } else if (usb && atParams && noAnswer) {
            // The USB link stays up: later commands go to it and report their own timeouts.
            ctx_.dialogs.error(tr("Таймаут устройства! Ошибка!"));
            setStatusText(tr("Таймаут устройства - регистратор не подключен!"));
            offerSerialConnection();
        } else if (usb && !atParams) {
            // No link kind is left: the windows that would send commands are closed with it.
            showServiceItemsForHighPriority();
            ctx_.session.closeUsb();
            showDisconnected();
            ctx_.connection.setUsbLink(UsbLink::Idle);
            ctx_.dialogs.error(connectionErrorText(r));
        } else {
            // A device error: the link stays open and the connect controls come back.
            showServiceItemsForHighPriority();
            offerSerialConnection();
            ctx_.dialogs.error(connectionErrorText(r));
        }
        return;
    }

    const kasmon::Identity& id = ctx_.session.identity();
    if (usb) {
        // Each link kind marks itself up and disables the other kind's connect button.
        ctx_.connection.setUsbLink(UsbLink::Up);
        Button3->setEnabled(false);
    } else {
        ctx_.connection.setSerialLinkUp(true);
        Button7->setEnabled(false);
    }
    // Saved on success over either link; over USB the boxes are saved as they stand.
    saveConnectionSettings();

    const kasmon::ModelRules& rules = id.rules;
    // When the model leaves this unset, the item keeps its current state.
    if (rules.wifiGprsEnabled) items_.value("WiFiGPRS1")->setEnabled(*rules.wifiGprsEnabled);
    items_.value("WiFi1")->setEnabled(rules.wifiEnabled);
    items_.value("VoltraKSR21L1")->setEnabled(rules.ksr21lEnabled);
    items_.value("N34")->setVisible(rules.galsVisible);
    items_.value("N35")->setVisible(rules.vekrVisible);
    applyCaptions(rules);
    items_.value("N42")->setVisible(rules.acquirerVisible);
    items_.value("IDDEV1")->setVisible(rules.acquirerVisible);
    // A QKS model gets the QKS212 daily reports item, and any other model gets the plain daily
    // reports item.
    items_.value("QKS2121")->setEnabled(id.qksModel);
    items_.value("N12")->setEnabled(!id.qksModel);
    // Items of windows this build lacks stay disabled whatever the model allows.
    setMenusEnabled(true);
    showServiceItemsForHighPriority();
    showIdentity(id.serviceMode);
}

void TForm1::showIdentity(bool serviceMode) {
    const kasmon::Identity& id = ctx_.session.identity();
    // The model, version and info arrive in CP1251 and are converted to UTF-8 before the text is
    // composed.
    setStatusText(u(kasmon::identificationStatusText(kasmon::cp1251ToUtf8(id.modelName),
                                                     kasmon::cp1251ToUtf8(id.reportedVersion),
                                                     kasmon::cp1251ToUtf8(id.info), serviceMode)));
}

// After a successful connection the port and speed boxes are kept for the next start.
void TForm1::saveConnectionSettings() {
    namespace key = kasmon::settings;
    // A port name that cannot be encoded in CP1251 is saved empty.
    key::write(ctx_.settings, key::Port, ui::toCp1251(ComboBox1->currentText()).value_or(""));
    key::write(ctx_.settings, key::Speed, ComboBox2->currentText().toStdString());
}

// The same button disconnects when USB is up.
void TForm1::Button7Click() {
    auto& c = ctx_.connection;
    if (c.usbLink() == UsbLink::Up) {
        ctx_.session.closeUsb();
        showDisconnected();
        c.setUsbLink(UsbLink::Idle);
        return;
    }
    readConnectionSettings();
    // A 300 ms pause comes before opening USB.
    ctx_.pause.pause(300, this);
    if (!ctx_.session.openUsb()) {
        // A failed opening paints the indicator red; a message appears only for a rights problem.
        c.setUsbLink(UsbLink::Failed);
        if (ctx_.session.linkErrorIsRights()) ctx_.dialogs.error(u(ctx_.session.linkError()));
        return;
    }
    // Menus open before identification, which may close them again on failure.
    setMenusEnabled(true);
    c.setUsbLink(UsbLink::Up);
    Button3->setEnabled(false);
    ComboBox1->setEnabled(false);
    Button10->setEnabled(false);
    ComboBox2->setEnabled(false);
    Button2->setEnabled(true);
    Button8->setEnabled(true);
    identify(kasmon::LinkKind::Usb);
}

void TForm1::Button2Click() { readRegistrarStatus(); }

void TForm1::readRegistrarStatus() {
    const CommandReply* r = ctx_.session.readStatus();
    // No reply means nothing more happens here.
    if (!r) return;
    auto v = kasmon::CheckReply(*r);
    if (!v.passed) {
        ctx_.dialogs.error(tr("Проверка состояния регистратора:\n  %1").arg(u(v.message)));
        return;
    }
    showRegistrarStatus(*r);
    ctx_.windows.openStatusWindow();
    // The flag is set only after the reply has passed CheckReply and the status window has been
    // opened.
    ctx_.session.setReplyAvailable(true);
}

void TForm1::showRegistrarStatus(const CommandReply& reply) {
    setStatusText(u(kasmon::identificationStatusText(kasmon::cp1251ToUtf8(reply.field(0)),
                                                     kasmon::cp1251ToUtf8(reply.field(1)),
                                                     kasmon::cp1251ToUtf8(reply.field(2)), false)));
}

void TForm1::Button8Click() {
    // Uses the protocol's default password, not the one typed in Edit6.
    const kasmon::OperationOutcome o = kasmon::judgeStep(
        ctx_.session, kasmon::cmd::RestartRegistrar,
        ctx_.session.run([](kasmon::DeviceCommandSet& c) { return c.RestartRegistrar(kasmon::protocol::kDefaultPassword); }));
    ui::tell(ctx_, o, tr("Перезагрузка регистратора"));
    if (o.ok()) ctx_.session.setReplyAvailable(true);
}

void TForm1::Button9Click() {
    const kasmon::FieldCheck password = kasmon::checkField(Edit6->text().toStdString());
    // A password that fails the field check is reported with fieldMessage, and nothing is sent.
    if (!password.value) {
        ctx_.dialogs.error(u(kasmon::fieldMessage(tr("Пароль").toStdString(), password)));
        return;
    }
    ui::tell(ctx_,
             kasmon::judgeStep(ctx_.session, kasmon::cmd::SetServiceParam, ctx_.session.run([&](kasmon::DeviceCommandSet& c) {
                 // Sets the storage mode service parameter to 1, with the password typed in Edit6.
                 return c.SetServiceParam(*password.value, kasmon::protocol::kServiceParamStorageMode, 1);
             })),
             tr("Ошибка переключения режима"));
}

void TForm1::Button5Click() {
    // Disabled while the restart steps run, then enabled again.
    Button5->setEnabled(false);
    ctx_.connection.usbVirtualPortName.clear();
    for (int index = 0;; ++index) {
        std::string name;
        std::vector<std::string> failures;
        const int r = ctx_.links.restartVirtualPort(index, name, failures);
        // Each step's failures are shown one message box each, before its result is judged.
        for (const std::string& f : failures) ctx_.dialogs.error(u(f));
        // Same step results as the detection: 0 found and restarted, -1 move on to the next index,
        // -2 end of the list.
        if (r == 0) {
            // The port was closed for the restart; the user connects again.
            ctx_.connection.usbVirtualPortName = name;
            ctx_.session.closeSerial();
            showDisconnected();
            break;
        }
        if (r == -2) {
            ctx_.connection.usbVirtualPortName.clear();
            break;
        }
    }
    Button5->setEnabled(true);
}

// The bank terminal's port is only tried and remembered here; the card payment opens it itself.
void TForm1::Button4Click() {
    auto& c = ctx_.connection;
    // When a port is already remembered, the click only forgets it; nothing is opened or closed.
    if (c.bankTerminalPort()) {
        c.setBankTerminalPort(std::nullopt);
        return;
    }
    const std::string port = ComboBox3->currentText().toStdString();
    if (!ctx_.session.openBankTerminal(port)) {
        ctx_.dialogs.error(QString::fromStdString(kasmon::terminalPortFailure(ctx_.session, port)));
        return;
    }
    // The port is closed again at once and remembered only after it has opened.
    ctx_.session.closeBankTerminal();
    c.setBankTerminalPort(port);
}

void TForm1::Button1Click() { close(); }

// Progress and stop of the search: the bar, and the Stop button heard between probes.
namespace {
// Progress for findRegistrars: advance moves the bar and lets pending events run, so a click on
// Stop can reach Button11Click. stopRequested processes events, then reads the flag. stop_ refers
// to TForm1::stopSearch_, and the object lives only for the search inside Button10Click.
class SearchProgress final : public kasmon::Progress {
public:
    SearchProgress(QProgressBar* bar, ui::UiPause& pause, QWidget* window, const bool& stop)
        : bar_(bar), pause_(pause), window_(window), stop_(stop) {}
    void advance(long done, long total) override {
        bar_->setMaximum(static_cast<int>(total));
        bar_->setValue(static_cast<int>(done));
        // A zero pause serves only to let queued input and repaints through between probes.
        pause_.pause(0, window_);
    }
    bool stopRequested() override {
        pause_.processPending();
        return stop_;
    }

private:
    QProgressBar* bar_;
    ui::UiPause& pause_;
    QWidget* window_;
    const bool& stop_;
};
}  // namespace

void TForm1::Button10Click() {
    // No search starts while one is running or while either link is up.
    if (searching_ || ctx_.connection.serialLinkUp() || ctx_.connection.usbLink() == UsbLink::Up) return;
    // The port in the box first, then every other port of the list.
    std::vector<std::string> ports;
    const std::string typed = ComboBox1->currentText().trimmed().toStdString();
    // The port typed in the box comes first. Listed ports follow without duplicates or empty
    // names: typed /dev/ttyUSB0 with the list /dev/ttyS0, /dev/ttyUSB0 gives /dev/ttyUSB0,
    // /dev/ttyS0.
    if (!typed.empty()) ports.push_back(typed);
    for (int i = 0; i < ComboBox1->count(); ++i) {
        const std::string p = ComboBox1->itemText(i).toStdString();
        if (!p.empty() && std::find(ports.begin(), ports.end(), p) == ports.end()) ports.push_back(p);
    }
    // The speed order comes from searchSpeeds, seeded with the speed now chosen.
    const std::vector<int> speeds = kasmon::searchSpeeds(ComboBox2->currentText().toInt());

    searching_ = true;
    stopSearch_ = false;
    // The status text is saved and restored after the search, and the controls that could start a
    // connection or close the window are locked meanwhile.
    const QString statusBefore = statusText();
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Button3, Button7, Button10, Button1})
        w->setEnabled(false);
    Button11->setVisible(true);
    Button11->setEnabled(true);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    setStatusText(tr("Поиск регистратора..."));
    SearchProgress progress(ProgressBar1, ctx_.pause, this, stopSearch_);
    const kasmon::RegistrarSearch search = kasmon::findRegistrars(ctx_.session, ports, speeds, progress);
    Button11->setVisible(false);
    ProgressBar1->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Button3, Button7, Button10, Button1})
        w->setEnabled(true);
    setStatusText(statusBefore);

    if (search.found.empty()) {
        ctx_.dialogs.error(search.stopped ? tr("Поиск регистратора остановлен: регистратор не найден")
                                          : tr("Регистратор не найден ни на одном порту и скорости"));
        searching_ = false;
        return;
    }
    // The first registrar found is taken and put in the boxes; its port is added when the list
    // lacks it, and its speed is selected only when the box lists it.
    const kasmon::FoundRegistrar& f = search.found.front();
    const QString port = QString::fromStdString(f.port);
    int portIndex = ComboBox1->findText(port, Qt::MatchExactly);
    if (portIndex < 0) {
        ComboBox1->addItem(port);
        portIndex = ComboBox1->count() - 1;
    }
    ComboBox1->setCurrentIndex(portIndex);
    ComboBox1->setEditText(port);
    const int speedIndex = ComboBox2->findText(QString::number(f.speed), Qt::MatchExactly);
    if (speedIndex >= 0) ComboBox2->setCurrentIndex(speedIndex);
    // Connects through the normal serial path; searching_ stays true until it returns, so a failed
    // identification there offers no new search.
    Button3Click();
    searching_ = false;
}

// Only sets the flag; the search sees it at its next stopRequested.
void TForm1::Button11Click() { stopSearch_ = true; }

