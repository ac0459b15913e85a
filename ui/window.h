// The base of every dialog window: object name and caption, the opening rule, sending and judging a
// command, and the field guard for typed values.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <string>

struct AppContext;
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

public slots:
    // The opening handler: initial values, lists and automatic reads.
    virtual void FormActivate() {}

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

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
