/*
 * Gives every dialog one opening rule, one long-operation guard and one way to report outcomes.
 * showEvent arms an opening, and the next activation runs FormActivate. LongOperation registers
 * itself in the window, so reject and closeEvent turn Esc and closing into stop requests. Its end
 * clears the registration and carries out a deferred close.
 */
#include "ui/window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QShowEvent>

#include "link/parameter_field.h"
#include "shell/operation.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace ui {

Window::Window(AppContext& context, const char* className, const QString& caption) : ctx_(context) {
    setObjectName(className);
    setWindowTitle(caption);
    setModal(true);
}

void Window::activate() {
    // openingPending_ is cleared before FormActivate, so activations it causes, such as returning
    // from its own message boxes, do nothing. activating_ keeps an opening begun during
    // FormActivate from running it again.
    if (!openingPending_ || activating_) return;
    openingPending_ = false;
    activating_ = true;
    FormActivate();
    activating_ = false;
}

bool Window::event(QEvent* e) {
    const bool r = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate) activate();
    return r;
}

void Window::showEvent(QShowEvent* e) {
    // Shows that come from the window system are spontaneous and begin no opening.
    if (!e->spontaneous()) beginOpening();
    QDialog::showEvent(e);
}

Window::LongOperation::LongOperation(Window& window, std::function<void()> onStop)
    : window_(window), onStop_(std::move(onStop)) {
    // One operation at a time: a window keeps its controls disabled while one runs.
    if (window_.operation_) {
        // A second guard made while one runs is born ended, so its end leaves the first one
        // registered.
        ended_ = true;
        return;
    }
    window_.operation_ = this;
    window_.stopRequested_ = false;
    window_.closeAfterOperation_ = false;
}

void Window::LongOperation::end() {
    if (ended_) return;
    ended_ = true;
    window_.operation_ = nullptr;
    // operation_ is already cleared at this point, so closeEvent now lets the close through.
    if (window_.closeAfterOperation_) {
        window_.closeAfterOperation_ = false;
        window_.close();
    }
}

void Window::requestStop() {
    if (!operation_) return;
    stopRequested_ = true;
    // Besides the flag the operation reads through stopRequested, onStop reaches an operation that
    // has a stop of its own.
    if (operation_->onStop_) operation_->onStop_();
}

void Window::reject() {
    if (operation_) {
        requestStop();
        return;
    }
    QDialog::reject();
}

void Window::closeEvent(QCloseEvent* e) {
    if (operation_) {
        requestStop();
        // The close is remembered, and LongOperation::end closes the window once the operation
        // ends.
        closeAfterOperation_ = true;
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

QString failureText(const QString& title, const std::string& message) {
    return title + ":\n  " + QString::fromStdString(message);
}

void tell(AppContext& ctx, const kasmon::OperationOutcome& o, const QString& title, const QString& timeoutText) {
    using Kind = kasmon::OperationOutcome::Kind;
    const QString message = QString::fromStdString(o.message);
    switch (o.kind) {
    case Kind::Done: return;
    case Kind::Refused:
    case Kind::NotSent:
    case Kind::FileError:
        if (!message.isEmpty()) ctx.dialogs.error(message);
        return;
    case Kind::Stopped:  // the user asked for it: no warning
        if (!message.isEmpty()) ctx.dialogs.message(message);
        return;
    case Kind::NoReply:
        // When the port itself failed, a missing reply is shown titled like other failures rather
        // than as a timeout.
        if (!o.portFailed) {
            ctx.dialogs.error(timeoutText.isEmpty() ? QCoreApplication::translate("ui::Window", "Таймаут устройства! Ошибка!") : timeoutText);
            return;
        }
        break;
    default: break;
    }
    ctx.dialogs.error(title.isEmpty() ? message : failureText(title, o.message));
}

bool Window::tell(const kasmon::OperationOutcome& o, const QString& title, const QString& timeoutText) {
    // A command that went out without an answer empties the boxes: they never show an earlier reply.
    if (o.reply) {
        // An empty error code counts as no answer, so the status box is emptied rather than filled
        // from the status bytes.
        const bool answered = !o.reply->errorCode.empty();
        if (codeBox_) codeBox_->setText(fromCp1251(o.reply->errorCode));
        if (statusBox_)
            statusBox_->setText(answered ? QString::fromStdString(kasmon::statusBytesText(o.reply->statusBytes)) : QString());
    }
    ui::tell(ctx_, o, title, timeoutText);
    return o.ok();
}

std::optional<std::string> Window::field(const QLineEdit* box, const QString& boxName) {
    // The check and its message come from the core, and boxName reaches it as UTF-8.
    const kasmon::FieldCheck c = kasmon::checkField(box->text().toStdString());
    if (!c.value) ctx_.dialogs.error(QString::fromStdString(kasmon::fieldMessage(boxName.toStdString(), c)));
    return c.value;
}

std::optional<long long> Window::integer(const QLineEdit* box, const QString& boxName, long long min,
                                         long long max) {
    // Blanks around the number are trimmed for the parse, but the message quotes the text as
    // typed.
    auto v = kasmon::parseInteger(box->text().trimmed().toStdString(), min, max);
    if (!v)
        ctx_.dialogs.error(tr("«%1»: «%2» не является целым числом от %3 до %4.")
                               .arg(boxName, box->text(), QString::number(min), QString::number(max)));
    return v;
}

}  // namespace ui
