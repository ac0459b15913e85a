// Where the settings file lives. Started from a terminal or a script, Kasmon keeps dovevo.ini in the current
// folder, as technicians and their scripts expect. Started from the desktop menu the current folder is the
// home folder itself or one the user cannot write (often '/'): then the per-user folder
// $XDG_CONFIG_HOME/kasmon (~/.config/kasmon when the variable is unset or not absolute) is used instead.
#pragma once

#include <string>

namespace kasmon {

struct SettingsLocation {
    std::string directory;  // the folder of dovevo.ini
    bool perUser = false;   // the per-user folder was chosen instead of the current one
    std::string problem;    // why the chosen folder cannot be written (UTF-8, one line); empty when it can
};

// The decision alone, on the given facts (the current folder, $HOME, $XDG_CONFIG_HOME): creates the per-user
// folder when it is chosen and missing, and checks that the chosen folder can be written.
SettingsLocation chooseSettingsLocation(const std::string& currentDirectory, const std::string& home,
                                        const std::string& xdgConfigHome);

// The same for this process: its working directory and environment.
SettingsLocation settingsLocationOfProcess();

}  // namespace kasmon
