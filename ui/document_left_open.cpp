#include "ui/document_left_open.h"

#include "ui/dialogs.h"
#include "ui/window.h"
#include "ui/window_context.h"

namespace ui {

bool offerToCloseDocument(AppContext& ctx, const std::optional<kasmon::DocumentLeftOpen>& document,
                          const ShowClosing& show) {
    if (!document) return false;
    const bool nonFiscal = document->kind == kasmon::OpenedDocument::NonFiscal;
    const QString question = nonFiscal ? "Нефискальный чек остался открытым.\nЗакрыть его сейчас?"
                                       : "Чек остался открытым.\nАннулировать его сейчас?";
    if (ctx.dialogs.question(question, "Чек не закрыт") != Answer::Yes) {
        ctx.dialogs.message("Чек остался открытым. Закрыть или аннулировать его можно позже: меню «Продажа», "
                            "пункт «Аннулирование и закрытие чека».");
        return false;
    }
    const kasmon::OperationOutcome o = kasmon::closeDocumentLeftOpen(ctx.session, *document);
    // The words of the window that closes and voids receipts left open.
    const kasmon::OperationOutcome told =
        kasmon::refusalToldAs(o, nonFiscal ? "Ошибка закрытия чека" : "Ошибка аннулирования");
    const QString timeoutText =
        nonFiscal ? "Таймаут устройства! Ошибка закрыиия чека!" : "Таймаут устройства! Ошибка аннулирования!";
    if (show)
        show(told, timeoutText);
    else
        tell(ctx, told, {}, timeoutText);
    if (!o.ok()) return false;
    ctx.dialogs.message(nonFiscal ? "Нефискальный чек закрыт." : "Чек аннулирован.");
    return true;
}

}  // namespace ui
