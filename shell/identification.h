// What identification derives from the registrar's answers: tape width, version, counts, and the
// adaptations of menus, captions and boxes to the connected model.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "link/transport.h"

namespace kasmon {

// Model groups several rules share.
bool modelInGroupA(std::string_view model);  // "4252", or "KSR-21" but neither "KSR-21M" nor "KSR-21L"
bool modelInGroupB(std::string_view model);  // the 57 mm paper models

// The parts a model has: the WiFi and GSM radio modules ("212" models and the KSR-21L), the event
// server link of "Галс" ("WTM-611+") and the acquirer (every model outside group A).
bool modelHasRadioModules(std::string_view model);
bool modelHasEventServer(std::string_view model);
bool modelHasAcquirer(std::string_view model);

// Bit 0x40 of the extended print parameters (field 3 of command 40), read from its leading
// hexadecimal digits; an empty or non-hexadecimal field counts as wide tape.
bool narrowTapeFrom(std::string_view printParams);
// A field read as a decimal number; text that is not a number gives 0.
int decimalFieldOrZero(std::string_view field);
// The payment type count: field 10 as a number, 10 when that gives 0.
int paymentTypeCountFrom(std::string_view field);
// The firmware version a serial identification sets: the reported one for -1, a fixed text for
// 0..3, and the previous one for any other override.
std::string firmwareVersionFor(int versionOverride, std::string_view reported, std::string_view previous);

// The tape width in characters of a model: the header window's line width and the rules' W.
int tapeWidth(std::string_view model, bool narrowTape);

// What a firmware version decides, each in one place.
bool firmwareTakesCashDirectly(std::string_view version);   // service cash by command 110: 2.01, 2.02, 2.03
bool firmwareKeepsLongGoodsCodes(std::string_view version);  // 14-digit goods codes: 2.02, 2.03, 3.00
bool firmwareUploadsControlTape(std::string_view version);   // the control tape upload: 3.02

// Card payments go through the bank terminal on these firmware versions: the version text contains
// "4.00", "4.01", "4.02", "5.00", "5.01", "5.02" or "5.03".
bool firmwareTakesCardPayments(std::string_view version);

// The copies-by-number item opens the compact window (TForm54) for the card-payment firmware and
// "KS-12 1.00", and the full one (TForm41) for all others.
bool copiesByNumberWindowIsCompact(std::string_view firmwareVersion);

// The small-font boxes of the registrar-parameters window a model offers: "Мелкий шрифт в чековой
// ленте" on none (the main window hides it at every connection and nothing shows it again), "Мелкий
// шрифт в контрольной ленте" only on "Voltra KSR-21" (the 57 mm paper models never).
struct SmallFontBoxes {
    bool receiptTape = false;  // TForm26 CheckBox16
    bool controlTape = false;  // TForm26 CheckBox17
};
SmallFontBoxes smallFontBoxes(std::string_view model);

// The adaptations of the model rules. Optional members are left as they were when empty.
struct ModelRules {
    std::optional<bool> wifiGprsEnabled;  // WiFiGPRS1 (serial identification only)
    bool wifiEnabled = false;             // WiFi1
    bool ksr21lEnabled = false;           // VoltraKSR21L1
    bool galsVisible = false;             // N34
    bool vekrVisible = false;             // N35
    int lineWidth = 40;                   // W, the header window's Label6
    std::string s5Bit1Caption;            // status windows, S5 bit 1
    std::string s5Bit0Caption;            // status windows, S5 bit 0
    bool acquirerVisible = true;          // N42 and IDDEV1
    SmallFontBoxes smallFont;         // TForm26 CheckBox16 and CheckBox17
    bool narrowPaperVisible = false;  // TForm26 CheckBox18
};

ModelRules modelRules(std::string_view model, bool narrowTape, LinkKind link);

// The status-bar text of a successful identification or status read.
std::string identificationStatusText(std::string_view model, std::string_view version, std::string_view info,
                                     bool serviceMode);

}  // namespace kasmon
