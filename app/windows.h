// Owns every window of the application: created once at start-up, the main window first, and
// reused, so that a window keeps its contents between openings. A window reaches another through
// get<TFormNN>().
#pragma once

#include <QDialog>
#include <memory>
#include <stdexcept>
#include <vector>

class TForm1;
struct AppContext;

// The registration lines of each subsystem's windows, one file each in app/.
class Windows;
void addSalesWindows(Windows& windows, AppContext& context);
void addReportWindows(Windows& windows, AppContext& context);
void addConfigWindows(Windows& windows, AppContext& context);
void addServiceWindows(Windows& windows, AppContext& context);

class Windows {
public:
    Windows();
    ~Windows();
    // Creates every window; called once the context exists.
    void createAll(AppContext& context);

    TForm1& mainWindow() { return *main_; }

    // The window of a class; find() gives nullptr when this build has none.
    template <class W>
    W* find() const {
        for (const auto& d : dialogs_)
            if (auto* w = qobject_cast<W*>(d.get())) return w;
        return nullptr;
    }
    template <class W>
    W& get() const {
        if (W* w = find<W>()) return *w;
        throw std::logic_error(std::string("no window of class ") + W::staticMetaObject.className());
    }

    // The window a menu item names by its class ("TForm23"); nullptr when this build has none. Only
    // the main menu's table looks windows up by name.
    QDialog* forMenu(const QString& className) const;

    // Every window but the main window, in creation order.
    std::vector<QDialog*> all() const;
    // Takes a new window into the registry (the registration lines of app/).
    template <class W>
    W* add(W* window) {
        dialogs_.emplace_back(window);
        return window;
    }
    // Opens a window modally.
    void open(QDialog& window);
    // Opens the compact or the full status window, as the settings ask.
    void openStatusWindow();

private:
    AppContext* context_ = nullptr;
    std::unique_ptr<TForm1> main_;
    std::vector<std::unique_ptr<QDialog>> dialogs_;
};
