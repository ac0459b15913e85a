// The USB transport and the exchange over it, against the fake USB library (a simulated registrar
// behind bulk endpoints 0x01 and 0x81).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "link/command_exchange.h"
#include "link/usb_transport.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;

namespace {

// The fake library's control, reached the way a program reaches the real library: by name.
class FakeUsb {
public:
    explicit FakeUsb(const char* path) : library_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        if (library_) control_ = reinterpret_cast<int (*)(const char*)>(dlsym(library_, "fake_usb_control"));
        if (control_) control_("reset");
    }
    ~FakeUsb() {
        if (library_) dlclose(library_);
    }
    bool loaded() const { return control_ != nullptr; }
    int operator()(const std::string& command) const { return control_(command.c_str()); }
    int count(const std::string& what) const { return control_(("count " + what).c_str()); }

private:
    void* library_;
    int (*control_)(const char*) = nullptr;
};

std::string frame(uint8_t code, std::string_view params, uint8_t seq = 0x21) {
    std::string f;
    FrameCodec::buildRequest(code, params, seq, f);
    return f;
}

struct UsbTest : ::testing::Test {
    FakeUsb fake{KASMON_FAKE_USB};
    FakeClock clock;
    UsbTransport usb{clock, KASMON_FAKE_USB};
    CommandExchange ex{clock};

    void SetUp() override { ASSERT_TRUE(fake.loaded()) << dlerror(); }

    // Connects as the main window does: open the registrar, then attach the link (marks it idle).
    void connect() {
        ASSERT_EQ(usb.usbConnect(), 1);
        ex.setTransport(&usb);
    }
    const CommandReply* model() { return ex.SendCommand(0x80, "418263;"); }
};

}  // namespace

TEST_F(UsbTest, ExchangeOverUsb) {
    connect();
    EXPECT_EQ(ex.linkKind(), LinkKind::Usb);
    const CommandReply* r = model();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(r->errorCode, "0000");
    EXPECT_EQ(r->field(0), "Voltra RG-T371");
    EXPECT_EQ(r->rawReply.front(), ctl::Preamble);
    EXPECT_EQ(static_cast<uint8_t>(r->rawReply.back()), ctl::Terminator);
    EXPECT_EQ(fake.count("frames 0"), 1);
    EXPECT_EQ(fake.count("writes"), 1);
    EXPECT_EQ(clock.elapsedMs(), 0);
    EXPECT_TRUE(ex.linkIdle());

    // The device stays open between commands.
    ASSERT_NE(ex.SendCommand(0x28, "418263;"), nullptr);
    EXPECT_EQ(ex.reply().statusWord, 0u);
    EXPECT_EQ(fake.count("opens"), 1);
    EXPECT_EQ(fake.count("executions 0"), 2);
}

TEST_F(UsbTest, EveryOpeningReloadsTheLibraryAndScansAgain) {
    ASSERT_TRUE(usb.usbOpen());
    EXPECT_TRUE(usb.ready());
    ASSERT_TRUE(usb.usbOpen());
    EXPECT_EQ(fake.count("inits"), 2);
    EXPECT_EQ(fake.count("opens"), 2);
    EXPECT_EQ(fake.count("handles"), 1) << "the earlier handle is closed before the next opening";
    EXPECT_EQ(fake.count("configurations"), 2);
    EXPECT_EQ(fake.count("claims"), 2);
}

