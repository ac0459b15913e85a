// The windows of the reports subsystem, one registration line each.
#include "app/app_context.h"
#include "app/windows.h"
#include "reports/additional_reports_window.h"
#include "reports/daily_reports_window.h"
#include "reports/document_copy_window.h"
#include "reports/goods_report_window.h"
#include "reports/periodic_report_window.h"
#include "reports/qks_daily_reports_window.h"
#include "reports/receipt_copy_window.h"
#include "reports/z_report_copy_window.h"

// Appends these eight windows, in this order and after the sales windows, to the registry, which
// owns them from then on.
void addReportWindows(Windows& windows, AppContext& context) {
    windows.add(new TForm23(context));
    windows.add(new TForm48(context));
    windows.add(new TForm25(context));
    windows.add(new TForm24(context));
    windows.add(new TForm31(context));
    windows.add(new TForm41(context));
    windows.add(new TForm54(context));
    // A window left out here is never created, and forMenu then returns null for its name.
    windows.add(new TForm63(context));
}
