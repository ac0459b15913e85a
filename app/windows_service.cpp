// The windows of the service subsystem, one registration line each.
#include "app/app_context.h"
#include "app/windows.h"
#include "service/acquirer_session_window.h"
#include "service/cash_drawer_window.h"
#include "service/event_server_window.h"
#include "service/firmware_readout_window.h"
#include "service/fiscal_memory_window.h"
#include "service/id_dev_window.h"
#include "service/maintenance_window.h"
#include "service/payment_recipients_window.h"
#include "service/resources_window.h"
#include "service/server_access_window.h"
#include "service/modem_report_window.h"
#include "service/modem_state_window.h"
#include "service/service_counters_window.h"
#include "service/wireless_test_window.h"

// Called last by createAll, so these fourteen windows end all() and are the last screenshots
// saved.
void addServiceWindows(Windows& windows, AppContext& context) {
    windows.add(new TForm38(context));
    windows.add(new TForm39(context));
    // Every window, service ones included, is built once at start-up and kept, so its contents
    // stay between openings.
    windows.add(new TForm7(context));
    windows.add(new TForm45(context));
    windows.add(new TForm57(context));
    windows.add(new TForm58(context));
    windows.add(new TForm10(context));
    windows.add(new TForm47(context));
    windows.add(new TForm50(context));
    windows.add(new TForm53(context));
    windows.add(new TForm62(context));
    windows.add(new TForm64(context));
    windows.add(new TForm44(context));
    // Registering a window twice would give two instances, and forMenu would then return the first
    // one added.
    windows.add(new TForm51(context));
}
