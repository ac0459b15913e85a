// A stand-in for the USB library (libusb 0.1 interface) for tests: simulated registrars behind bulk
// endpoints 0x01 (requests) and 0x81 (replies), on buses laid out as a test asks, with faults on
// demand. Built as libfake_usb0.so; the variants built with FAKE_USB_WITHOUT_IO or
// FAKE_USB_WITHOUT_BUS_LIST lack some entry points.
//
// Tests steer it through fake_usb_control (looked up with dlsym) or, for a child process, through
// the variable FAKE_USB_CONTROL (commands separated by ';', applied when the library is first
// used). Commands:
//   reset                      one registrar on one bus, no faults, counters at 0
//   layout BUSES               buses separated by '|', each a run of R (registrar) and F (another
//                              device); registrars are numbered 0, 1, ... in that order
//   unplug / plug              every device leaves / comes back (registrars keep their state);
//                              handles opened before an unplug stay dead
//   refuse-configuration       usb_set_configuration fails from now on
//   refuse-interface           usb_claim_interface fails from now on
//   zero-writes N              the next N bulk writes transfer nothing (0)
//   fail-writes N              the next N bulk writes fail
//   fail-reads N               the next N bulk reads fail
//   inject HEX                 bytes read before anything the registrars send
//   flood N                    N noise bytes (0xAA) read before anything the registrars send
//   overcount N                the next bulk read reports N bytes more than it delivered
//   fault CODE:KIND[:COUNT]    a scripted fault for every registrar ("80:busy=3000", "*:silent")
//   devfs ROOT                 usb_open opens the device file ROOT/BUS/DEVICE first and fails as
//                              the system's library does when this user may not open it
//   count WHAT [I]             returns a counter: inits, opens, closes, resets, configurations,
//                              claims, writes, reads, handles (open now), frames I (requests
//                              registrar I received), executions I (commands it executed)
// A bulk read with nothing to deliver within its time limit fails with -ETIMEDOUT, as the library's
// does; the simulated registrars keep their own virtual time, advanced by those limits.
// The library is linked so that it stays loaded when it is released: the simulated devices keep
// their state while the program reloads the library, as a real device does.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "link/clock.h"
#include "link/protocol.h"
#include "link/usb0_abi.h"
#include "sim/faults.h"
#include "sim/registrar.h"

#define FAKE_USB_EXPORT extern "C" __attribute__((visibility("default")))

using kasmon::usb0::Bus;
using kasmon::usb0::Device;

struct kasmon::usb0::DevHandle {
    size_t device = 0;        // index into the plugged devices
    uint64_t generation = 0;  // plug generation the handle was opened in
    bool configured = false;
    bool claimed = false;
};
using kasmon::usb0::DevHandle;

namespace {

constexpr uint16_t kRegistrarVendor = kasmon::protocol::kUsbVendorId;
constexpr uint16_t kRegistrarProduct = kasmon::protocol::kUsbProductId;
constexpr int kOutEndpoint = 0x01;
constexpr int kInEndpoint = 0x81;

struct SimDevice {
    bool registrar = false;
    int registrarIndex = -1;
    int bus = 0;
    kasmon::FakeClock clock;
    std::unique_ptr<sim::Registrar> model;
};

struct Counters {
    int inits = 0, opens = 0, closes = 0, resets = 0, configurations = 0, claims = 0, writes = 0, reads = 0;
};

struct Fake {
    std::vector<std::unique_ptr<SimDevice>> devices;
    int busCount = 0;
    bool plugged = true;
    uint64_t generation = 1;
    bool initialised = false;
    bool refuseConfiguration = false;
    bool refuseInterface = false;
    std::string deviceFiles;  // the folder of the device files, when usb_open is to check them
    int zeroWrites = 0;
    int failWrites = 0;
    int failReads = 0;
    int overcount = 0;
    std::string injected;
    std::vector<sim::ScriptedFault> faults;
    Counters counters;
    // Handles the program has not closed (a library variant without usb_close never sees them
    // closed) are freed with the library's state at exit.
    struct OwnedHandles : std::set<DevHandle*> {
        OwnedHandles() = default;
        OwnedHandles(const OwnedHandles&) = delete;
        OwnedHandles& operator=(const OwnedHandles&) = delete;
        OwnedHandles(OwnedHandles&& other) noexcept : std::set<DevHandle*>(std::move(other)) { other.clear(); }
        OwnedHandles& operator=(OwnedHandles&& other) noexcept {
            for (DevHandle* h : *this) delete h;
            std::set<DevHandle*>::operator=(std::move(other));
            other.clear();
            return *this;
        }
        ~OwnedHandles() {
            for (DevHandle* h : *this) delete h;
        }
    };
    OwnedHandles handles;