TEST_F(UsbTest, FirstRegistrarInBusAndDeviceOrderIsUsed) {
    struct Case {
        std::string layout;
        int connects;  // what usbConnect returns
    };
    // Registrars are numbered in bus and device order; registrar 0 must get the command.
    const std::vector<Case> cases = {
        {"R R", 1}, {"F R R", 1}, {"F R | R", 1}, {"F | F R | R", 1}, {"F | R | R R", 1},
        {"F F | F", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("layout \"" + c.layout + "\"");
        ASSERT_EQ(fake("reset"), 0);
        ASSERT_EQ(fake("layout " + c.layout), 0);
        ASSERT_EQ(usb.usbConnect(), c.connects);
        if (!c.connects) {
            EXPECT_FALSE(usb.isOpen());
            EXPECT_EQ(fake.count("handles"), 0);
            continue;
        }
        ex.setTransport(&usb);
        ASSERT_NE(model(), nullptr);
        EXPECT_EQ(ex.reply().statusWord, 0u);
        EXPECT_TRUE(ex.reply().field(2).ends_with(" VT371000100")) << "serial number of registrar 0";
        EXPECT_EQ(fake.count("frames 0"), 1);
        EXPECT_EQ(fake.count("frames 1"), 0);
        usb.usbRelease();
    }
}

TEST_F(UsbTest, ConfigurationOrInterfaceRefusedReleasesTheHandle) {
    for (const char* refusal : {"refuse-configuration", "refuse-interface"}) {
        SCOPED_TRACE(refusal);
        fake("reset");
        fake(refusal);
        EXPECT_EQ(usb.usbConnect(), 0);
        EXPECT_FALSE(usb.isOpen());
        EXPECT_FALSE(usb.ready());
        EXPECT_EQ(fake.count("opens"), 1);
        EXPECT_EQ(fake.count("handles"), 0);
    }
}

TEST_F(UsbTest, UnplugBetweenCommandsEndsWithNoReplyAndTheLinkStaysUsable) {
    connect();
    ex.setRetryCount(1);
    ASSERT_EQ(model()->statusWord, 0u);

    fake("unplug");
    const int opensBefore = fake.count("inits");
    const CommandReply* r = model();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->noReply());
    EXPECT_TRUE(ex.portFailed()) << "the link gave up: the port failed, the registrar was not silent";
    EXPECT_EQ(r->rawReply, "") << "nothing arrived, and nothing of the previous reply is shown";
    EXPECT_EQ(r->fieldCount, 0);
    EXPECT_TRUE(ex.linkIdle());
    EXPECT_FALSE(usb.isOpen());
    // Eleven failed writes: ten recoveries of 2000 + 1000 ms, each reopening and finding nothing.
    EXPECT_EQ(clock.elapsedMs(), 10 * (2000 + 1000));
    EXPECT_GE(fake.count("inits") - opensBefore, 11);
    EXPECT_EQ(fake.count("handles"), 0);

    // Plugged back, the next command reopens on its own and is answered.
    fake("plug");
    ASSERT_NE(model(), nullptr);
    EXPECT_EQ(ex.reply().statusWord, 0u);
    EXPECT_TRUE(usb.isOpen());
}

TEST_F(UsbTest, WriteAfterUnplugReopensFindsNothingAndFails) {
    connect();
    fake("unplug");
    const std::string f = frame(0x80, "418263;");
    EXPECT_EQ(usb.usbWrite(reinterpret_cast<const uint8_t*>(f.data()), static_cast<int>(f.size()), 5000), -1);
    EXPECT_FALSE(usb.isOpen());
    EXPECT_EQ(fake.count("opens"), 1) << "the rescan finds no registrar to open";
    EXPECT_EQ(fake.count("inits"), 2);
}

TEST_F(UsbTest, ZeroByteWriteReopensAndWritesOnceMore) {
    connect();
    fake("zero-writes 1");
    const CommandReply* r = model();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(fake.count("writes"), 2);
    EXPECT_EQ(fake.count("opens"), 2);
    EXPECT_EQ(fake.count("frames 0"), 1);
    EXPECT_EQ(clock.elapsedMs(), 0) << "the retry inside the write needs no recovery";
}

TEST_F(UsbTest, WriteThatStillTransfersNothingIsRecovered) {
    connect();
    fake("zero-writes 2");
    const std::string f = frame(0x80, "418263;");
    EXPECT_EQ(usb.usbWrite(reinterpret_cast<const uint8_t*>(f.data()), static_cast<int>(f.size()), 0), 0);

    // Through the exchange a write that carried nothing is a failure: pause, reset, reopen, write.
    fake("zero-writes 2");
    ASSERT_NE(model(), nullptr);
    EXPECT_EQ(ex.reply().statusWord, 0u);
    EXPECT_EQ(clock.elapsedMs(), 2000 + 1000);
    EXPECT_EQ(fake.count("resets"), 1);
}

