// The windows of the config subsystem, one registration line each.
#include "app/app_context.h"
#include "app/windows.h"

void addConfigWindows(Windows& windows, AppContext& context) {
    (void)windows;
    (void)context;
}
