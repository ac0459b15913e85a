// The monitor and script runner: single commands typed by hand (with favourites and a repeat),
// the recently used script files, and a script run whole, one line at a time or from a given line,
// with every exchange shown as "PC: " and "FP: " lines.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <optional>
#include <string>
#include <string_view>

#include "console/script_host.h"
#include "console/script_interpreter.h"
#include "ui/window.h"

class TForm40;

class TForm28 : public ui::Window, public kasmon::ScriptHost {
    Q_OBJECT
public:
    explicit TForm28(AppContext& context);
    ~TForm28() override;

    QPlainTextEdit* Memo1;  // the monitor list
    QCheckBox* CheckBox1;   // "Не перерисовывать форму"
    QCheckBox* CheckBox2;   // "Не выводить данные"
    QPushButton* Button4;   // "Очистить сообщения"
    // Single command.
    QGroupBox* GroupBox2;
    QLineEdit* Edit2;  // password
    QLineEdit* Edit1;  // command code
    QLineEdit* Edit3;  // data
    QLineEdit* Edit5;  // error code
    QLineEdit* Edit6;  // status bytes
    QToolButton* SpeedButton1;
    QPushButton* Button2;  // "Выполнить"
    QPushButton* Button9;  // "Повторить команду"
    QPushButton* Button3;  // "В список"
    QListWidget* ListBox1;  // favourites, CC->data
    // Script.
    QLabel* Label11;
    QComboBox* ComboBox1;  // recent script files
    QPushButton* Button5;   // "Открыть файл"
    QPushButton* Button6;   // "Выполнить"
    QPushButton* Button7;   // "Стоп"
    QPushButton* Button8;   // "Продолжить"
    QPushButton* Button11;  // "Шаг"
    QLabel* Label4;
    QLineEdit* Edit4;  // line number
    QPushButton* Button10;  // "Переменные"
    QPushButton* Button1;   // "Закрыть"

    // The script file chooser (OpenDialog1).
    static constexpr const char* kOpenDialogTitle = QT_TRANSLATE_NOOP("TForm28", "Открыть файл");
    static constexpr const char* kOpenDialogFilter = QT_TRANSLATE_NOOP("TForm28", "Текстовые файлы (*.txt *.TXT);;Все (*)");
    static constexpr const char* kDefaultExtension = "txt";
    // Length of the recent-file list: [Files] NumFiles held within these bounds.
    static constexpr int kMinRecentFiles = 5;
    static constexpr int kMaxRecentFiles = 20;

    // The chosen script file's full name; empty when none is chosen.
    const QString& scriptFile() const { return scriptFile_; }
    // The recent-file list's length as read at the last activation.
    int recentFileCount() const { return numFiles_; }
    kasmon::ScriptInterpreter& interpreter() { return interpreter_; }
    // The monitor list, one entry per line.
    QStringList monitorLines() const;
    // How a monitor line (code page 1251 bytes) is shown: control bytes below 0x20 and 0x7F are
    // written as \xNN (two upper-case hexadecimal digits), so that frames stay readable and every
    // line stays one line.
    static QString monitorText(std::string_view cp1251);

public slots:
    void FormActivate() override;
    void Button5Click();
    void ComboBox1Change();
    void D();
    void Button7Click();
    void Button8Click();
    void Button11Click();
    void Button10Click();
    void Button4Click();
    void Button1Click() { close(); }
    void Edit1Change();
    void Edit2Change();
    void Edit1KeyDown();  // Enter in the code field
    void Edit3KeyDown();  // Enter in the data field
    void Button2Click();
    void Button9Click();
    void Button3Click();
    void ListBox1DblClick();
    void SpeedButton1Click();

public:
    // --- the script interpreter's window ---
    const kasmon::CommandReply* sendCommand(uint8_t code, std::string_view params, std::string& whyNot) override;
    const kasmon::CommandReply& lastReply() const override;
    std::string portName() const override;
    bool reopenPort(int speed) override;
    void selectSpeed(int speed) override;
    void showMessage(std::string_view text) override;
    void addMonitorLine(std::string_view line) override;
    void showCommandFields(std::string_view code, std::string_view password, std::string_view data) override;
    void showReplyFields(std::string_view code, std::string_view status) override;
    void showLineNumber(long number) override;
    void addVariableRow(int number, std::string_view name) override;
    void setVariableValue(int number, std::string_view value) override;
    void processPendingInput() override;
    // Repaints the window unless "Не перерисовывать форму" is checked.
    void repaint() override;
    bool suppressData() const override;

private:
    enum class Echo { SingleCommand, FullFrames };
    void buildControls();
    void fillRecentFiles(const QStringList& entries, const QString& select);
    void chooseScriptFile(const QString& name);
    // The code in Edit1 when it is two hexadecimal digits.
    std::optional<uint8_t> typedCode() const;
    std::optional<std::pair<uint8_t, std::string>> typedCommand(bool barcodeRule);
    bool codeAndPasswordComplete() const;
    void updateSendButton();
    // Keeps a single command's reply as the last reply and tells a missing reply or a checksum
    // error; returns the reply when its fields can be shown.
    const kasmon::CommandReply* exchanged(const kasmon::CommandReply* reply);
    void echoSingleCommand(const kasmon::CommandReply& reply);
    void echoFullFrames(const kasmon::CommandReply& reply);
    // The number in Edit4, or nothing (after a message) when it is not a line count.
    std::optional<long> linesDone();
    TForm40* variablesWindow() const;
    // A run, a step or a continuation begins: its first line lets input through and repaints; Esc
    // and closing the window stop it as "Стоп" does. False while another run goes on (the
    // interpreter refuses the second one); endRun then leaves the first one running.
    bool startRun();
    void endRun(bool started);
    void showPendingLines();

    kasmon::ScriptInterpreter interpreter_;
    QString scriptFile_;
    int numFiles_ = kMinRecentFiles;
    QPointer<TForm40> borrowedVariables_;
    QElapsedTimer inputTimer_;
    QElapsedTimer repaintTimer_;
    static constexpr qint64 kInputIntervalMs = 40;
    QStringList pendingLines_;  // monitor lines of a run not shown yet
    std::optional<LongOperation> run_;
};
