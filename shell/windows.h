// Owns every window of the application: created once at start-up, the main window first, and
// reused, so that a window keeps its contents between openings.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QDialog;
class TForm1;
class TForm3;
class TForm5;
class TForm60;
struct AppContext;

class Windows {
public:
    Windows();
    ~Windows();
    // Creates every window; called once the context exists.
    void createAll(AppContext& context);

    TForm1& mainWindow() { return *main_; }
    TForm3& about() { return *about_; }
    TForm5& statusFull() { return *statusFull_; }
    TForm60& statusCompact() { return *statusCompact_; }

    // Every window but the main window, in creation order.
    std::vector<QDialog*> all() const;
    // A window by its class name ("TForm23"), or nullptr when this build has no such window.
    QDialog* byClass(const QString& className) const;
    // Opens the compact or the full status window, as the settings ask.
    void openStatusWindow();

    // Windows that take the main window's presets register here; presetsChanged() tells them all.
    void onPresetsChanged(std::function<void()> listener) { presetListeners_.push_back(std::move(listener)); }
    void presetsChanged();

private:
    void add(QDialog* window);

    AppContext* context_ = nullptr;
    std::unique_ptr<TForm1> main_;
    TForm3* about_ = nullptr;
    TForm5* statusFull_ = nullptr;
    TForm60* statusCompact_ = nullptr;
    std::vector<std::unique_ptr<QDialog>> dialogs_;
    std::map<QString, QDialog*> byClass_;
    std::vector<std::function<void()>> presetListeners_;
};
