// ProfileWindow "Профиль конфигурации": reads the connected registrar's settings into a profile and
// saves it, opens a profile file and shows how it differs from the registrar, writes the ticked changes.
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <string>
#include <vector>

#include "config/profile.h"
#include "ui/window.h"

class ProfileWindow : public ui::Window {
    Q_OBJECT
public:
    explicit ProfileWindow(AppContext& context);

    QPushButton* Button1;        // read from the registrar
    QPushButton* Button2;        // save to a file
    QPushButton* Button3;        // open a file and compare it with the registrar
    QTableWidget* StringGrid1;   // the changes: a tick box, area, item, the registrar's and the file's values
    QPushButton* Button4;        // write the ticked changes
    QProgressBar* ProgressBar1;  // progress of a read, a comparison or a write
    QPushButton* Button5;        // stop
    QLabel* Label1;              // the result of the last action
    QPushButton* Button6;        // close

    // The changes the grid lists, row by row.
    const std::vector<kasmon::ProfileDifference>& changes() const { return changes_; }

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();

private:
    class Bar;
    void busy(bool on);
    // Compares the open file with the registrar and lists the changes; false when it could not.
    bool compare();
    void showChanges(const kasmon::ProfileCompare& c);

    std::string document_;  // the profile last read from the registrar
    std::shared_ptr<const kasmon::Profile> profile_;  // the file last opened
    std::vector<kasmon::ProfileDifference> changes_;
};
