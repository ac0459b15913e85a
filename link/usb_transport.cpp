#include "link/usb_transport.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "link/frame_codec.h"

namespace kasmon {
namespace {

template <typename Fn>
Fn lookUp(void* library, const char* name) {
    return library ? reinterpret_cast<Fn>(dlsym(library, name)) : nullptr;
}

}  // namespace

UsbTransport::UsbTransport(Clock& clock) : UsbTransport(clock, libraryFromEnvironment()) {}

UsbTransport::UsbTransport(Clock& clock, std::string libraryPath)
    : clock_(clock), libraryPath_(std::move(libraryPath)) {}

UsbTransport::~UsbTransport() {
    usbRelease();
    unloadLibrary();
}

std::string UsbTransport::libraryFromEnvironment() {
    const char* named = std::getenv(kLibraryVariable);
    return named && *named ? std::string(named) : std::string(kDefaultLibrary);
}

bool UsbTransport::usbProbeLibrary() const {
    void* library = dlopen(libraryPath_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    dlclose(library);
    return true;
}

void UsbTransport::unloadLibrary() {
    if (library_) dlclose(library_);
    library_ = nullptr;
    api_ = EntryPoints{};
}

void UsbTransport::reloadLibrary() {
    unloadLibrary();
    library_ = dlopen(libraryPath_.c_str(), RTLD_NOW | RTLD_LOCAL);
    // Every entry point is looked up by name; one the library lacks stays absent.
    api_.init = lookUp<usb0::InitFn>(library_, "usb_init");
    api_.findBusses = lookUp<usb0::FindBussesFn>(library_, "usb_find_busses");
    api_.findDevices = lookUp<usb0::FindDevicesFn>(library_, "usb_find_devices");
    api_.getBusses = lookUp<usb0::GetBussesFn>(library_, "usb_get_busses");
    api_.open = lookUp<usb0::OpenFn>(library_, "usb_open");
    api_.close = lookUp<usb0::CloseFn>(library_, "usb_close");
    api_.setConfiguration = lookUp<usb0::SetConfigurationFn>(library_, "usb_set_configuration");
    api_.claimInterface = lookUp<usb0::ClaimInterfaceFn>(library_, "usb_claim_interface");
    api_.reset = lookUp<usb0::ResetFn>(library_, "usb_reset");
    api_.bulkWrite = lookUp<usb0::BulkWriteFn>(library_, "usb_bulk_write");
    api_.bulkRead = lookUp<usb0::BulkReadFn>(library_, "usb_bulk_read");
}

usb0::DevHandle* UsbTransport::openFirstRegistrar() {
    if (api_.findBusses) api_.findBusses();
    if (api_.findDevices) api_.findDevices();
    usb0::Bus* busses = api_.getBusses ? api_.getBusses() : nullptr;
    for (usb0::Bus* bus = busses; bus; bus = bus->next) {
        for (usb0::Device* device = bus->devices; device; device = device->next) {
            if (device->descriptor.idVendor != kVendorId || device->descriptor.idProduct != kProductId) continue;
            // The first registrar in bus and device order is the one used, whether it opens or not.
            usb0::DevHandle* handle = api_.open ? api_.open(device) : nullptr;
            if (!handle) noteDeniedNode(bus->dirname, device->filename);
            return handle;
        }
    }
    return nullptr;
}

// A registrar that is there but does not open is most often one this user has no right to: its
// device file says so.
void UsbTransport::noteDeniedNode(const char* busName, const char* deviceName) {
    const char* named = std::getenv(kDeviceNodeVariable);
    const std::string node = std::string(named && *named ? named : kDeviceNodeRoot) + "/" + busName + "/" + deviceName;
    if (access(node.c_str(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM)) deniedNode_ = node;
}

bool UsbTransport::usbOpen() {
    usbRelease();
    deniedNode_.clear();
    // A registrar that was unplugged and plugged back is found again: the library is loaded anew
    // and the buses are scanned anew at every opening.
    reloadLibrary();
    if (api_.init) api_.init();
    usb0::DevHandle* handle = openFirstRegistrar();
    if (!handle) return false;
    handle_ = handle;
    const int configured = api_.setConfiguration ? api_.setConfiguration(handle_, kConfiguration) : kAbsentEntryPoint;
    const int claimed =
        configured < 0 ? configured
                       : (api_.claimInterface ? api_.claimInterface(handle_, kInterface) : kAbsentEntryPoint);
    if (claimed < 0) {
        usbRelease();
        return false;
    }
    ready_ = true;
    return true;
}

void UsbTransport::usbRelease() {
    if (handle_ && api_.close) api_.close(handle_);
    handle_ = nullptr;
    ready_ = false;
}

int UsbTransport::usbReset() {
    if (!handle_) return -1;
    return api_.reset ? api_.reset(handle_) : kAbsentEntryPoint;
}

int UsbTransport::usbConnect() {
    ready_ = false;
    if (usbOpen() && handle_ && ready_) return 1;
    usbRelease();
    return 0;
}

int UsbTransport::usbDisconnect() {
    if (handle_) usbReset();
    usbRelease();
    return 1;
}

int UsbTransport::bulkWrite(const uint8_t* bytes, int length, int timeoutMs) {
    if (!api_.bulkWrite) return kAbsentEntryPoint;
    return api_.bulkWrite(handle_, kOutEndpoint, reinterpret_cast<const char*>(bytes), length, timeoutMs);
}

int UsbTransport::bulkRead(uint8_t* buffer, int capacity) {
    if (!api_.bulkRead) return kAbsentEntryPoint;
    const int n = api_.bulkRead(handle_, kInEndpoint, reinterpret_cast<char*>(buffer), capacity, kReadLimitMs);
    // The count comes from outside: never believe more than the room that was offered.
    return std::min(n, capacity);
}

int UsbTransport::usbWrite(const uint8_t* bytes, int length, int timeoutMs) {
    if (!handle_ && !usbOpen()) return -1;
    if (timeoutMs == 0) timeoutMs = kWriteLimitMs;
    int n = bulkWrite(bytes, length, timeoutMs);
    if (n <= 0) {
        if (!usbOpen()) return -1;
        n = bulkWrite(bytes, length, timeoutMs);
    }
    return n;
}

int UsbTransport::usbRead(uint8_t* buffer, int capacity) {
    if (!handle_ && !usbOpen()) return -1;
    int n = bulkRead(buffer, capacity);
    if (n >= 0) return n;
    if (usbOpen()) {
        n = bulkRead(buffer, capacity);
        if (n >= 0) return n;
    }
    return -1;
}

void UsbTransport::recover(int64_t pauseBeforeMs) {
    if (pauseBeforeMs > 0) clock_.sleepMs(pauseBeforeMs);
    usbReset();
    usbRelease();
    clock_.sleepMs(kReopenPauseMs);
    usbOpen();
}

UsbTransport::Collect UsbTransport::collectReply() {
    buffer_.fill(0);
    collected_ = 0;
    feedPosition_ = 0;
    size_t position = 0;
    while (position < buffer_.size()) {
        const int n = usbRead(buffer_.data() + position, static_cast<int>(buffer_.size() - position));
        if (n < 0) return Collect::Failed;
        if (n == 0) break;
        position += static_cast<size_t>(n);
        if (buffer_[position - 1] == ctl::Terminator) break;
    }
    collected_ = position;
    return Collect::Done;
}

WriteOutcome UsbTransport::writeFrame(std::string_view frame) {
    collected_ = 0;
    feedPosition_ = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(frame.data());
    const int length = static_cast<int>(frame.size());
    int failedWrites = 0;
    int failedReads = 0;
    for (;;) {
        // A write that transferred nothing did not carry the frame: it fails like an error.
        if (usbWrite(bytes, length, kWriteLimitMs) <= 0) {
            if (++failedWrites >= kFailureLimit) return WriteOutcome::GaveUp;
            recover(kWriteRecoveryPauseMs);
            continue;
        }
        if (collectReply() == Collect::Done) return WriteOutcome::Sent;
        // The reply could not be read: the whole frame is written again on a reopened device.
        collected_ = 0;
        if (++failedReads >= kFailureLimit) return WriteOutcome::GaveUp;
        recover(0);
    }
}

ReadResult UsbTransport::readByte() {
    if (feedPosition_ >= collected_) return {ReadResult::Kind::Empty, 0};
    const uint8_t b = buffer_[feedPosition_++];
    if (b == 0) {
        // A NUL ends the collected data; the rest is never fed, so the wait runs out its empty reads.
        feedPosition_ = 0;
        collected_ = 0;
        return {ReadResult::Kind::Empty, 0};
    }
    return {ReadResult::Kind::Byte, b};
}

void UsbTransport::purge() {
    collected_ = 0;
    feedPosition_ = 0;
}

}  // namespace kasmon