TEST_F(UsbTest, RecoveryFromFailedTransfers) {
    struct Case {
        std::string fault;
        uint32_t statusWord;
        int64_t pausedMs;
        int writes;     // bulk writes for the command
        int framesIn;   // frames the registrar received
    };
    const std::vector<Case> cases = {
        // One failed read is retried inside the read itself.
        {"fail-reads 1", 0, 0, 1, 1},
        // Two: the exchange resets, reopens after 1000 ms and writes the frame again; the registrar
        // sees the same SEQ twice and answers without executing again.
        {"fail-reads 2", 0, 1000, 2, 2},
        // Reads that never work: the eleventh failed read ends the exchange.
        {"fail-reads 1000", NoReply, 10 * 1000, 11, 11},
        {"fail-writes 2", 0, 2000 + 1000, 3, 1},
        {"fail-writes 1000", NoReply, 10 * (2000 + 1000), 22, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        fake("reset");
        FakeClock caseClock;
        UsbTransport link{caseClock, KASMON_FAKE_USB};
        CommandExchange exchange{caseClock};
        exchange.setRetryCount(0);
        ASSERT_EQ(link.usbConnect(), 1);
        exchange.setTransport(&link);
        fake(c.fault);
        const CommandReply* r = exchange.SendCommand(0x80, "418263;");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->statusWord, c.statusWord);
        EXPECT_EQ(caseClock.elapsedMs(), c.pausedMs);
        EXPECT_EQ(fake.count("writes"), c.writes);
        EXPECT_EQ(fake.count("frames 0"), c.framesIn);
        EXPECT_LE(fake.count("executions 0"), 1);
        EXPECT_TRUE(exchange.linkIdle());
        fake("reset");
        ASSERT_NE(exchange.SendCommand(0x80, "418263;"), nullptr) << "the link is usable afterwards";
        EXPECT_EQ(exchange.reply().statusWord, 0u);
    }
}

TEST_F(UsbTest, BusyRegistrarSendsSynUntilItsReply) {
    connect();
    fake("fault 80:busy=3000");
    const CommandReply* r = model();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_GT(ex.synCount(), 20);
    EXPECT_EQ(r->field(0), "Voltra RG-T371");
}

TEST_F(UsbTest, DisconnectOnAVanishedDeviceStillReleases) {
    connect();
    fake("unplug");
    EXPECT_EQ(usb.usbDisconnect(), 1);
    EXPECT_FALSE(usb.isOpen());
    EXPECT_EQ(fake.count("resets"), 1);
    EXPECT_EQ(fake.count("closes"), 1);
    EXPECT_EQ(fake.count("handles"), 0);
    EXPECT_EQ(usb.usbDisconnect(), 1) << "with nothing open";
    EXPECT_EQ(fake.count("resets"), 1);
}

TEST_F(UsbTest, GarbageBeforeTheReplyIsSkippedByTheParser) {
    connect();
    ex.setRetryCount(0);
    fake("inject AA 55 7F 7A");
    ASSERT_NE(model(), nullptr);
    EXPECT_EQ(ex.reply().statusWord, 0u);
    EXPECT_EQ(ex.reply().field(0), "Voltra RG-T371");
}

// What a bulk read brings is collected into 500 bytes at most and fed to the parser from there.
TEST_F(UsbTest, CollectedBytesNeverExceedTheReceiveBuffer) {
    struct Case {
        std::vector<std::string> knobs;
        size_t collected;
        size_t fed;  // bytes readByte hands out before the first empty read
    };
    const std::vector<Case> cases = {
        // More noise than the buffer holds: it fills up and collection stops there.
        {{"flood 600"}, 500, 500},
        // A library that reports more than it was asked for is not believed past the buffer's end.
        {{"flood 10", "overcount 1000"}, 500, 10},
        // A NUL ends the collected data at once; nothing after it is fed.
        {{"inject 41 42 00 43 03"}, 5, 2},
        {{"inject 00 03"}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.knobs.front());
        fake("reset");
        fake("fault *:silent");
        ASSERT_EQ(usb.usbConnect(), 1);
        for (const auto& knob : c.knobs) ASSERT_EQ(fake(knob), 0) << knob;
        ASSERT_EQ(usb.writeFrame(frame(0x80, "418263;")), WriteOutcome::Sent);
        EXPECT_EQ(usb.collectedBytes(), c.collected);
        size_t fed = 0;
        for (int reads = 0; reads < 1000; ++reads) {
            ReadResult r = usb.readByte();
            if (!r.gotByte()) break;
            EXPECT_NE(r.byte, 0);
            ++fed;
        }
        EXPECT_EQ(fed, c.fed);
        EXPECT_EQ(usb.readByte().kind, ReadResult::Kind::Empty) << "spent data stays spent";
        EXPECT_EQ(usb.bytesToRead(), 0u);
    }
}

TEST_F(UsbTest, ExchangeEndsQuicklyOnNoiseWithNul) {
    connect();
    ex.setRetryCount(0);
    fake("fault *:silent");
    fake("inject 41 00 42 43 03");
    const CommandReply* r = model();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->noReply());
    EXPECT_EQ(r->rawReply, "A");
    EXPECT_EQ(clock.elapsedMs(), 0);
}

