// The connection facts tell their observers what changed, when it changed.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/connection_state.h"

using kasmon::ConnectionState;
using kasmon::UsbLink;
using Change = ConnectionState::Change;

namespace {

// What each observer heard: (observer, change).
using Heard = std::vector<std::pair<int, Change>>;

// Builds the record expected when one change reaches both subscribers: every change appears twice,
// observer 1 before observer 2, in subscription order. An empty list gives an empty record, which
// is how a case says "nobody was told".
Heard toBoth(std::vector<Change> changes) {
    Heard h;
    for (Change c : changes) {
        h.push_back({1, c});
        h.push_back({2, c});
    }
    return h;
}

}  // namespace

// The cases share one state and run in order, so each starts from what the previous one left.
// "serial up again" proves silence only because "serial up" already raised the link, and
// reordering the table changes which cases are repeats.
TEST(ConnectionState, TellsEveryObserverWhatChangedAndNothingWhenItStaysTheSame) {
    ConnectionState s;
    Heard heard;
    auto first = s.subscribe([&](Change c) { heard.push_back({1, c}); });
    auto second = s.subscribe([&](Change c) { heard.push_back({2, c}); });
    // what labels a failure, act calls one setter, told lists the changes each observer must hear,
    // and holds checks the getter afterwards.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<Change> told;
        std::function<bool()> holds;
    };
    // The terminal port is optional, so an empty string and no port are different values: "" after
    // "/dev/ttyS1" is a change, and nullopt after "" is another.
    const Case cases[] = {
        {"serial up", [&] { s.setSerialLinkUp(true); }, {Change::SerialLink}, [&] { return s.serialLinkUp(); }},
        {"serial up again", [&] { s.setSerialLinkUp(true); }, {}, [&] { return s.serialLinkUp(); }},
        {"serial down", [&] { s.setSerialLinkUp(false); }, {Change::SerialLink}, [&] { return !s.serialLinkUp(); }},
        {"usb up", [&] { s.setUsbLink(UsbLink::Up); }, {Change::UsbLink}, [&] { return s.usbLink() == UsbLink::Up; }},
        {"usb up again", [&] { s.setUsbLink(UsbLink::Up); }, {}, [&] { return s.usbLink() == UsbLink::Up; }},
        {"usb failed", [&] { s.setUsbLink(UsbLink::Failed); }, {Change::UsbLink},
         [&] { return s.usbLink() == UsbLink::Failed; }},
        {"speed", [&] { s.setLineSpeed(19200); }, {Change::LineSpeed}, [&] { return s.lineSpeed() == 19200; }},
        {"same speed", [&] { s.setLineSpeed(19200); }, {}, [&] { return s.lineSpeed() == 19200; }},
        {"another speed", [&] { s.setLineSpeed(9600); }, {Change::LineSpeed}, [&] { return s.lineSpeed() == 9600; }},
        {"terminal port", [&] { s.setBankTerminalPort("/dev/ttyS1"); }, {Change::BankTerminalPort},
         [&] { return s.bankTerminalPort() == std::optional<std::string>("/dev/ttyS1"); }},
        {"same terminal port", [&] { s.setBankTerminalPort("/dev/ttyS1"); }, {},
         [&] { return s.bankTerminalPort() == std::optional<std::string>("/dev/ttyS1"); }},
        {"an empty port is a port", [&] { s.setBankTerminalPort(""); }, {Change::BankTerminalPort},
         [&] { return s.bankTerminalPort() == std::optional<std::string>(""); }},
        {"no terminal port", [&] { s.setBankTerminalPort(std::nullopt); }, {Change::BankTerminalPort},
         [&] { return !s.bankTerminalPort(); }},
    };
    for (const Case& c : cases) {
        // Cleared before each act, so the comparison covers only what that one call caused.
        heard.clear();
        c.act();
        EXPECT_EQ(heard, toBoth(c.told)) << c.what;
        EXPECT_TRUE(c.holds()) << c.what;
    }
}

