/*
 * Creates and owns every window, keeps them in registration order, and finds or opens them.
 * createAll must run before open or openStatusWindow, because both use the context it stores.
 */
#include "app/windows.h"

#include "app/app_context.h"
#include "console/command_console_window.h"
#include "console/monitor_window.h"
#include "console/variables_window.h"
#include "shell/about_window.h"
#include "shell/main_window.h"
#include "status/status_full_window.h"
#include "status/status_tabbed_window.h"

Windows::Windows() = default;
// Defined here, where TForm1 is complete, so that the unique_ptr members can destroy it.
Windows::~Windows() = default;

// Every window of the application, one line each; the main window comes first.
void Windows::createAll(AppContext& context) {
    context_ = &context;
    // Kept apart from dialogs_, so all() and forMenu never return the main window.
    main_ = std::make_unique<TForm1>(context);
    add(new TForm3(context));
    add(new TForm5(context));
    add(new TForm60(context));
    add(new TForm14(context));
    add(new TForm40(context));
    add(new TForm28(context));
    addSalesWindows(*this, context);
    addReportWindows(*this, context);
    addConfigWindows(*this, context);
    addServiceWindows(*this, context);
}

std::vector<QDialog*> Windows::all() const {
    std::vector<QDialog*> v;
    for (const auto& d : dialogs_) v.push_back(d.get());
    return v;
}

QDialog* Windows::forMenu(const QString& className) const {
    // The first window whose object name matches wins; the result is null when none matches.
    for (const auto& d : dialogs_)
        if (d->objectName() == className) return d.get();
    return nullptr;
}

void Windows::open(QDialog& window) { context_->dialogs.openModal(window); }

void Windows::openStatusWindow() {
    // The compact flag picks TForm60 over TForm5.
    if (context_->connection.compactStatusWindow)
        open(get<TForm60>());
    else
        open(get<TForm5>());
}
