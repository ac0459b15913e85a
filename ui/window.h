// The base of every dialog window: object name and caption, the opening rule, sending and judging a
// command, and the field guard for typed values.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

struct AppContext;
class QCloseEvent;
class QLineEdit;
class QShowEvent;

namespace kasmon {
struct OperationOutcome;
}

namespace ui {

class Window : public QDialog {
    Q_OBJECT
public:
    Window(AppContext& context, const char* className, const QString& caption);

    // A new opening begins (the window is shown): its next activation runs FormActivate.
    void beginOpening() { openingPending_ = true; }
    // An activation as the desktop delivers it. Only the first activation of an opening runs
    // FormActivate; returning from the window's own message boxes, file dialogs or other windows
    // changes nothing the user typed or the window read, and sends nothing.
    void activate();

    // Whether a long operation (a script run, a transfer, a download, a wait for a device) runs in
    // the window, and whether it has been asked to stop.
    bool longOperationRunning() const { return operation_ != nullptr; }
    bool stopRequested() const { return stopRequested_; }

public slots:
    // The opening handler: initial values, lists and automatic reads.
    virtual void FormActivate() {}
    // Asks the running long operation to stop at its next safe point: the window's stop button;
    // Esc and closing the window ask the same. Nothing when no operation runs.
    void requestStop();

protected:
    // A long operation in the window for the life of the scope. While it runs, Esc and closing the
    // window ask it to stop (the stop flag, and onStop for an operation with a stop of its own) and
    // the window stays open until the operation has ended and said what it did; a close asked
    // meanwhile closes the window once the operation has ended.
    class LongOperation {
    public:
        explicit LongOperation(Window& window, std::function<void()> onStop = {});
        ~LongOperation() { end(); }
        LongOperation(const LongOperation&) = delete;
        LongOperation& operator=(const LongOperation&) = delete;
        // Ends the operation before the scope does (the window closes now if a close was asked).
        void end();

    private:
        friend class Window;
        Window& window_;
        std::function<void()> onStop_;
        bool ended_ = false;
    };

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Esc and closing the window: during a long operation they ask it to stop and the window stays.
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

    // The one way a window shows the result of an exchange or an operation: when the command went
    // out, the bound code box shows the reply's error code and the bound status box its status bytes
    // (both empty when no answer came); a failure is one message (see ui::tell). True on success.
    bool tell(const kasmon::OperationOutcome& outcome, const QString& title, const QString& timeoutText = {});
    // The boxes tell() fills from every reply that came (either may be nullptr).
    void bindReplyBoxes(QLineEdit* codeBox, QLineEdit* statusBox = nullptr) {
        codeBox_ = codeBox;
        statusBox_ = statusBox;
    }

    // The field guard: a box's text as one parameter field (code page 1251), or a message naming
    // the box and nothing.
    std::optional<std::string> field(const QLineEdit* box, const QString& boxName);
    // A whole number typed in a box, within [min, max]; otherwise a message naming the box.
    std::optional<long long> integer(const QLineEdit* box, const QString& boxName, long long min, long long max);

    AppContext& ctx_;

private:
    QLineEdit* codeBox_ = nullptr;
    QLineEdit* statusBox_ = nullptr;
    bool openingPending_ = false;
    bool activating_ = false;
    LongOperation* operation_ = nullptr;
    bool stopRequested_ = false;
    bool closeAfterOperation_ = false;
};

// How a failed outcome is shown, for every window (the main window too): a refusal, a command that
// could not be sent, a stop or a file error in its own words; no reply as timeoutText ("Таймаут
// устройства! Ошибка!" when empty), unless the port itself failed; a failed port, a refusal by the
// link or the registrar, or an invalid answer as "title:\n  " and the message (the message alone when
// the title is empty). Nothing for a success.
void tell(AppContext& context, const kasmon::OperationOutcome& outcome, const QString& title,
          const QString& timeoutText = {});

// The text shown when a reply did not pass: "title:\n  " and the catalogue's message.
QString failureText(const QString& title, const std::string& message);

}  // namespace ui
