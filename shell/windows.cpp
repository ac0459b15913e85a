/*
 * Creates and keeps the application's windows. createAll builds the main window on its own and
 * hands every other window to add, which takes ownership in dialogs_ and indexes it by object name
 * for byClass; all() lists dialogs_ in creation order, so it never includes the main window.
 * createAll must run before openStatusWindow, which reads the context it stores.
 */
#include "shell/windows.h"

#include <QDialog>

#include "console/command_console_window.h"
#include "console/monitor_window.h"
#include "console/variables_window.h"
#include "shell/about_window.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "status/status_full_window.h"
#include "status/status_tabbed_window.h"

Windows::Windows() = default;
Windows::~Windows() = default;

// Ownership passes to dialogs_. A second window with the same object name replaces the first in
// byClass_, but both stay owned and listed.
void Windows::add(QDialog* window) {
    dialogs_.emplace_back(window);
    byClass_[window->objectName()] = window;
}

void Windows::createAll(AppContext& context) {
    context_ = &context;
    main_ = std::make_unique<TForm1>(context);
    about_ = new TForm3(context);
    add(about_);
    statusFull_ = new TForm5(context);
    add(statusFull_);
    statusCompact_ = new TForm60(context);
    add(statusCompact_);
    add(new TForm14(context));
    add(new TForm40(context));
    add(new TForm28(context));
}

std::vector<QDialog*> Windows::all() const {
    std::vector<QDialog*> v;
    for (const auto& d : dialogs_) v.push_back(d.get());
    return v;
}

QDialog* Windows::byClass(const QString& className) const {
    auto it = byClass_.find(className);
    return it == byClass_.end() ? nullptr : it->second;
}

void Windows::openStatusWindow() {
    if (context_->connection.compactStatusWindow)
        context_->dialogs.openModal(*statusCompact_);
    else
        context_->dialogs.openModal(*statusFull_);
}

void Windows::presetsChanged() {
    for (auto& l : presetListeners_) l();
}
