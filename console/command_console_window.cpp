/*
 * Builds a test console of four rows that can each send any command. Every row takes a
 * two-character hexadecimal code and a raw parameter line, and all rows share one password box.
 * sendRow checks the code, converts the line and the password, applies the bar-code rule to code
 * 0x71 and sends through the session. It fills the row's result, error code and status boxes only
 * from a reply whose status word is zero. The named pointers such as Edit6 or Button1 point at the
 * same widgets as rows_, and the rows' codes and lines can be saved to the settings file and
 * restored from it.
 */
#include "console/command_console_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "console/command_text.h"
#include "link/parameter_field.h"
#include "shell/settings_keys.h"
#include "status/error_catalogue.h"
#include "ui/text.h"
#include "ui/window_context.h"
#include "ui/window_directory.h"

// The names table gives each row's widgets the object names the header lists for that row. Edit5
// is created before the loop because the first row's grid places it.
TForm14::TForm14(AppContext& context) : ui::Window(context, "TForm14", tr("Тест команд")) {
    auto* layout = new QVBoxLayout(this);

    struct Names {
        const char *code, *line, *send, *result, *error, *status, *statusButton;
    };
    // Indexed by row; each entry's strings follow the order of the Names fields.
    const Names names[4] = {
        {"Edit6", "Edit1", "Button1", "Edit2", "Edit3", "Edit4", "SpeedButton2"},
        {"Edit12", "Edit7", "Button3", "Edit8", "Edit9", "Edit10", "SpeedButton5"},
        {"Edit18", "Edit13", "Button4", "Edit14", "Edit15", "Edit16", "SpeedButton3"},
        {"Edit24", "Edit19", "Button5", "Edit20", "Edit21", "Edit22", "SpeedButton1"},
    };
    Edit5 = new QLineEdit(ui::defaultPassword(), this);
    Edit5->setObjectName("Edit5");
    Edit5->setFixedWidth(90);
    for (int i = 0; i < 4; ++i) {
        // rows_ starts value-initialised, so its pointers stay null until this loop fills them.
        Row& r = rows_[static_cast<size_t>(i)];
        r.box = new QGroupBox(tr("Команда %1").arg(i + 1), this);
        auto* g = new QGridLayout(r.box);
        auto edit = [&](const char* name, bool readOnly) {
            auto* e = new QLineEdit(r.box);
            e->setObjectName(name);
            e->setReadOnly(readOnly);
            return e;
        };
        r.code = edit(names[i].code, false);
        r.code->setMaximumWidth(50);
        r.line = edit(names[i].line, false);
        r.result = edit(names[i].result, true);
        r.error = edit(names[i].error, true);
        r.error->setMaximumWidth(70);
        r.status = edit(names[i].status, true);
        r.send = new QPushButton(tr("Выполнить"), r.box);
        r.send->setObjectName(names[i].send);
        r.statusButton = new QToolButton(r.box);
        r.statusButton->setText("?");
        r.statusButton->setObjectName(names[i].statusButton);
        g->addWidget(new QLabel(tr("Код команды:"), r.box), 0, 0);
        g->addWidget(r.code, 0, 1);
        g->addWidget(new QLabel(tr("Командная строка:"), r.box), 0, 2);
        g->addWidget(r.line, 0, 3, 1, 3);
        g->addWidget(r.send, 0, 6);
        // One password box serves all four rows, so only the first row's grid shows it, in a
        // fourth grid row below the others.
        if (i == 0) {
            g->addWidget(new QLabel(tr("Пароль: "), r.box), 3, 0);
            g->addWidget(Edit5, 3, 1, 1, 2, Qt::AlignLeft);
        }
        // Column 3 holds the command line, so any extra width goes to it.
        g->setColumnStretch(3, 1);
        r.line->setMinimumWidth(240);
        g->addWidget(new QLabel(tr("Результат выполнения команды:"), r.box), 1, 0, 1, 2);
        g->addWidget(r.result, 1, 2, 1, 5);
        g->addWidget(new QLabel(tr("Код ошибки:"), r.box), 2, 0);
        g->addWidget(r.error, 2, 1);
        g->addWidget(new QLabel(tr("Статус регистратора:"), r.box), 2, 2);
        g->addWidget(r.status, 2, 3, 1, 3);
        g->addWidget(r.statusButton, 2, 6);
        layout->addWidget(r.box);
        // The index is captured by value, so each button and each line's Enter send only their own
        // row.
        connect(r.send, &QPushButton::clicked, this, [this, i] { sendRow(i); });
        connect(r.line, &QLineEdit::returnPressed, this, [this, i] { sendRow(i); });
        // Every row's status button opens the same status window.
        connect(r.statusButton, &QToolButton::clicked, this, &TForm14::SpeedButton2Click);
    }
    // The named pointers are set after the loop so that they point at the widgets kept in rows_.
    Edit6 = rows_[0].code, Edit1 = rows_[0].line, Edit2 = rows_[0].result, Edit3 = rows_[0].error, Edit4 = rows_[0].status;
    Edit12 = rows_[1].code, Edit7 = rows_[1].line, Edit8 = rows_[1].result, Edit9 = rows_[1].error, Edit10 = rows_[1].status;
    Edit18 = rows_[2].code, Edit13 = rows_[2].line, Edit14 = rows_[2].result, Edit15 = rows_[2].error,
    Edit16 = rows_[2].status;
    Edit24 = rows_[3].code, Edit19 = rows_[3].line, Edit20 = rows_[3].result, Edit21 = rows_[3].error,
    Edit22 = rows_[3].status;
    Button1 = rows_[0].send, Button3 = rows_[1].send, Button4 = rows_[2].send, Button5 = rows_[3].send;
    SpeedButton2 = rows_[0].statusButton, SpeedButton5 = rows_[1].statusButton, SpeedButton3 = rows_[2].statusButton,
    SpeedButton1 = rows_[3].statusButton;

    auto* buttons = new QHBoxLayout;
    Button6 = new QPushButton(tr("Очистить"), this);
    Button7 = new QPushButton(tr("Сохранить в ini файл"), this);
    Button8 = new QPushButton(tr("Восстановить из ini файла"), this);
    Button2 = new QPushButton(tr("Закрыть"), this);
    // The clear, save and restore buttons sit on the left and the close button after the stretch
    // on the right.
    for (QPushButton* b : {Button6, Button7, Button8}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(tr("   Тест команд:  "), StatusBar1));
    layout->addWidget(StatusBar1);
    // Enter in a command line sends its row; no button of the window may take Enter as well.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    connect(Button6, &QPushButton::clicked, this, &TForm14::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm14::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm14::Button8Click);
    connect(Button2, &QPushButton::clicked, this, &TForm14::Button2Click);

}

