// The main window's record of connection facts that every other window reads. What the registrar
// itself told (model, version, counts) is the session's Identity; the last reply is the session's.
//
// The facts of the link as the user sees it (whether the serial connection stands, the USB link,
// the line speed, the bank terminal's port) change only through their setters, which tell every
// observer what changed. The main window subscribes and shows them; it decides connect or
// disconnect from them, and another window changes the link by telling them, never by reaching
// into the main window's controls.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kasmon {

// The USB link as the main window shows it.
enum class UsbLink {
    Unavailable,  // the USB library is missing
    Failed,       // the last connection attempt failed
    Idle,         // the library is present, no link
    Up,
};

class ConnectionState {
public:
    enum class Change {
        SerialLink,        // serialLinkUp() changed
        UsbLink,           // usbLink() changed
        LineSpeed,         // lineSpeed() changed
        BankTerminalPort,  // bankTerminalPort() changed
        SerialLinkClosed,  // another window closed the serial port (serialLinkClosed())
    };
    using Observer = std::function<void(Change)>;

    // Keeps an observer subscribed for as long as it lives.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();

    private:
        friend class ConnectionState;
        Subscription(ConnectionState* state, uint64_t id) : state_(state), id_(id) {}
        ConnectionState* state_ = nullptr;
        uint64_t id_ = 0;
    };

    ConnectionState() = default;
    ConnectionState(const ConnectionState&) = delete;
    ConnectionState& operator=(const ConnectionState&) = delete;

    std::string settingsPath;
    int versionOverride = -1;     // [UkrVer] Version
    std::string priorityLevel;    // [Priority] Level
    std::string elJournal;        // [Priority] ElJournal
    // The electronic journal is "КСЕФ": card payments go through the bank terminal whatever the
    // firmware. The settings file may hold the word in code page 1251 or in UTF-8; both count.
    bool journalTakesCardPayments() const;
    bool compactStatusWindow = false;  // [Fiscal Printer] smallform is non-zero
    std::string usbVirtualPortName;    // the registrar's own USB virtual port, or empty
    bool onDeviceVirtualPort = false;
    std::string logFileName;

    // The serial connection stands: the main window offers to end it. The port can be open while it
    // does not stand (an identification answered with a device error leaves it open).
    bool serialLinkUp() const { return serialLinkUp_; }
    void setSerialLinkUp(bool up);
    UsbLink usbLink() const { return usbLink_; }
    void setUsbLink(UsbLink link);
    // The serial line speed in baud: the one chosen for the next connection, then the one the link
    // runs at (a window that moves the registrar to another speed sets it). 0 until one is chosen.
    int lineSpeed() const { return lineSpeed_; }
    void setLineSpeed(int speed);
    // The port that the main window's bank-terminal group tried and remembered; nothing while the
    // group is not connected (the card payment then takes [Priority] PORT).
    const std::optional<std::string>& bankTerminalPort() const { return bankTerminalPort_; }
    void setBankTerminalPort(std::optional<std::string> port);
    // Another window closed the serial port (the registrar left the link for its storage mode, or
    // the port did not open again at a new speed): the serial connection no longer stands, and the
    // observers hear SerialLinkClosed after SerialLink.
    void serialLinkClosed();

    // Subscribes an observer until the returned subscription ends. Observers are told in the order
    // they subscribed, after the fact has changed; one may change a fact in turn.
    [[nodiscard]] Subscription subscribe(Observer observer);

private:
    void notify(Change change);
    void unsubscribe(uint64_t id);

    bool serialLinkUp_ = false;
    UsbLink usbLink_ = UsbLink::Unavailable;
    int lineSpeed_ = 0;
    std::optional<std::string> bankTerminalPort_;
    struct Entry {
        uint64_t id;
        Observer observer;
    };
    std::vector<Entry> observers_;
    uint64_t nextId_ = 1;
};

}  // namespace kasmon
