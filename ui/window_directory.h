// How a window reaches another window: the one registry of the application's windows, seen from
// below. A window asks it for another window by class and calls that window's named method, or has
// it open a window; the composition root (app/Windows) implements it and owns the windows.
#pragma once

#include <QDialog>
#include <QString>
#include <stdexcept>
#include <string>
#include <vector>

class TForm1;

namespace ui {

class WindowDirectory {
public:
    virtual ~WindowDirectory() = default;
    WindowDirectory(const WindowDirectory&) = delete;
    WindowDirectory& operator=(const WindowDirectory&) = delete;

    virtual TForm1& mainWindow() = 0;

    // Every window but the main window, in creation order.
    virtual std::vector<QDialog*> all() const = 0;

    // The window of a class; find() gives nullptr when this build has none.
    template <class W>
    W* find() const {
        for (QDialog* d : all())
            if (auto* w = qobject_cast<W*>(d)) return w;
        return nullptr;
    }
    template <class W>
    W& get() const {
        if (W* w = find<W>()) return *w;
        throw std::logic_error(std::string("no window of class ") + W::staticMetaObject.className());
    }

    // The window a menu item names by its class ("TForm23"); nullptr when this build has none. Only
    // the main menu's table looks windows up by name.
    virtual QDialog* forMenu(const QString& className) const = 0;

    // Opens a window modally.
    virtual void open(QDialog& window) = 0;
    // Opens the compact or the full status window, as the settings ask.
    virtual void openStatusWindow() = 0;

protected:
    WindowDirectory() = default;
};

}  // namespace ui
