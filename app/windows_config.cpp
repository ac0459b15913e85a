// The windows of the config subsystem, one registration line each.
#include "app/app_context.h"
#include "app/windows.h"
#include "config/date_time_window.h"
#include "config/decimal_point_window.h"
#include "config/gsm_modem_window.h"
#include "config/operators_window.h"
#include "config/payment_types_window.h"
#include "config/registrar_parameters_window.h"
#include "config/server_parameters_window.h"
#include "config/wifi_window.h"

void addConfigWindows(Windows& windows, AppContext& context) {
    windows.add(new TForm12(context));
    windows.add(new TForm34(context));
    windows.add(new TForm26(context));
    windows.add(new TForm27(context));
    windows.add(new TForm32(context));
    windows.add(new TForm49(context));
    windows.add(new TForm42(context));
    windows.add(new TForm59(context));
    windows.add(new TForm65(context));
    windows.add(new TForm56(context));
    windows.add(new TForm61(context));
}
