// Frames over raw USB bulk transfers to a registrar attached as device 0483:5740, through the USB
// library (libusb 0.1 interface) loaded at run time. Without the library USB is unavailable and
// everything else works.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/clock.h"
#include "link/protocol.h"
#include "link/transport.h"
#include "link/usb0_abi.h"

namespace kasmon {

class UsbTransport final : public Transport {
public:
    static constexpr uint16_t kVendorId = protocol::kUsbVendorId;
    static constexpr uint16_t kProductId = protocol::kUsbProductId;
    static constexpr int kConfiguration = 1;
    static constexpr int kInterface = 0;
    static constexpr int kOutEndpoint = 0x01;
    static constexpr int kInEndpoint = 0x81;
    static constexpr int kWriteLimitMs = 5000;
    static constexpr int kReadLimitMs = 5000;
    // What a call through an entry point the library does not export returns.
    static constexpr int kAbsentEntryPoint = -2;
    // The reply is collected into this many bytes; what does not fit is never read.
    static constexpr size_t kReceiveCapacity = 500;
    // The eleventh failed write, or the eleventh failed read, of one frame ends the exchange.
    static constexpr int kFailureLimit = 11;
    static constexpr int64_t kWriteRecoveryPauseMs = 2000;
    static constexpr int64_t kReopenPauseMs = 1000;
    static constexpr const char* kDefaultLibrary = "libusb-0.1.so.4";
    static constexpr const char* kLibraryVariable = "KASMON_LIBUSB";
    // Where the system keeps the USB device files (bus/device), and the variable that names
    // another folder for them.
    static constexpr const char* kDeviceNodeRoot = "/dev/bus/usb";
    static constexpr const char* kDeviceNodeVariable = "KASMON_USB_DEVICES";

    // Loads the library named by KASMON_LIBUSB, or the default one, when a device is opened.
    explicit UsbTransport(Clock& clock);
    UsbTransport(Clock& clock, std::string libraryPath);
    ~UsbTransport() override;
    UsbTransport(const UsbTransport&) = delete;
    UsbTransport& operator=(const UsbTransport&) = delete;

    // KASMON_LIBUSB when it is set and not empty, otherwise the default library.
    static std::string libraryFromEnvironment();
    const std::string& libraryPath() const { return libraryPath_; }
    // Takes effect at the next opening.
    void setLibraryPath(std::string path) { libraryPath_ = std::move(path); }

    // Whether the library loads; it is released again at once.
    bool usbProbeLibrary() const;
    // Opens the registrar: 1 when it is open, configured and its interface claimed, 0 otherwise
    // (any handle is released). The caller marks the exchange's link idle on success.
    int usbConnect();
    // Resets the open device, then releases it; 1 always, also when the device is already gone.
    int usbDisconnect();
    // Releases any open device, reloads the library, rescans the buses and opens the first device
    // 0483:5740 in bus and device order, with configuration 1 and interface 0. True when it is
    // open and ready.
    bool usbOpen();
    // Closes the open device, if any, and forgets it.
    void usbRelease();
    // Resets the open device: the library's result, or -1 when no device is open.
    int usbReset();
    // Writes to endpoint 0x01 (a time limit of 0 means 5000 ms). Opens the device first when none
    // is open; a write that fails or transfers nothing reopens and writes once more. Returns the
    // bytes written, or a negative number (-1: no device).
    int usbWrite(const uint8_t* bytes, int length, int timeoutMs);
    // Reads at most capacity bytes from endpoint 0x81 within 5000 ms. Opens the device first when
    // none is open; a failed read reopens and reads once more. Returns the bytes read (0 when none
    // came), or -1.
    int usbRead(uint8_t* buffer, int capacity);

    bool libraryLoaded() const { return library_ != nullptr; }
    // The registrar's device file when the last opening failed because this user may not open
    // it; empty otherwise.
    const std::string& deniedNode() const { return deniedNode_; }
    // Set when the last opening completed configuration and interface claim.
    bool ready() const { return ready_; }

    // --- the exchange's side ---
    LinkKind kind() const override { return LinkKind::Usb; }
    bool isOpen() const override { return handle_ != nullptr; }
    // Writes the frame and collects the reply into the receive buffer, recovering from failed
    // transfers by resetting and reopening the device; GaveUp after the eleventh failed write or
    // the eleventh failed read.
    WriteOutcome writeFrame(std::string_view frame) override;
    // The collected bytes, one per read. A NUL byte ends the collected data: that read and every
    // later one bring no byte. Empty reads return at once (the bulk read already waited).
    ReadResult readByte() override;
    // Forgets the collected bytes.
    void purge() override;

    // Bytes collected for the last frame, and how many of them are still to be read.
    size_t collectedBytes() const { return collected_; }
    size_t bytesToRead() const { return collected_ - feedPosition_; }

private:
    struct EntryPoints {
        usb0::InitFn init = nullptr;
        usb0::FindBussesFn findBusses = nullptr;
        usb0::FindDevicesFn findDevices = nullptr;
        usb0::GetBussesFn getBusses = nullptr;
        usb0::OpenFn open = nullptr;
        usb0::CloseFn close = nullptr;
        usb0::SetConfigurationFn setConfiguration = nullptr;
        usb0::ClaimInterfaceFn claimInterface = nullptr;
        usb0::ResetFn reset = nullptr;
        usb0::BulkWriteFn bulkWrite = nullptr;
        usb0::BulkReadFn bulkRead = nullptr;
    };

    void reloadLibrary();
    void unloadLibrary();
    usb0::DevHandle* openFirstRegistrar();
    void noteDeniedNode(const char* busName, const char* deviceName);
    int bulkWrite(const uint8_t* bytes, int length, int timeoutMs);
    int bulkRead(uint8_t* buffer, int capacity);
    // Reset, close, pause and reopen after a failed transfer.
    void recover(int64_t pauseBeforeMs);
    enum class Collect { Done, Failed };
    Collect collectReply();

    Clock& clock_;
    std::string libraryPath_;
    void* library_ = nullptr;
    EntryPoints api_;
    usb0::DevHandle* handle_ = nullptr;
    bool ready_ = false;
    std::string deniedNode_;

    std::array<uint8_t, kReceiveCapacity> buffer_{};
    size_t collected_ = 0;
    size_t feedPosition_ = 0;
};

}  // namespace kasmon
