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
struct CommandReply;
}

namespace ui {

// What a judged exchange gave: the reply (nullptr when nothing was sent) and whether it passed.
struct Judged {
    const kasmon::CommandReply* reply = nullptr;
    bool passed = false;
    explicit operator bool() const { return passed; }
};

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

    // Judges the outcome of one exchange made through the session: nothing sent shows why; no
    // reply shows timeoutText ("Таймаут устройства! Ошибка!" when empty); a refusal by the
    // registrar or a damaged reply shows "title:\n  " and the catalogue's message.
    Judged judged(const kasmon::CommandReply* reply, const QString& title, const QString& timeoutText = {});

    // Whether an exchange brought a sound answer (whatever its error code), for windows that judge the
    // code themselves: nothing sent shows why, no reply the port failure or the timeout text, a NAK or
    // a damaged reply the catalogue's words.
    bool answered(const kasmon::CommandReply* reply);

    // The field guard: a box's text as one parameter field (code page 1251), or a message naming
    // the box and nothing.
    std::optional<std::string> field(const QLineEdit* box, const QString& boxName);
    // A whole number typed in a box, within [min, max]; otherwise a message naming the box.
    std::optional<long long> integer(const QLineEdit* box, const QString& boxName, long long min, long long max);

    AppContext& ctx_;

private:
    bool openingPending_ = false;
    bool activating_ = false;
};

// The text shown when a reply did not pass: "title:\n  " and the catalogue's message.
QString failureText(const QString& title, const std::string& message);

// Send and judge for any window (the main window too): see Window::judged.
Judged judgeReply(AppContext& context, const kasmon::CommandReply* reply, const QString& title,
                  const QString& timeoutText = {});

}  // namespace ui
