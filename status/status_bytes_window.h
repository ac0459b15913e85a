// The six status bytes of the last reply, bit by bit: the behaviour the full and the tabbed
// status windows share. Only the arrangement of the six groups differs between them.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <array>

struct AppContext;

class StatusBytesWindow : public QDialog {
    Q_OBJECT
public:
    // Check boxes by their component number: CheckBox(1) .. CheckBox(48).
    QCheckBox* CheckBox(int number) const { return checks_.at(static_cast<size_t>(number - 1)); }
    // Group box of status byte n (0..5).
    QGroupBox* byteGroup(int n) const { return groups_.at(static_cast<size_t>(n)); }
    // The check box of bit k of status byte n.
    QCheckBox* bitBox(int n, int k) const;

    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox3;
    QGroupBox* GroupBox4;
    QGroupBox* GroupBox5;
    QGroupBox* GroupBox6;
    QComboBox* ComboBox1;
    QPushButton* Button1;
    QPushButton* Button2;

public slots:
    void FormActivate();
    void Button1Click();
    void Button2Click();

protected:
    explicit StatusBytesWindow(AppContext& context, const char* className);
    bool event(QEvent* e) override;
    // Fills the boxes from the reply the main window keeps for the status window.
    void fill();
    void applyCaptions();

    AppContext& ctx_;
    std::array<QGroupBox*, 6> groups_{};
    std::array<QCheckBox*, 48> checks_{};
};
