// The six status bytes of the last reply, bit by bit: the behaviour the full and the tabbed
// status windows share. Only the arrangement of the six groups differs between them.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <array>

#include "link/frame_codec.h"
#include "ui/window.h"

class StatusBytesWindow : public ui::Window {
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

    // Ticks the boxes of six status bytes (bit 7 cleared).
    void showStatus(const kasmon::StatusBytes& bytes);
    // Identification's captions of S5 bits 0 and 1.
    void setS5Captions(const QString& bit0, const QString& bit1);

public slots:
    void FormActivate() override;
    void Button1Click();
    void Button2Click();

protected:
    explicit StatusBytesWindow(AppContext& context, const char* className);
    void fill();

    std::array<QGroupBox*, 6> groups_{};
    std::array<QCheckBox*, 48> checks_{};
};
