/*
 * AppAssembly owns the shared services and gives the link provider the log. It bundles references
 * to them all into one AppContext, and only then has every window created against that context, so
 * each window can reach every service.
 */
#include "shell/app_context.h"

#include "shell/windows.h"

AppAssembly::AppAssembly(kasmon::Clock& clock, ui::Dialogs& dialogs, kasmon::LinkProvider& links,
                         kasmon::SettingsFile::DirectorySource workingDirectory)
    : settings_(std::move(workingDirectory)),
      log_(clock),
      exchange_(clock, &log_),
      commands_(exchange_),
      pause_(clock),
      windows_(std::make_unique<Windows>()) {
    links.attachLog(&log_);
    context_.reset(new AppContext{clock, settings_, log_, exchange_, commands_, connection_, presets_, links, dialogs,
                                  pause_, *windows_});
    windows_->createAll(*context_);
}

AppAssembly::~AppAssembly() = default;
