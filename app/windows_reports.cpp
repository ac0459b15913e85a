// The windows of the reports subsystem, one registration line each.
#include "app/app_context.h"
#include "app/windows.h"

void addReportWindows(Windows& windows, AppContext& context) {
    (void)windows;
    (void)context;
}
