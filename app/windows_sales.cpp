// The windows of the sales subsystem, one registration line each.
#include "app/app_context.h"
#include "app/windows.h"

void addSalesWindows(Windows& windows, AppContext& context) {
    (void)windows;
    (void)context;
}
