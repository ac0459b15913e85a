// Facts of the registrar protocol that the link, the simulator, the session and the windows share.
#pragma once

#include <cstdint>
#include <string_view>

namespace kasmon::protocol {

// The access password every registrar leaves the factory with.
constexpr std::string_view kDefaultPassword = "418263";

// The registrar on USB, both as a raw bulk device and as its own virtual serial port.
constexpr uint16_t kUsbVendorId = 0x0483;
constexpr uint16_t kUsbProductId = 0x5740;

// Bit of the extended print parameters (field 3 of command 40): 57 mm paper.
constexpr unsigned kNarrowTapeFlag = 0x40;

// Status byte S0, bit 0: the registrar is in service mode.
constexpr uint8_t kS0ServiceMode = 0x01;

// Service parameter 20 (command 136) switches the registrar's remote access; 3 its storage mode.
constexpr int kServiceParamRemoteAccess = 20;
constexpr int kServiceParamStorageMode = 3;

}  // namespace kasmon::protocol
