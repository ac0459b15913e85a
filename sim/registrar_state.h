// What the simulated registrar remembers between commands; its status bytes follow from it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "link/frame_codec.h"

namespace sim {

// Status bits, by byte, as the registrar reports them (bit 7 of every byte is always set).
namespace status {
constexpr uint8_t AlwaysSet = 0x80;
// S0 general state
constexpr uint8_t ServiceMode = 0x01;
constexpr uint8_t ClockNotSet = 0x04;
// S4 fiscal memory
constexpr uint8_t SerialProgrammed = 0x01;
constexpr uint8_t Fiscalised = 0x02;
constexpr uint8_t IdDevSet = 0x10;
// S5 additional states
constexpr uint8_t DrawerClosed = 0x01;
constexpr uint8_t ShiftOpen = 0x10;
}  // namespace status

// Bit of the extended print parameters (command 40, field 3) that selects 57 mm paper.
constexpr uint8_t kNarrowPaperFlag = 0x40;

constexpr const char* kDefaultPassword = "418263";

struct RegistrarState {
    // Identity.
    std::string modelName = "Voltra RG-T371";
    std::string firmwareVersion = "3.01";
    std::string serialNumber = "VT371000123";  // 11 characters; empty when not programmed
    std::string fiscalNumber;                  // 10 characters once fiscalised
    std::string idNumber;                      // identification number, 12 characters
    std::string taxNumber;                     // 12 characters
    std::string idDev;

    // Access passwords of the operating modes.
    std::string programmingPassword = kDefaultPassword;
    std::string reportsPassword = kDefaultPassword;
    std::string administratorPassword = kDefaultPassword;

    // The registrar's clock runs as the host clock plus this offset; setting the date and time
    // changes the offset.
    std::chrono::milliseconds clockOffset{0};
    bool clockNotSet = false;

    // Modes.
    bool serviceMode = false;
    bool fiscalised = false;
    bool shiftOpen = false;
    bool drawerClosed = false;
    uint8_t receiptState = 0;  // S2 low four bits: 0 document closed

    // Registrar parameters (commands 39 and 40).
    int lineSpeed = 115200;
    int printContrast = 0;
    uint16_t documentFlags = 0x0000;
    uint8_t extendedPrintFlags = 0x00;  // kNarrowPaperFlag set: 57 mm paper
    uint8_t drawerOpenImpulse = 0x32;
    uint8_t drawerCloseImpulse = 0x32;
    int goodsNameChars = 40;

    // Capacities reported by the diagnostic information (command 128).
    int logoCapacityBytes = 4800;  // largest logo height is capacity * 8 / width
    int logoMaxWidth = 384;
    int zReportCount = 0;
    int taxGroupCount = 5;
    int paymentTypeCount = 10;

    // Bits that nothing models yet, ORed into the status bytes as they are.
    kasmon::StatusBytes extraStatus{};

    kasmon::StatusBytes statusBytes() const {
        kasmon::StatusBytes s = extraStatus;
        if (serviceMode) s[0] |= status::ServiceMode;
        if (clockNotSet) s[0] |= status::ClockNotSet;
        s[2] |= static_cast<uint8_t>(receiptState & 0x0F);
        if (!serialNumber.empty()) s[4] |= status::SerialProgrammed;
        if (fiscalised) s[4] |= status::Fiscalised;
        if (!idDev.empty()) s[4] |= status::IdDevSet;
        if (drawerClosed) s[5] |= status::DrawerClosed;
        if (shiftOpen) s[5] |= status::ShiftOpen;
        for (uint8_t& b : s) b |= status::AlwaysSet;
        return s;
    }
};

}  // namespace sim