    // The lists usb_get_busses hands out, rebuilt by every scan.
    std::vector<std::unique_ptr<Bus>> busList;
    std::vector<std::unique_ptr<Device>> deviceList;
    bool bussesFound = false;

    Fake() {
        layout("R");
        if (const char* steps = std::getenv("FAKE_USB_CONTROL")) {
            std::stringstream in(steps);
            std::string step;
            while (std::getline(in, step, ';'))
                if (!step.empty()) control(step);
        }
    }

    bool layout(const std::string& buses) {
        std::vector<std::unique_ptr<SimDevice>> next;
        int bus = 0;
        int registrars = 0;
        for (char c : buses) {
            if (c == '|') {
                ++bus;
            } else if (c == 'R' || c == 'F') {
                auto d = std::make_unique<SimDevice>();
                d->bus = bus;
                d->registrar = c == 'R';
                if (d->registrar) {
                    d->registrarIndex = registrars++;
                    sim::Registrar::Options options;
                    // Registrar i has serial number VT3710001ii.
                    char digits[4];
                    std::snprintf(digits, sizeof digits, "%02d", d->registrarIndex % 100);
                    options.serialNumber = std::string("VT3710001") + digits;
                    d->model = std::make_unique<sim::Registrar>(d->clock, options);
                }
                next.push_back(std::move(d));
            } else if (c != ' ') {
                return false;
            }
        }
        devices = std::move(next);
        busCount = buses.empty() ? 0 : bus + 1;
        ++generation;  // handles to the old devices are dead
        busList.clear();
        deviceList.clear();
        bussesFound = false;
        return true;
    }

    void reset() {
        for (DevHandle* h : handles) delete h;
        handles.clear();
        *this = Fake{NoEnvironment{}};
        layout("R");
    }

    struct NoEnvironment {};
    explicit Fake(NoEnvironment) {}

    SimDevice* live(DevHandle* h) {
        if (!h || !handles.count(h)) return nullptr;
        if (!plugged || h->generation != generation || h->device >= devices.size()) return nullptr;
        return devices[h->device].get();
    }

    int count(const std::string& what, int index) {
        auto registrar = [&](int i) -> sim::Registrar* {
            for (auto& d : devices)
                if (d->registrarIndex == i) return d->model.get();
            return nullptr;
        };
        if (what == "inits") return counters.inits;
        if (what == "opens") return counters.opens;
        if (what == "closes") return counters.closes;
        if (what == "resets") return counters.resets;
        if (what == "configurations") return counters.configurations;
        if (what == "claims") return counters.claims;
        if (what == "writes") return counters.writes;
        if (what == "reads") return counters.reads;
        if (what == "handles") return static_cast<int>(handles.size());
        if (what == "frames") {
            sim::Registrar* r = registrar(index);
            return r ? static_cast<int>(r->journal().size()) : -1;
        }
        if (what == "executions") {
            sim::Registrar* r = registrar(index);
            return r ? static_cast<int>(r->totalExecutions()) : -1;
        }
        return -1;
    }

    static bool parseHex(const std::string& text, std::string& out) {
        std::string digits;
        for (char c : text)
            if (c != ' ') digits.push_back(c);
        if (digits.size() % 2) return false;
        for (size_t i = 0; i < digits.size(); i += 2) {
            char* end = nullptr;
            const std::string pair = digits.substr(i, 2);
            const long v = std::strtol(pair.c_str(), &end, 16);
            if (*end) return false;
            out.push_back(static_cast<char>(v));
        }
        return true;
    }