// The row is not checked; it must be 0 to 3.
void TForm14::setRow(int row, const QString& code, const QString& line) {
    rows_[static_cast<size_t>(row)].code->setText(code);
    rows_[static_cast<size_t>(row)].line->setText(line);
}

// A count of 4 or more shows every row, and 0 or less hides them all. adjustSize then shrinks the
// window to the rows left.
void TForm14::setVisibleRows(int count) {
    for (int i = 0; i < 4; ++i) rows_[static_cast<size_t>(i)].box->setVisible(i < count);
    adjustSize();
}

// isHidden reads each box's own hidden flag, so this counts the rows that setVisibleRows left
// shown, even while the window itself is closed.
int TForm14::visibleRows() const {
    int n = 0;
    for (const Row& r : rows_)
        if (!r.box->isHidden()) ++n;
    return n;
}

// Activation empties the reply boxes and disables the status buttons until a row gets a new reply.
// The typed codes and lines stay as they were.
void TForm14::FormActivate() {
    for (Row& r : rows_) {
        r.statusButton->setEnabled(false);
        r.result->clear();
        r.error->clear();
        r.status->clear();
    }
    rows_[0].line->setFocus();
}

void TForm14::sendRow(int index) {
    Row& r = rows_[static_cast<size_t>(index)];
    const QString code = r.code->text();
    // A code that is not exactly two characters, such as "7", is refused before any box of the row
    // is cleared.
    if (code.size() != 2) {
        ctx_.dialogs.error(tr("Ошибка! Неправильный код команды!"));
        return;
    }
    r.result->clear();
    r.error->clear();
    r.status->clear();
    bool ok = false;
    // Only two hexadecimal digits pass. "0A" gives 10, while "+A" or " A" is refused by the
    // character check.
    const uint value = code.toUInt(&ok, 16);
    if (!ok || code.contains('+') || code.contains('-') || code.contains(' ')) {
        ctx_.dialogs.error(tr("Неверный код команды"));
        return;
    }
    // The command line is raw by design (it holds the fields and their ';'); the password is one field.
    auto line = ui::toCp1251OrTell(r.line->text(), ctx_.dialogs);
    // A line that code page 1251 cannot hold has already been reported, and nothing is sent.
    if (!line) return;
    auto password = field(Edit5, tr("Пароль"));
    if (!password) return;
    // Code 0x71 is command 113. For example, "a;b;c;d;e;f;" is sent as "a;b;c;d;e", then byte
    // 0xA0, then "f;".
    if (value == 0x71) {
        auto transformed = kasmon::barcodeCommandLine(*line);
        if (!transformed) {
            ctx_.dialogs.error(tr("Отсутствует последний разделитель - ;. Ошибка!"));
            return;
        }
        line = transformed;
    }
    // The parameter text is the password, ';' and the line.
    const kasmon::CommandReply* reply = ctx_.session.send(static_cast<uint8_t>(value), *password + ";" + *line);
    // A null reply means nothing was sent. A message is shown only when the session gives a
    // reason.
    if (!reply) {
        if (!ctx_.session.whyNotSent().empty()) ctx_.dialogs.error(QString::fromStdString(ctx_.session.whyNotSent()));
        return;
    }
    // A missing, refused or damaged reply is said so; its data never reaches the row.
    if (reply->statusWord != 0) {
        // A failed reply still shows its error code, while the result and status boxes stay empty
        // and the status button stays disabled.
        r.error->setText(ui::fromCp1251(reply->errorCode));
        ctx_.dialogs.error(QString::fromStdString(kasmon::CheckReply(*reply).message));
        return;
    }
    r.result->setText(ui::fromCp1251(reply->dataText));
    r.error->setText(ui::fromCp1251(reply->errorCode));
    // With false, the six bytes are separated by single blanks and the last one has no blank after
    // it.
    r.status->setText(QString::fromStdString(kasmon::statusBytesHex(reply->statusBytes, false)));
    r.statusButton->setEnabled(true);
}

