/*
 * Builds the services in member order, each given those declared before it, then the context, then
 * the windows on it.
 */
#include "app/app_context.h"

#include "app/windows.h"

AppAssembly::AppAssembly(kasmon::Clock& clock, ui::Dialogs& dialogs, kasmon::LinkProvider& links,
                         kasmon::SettingsFile::DirectorySource workingDirectory)
    : settings_(std::move(workingDirectory)),
      log_(clock),
      exchange_(clock, &log_),
      commands_(exchange_),
      session_(clock, exchange_, commands_, links),
      pause_(clock),
      windows_(std::make_unique<Windows>()) {
    links.attachLog(&log_);
    // The context only references this assembly's members. It must exist before createAll, because
    // each window takes it.
    context_.reset(new AppContext{clock, settings_, log_, connection_, links, session_, dialogs, pause_, *windows_});
    windows_->createAll(*context_);
}

AppAssembly::~AppAssembly() = default;
