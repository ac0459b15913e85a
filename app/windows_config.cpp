// The windows of the config subsystem, one registration line each.
#include "app/app_context.h"
#include "app/windows.h"
#include "config/fiscal_params_window.h"
#include "config/fiscalisation_window.h"
#include "config/header_window.h"
#include "config/logo_window.h"
#include "config/mode_passwords_window.h"
#include "config/serial_number_window.h"

void addConfigWindows(Windows& windows, AppContext& context) {
    windows.add(new TForm11(context));
    windows.add(new TForm6(context));
    windows.add(new TForm22(context));
    windows.add(new TForm36(context));
    windows.add(new TForm37(context));
    windows.add(new TForm13(context));
    windows.add(new TForm15(context));
    windows.add(new TForm19(context));
}
