/*
 * Turns the registrar's model name, firmware version and reply fields into the rules the windows
 * adapt to. Model tests are substring matches on the model name, and firmware tests are exact or
 * substring matches on the version text. modelRules combines the group tests, the tape width and
 * the link kind into one ModelRules value.
 */
#include "shell/identification.h"

#include <array>
#include <cstdlib>
#include <initializer_list>

#include "i18n/catalogue.h"
#include "link/hex.h"
#include "link/protocol.h"

namespace kasmon {
namespace {

bool has(std::string_view model, std::string_view part) { return model.find(part) != std::string_view::npos; }

}  // namespace

bool modelInGroupA(std::string_view model) {
    // "KSR-21M" and "KSR-21L" also contain "KSR-21", so they are excluded one by one: "Voltra
    // KSR-21" is in group A, "Voltra KSR-21M" is not.
    return has(model, "4252") || (has(model, "KSR-21") && !has(model, "KSR-21M") && !has(model, "KSR-21L"));
}

bool modelInGroupB(std::string_view model) {
    static constexpr std::array<std::string_view, 7> kExact = {"Voltra RG-T2",   "Voltra RG-T99", "Voltra RG-621",
                                                               "Voltra RG-431",  "Voltra RG-8208", "KSR-21L",
                                                               "KSR-21M"};
    // The listed names must match whole; only the eRG-3591 family matches by substring.
    for (auto m : kExact)
        if (model == m) return true;
    return has(model, "eRG-3591");
}

bool modelHasRadioModules(std::string_view model) { return has(model, "212") || has(model, "KSR-21L"); }
bool modelHasEventServer(std::string_view model) { return has(model, "WTM-611+"); }
bool modelHasAcquirer(std::string_view model) { return !modelInGroupA(model); }

bool narrowTapeFrom(std::string_view printParams) {
    unsigned long value = 0;
    for (char c : printParams) {
        const int d = hexDigitValue(c);
        // Reading stops at the first non-hexadecimal character, and each step is masked to 32 bits
        // so a long field wraps instead of growing. For "1F;" the value is 0x1F.
        if (d < 0) break;
        value = (value * 16 + static_cast<unsigned long>(d)) & 0xFFFFFFFFul;
    }
    return (value & protocol::kNarrowTapeFlag) != 0;
}

int decimalFieldOrZero(std::string_view field) {
    std::string s(field);
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // Only the leading number counts: "12abc" gives 12, while "abc" and "" give 0.
    if (end == s.c_str()) return 0;
    return static_cast<int>(v);
}

int paymentTypeCountFrom(std::string_view field) {
    const int n = decimalFieldOrZero(field);
    // A field of "0", "" or "x" gives 10; "4" gives 4.
    return n == 0 ? 10 : n;
}

std::string firmwareVersionFor(int versionOverride, std::string_view reported, std::string_view previous) {
    switch (versionOverride) {
    case -1: return std::string(reported);
    case 0: return "2.01";
    case 1: return "2.02";
    case 2: return "3.00";
    case 3: return "3.01";
    // An override of 4 or -2 keeps the version that was already set.
    default: return std::string(previous);
    }
}

int tapeWidth(std::string_view model, bool narrowTape) {
    // The first four checks return at once and so win over the name list below. "Voltra RG-4252T"
    // reaches the list and gets 38, since no later name matches it.
    if (has(model, "KS-12")) return 32;
    if (has(model, "8280")) return narrowTape ? 42 : 44;
    if (has(model, "621")) return narrowTape ? 42 : 48;
    if (has(model, "Voltra RG-T99") || has(model, "Voltra RG-431") || has(model, "eRG-3591")) return narrowTape ? 40 : 42;
    // The last matching name decides: "KSR-2121" is a 212.
    int w = 40;
    if (has(model, "4252")) w = 38;
    if (has(model, "KSR-21")) w = 32;
    if (has(model, "371")) w = 40;
    if (has(model, "4641")) w = 36;
    if (has(model, "212")) w = 32;
    return w;
}

namespace {
bool oneOf(std::string_view version, std::initializer_list<std::string_view> versions) {
    for (std::string_view v : versions)
        if (version == v) return true;
    return false;
}
}  // namespace

bool firmwareTakesCashDirectly(std::string_view version) { return oneOf(version, {"2.01", "2.02", "2.03"}); }
bool firmwareKeepsLongGoodsCodes(std::string_view version) { return oneOf(version, {"2.02", "2.03", "3.00"}); }
bool firmwareUploadsControlTape(std::string_view version) { return oneOf(version, {"3.02"}); }

// Unlike the exact tests above, a contained version counts here: "KS-12 4.01" takes card payments.
bool firmwareTakesCardPayments(std::string_view version) {
    for (std::string_view v : {"4.00", "4.01", "4.02", "5.00", "5.01", "5.02", "5.03"})
        if (has(version, v)) return true;
    return false;
}

bool copiesByNumberWindowIsCompact(std::string_view firmwareVersion) {
    return firmwareTakesCardPayments(firmwareVersion) || has(firmwareVersion, "KS-12 1.00");
}

SmallFontBoxes smallFontBoxes(std::string_view model) {
    SmallFontBoxes b;
    // The box is on only for a model named exactly "Voltra KSR-21".
    b.controlTape = model == "Voltra KSR-21" && !modelInGroupB(model);
    return b;
}

ModelRules modelRules(std::string_view model, bool narrowTape, LinkKind link) {
    ModelRules r;
    const bool ksr21l = has(model, "KSR-21L");
    // Over USB the radio-module models get WiFi1, and wifiGprsEnabled stays empty so WiFiGPRS1 is
    // left as it was. Over serial, WiFiGPRS1 follows the radio modules while WiFi1 is on only for
    // the KSR-21L.
    if (link == LinkKind::Usb) {
        r.wifiEnabled = modelHasRadioModules(model);
    } else {
        r.wifiGprsEnabled = modelHasRadioModules(model);
        r.wifiEnabled = ksr21l;
    }
    r.ksr21lEnabled = ksr21l;
    r.galsVisible = modelHasEventServer(model);
    r.vekrVisible = has(model, "eRG-3591");

    r.lineWidth = tapeWidth(model, narrowTape);

    const bool groupA = modelInGroupA(model);
    // Group A models give S5 bits 1 and 0 their own meanings. For the others bit 1 is reserved,
    // and bit 0 is reserved over USB but shows the cash drawer over serial.
    if (groupA) {
        r.s5Bit1Caption = tx("(2)Не все чеки переданы в модем, база товаров не обнулена");
        r.s5Bit0Caption = tx("(1)Блокировка 72 часа, данные не переданы");
    } else {
        r.s5Bit1Caption = tx("(2) Резерв");
        r.s5Bit0Caption = link == LinkKind::Usb ? tx("(1) Резерв") : tx("(1) Денежный ящик закрыт");
    }
    r.acquirerVisible = modelHasAcquirer(model);

    r.smallFont = smallFontBoxes(model);
    r.narrowPaperVisible = modelInGroupB(model);
    return r;
}

std::string identificationStatusText(std::string_view model, std::string_view version, std::string_view info,
                                     bool serviceMode) {
    // The model, version and info fill %1, %2 and %3 in order; service mode appends its marker.
    std::string s = txf("   Модель:%1,    Версия:%2,     %3.", model, version, info);
    if (serviceMode) s += tx(" Сервис.реж.");
    return s;
}

}  // namespace kasmon
