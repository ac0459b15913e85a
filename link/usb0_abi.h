// The C interface of the USB library (the libusb 0.1 programming interface) as Kasmon uses it:
// the bus and device lists the library builds, and the entry points looked up by name.
// The structures follow the library's binary layout on Linux; only the leading members that the
// transport reads are named with care, the rest are there to keep the offsets right.
#pragma once

#include <cstdint>

namespace kasmon::usb0 {

// Room for a file name in the library's lists: the platform's path limit plus one.
constexpr int kPathCapacity = 4096 + 1;

struct DeviceDescriptor {
    uint8_t bLength;
    uint8_t bDescriptorType;
    uint16_t bcdUSB;
    uint8_t bDeviceClass;
    uint8_t bDeviceSubClass;
    uint8_t bDeviceProtocol;
    uint8_t bMaxPacketSize0;
    uint16_t idVendor;
    uint16_t idProduct;
    uint16_t bcdDevice;
    uint8_t iManufacturer;
    uint8_t iProduct;
    uint8_t iSerialNumber;
    uint8_t bNumConfigurations;
};
static_assert(sizeof(DeviceDescriptor) == 18);

struct ConfigDescriptor;  // never read
struct Bus;

struct Device {
    Device* next;
    Device* prev;
    char filename[kPathCapacity];
    Bus* bus;
    DeviceDescriptor descriptor;
    ConfigDescriptor* config;
    void* dev;
    uint8_t devnum;
    unsigned char num_children;
    Device** children;
};

struct Bus {
    Bus* next;
    Bus* prev;
    char dirname[kPathCapacity];
    Device* devices;
    uint32_t location;
    Device* root_dev;
};

// An open device; the library's own, never looked into.
struct DevHandle;

// Entry points, by the names the library exports them under.
extern "C" {
using InitFn = void (*)();
using FindBussesFn = int (*)();
using FindDevicesFn = int (*)();
using GetBussesFn = Bus* (*)();
using OpenFn = DevHandle* (*)(Device* device);
using CloseFn = int (*)(DevHandle* handle);
using SetConfigurationFn = int (*)(DevHandle* handle, int configuration);
using ClaimInterfaceFn = int (*)(DevHandle* handle, int interface);
using ResetFn = int (*)(DevHandle* handle);
using BulkWriteFn = int (*)(DevHandle* handle, int endpoint, const char* bytes, int size, int timeoutMs);
using BulkReadFn = int (*)(DevHandle* handle, int endpoint, char* bytes, int size, int timeoutMs);
}

}  // namespace kasmon::usb0
