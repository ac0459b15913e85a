// Values that the main window and identification hand to other windows. Each window takes them
// when it is created and whenever the main window announces new values.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace kasmon {

struct WindowPresets {
    // Command console: visible command groups (1..4) and the four code and parameter rows, read
    // from the settings at every identification.
    int consoleVisibleGroups = 4;
    int consoleGeneration = 0;  // grows each time the rows are read anew; the console then takes them
    std::array<std::string, 4> consoleCodes;   // code page 1251
    std::array<std::string, 4> consoleParams;  // code page 1251

    // Header window: the tape warning (Label5), the line width W (Label6) and the initial width
    // mode of every line ([Fiscal Printer] HeadFootPar).
    std::string headerTapeWarning;  // UTF-8
    int headerLineWidth = 40;
    int headerWidthMode = 0;

    // Registrar-parameters window: the speed list entry of the connection (-1 leaves it), and the
    // two small-font boxes and the 57 mm paper box.
    int registrarSpeedIndex = -1;
    bool smallFontReceiptVisible = false;
    bool smallFontControlTapeVisible = false;
    bool narrowPaperVisible = false;

    // KSR-21L initialisation window: provider, USSD and PIN boxes (code page 1251).
    std::string ksrProvider;
    std::string ksrUssd;
    std::string ksrPinCode;

    // Receipt window: the bank terminal's port name ([Priority] PORT).
    std::string bankTerminalPort;

    // Status windows: the captions of S5 bits 0 and 1 (UTF-8).
    std::string s5Bit0Caption = "(1) Денежный ящик закрыт";
    std::string s5Bit1Caption = "(2) Резерв";
};

}  // namespace kasmon
