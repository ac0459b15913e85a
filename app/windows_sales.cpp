// The windows of the sales subsystem, one registration line each.
#include "app/app_context.h"
#include "app/windows.h"
#include "sales/fiscal_receipt_window.h"
#include "sales/goods_programming_window.h"
#include "sales/non_fiscal_receipt_window.h"
#include "sales/service_cash_window.h"
#include "sales/void_close_receipt_window.h"

// Called first of the four subsystem functions, so these five windows follow the six registered in
// createAll itself.
void addSalesWindows(Windows& windows, AppContext& context) {
    windows.add(new TForm20(context));
    windows.add(new TForm21(context));
    windows.add(new TForm35(context));
    windows.add(new TForm8(context));
    // Each constructor receives the context by reference; ownership passes to the registry on add.
    windows.add(new TForm9(context));
}