    int control(const std::string& command) {
        std::stringstream in(command);
        std::string verb;
        in >> verb;
        std::string rest;
        std::getline(in, rest);
        rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
        const int number = std::atoi(rest.c_str());
        if (verb == "reset") {
            reset();
        } else if (verb == "layout") {
            return layout(rest) ? 0 : -1;
        } else if (verb == "unplug") {
            plugged = false;
            ++generation;
        } else if (verb == "plug") {
            plugged = true;
        } else if (verb == "refuse-configuration") {
            refuseConfiguration = true;
        } else if (verb == "devfs") {
            deviceFiles = rest;
        } else if (verb == "refuse-interface") {
            refuseInterface = true;
        } else if (verb == "zero-writes") {
            zeroWrites = number;
        } else if (verb == "fail-writes") {
            failWrites = number;
        } else if (verb == "fail-reads") {
            failReads = number;
        } else if (verb == "inject") {
            return parseHex(rest, injected) ? 0 : -1;
        } else if (verb == "flood") {
            injected.append(static_cast<size_t>(std::max(number, 0)), '\xAA');
        } else if (verb == "overcount") {
            overcount = number;
        } else if (verb == "fault") {
            auto fault = sim::parseScriptedFault(rest);
            if (!fault) return -1;
            for (auto& d : devices)
                if (d->model) d->model->addFault(*fault);
        } else if (verb == "count") {
            std::stringstream words(rest);
            std::string what;
            int index = 0;
            words >> what >> index;
            return count(what, index);
        } else {
            return -1;
        }
        return 0;
    }

    void scanBusses() {
        busList.clear();
        deviceList.clear();
        for (int b = 0; b < busCount; ++b) {
            auto bus = std::make_unique<Bus>();
            std::memset(bus.get(), 0, sizeof(Bus));
            std::snprintf(bus->dirname, sizeof bus->dirname, "%03d", b + 1);
            bus->location = static_cast<uint32_t>(b + 1);
            if (!busList.empty()) {
                busList.back()->next = bus.get();
                bus->prev = busList.back().get();
            }
            busList.push_back(std::move(bus));
        }
        bussesFound = true;
    }

    void scanDevices() {
        deviceList.clear();
        if (!bussesFound) return;
        for (auto& b : busList) b->devices = nullptr;
        if (!plugged) return;
        std::vector<Device*> last(busList.size(), nullptr);
        for (size_t i = 0; i < devices.size(); ++i) {
            const SimDevice& sd = *devices[i];
            if (sd.bus >= static_cast<int>(busList.size())) continue;
            auto d = std::make_unique<Device>();
            std::memset(d.get(), 0, sizeof(Device));
            Bus* bus = busList[static_cast<size_t>(sd.bus)].get();
            std::snprintf(d->filename, sizeof d->filename, "%03zu", i + 1);
            d->bus = bus;
            d->descriptor.bLength = 18;
            d->descriptor.bDescriptorType = 1;
            d->descriptor.idVendor = sd.registrar ? kRegistrarVendor : 0x1D6B;
            d->descriptor.idProduct = sd.registrar ? kRegistrarProduct : 0x0002;
            d->devnum = static_cast<uint8_t>(i + 1);
            d->dev = reinterpret_cast<void*>(i + 1);  // which simulated device this is
            Device*& tail = last[static_cast<size_t>(sd.bus)];
            if (tail) {
                tail->next = d.get();
                d->prev = tail;
            } else {
                bus->devices = d.get();
            }
            tail = d.get();
            deviceList.push_back(std::move(d));
        }
    }

    // Bytes for a bulk read: injected bytes first, then what the registrar sends within the limit.
    int read(SimDevice& d, char* bytes, int size, int timeoutMs) {
        std::string out = std::move(injected);
        injected.clear();
        if (out.empty() && d.model) {
            int64_t wait = d.model->msUntilOutput();
            if (wait < 0 || wait > timeoutMs) {
                d.clock.advance(timeoutMs);
                return -ETIMEDOUT;
            }
            d.clock.advance(wait);
            d.model->takeOutput(out);
        }
        if (out.empty()) return -ETIMEDOUT;
        const size_t n = std::min(out.size(), static_cast<size_t>(std::max(size, 0)));
        std::memcpy(bytes, out.data(), n);
        // What did not fit waits for the next read.
        injected = out.substr(n);
        int reported = static_cast<int>(n) + overcount;
        overcount = 0;
        return reported;
    }
};

Fake& fake() {
    static Fake instance;
    return instance;
}

}  // namespace

FAKE_USB_EXPORT int fake_usb_control(const char* command) { return command ? fake().control(command) : -1; }

