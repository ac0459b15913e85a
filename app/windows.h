// Owns every window of the application: created once at start-up, the main window first, and
// reused, so that a window keeps its contents between openings. The windows reach each other through
// it as the directory of ui/window_directory.h (get<TFormNN>()).
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "ui/window_directory.h"

class TForm1;
struct AppContext;

// The registration lines of each subsystem's windows, one file each in app/.
class Windows;
void addSalesWindows(Windows& windows, AppContext& context);
void addReportWindows(Windows& windows, AppContext& context);
void addConfigWindows(Windows& windows, AppContext& context);
void addServiceWindows(Windows& windows, AppContext& context);

class Windows final : public ui::WindowDirectory {
public:
    Windows();
    ~Windows() override;
    // Creates every window; called once the context exists.
    void createAll(AppContext& context);

    TForm1& mainWindow() override { return *main_; }
    std::vector<QDialog*> all() const override;
    QDialog* forMenu(const QString& className) const override;
    void open(QDialog& window) override;
    void openStatusWindow() override;

    // Takes a new window into the registry (the registration lines of app/).
    template <class W>
    W* add(W* window) {
        dialogs_.emplace_back(window);
        return window;
    }

private:
    AppContext* context_ = nullptr;
    std::unique_ptr<TForm1> main_;
    std::vector<std::unique_ptr<QDialog>> dialogs_;
};
