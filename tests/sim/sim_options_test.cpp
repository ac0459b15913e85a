// The simulator program's command line and fault options.
#include <gtest/gtest.h>

#include "sim/faults.h"
#include "sim/sim_options.h"

namespace kasmon::test {
namespace {

using sim::FaultKind;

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
    };
    for (const Case& c : cases) {
        std::string error;
        auto f = sim::parseScriptedFault(c.text, &error);
        ASSERT_TRUE(f) << c.text << ": " << error;
        EXPECT_EQ(f->command, c.command) << c.text;
        EXPECT_EQ(f->fault.kind, c.kind) << c.text;
        EXPECT_EQ(f->fault.busyMs, c.busyMs) << c.text;
        EXPECT_EQ(f->count, c.count) << c.text;
    }
}

TEST(FaultOption, InvalidTextsSayWhy) {
    for (const char* text : {"", "80", "80:", "180:drop", "zz:drop", "80:explode", "80:busy", "80:busy=",
                             "80:busy=-5", "80:drop=3", "80:drop:x", "80:drop:-1", ":drop"}) {
        std::string error;
        EXPECT_FALSE(sim::parseScriptedFault(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(error.find('\n'), std::string::npos) << text;
    }
}

TEST(FaultOption, RandomFaults) {
    auto r = sim::parseRandomFaults("42:0.25");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->seed, 42u);
    EXPECT_DOUBLE_EQ(r->rate, 0.25);
    EXPECT_TRUE(sim::parseRandomFaults("0:1"));
    EXPECT_TRUE(sim::parseRandomFaults("0:0"));
    for (const char* text : {"42", "42:", ":0.1", "x:0.1", "42:1.5", "42:-0.1", "42:nan", "42:0.1x"}) {
        std::string error;
        EXPECT_FALSE(sim::parseRandomFaults(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SimOptions, DefaultsAndEveryOption) {
    auto d = sim::parseSimOptions({});
    ASSERT_TRUE(d.options);
    EXPECT_EQ(d.options->model, "Voltra RG-T371");
    EXPECT_EQ(d.options->link, "./ttyKASMON");
    EXPECT_EQ(d.options->baud, 0);
    EXPECT_FALSE(d.options->randomFaults);

    auto o = sim::parseSimOptions({"--model", "Voltra KSR-21L", "--version=4.01", "--link", "/tmp/x", "--baud",
                                   "9600", "--faults", "3:0.5", "--fault", "80:drop", "--fault=28:busy=100:0"});
    ASSERT_TRUE(o.options) << o.error;
    EXPECT_EQ(o.options->model, "Voltra KSR-21L");
    EXPECT_EQ(o.options->version, "4.01");
    EXPECT_EQ(o.options->link, "/tmp/x");
    EXPECT_EQ(o.options->baud, 9600);
    ASSERT_TRUE(o.options->randomFaults);
    EXPECT_EQ(o.options->randomFaults->seed, 3u);
    ASSERT_EQ(o.options->faults.size(), 2u);
    EXPECT_EQ(o.options->faults[1].command, 0x28);
    EXPECT_EQ(o.options->faults[1].fault.busyMs, 100);
    EXPECT_EQ(o.options->faults[1].count, 0);

    auto h = sim::parseSimOptions({"--help"});
    ASSERT_TRUE(h.options);
    EXPECT_TRUE(h.options->help);
}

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

}  // namespace
}  // namespace kasmon::test