#ifndef FAKE_USB_WITHOUT_IO
FAKE_USB_EXPORT void usb_init() {
    ++fake().counters.inits;
    fake().initialised = true;
}
#endif

FAKE_USB_EXPORT int usb_find_busses() {
    Fake& f = fake();
#ifndef FAKE_USB_WITHOUT_IO
    if (!f.initialised) return 0;
#endif
    f.scanBusses();
    return static_cast<int>(f.busList.size());
}

FAKE_USB_EXPORT int usb_find_devices() {
    Fake& f = fake();
    f.scanDevices();
    return static_cast<int>(f.deviceList.size());
}

#ifndef FAKE_USB_WITHOUT_BUS_LIST
FAKE_USB_EXPORT Bus* usb_get_busses() {
    Fake& f = fake();
    return f.busList.empty() ? nullptr : f.busList.front().get();
}
#endif

FAKE_USB_EXPORT DevHandle* usb_open(Device* device) {
    Fake& f = fake();
    bool known = false;
    for (auto& d : f.deviceList) known = known || d.get() == device;
    if (!known || !f.plugged) return nullptr;
    if (!f.deviceFiles.empty()) {
        const std::string node = f.deviceFiles + "/" + device->bus->dirname + "/" + device->filename;
        const int fd = ::open(node.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) return nullptr;
        ::close(fd);
    }
    ++f.counters.opens;
    auto* h = new DevHandle;
    h->device = reinterpret_cast<size_t>(device->dev) - 1;
    h->generation = f.generation;
    f.handles.insert(h);
    return h;
}

#ifndef FAKE_USB_WITHOUT_IO
FAKE_USB_EXPORT int usb_close(DevHandle* handle) {
    Fake& f = fake();
    if (!f.handles.erase(handle)) return -EINVAL;
    ++f.counters.closes;
    delete handle;
    return 0;
}
#endif

FAKE_USB_EXPORT int usb_set_configuration(DevHandle* handle, int configuration) {
    Fake& f = fake();
    ++f.counters.configurations;
    if (!f.live(handle)) return -ENODEV;
    if (f.refuseConfiguration || configuration != 1) return -EBUSY;
    handle->configured = true;
    return 0;
}

FAKE_USB_EXPORT int usb_claim_interface(DevHandle* handle, int interface) {
    Fake& f = fake();
    ++f.counters.claims;
    if (!f.live(handle)) return -ENODEV;
    if (f.refuseInterface || interface != 0 || !handle->configured) return -EBUSY;
    handle->claimed = true;
    return 0;
}

#ifndef FAKE_USB_WITHOUT_IO
FAKE_USB_EXPORT int usb_reset(DevHandle* handle) {
    Fake& f = fake();
    ++f.counters.resets;
    SimDevice* d = f.live(handle);
    if (!d) return -ENODEV;
    if (d->model) d->model->discardOutput();
    return 0;
}
#endif

FAKE_USB_EXPORT int usb_bulk_write(DevHandle* handle, int endpoint, const char* bytes, int size, int timeoutMs) {
    Fake& f = fake();
    ++f.counters.writes;
    SimDevice* d = f.live(handle);
    if (!d) return -ENODEV;
    if (endpoint != kOutEndpoint || !handle->claimed || size < 0 || timeoutMs <= 0) return -EINVAL;
    if (f.failWrites > 0) {
        --f.failWrites;
        return -EIO;
    }
    if (f.zeroWrites > 0) {
        --f.zeroWrites;
        return 0;
    }
    if (d->model) d->model->receive(std::string_view(bytes, static_cast<size_t>(size)));
    return size;
}

#ifndef FAKE_USB_WITHOUT_IO
FAKE_USB_EXPORT int usb_bulk_read(DevHandle* handle, int endpoint, char* bytes, int size, int timeoutMs) {
    Fake& f = fake();
    ++f.counters.reads;
    SimDevice* d = f.live(handle);
    if (!d) return -ENODEV;
    if (endpoint != kInEndpoint || !handle->claimed || size <= 0 || timeoutMs <= 0) return -EINVAL;
    if (f.failReads > 0) {
        --f.failReads;
        return -EIO;
    }
    return f.read(*d, bytes, size, timeoutMs);
}
#endif