// Another window closed the port: the link is down before anyone hears of the closing, and a
// closing is told every time, also when the link was already shown down.
TEST(ConnectionState, AClosedSerialLinkIsToldAfterTheLinkWentDown) {
    ConnectionState s;
    // Raised before anyone subscribes, so the observer hears nothing of it and only the closing's
    // notifications are recorded.
    s.setSerialLinkUp(true);
    Heard heard;
    std::vector<bool> upWhenTold;
    auto sub = s.subscribe([&](Change c) {
        heard.push_back({1, c});
        // The link state is sampled inside each notification to prove it already reads down by the
        // time any observer is told.
        upWhenTold.push_back(s.serialLinkUp());
    });
    s.serialLinkClosed();
    EXPECT_EQ(heard, (Heard{{1, Change::SerialLink}, {1, Change::SerialLinkClosed}}));
    EXPECT_EQ(upWhenTold, (std::vector<bool>{false, false}));
    heard.clear();
    // The link is already down, so no SerialLink change is told, but SerialLinkClosed is still
    // told again.
    s.serialLinkClosed();
    EXPECT_EQ(heard, (Heard{{1, Change::SerialLinkClosed}}));
}

TEST(ConnectionState, AnEndedSubscriptionHearsNothing) {
    ConnectionState s;
    Heard heard;
    {
        // This subscription ends with its scope, after hearing only the 9600 change.
        auto scoped = s.subscribe([&](Change c) { heard.push_back({1, c}); });
        s.setLineSpeed(9600);
    }
    ConnectionState::Subscription moved;
    {
        auto sub = s.subscribe([&](Change c) { heard.push_back({2, c}); });
        // After the move only the moved-to handle keeps the subscription alive, so observer 2
        // still hears 19200.
        moved = std::move(sub);  // the moved-from one ends without ending the subscription
    }
    s.setLineSpeed(19200);
    // Assigning an empty Subscription ends the one it held, so 115200 reaches nobody.
    moved = {};
    s.setLineSpeed(115200);
    EXPECT_EQ(heard, (Heard{{1, Change::LineSpeed}, {2, Change::LineSpeed}}));
}

// An observer may change a fact or end another observer's subscription while it is told: the
// others hear what is current, and an ended one is not called.
TEST(ConnectionState, AnObserverMayChangeTheStateWhileItIsTold) {
    ConnectionState s;
    Heard heard;
    ConnectionState::Subscription third;
    auto first = s.subscribe([&](Change c) {
        heard.push_back({1, c});
        // Reacts only when the serial link has just dropped while USB is up, moving USB to Idle
        // from inside the notification.
        if (c == Change::SerialLink && !s.serialLinkUp() && s.usbLink() == UsbLink::Up) s.setUsbLink(UsbLink::Idle);
        // On a speed change observer 1 ends observer 3's subscription in the middle of the same
        // round.
        if (c == Change::LineSpeed) third = {};
    });
    auto second = s.subscribe([&](Change c) { heard.push_back({2, c}); });
    third = s.subscribe([&](Change c) { heard.push_back({3, c}); });
    // USB up, then serial up, so the drop below meets observer 1's condition.
    s.setUsbLink(UsbLink::Up);
    s.setSerialLinkUp(true);
    heard.clear();
    s.setSerialLinkUp(false);
    // The nested UsbLink change is delivered to all three observers before observers 2 and 3 hear
    // the SerialLink change that caused it.
    EXPECT_EQ(heard, (Heard{{1, Change::SerialLink},
                            {1, Change::UsbLink},
                            {2, Change::UsbLink},
                            {3, Change::UsbLink},
                            {2, Change::SerialLink},
                            {3, Change::SerialLink}}));
    EXPECT_EQ(s.usbLink(), UsbLink::Idle);
    heard.clear();
    s.setLineSpeed(600);
    // Observer 3 was ended during this round by observer 1 and is not called, although it was
    // subscribed when the round began.
    EXPECT_EQ(heard, (Heard{{1, Change::LineSpeed}, {2, Change::LineSpeed}}));
}
