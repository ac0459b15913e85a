/*
 * Keeps the connection facts and tells subscribed observers when one changes. Each setter stores a
 * value and notifies only when it differs. subscribe returns a move-only Subscription whose end
 * unsubscribes by id, and notify works from a snapshot of ids so observers may re-enter.
 */
#include "shell/connection_state.h"

#include <algorithm>
#include <utility>

#include "i18n/catalogue.h"

namespace kasmon {

ConnectionState::Subscription::Subscription(Subscription&& other) noexcept
    : state_(std::exchange(other.state_, nullptr)), id_(other.id_) {}

// A handle that is assigned over first drops the observer it held, so no observer stays registered
// without a handle. Nulling other's state_ leaves only one handle to unsubscribe.
ConnectionState::Subscription& ConnectionState::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        if (state_) state_->unsubscribe(id_);
        state_ = std::exchange(other.state_, nullptr);
        id_ = other.id_;
    }
    return *this;
}

ConnectionState::Subscription::~Subscription() {
    if (state_) state_->unsubscribe(id_);
}

void ConnectionState::setSerialLinkUp(bool up) {
    if (serialLinkUp_ == up) return;
    serialLinkUp_ = up;
    notify(Change::SerialLink);
}

void ConnectionState::setUsbLink(UsbLink link) {
    if (usbLink_ == link) return;
    usbLink_ = link;
    notify(Change::UsbLink);
}

void ConnectionState::setLineSpeed(int speed) {
    if (lineSpeed_ == speed) return;
    lineSpeed_ = speed;
    notify(Change::LineSpeed);
}

void ConnectionState::setBankTerminalPort(std::optional<std::string> port) {
    if (bankTerminalPort_ == port) return;
    bankTerminalPort_ = std::move(port);
    notify(Change::BankTerminalPort);
}

// SerialLink is sent only if the link was up, because the setter returns early otherwise.
// SerialLinkClosed is sent every time, even when the link was already down.
void ConnectionState::serialLinkClosed() {
    setSerialLinkUp(false);
    notify(Change::SerialLinkClosed);
}

ConnectionState::Subscription ConnectionState::subscribe(Observer observer) {
    // Ids start at 1 and only grow, so a removed id is never handed out again and an old
    // Subscription cannot remove a newer observer.
    const uint64_t id = nextId_++;
    observers_.push_back({id, std::move(observer)});
    return Subscription(this, id);
}

void ConnectionState::unsubscribe(uint64_t id) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [id](const Entry& e) { return e.id == id; }),
                     observers_.end());
}

// An observer may subscribe, unsubscribe or change a fact while it is told: the ones to tell are
// taken first, and each is looked up again before it is called.
void ConnectionState::notify(Change change) {
    std::vector<uint64_t> ids;
    ids.reserve(observers_.size());
    for (const Entry& e : observers_) ids.push_back(e.id);
    for (uint64_t id : ids) {
        auto it = std::find_if(observers_.begin(), observers_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == observers_.end()) continue;
        const Observer observer = it->observer;  // the entry may go while it runs
        observer(change);
    }
}

bool ConnectionState::journalTakesCardPayments() const {
    return elJournal == "\xCA\xD1\xC5\xD4" || elJournal == asIs("КСЕФ");
}

}  // namespace kasmon
