// The windows of the config subsystem, one registration line each.
#include "app/app_context.h"
#include "app/windows.h"
#include "config/date_time_window.h"
#include "config/decimal_point_window.h"
#include "config/fiscal_params_window.h"
#include "config/fiscalisation_window.h"
#include "config/gsm_modem_window.h"
#include "config/header_window.h"
#include "config/logo_window.h"
#include "config/mode_passwords_window.h"
#include "config/operators_window.h"
#include "config/payment_types_window.h"
#include "config/profile_window.h"
#include "config/registrar_parameters_window.h"
#include "config/serial_number_window.h"
#include "config/server_parameters_window.h"
#include "config/wifi_window.h"

// Each window is built on the shared context and handed to add, whose registry then owns and
// deletes it. This order is the order of all(), and so of the screenshot run.
void addConfigWindows(Windows& windows, AppContext& context) {
    windows.add(new TForm11(context));
    // The screenshot run fetches this one with get<TForm6>() to load a picture into it.
    windows.add(new TForm6(context));
    windows.add(new TForm22(context));
    windows.add(new TForm36(context));
    windows.add(new TForm37(context));
    windows.add(new TForm13(context));
    windows.add(new TForm15(context));
    windows.add(new TForm19(context));
    windows.add(new TForm12(context));
    windows.add(new TForm34(context));
    windows.add(new TForm26(context));
    windows.add(new TForm27(context));
    windows.add(new TForm32(context));
    // Like every window, it is found by forMenu and named in the screenshot files by its object
    // name, not its class name.
    windows.add(new ProfileWindow(context));
    windows.add(new TForm49(context));
    windows.add(new TForm42(context));
    windows.add(new TForm59(context));
    windows.add(new TForm65(context));
    windows.add(new TForm56(context));
    // Config windows come after the sales and reports windows and before the service windows in
    // all(), following createAll's call order.
    windows.add(new TForm61(context));
}
