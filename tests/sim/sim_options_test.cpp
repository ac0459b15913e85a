// The simulator program's command line and fault options.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "sim/faults.h"
#include "sim/service_memory.h"
#include "sim/sim_options.h"

namespace kasmon::test {
namespace {

using sim::FaultKind;

// Each text is the command in hexadecimal, a colon, the fault kind with an optional "=value", and
// an optional ":count". One hex digit is enough ("5" gives 0x05), case does not matter ("a1" gives
// 0xA1), and "*" gives sim::kAnyCommand. Without a count the table expects 1 for every kind but
// error, which expects 0. The "3600000:1000000" row sits exactly on both upper bounds that the
// out-of-range test refuses one past.
TEST(FaultOption, ValidTexts) {
    struct Case {
        const char* text;
        int command;
        FaultKind kind;
        int64_t busyMs;
        int count;
    };
    const Case cases[] = {
        {"80:drop", 0x80, FaultKind::Drop, 0, 1},
        {"a1:corrupt:3", 0xA1, FaultKind::Corrupt, 0, 3},
        {"28:nak:0", 0x28, FaultKind::Nak, 0, 0},
        {"80:busy=20000", 0x80, FaultKind::Busy, 20000, 1},
        {"80:busy=500:2", 0x80, FaultKind::Busy, 500, 2},
        {"21:cut", 0x21, FaultKind::Cut, 0, 1},
        {"FF:garbage", 0xFF, FaultKind::Garbage, 0, 1},
        {"*:silent", sim::kAnyCommand, FaultKind::Silent, 0, 1},
        {"5:duplicate", 0x05, FaultKind::Duplicate, 0, 1},
        {"80:busy=3600000:1000000", 0x80, FaultKind::Busy, 3600000, 1000000},
        {"80:error=0405", 0x80, FaultKind::Error, 0, 0},  // an error code is answered every time by default
        {"a1:error=04ff:2", 0xA1, FaultKind::Error, 0, 2},
    };
    for (const Case& c : cases) {
        std::string error;
        // The result is checked as a boolean and read through "->", and error is filled when
        // nothing comes back; each expectation carries the text so a failing row names itself.
        auto f = sim::parseScriptedFault(c.text, &error);
        ASSERT_TRUE(f) << c.text << ": " << error;
        EXPECT_EQ(f->command, c.command) << c.text;
        EXPECT_EQ(f->fault.kind, c.kind) << c.text;
        EXPECT_EQ(f->fault.busyMs, c.busyMs) << c.text;
        EXPECT_EQ(f->count, c.count) << c.text;
    }
    // Called without the error argument. The lower-case digits "04ff" are stored upper-cased as
    // "04FF".
    auto error = sim::parseScriptedFault("a1:error=04ff:2");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->fault.errorCode, "04FF");  // as the registrar writes its codes
}

// Each text breaks one rule: nothing at all, no kind, an empty kind, a three-digit command
// ("180"), a non-hex command, an unknown kind, busy without a value or with an empty or negative
// one, a value on a kind that takes none ("drop=3"), a non-numeric or negative count, or an empty
// command.
TEST(FaultOption, InvalidTextsSayWhy) {
    for (const char* text : {"", "80", "80:", "180:drop", "zz:drop", "80:explode", "80:busy", "80:busy=",
                             "80:busy=-5", "80:drop=3", "80:drop:x", "80:drop:-1", ":drop"}) {
        std::string error;
        EXPECT_FALSE(sim::parseScriptedFault(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // Besides being non-empty, the reason must hold no newline.
        EXPECT_EQ(error.find('\n'), std::string::npos) << text;
    }
}

// The text is "seed:rate" with an optional third field. The rate is accepted at both ends of 0 to
// 1.
TEST(FaultOption, RandomFaults) {
    auto r = sim::parseRandomFaults("42:0.25");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->seed, 42u);
    EXPECT_DOUBLE_EQ(r->rate, 0.25);
    EXPECT_TRUE(sim::parseRandomFaults("0:1"));
    EXPECT_TRUE(sim::parseRandomFaults("0:0"));
    // r was parsed from "42:0.25", which has no third field, so varied stays false.
    EXPECT_FALSE(r->varied);
    auto varied = sim::parseRandomFaults("42:0.05:varied");
    ASSERT_TRUE(varied);
    EXPECT_TRUE(varied->varied);
    EXPECT_DOUBLE_EQ(varied->rate, 0.05);
    // Refused: a missing or empty rate, an empty or non-numeric seed, a rate above 1, below 0, nan
    // or followed by letters, an empty third field, "Varied" in another case, a colon after
    // "varied", and an empty rate before "varied".
    for (const char* text : {"42", "42:", ":0.1", "x:0.1", "42:1.5", "42:-0.1", "42:nan", "42:0.1x", "42:0.1:",
                             "42:0.1:Varied", "42:0.1:varied:", "42::varied"}) {
        std::string error;
        EXPECT_FALSE(sim::parseRandomFaults(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// With no arguments the options still parse. baud is 0 here, a value that "--baud 0" itself is
// refused for, and no random faults are set.
TEST(SimOptions, DefaultsAndEveryOption) {
    auto d = sim::parseSimOptions({});
    ASSERT_TRUE(d.options);
    EXPECT_EQ(d.options->model, "Voltra RG-T371");
    EXPECT_EQ(d.options->link, "./ttyKASMON");
    EXPECT_EQ(d.options->baud, 0);
    EXPECT_FALSE(d.options->randomFaults);

    // Options take their value either as the next argument or after "=" in the same one. "--fault"
    // may repeat and "--faults" takes a random-fault text.
    auto o = sim::parseSimOptions({"--model", "Voltra KSR-21L", "--version=4.01", "--link", "/tmp/x", "--baud",
                                   "9600", "--faults", "3:0.5", "--fault", "80:drop", "--fault=28:busy=100:0"});
    ASSERT_TRUE(o.options) << o.error;
    EXPECT_EQ(o.options->model, "Voltra KSR-21L");
    EXPECT_EQ(o.options->version, "4.01");
    EXPECT_EQ(o.options->link, "/tmp/x");
    EXPECT_EQ(o.options->baud, 9600);
    ASSERT_TRUE(o.options->randomFaults);
    EXPECT_EQ(o.options->randomFaults->seed, 3u);
    // The two "--fault" options are kept in the order given. The second one, "28:busy=100:0",
    // keeps its explicit count of 0 rather than the default 1.
    ASSERT_EQ(o.options->faults.size(), 2u);
    EXPECT_EQ(o.options->faults[1].command, 0x28);
    EXPECT_EQ(o.options->faults[1].fault.busyMs, 100);
    EXPECT_EQ(o.options->faults[1].count, 0);

    // "--help" yields options with help set rather than an error.
    auto h = sim::parseSimOptions({"--help"});
    ASSERT_TRUE(h.options);
    EXPECT_TRUE(h.options->help);
}

// An unknown option, an option missing its value, a non-numeric or zero baud, a bad fault text, a
// random-fault text without a rate, a bare positional argument, and an empty link. args[0] labels
// each failure.
TEST(SimOptions, BadOptionsGiveOneLine) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--model"}, {"--baud", "fast"}, {"--baud", "0"}, {"--fault", "80:explode"},
        {"--faults", "1"}, {"extra"}, {"--link", ""},
    };
    for (const auto& args : bad) {
        auto r = sim::parseSimOptions(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << args[0];
    }
}

// --listen takes the address a bridge would listen on; a TCP client has no line speed to hold it to.
TEST(SimOptions, ListenTakesHostAndPort) {
    struct Case {
        std::vector<std::string> args;
        const char* listen;  // nullptr: refused
    };
    // The address must be host and port. A bracketed IPv6 host is accepted and port 0 is allowed,
    // while a missing port, an empty host or port 65536 is refused. "--baud" may go along with
    // "--listen", but "--strict-speed" may not.
    const Case cases[] = {
        {{"--listen", "127.0.0.1:4001"}, "127.0.0.1:4001"},
        {{"--listen=127.0.0.1:0"}, "127.0.0.1:0"},
        {{"--listen", "[::1]:4001"}, "[::1]:4001"},
        {{"--listen", "localhost:23", "--baud", "9600"}, "localhost:23"},
        {{"--listen"}, nullptr},
        {{"--listen", "127.0.0.1"}, nullptr},
        {{"--listen", ":4001"}, nullptr},
        {{"--listen", "127.0.0.1:65536"}, nullptr},
        {{"--listen", "127.0.0.1:4001", "--strict-speed"}, nullptr},
    };
    for (const Case& c : cases) {
        // The last argument labels every expectation in this row.
        SCOPED_TRACE(c.args.back());
        const auto r = sim::parseSimOptions(c.args);
        if (!c.listen) {
            EXPECT_FALSE(r.options);
            EXPECT_NE(r.error.find("listen"), std::string::npos) << r.error;
            continue;
        }
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->listen, c.listen);
    }
    // Without "--listen" the address is the empty string.
    EXPECT_EQ(sim::parseSimOptions({}).options->listen, "");
}

// Numbers outside what the simulator can pace or time are refused with a line that names the range,
// never taken in and multiplied past the width of their type.
TEST(SimOptions, OutOfRangeNumbersAreRefusedWithTheirRange) {
    struct Case {
        std::vector<std::string> args;
        const char* says;  // part of the error line
    };
    // Baud is taken from 50 to 4000000 inclusive, busy from 0 to 3600000 ms, and a count from 0 to
    // 1000000. 2147483648 is one past the largest 32-bit int. Values too wide for 64 bits,
    // negatives and trailing letters get the same range line as plain out-of-range values. An
    // error code needs exactly four hex digits with no sign, the random rate must lie from 0 to 1,
    // and "--strict-speed" takes no "=value".
    const Case cases[] = {
        {{"--baud", "49"}, "from 50 to 4000000"},
        {{"--baud", "4000001"}, "from 50 to 4000000"},
        {{"--baud", "-9600"}, "from 50 to 4000000"},
        {{"--baud", "9223372036854775807"}, "from 50 to 4000000"},
        {{"--baud", "99999999999999999999"}, "from 50 to 4000000"},
        {{"--baud", "9600x"}, "from 50 to 4000000"},
        {{"--fault", "80:busy=9223372036854775807"}, "from 0 to 3600000 milliseconds"},
        {{"--fault", "80:busy=3600001"}, "from 0 to 3600000 milliseconds"},
        {{"--fault", "80:busy=99999999999999999999"}, "from 0 to 3600000 milliseconds"},
        {{"--fault", "80:drop:2147483648"}, "from 0 to 1000000"},
        {{"--fault", "80:busy=100:1000001"}, "from 0 to 1000000"},
        {{"--fault", "80:drop:-1"}, "from 0 to 1000000"},
        {{"--fault", "80:error"}, "four hexadecimal digits"},
        {{"--fault", "80:error="}, "four hexadecimal digits"},
        {{"--fault", "80:error=405"}, "four hexadecimal digits"},
        {{"--fault", "80:error=04051"}, "four hexadecimal digits"},
        {{"--fault", "80:error=04G5"}, "four hexadecimal digits"},
        {{"--fault", "80:error=+405"}, "four hexadecimal digits"},
        {{"--faults", "1:2"}, "from 0 to 1"},
        {{"--strict-speed=1"}, "takes no value"},
    };
    for (const Case& c : cases) {
        auto r = sim::parseSimOptions(c.args);
        EXPECT_FALSE(r.options) << c.args.back();
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.args.back() << ": " << r.error;
        // Whatever the argument, the refusal is a single line.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.args.back();
    }
}

TEST(SimOptions, SpeedBoundsAndStrictSpeedAreAccepted) {
    // Both bounds and a common speed are stored as given, and strictSpeed stays false unless asked
    // for.
    for (const char* baud : {"50", "115200", "4000000"}) {
        auto r = sim::parseSimOptions({"--baud", baud});
        ASSERT_TRUE(r.options) << baud << ": " << r.error;
        EXPECT_EQ(r.options->baud, std::stol(baud));
        EXPECT_FALSE(r.options->strictSpeed);
    }
    // "--strict-speed" alone leaves baud at its unset 0.
    auto r = sim::parseSimOptions({"--strict-speed"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->strictSpeed);
    EXPECT_EQ(r.options->baud, 0);
}

TEST(SimOptions, AnErrorLineStaysOneLineWhateverTheArgumentHolds) {
    // The argument carries CR and LF, yet the error line must contain neither, so the argument
    // cannot be echoed as it stands.
    auto r = sim::parseSimOptions({"--baud", "96\n00\r"});
    ASSERT_FALSE(r.options);
    EXPECT_EQ(r.error.find_first_of("\r\n"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace kasmon::test

TEST(SimOptions, TheFiscalMemoryAndTheFirmwareComeFromTheOptions) {
    // The firmware path does not exist.
    auto r = sim::parseSimOptions({"--flash-size", "1000", "--firmware", "/no/such/fw.img"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->flashSize, 1000);
    EXPECT_EQ(r.options->firmware, "/no/such/fw.img");
    sim::ServiceMemory memory;
    // Loading reports failure for the missing firmware, yet flash is still sized to the 1000 bytes
    // asked for.
    EXPECT_FALSE(sim::loadServiceMemory(memory, "", r.options->flashSize, r.options->firmware));
    EXPECT_EQ(memory.flash.size(), 1000u);
    // Flash size must be 1 to 2147483647: zero, negatives, one past that bound, and a "k" suffix
    // are each refused with that range.
    for (const char* size : {"0", "-5", "2147483648", "12k"}) {
        auto bad = sim::parseSimOptions({"--flash-size", size});
        EXPECT_FALSE(bad.options) << size;
        EXPECT_NE(bad.error.find("from 1 to 2147483647"), std::string::npos) << size;
    }
}

TEST(SimOptions, TheDefaultFirmwareHoldsEveryByteValue) {
    const std::string fw = sim::defaultFirmwareImage();
    std::array<bool, 256> seen{};
    // The cast to uint8_t maps negative chars to 128..255 so they index inside the array.
    for (char c : fw) seen[static_cast<uint8_t>(c)] = true;
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool b) { return b; }));
    // The same size and seed give the same image.
    EXPECT_EQ(sim::patternImage(4096, 7), sim::patternImage(4096, 7));
}

TEST(SimOptions, TheShortBlockFaultTakesAnAddress) {
    auto r = sim::parseSimOptions({"--flash-short-block", "2500"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->flashShortBlock, 2500);
    // With no "--flash-short-block" option, flashShortBlock is -1.
    EXPECT_EQ(sim::parseSimOptions({}).options->flashShortBlock, -1);
    // A negative address, 4294967296 (one past the 32-bit range), a suffixed number and an empty
    // value are all refused.
    for (const char* address : {"-1", "4294967296", "12k", ""}) {
        auto bad = sim::parseSimOptions({"--flash-short-block", address});
        EXPECT_FALSE(bad.options) << address;
    }
}