void TForm14::SpeedButton2Click() { ctx_.windows.openStatusWindow(); }

// Unlike activation, clearing also empties every row's code and command line.
void TForm14::Button6Click() {
    for (Row& r : rows_) {
        r.statusButton->setEnabled(false);
        for (QLineEdit* e : {r.code, r.line, r.result, r.error, r.status}) e->clear();
    }
    rows_[0].code->setFocus();
}

// Every row is converted before the first is written: a row that code page 1251 cannot hold is
// refused with a message, and the settings file keeps its rows as they were.
void TForm14::Button7Click() {
    namespace key = kasmon::settings;
    std::array<std::pair<std::string, std::string>, 4> texts;
    for (size_t i = 0; i < 4; ++i) {
        auto code = ui::toCp1251OrTell(rows_[i].code->text(), ctx_.dialogs);
        if (!code) return;
        auto line = ui::toCp1251OrTell(rows_[i].line->text(), ctx_.dialogs);
        if (!line) return;
        texts[i] = {*code, *line};
    }
    for (size_t i = 0; i < 4; ++i) {
        const int row = static_cast<int>(i);
        // Rows are written in order, and a failed write stops at that row; the rows written before
        // it are not undone.
        if (!key::write(ctx_.settings, key::consoleCode(row), texts[i].first) ||
            !key::write(ctx_.settings, key::consoleParams(row), texts[i].second)) {
            ctx_.dialogs.error(tr("Не удалось записать файл dovevo.ini."));
            return;
        }
    }
}

// All four rows' codes and lines are replaced by the values read from the settings; the reply
// boxes are left as they are.
void TForm14::Button8Click() {
    namespace key = kasmon::settings;
    for (int i = 0; i < 4; ++i)
        setRow(i, ui::fromCp1251(key::read(ctx_.settings, key::consoleCode(i))),
               ui::fromCp1251(key::read(ctx_.settings, key::consoleParams(i))));
}
