// The windows of the service subsystem, one registration line each.
#include "app/app_context.h"
#include "app/windows.h"

void addServiceWindows(Windows& windows, AppContext& context) {
    (void)windows;
    (void)context;
}