TEST_F(UsbTest, ReplyFollowedByOverflowingNoise) {
    connect();
    ex.setRetryCount(0);
    // A reply that does not end a read (noise follows it) keeps the collection reading until the
    // buffer is full; the parser still finds the reply at the start.
    fake("fault *:silent");
    const std::string reply =
        FrameCodec::buildReply(FrameCodec::seqByte(1), 0x80, "0000", "X;", StatusBytes{0x80, 0x80, 0x80, 0x80, 0x80, 0x80});
    std::string hex;
    char byte[4];
    for (unsigned char c : reply) {
        std::snprintf(byte, sizeof byte, "%02X", c);
        hex += byte;
    }
    fake("inject " + hex + std::string(2 * 600, 'A'));
    const CommandReply* r = model();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->statusWord, 0u);
    EXPECT_EQ(r->field(0), "X");
    EXPECT_EQ(usb.collectedBytes(), 500u);
}

TEST_F(UsbTest, MissingEntryPointsFailWithoutHarm) {
    // Without reads, reset, close and init: the device opens, every read fails (-2), the exchange
    // gives up, and disconnecting still answers 1.
    {
        FakeUsb partial{KASMON_FAKE_USB_WITHOUT_IO};
        ASSERT_TRUE(partial.loaded());
        UsbTransport link{clock, KASMON_FAKE_USB_WITHOUT_IO};
        ASSERT_EQ(link.usbConnect(), 1);
        EXPECT_EQ(link.usbReset(), UsbTransport::kAbsentEntryPoint);
        uint8_t buffer[16];
        EXPECT_EQ(link.usbRead(buffer, sizeof buffer), -1);
        ex.setTransport(&link);
        ex.setRetryCount(0);
        const CommandReply* r = ex.SendCommand(0x80, "418263;");
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->noReply());
        EXPECT_EQ(partial.count("frames 0"), 11) << "the frame is written again after every failed read";
        EXPECT_EQ(link.usbDisconnect(), 1);
        EXPECT_FALSE(link.isOpen());
        ex.setTransport(nullptr);
    }
    // Without the bus list nothing can be found.
    {
        FakeUsb partial{KASMON_FAKE_USB_WITHOUT_BUS_LIST};
        ASSERT_TRUE(partial.loaded());
        UsbTransport link{clock, KASMON_FAKE_USB_WITHOUT_BUS_LIST};
        EXPECT_TRUE(link.usbProbeLibrary());
        EXPECT_EQ(link.usbConnect(), 0);
        EXPECT_EQ(partial.count("opens"), 0);
    }
}

TEST(UsbLibrary, MissingLibraryLeavesEverythingElseWorking) {
    FakeClock clock;
    UsbTransport usb{clock, "/nonexistent/libusb-0.1.so.4"};
    EXPECT_FALSE(usb.usbProbeLibrary());
    EXPECT_EQ(usb.usbConnect(), 0);
    EXPECT_FALSE(usb.libraryLoaded());
    uint8_t buffer[8];
    EXPECT_EQ(usb.usbWrite(buffer, 1, 5000), -1);
    EXPECT_EQ(usb.usbRead(buffer, sizeof buffer), -1);
    EXPECT_EQ(usb.usbReset(), -1);
    EXPECT_EQ(usb.usbDisconnect(), 1);

    // An exchange attempted over it gives up with NoReply, and the same exchange then works on
    // another link.
    CommandExchange ex{clock};
    ex.setRetryCount(0);
    ex.setTransport(&usb);
    const CommandReply* r = ex.SendCommand(0x80, "418263;");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->noReply());

    kasmon::test::SimFixture sim;
    ex.setTransport(&sim.transport);
    ASSERT_NE(ex.SendCommand(0x80, "418263;"), nullptr);
    EXPECT_EQ(ex.reply().statusWord, 0u);
}

TEST(UsbLibrary, EnvironmentNamesTheLibrary) {
    const char* saved = std::getenv(UsbTransport::kLibraryVariable);
    const std::string keep = saved ? saved : "";
    setenv(UsbTransport::kLibraryVariable, KASMON_FAKE_USB, 1);
    EXPECT_EQ(UsbTransport::libraryFromEnvironment(), KASMON_FAKE_USB);
    FakeClock clock;
    UsbTransport fromEnvironment{clock};
    EXPECT_EQ(fromEnvironment.libraryPath(), KASMON_FAKE_USB);
    setenv(UsbTransport::kLibraryVariable, "", 1);
    EXPECT_EQ(UsbTransport::libraryFromEnvironment(), "libusb-0.1.so.4");
    unsetenv(UsbTransport::kLibraryVariable);
    EXPECT_EQ(UsbTransport::libraryFromEnvironment(), "libusb-0.1.so.4");
    if (saved) setenv(UsbTransport::kLibraryVariable, keep.c_str(), 1);
}
