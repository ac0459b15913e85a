/*
 * Offers once to end a document left open after a failed sequence. The question asks whether to
 * close a non-fiscal receipt or void a fiscal one; No only says where to end it later, and Yes
 * calls closeDocumentLeftOpen on the session. The outcome is reworded by refusalToldAs and shown
 * through the caller's show, or through tell when none is given, and a success is then confirmed
 * with a message.
 */
#include "ui/document_left_open.h"

#include <QCoreApplication>

#include "ui/dialogs.h"
#include "ui/window.h"
#include "ui/window_context.h"

namespace ui {

bool offerToCloseDocument(AppContext& ctx, const std::optional<kasmon::DocumentLeftOpen>& document,
                          const ShowClosing& show) {
    if (!document) return false;
    const bool nonFiscal = document->kind == kasmon::OpenedDocument::NonFiscal;
    const QString question = nonFiscal ? QCoreApplication::translate("DocumentLeftOpen", "Нефискальный чек остался открытым.\nЗакрыть его сейчас?")
                                       : QCoreApplication::translate("DocumentLeftOpen", "Чек остался открытым.\nАннулировать его сейчас?");
    // The question has no Cancel; any answer but Yes leaves the document open and returns false.
    if (ctx.dialogs.question(question, QCoreApplication::translate("DocumentLeftOpen", "Чек не закрыт")) != Answer::Yes) {
        ctx.dialogs.message(QCoreApplication::translate("DocumentLeftOpen", "Чек остался открытым. Закрыть или аннулировать его можно позже: меню «Продажа», "
                               "пункт «Аннулирование и закрытие чека»."));
        return false;
    }
    const kasmon::OperationOutcome o = kasmon::closeDocumentLeftOpen(ctx.session, *document);
    // The words of the window that closes and voids receipts left open.
    const kasmon::OperationOutcome told =
        kasmon::refusalToldAs(o, (nonFiscal ? QCoreApplication::translate("DocumentLeftOpen", "Ошибка закрытия чека") : QCoreApplication::translate("DocumentLeftOpen", "Ошибка аннулирования")).toStdString());
    const QString timeoutText =
        nonFiscal ? QCoreApplication::translate("DocumentLeftOpen", "Таймаут устройства! Ошибка закрыиия чека!") : QCoreApplication::translate("DocumentLeftOpen", "Таймаут устройства! Ошибка аннулирования!");
    // show lets the calling window put the outcome in its own code box, as it does with its own
    // replies.
    if (show)
        show(told, timeoutText);
    else
        tell(ctx, told, {}, timeoutText);
    // A failure has already been shown above, so it returns false without the success message.
    if (!o.ok()) return false;
    ctx.dialogs.message(nonFiscal ? QCoreApplication::translate("DocumentLeftOpen", "Нефискальный чек закрыт.") : QCoreApplication::translate("DocumentLeftOpen", "Чек аннулирован."));
    return true;
}

}  // namespace ui
