// Addresses and numbers as the registrar carries them, the server parameter files, and the server
// operations against the in-process simulated registrar.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/network_codec.h"
#include "config/server_parameters.h"
#include "link/command_codes.h"
#include "tests/support/app_fixture.h"

using namespace kasmon;
using kasmon::test::AppFixture;

// Each octet becomes two uppercase hex digits, in order: 192, 168, 1, 10 give C0, A8, 01, 0A.
TEST(NetworkCodec, AddressesBothWays) {
    EXPECT_EQ(net::encodeAddress(*net::parseDotted("192.168.1.10")), "C0A8010A");
    EXPECT_EQ(net::dotted(*net::decodeAddress("C0A8010A")), "192.168.1.10");
    EXPECT_EQ(net::encodeAddress(*net::parseDotted("0.0.0.0")), "00000000");
    EXPECT_EQ(net::dotted(*net::decodeAddress("FFFFFFFF")), "255.255.255.255");
}

// Each case is refused for one flaw: an octet over 255, too few or too many parts, an empty part,
// a stray dot, letters, a sign, four digits in an octet, or leading space.
TEST(NetworkCodec, RefusesMalformedDottedAddresses) {
    for (const char* bad : {"192.168.1.300", "1.2.3", "1..2.3", "192..1.1", ".1.2.3", "1.2.3.4.", "1.2.3.4.5", "",
                            "a.b.c.d", "1.2.3.-4", "1.2.3.0004", " 1.2.3.4"})
        EXPECT_FALSE(net::parseDotted(bad)) << bad;
}

// An address in a reply must be exactly eight uppercase hex digits. A 16-bit number is four
// uppercase hex digits, low byte first: 8080 is 0x1F90, which gives "901F".
TEST(NetworkCodec, ReplyFieldsAreTakenOnlyInTheirExactForm) {
    for (const char* bad : {"C0A8010a", "C0A801", "C0A8010A0", "C0A8G10A", "", " 0A8010A"})
        EXPECT_FALSE(net::decodeAddress(bad)) << bad;
    EXPECT_EQ(net::decodeNumber16("901F"), 8080);
    EXPECT_EQ(net::encodeNumber16(8080), "901F");
    EXPECT_EQ(net::encodeNumber16(65535), "FFFF");
    for (const char* bad : {"901f", "901", "901F0", "90 F", ""}) EXPECT_FALSE(net::decodeNumber16(bad)) << bad;
}

// Typed numbers must be plain decimal digits from 0 to 65535. A sign, an exponent, a letter or an
// empty string is refused.
TEST(NetworkCodec, NumbersTypedForPortsAndPeriods) {
    EXPECT_EQ(net::parseNumber16("0"), 0);
    EXPECT_EQ(net::parseNumber16("65535"), 65535);
    for (const char* bad : {"65536", "70000", "-1", "", "8o80", "1e3", "+5"}) EXPECT_FALSE(net::parseNumber16(bad)) << bad;
}

namespace {

// This is the full acquirer setup shared by the tests below. The network number is left at its
// default unless a test sets it.
ServerSettings acquirer() {
    ServerSettings s;
    s.dhcp = false;
    s.ownAddress = "192.168.1.10";
    s.mask = "255.255.255.0";
    s.gateway = "192.168.1.1";
    s.serverAddress = "10.0.0.5";
    s.port = "8080";
    s.period = "60";
    s.retry = "30";
    s.dnsName = "acq.example.ua";
    s.useName = true;
    return s;
}

}  // namespace

// The four kinds write different line sets. Remote has no mask, gateway, period or retry. Storage
// adds the period back and starts with 1 where the others start with 0. Sales has no leading line
// at all.
TEST(ServerFiles, EachLayoutByteForByte) {
    ServerSettings s = acquirer();
    s.networkNumber = "1";
    EXPECT_EQ(serverFileText(ServerKind::Acquirer, s),
              "0\n192.168.1.10\n255.255.255.0\n192.168.1.1\n10.0.0.5\n8080\n60\n30\nacq.example.ua\n1\n");
    EXPECT_EQ(serverFileText(ServerKind::Remote, s), "0\n10.0.0.5\n8080\nacq.example.ua\n1\n");
    EXPECT_EQ(serverFileText(ServerKind::Storage, s), "1\n10.0.0.5\n8080\n60\nacq.example.ua\n1\n");
    EXPECT_EQ(serverFileText(ServerKind::Sales, s), "10.0.0.5\n8080\nacq.example.ua\n1\n");
}

// Reading back what was written must give equal settings. Lines ending in CR LF are read the same
// as lines ending in LF.
TEST(ServerFiles, ReadBackWhatWasWrittenAlsoWithCrLf) {
    const ServerSettings s = acquirer();
    auto f = parseServerFile(ServerKind::Acquirer, serverFileText(ServerKind::Acquirer, s));
    ASSERT_TRUE(f.settings) << f.problem;
    EXPECT_EQ(*f.settings, s);
    auto crlf = parseServerFile(ServerKind::Sales, "10.0.0.5\r\n8080\r\nsrv\r\n0\r\n");
    ASSERT_TRUE(crlf.settings) << crlf.problem;
    EXPECT_EQ(crlf.settings->serverAddress, "10.0.0.5");
    EXPECT_EQ(crlf.settings->dnsName, "srv");
}

// The cases refuse: half a file, one line too many, an acquirer file read as remote, a remote file
// read as sales, a bad address, port 70000, a leading 2, a name with a semicolon, and empty text.
// Every refusal must carry a reason.
TEST(ServerFiles, RefusesFilesCutShortTooLongOfAnotherKindOrMalformed) {
    const std::string good = serverFileText(ServerKind::Acquirer, acquirer());
    struct Case {
        ServerKind kind;
        std::string text;
    } cases[] = {
        {ServerKind::Acquirer, good.substr(0, good.size() / 2)},
        {ServerKind::Acquirer, good + "extra\n"},
        {ServerKind::Remote, good},
        {ServerKind::Sales, serverFileText(ServerKind::Remote, acquirer())},
        {ServerKind::Acquirer, "0\n192.168.1.300\n255.255.255.0\n192.168.1.1\n10.0.0.5\n8080\n60\n30\nx\n1\n"},
        {ServerKind::Acquirer, "0\n1.2.3.4\n255.255.255.0\n192.168.1.1\n10.0.0.5\n70000\n60\n30\nx\n1\n"},
        {ServerKind::Acquirer, "2\n1.2.3.4\n255.255.255.0\n192.168.1.1\n10.0.0.5\n80\n60\n30\nx\n1\n"},
        {ServerKind::Sales, "1.2.3.4\n80\nbad;name\n1\n"},
        {ServerKind::Sales, ""},
    };
    for (const Case& c : cases) {
        auto f = parseServerFile(c.kind, c.text);
        EXPECT_FALSE(f.settings) << c.text;
        EXPECT_FALSE(f.problem.empty());
    }
}

namespace {

// Each test starts connected over the serial link with an empty journal. That way sent() lists
// only the test's own commands, each as the command number, a colon and its parameters.
struct ServerOps : ::testing::Test {
    AppFixture f;
    void SetUp() override {
        f.connectSerial();
        f.registrar.clearJournal();
    }
    RegistrarSession& session() { return f.ctx().session; }
    std::vector<std::string> sent() const {
        std::vector<std::string> v;
        for (const auto& e : f.registrar.journal()) v.push_back(std::to_string(e.command) + ":" + e.params);
        return v;
    }
};

}  // namespace

TEST_F(ServerOps, AcquirerWriteThenReadBackTheSameValues) {
    const ServerWrite w = writeServer(session(), "418263", ServerKind::Acquirer, acquirer());
    ASSERT_TRUE(w.settings.outcome.ok()) << w.settings.outcome.message;
    EXPECT_EQ(sent(), (std::vector<std::string>{"191:418263;0;1;acq.example.ua;1;",
                                                "251:418263;0;C0A8010A;FFFFFF00;C0A80101;0A000005;901F;3C00;1E00;"}));
    const ServerRead r = readServer(session(), "418263", ServerKind::Acquirer);
    ASSERT_TRUE(r.settings.outcome.ok()) << r.settings.outcome.message;
    ServerSettings expected = acquirer();
    EXPECT_EQ(r.values, expected);
}

// Each kind gets its own name through dnsServerCode, so one kind's write cannot pass for
// another's. The period is checked only where the kind's layout carries one, and Remote's layout
// does not. The same file path is overwritten on each pass.
TEST_F(ServerOps, EveryKindRoundTripsThroughTheRegistrarAndAFile) {
    for (ServerKind kind : {ServerKind::Remote, ServerKind::Storage, ServerKind::Sales}) {
        ServerSettings s;
        s.serverAddress = "10.1.2.3";
        s.port = "443";
        s.period = "120";
        s.dnsName = "srv" + std::to_string(dnsServerCode(kind));
        s.useName = true;
        const ServerWrite w = writeServer(session(), "418263", kind, s);
        ASSERT_TRUE(w.settings.outcome.ok()) << w.settings.outcome.message;
        const ServerRead r = readServer(session(), "418263", kind);
        ASSERT_TRUE(r.settings.outcome.ok()) << r.settings.outcome.message;
        EXPECT_EQ(r.values.serverAddress, "10.1.2.3");
        EXPECT_EQ(r.values.port, "443");
        EXPECT_EQ(r.values.dnsName, s.dnsName);
        EXPECT_TRUE(r.values.useName);
        if (kind != ServerKind::Remote) {
            EXPECT_EQ(r.values.period, "120");
        }
        const std::string path = (f.dir() / "server.txt").string();
        std::string problem;
        ASSERT_TRUE(writeServerFile(kind, r.values, path, problem));
        auto loaded = readServerFile(kind, path);
        ASSERT_TRUE(loaded.settings) << loaded.problem;
        EXPECT_EQ(loaded.settings->serverAddress, "10.1.2.3");
        EXPECT_EQ(loaded.settings->dnsName, s.dnsName);
    }
    // The sales server is written with its own code, the storage server with its network number.
    bool sawSales = false, sawStorage = false;
    // rfind with position 0 is a prefix test, because the frame may carry more fields after these.
    // Port 443 is 0x01BB, which gives "BB01".
    for (const std::string& line : sent()) {
        sawSales |= line.rfind("149:418263;5;0A010203;BB01;120;", 0) == 0;
        sawStorage |= line.rfind("149:418263;1;0A010203;BB01;120;", 0) == 0;
    }
    EXPECT_TRUE(sawSales);
    EXPECT_TRUE(sawStorage);
}

// Each case spoils exactly one field of an otherwise good acquirer setup. The expected message
// names the kind of field that was spoiled.
TEST_F(ServerOps, BadValuesAreRefusedBeforeTheDnsNameIsSent) {
    struct Case {
        void (*spoil)(ServerSettings&);
        const char* message;
    } cases[] = {
        {[](ServerSettings& s) { s.ownAddress = "192.168.1.300"; }, "Некорректный IP-адрес. Ошибка!"},
        {[](ServerSettings& s) { s.gateway = "1.2.3"; }, "Некорректный IP-адрес. Ошибка!"},
        {[](ServerSettings& s) { s.serverAddress = "1..2.3"; }, "Некорректный IP-адрес. Ошибка!"},
        {[](ServerSettings& s) { s.port = "70000"; }, "Некорректный номер порта. Ошибка!"},
        {[](ServerSettings& s) { s.port = "-1"; }, "Некорректный номер порта. Ошибка!"},
        {[](ServerSettings& s) { s.period = "70000"; }, "Некорректная величина параметра Периодичность связи. Ошибка!"},
        {[](ServerSettings& s) { s.retry = "x"; }, "Некорректная величина параметра Повторной попытки. Ошибка!"},
    };
    for (const Case& c : cases) {
        ServerSettings s = acquirer();
        c.spoil(s);
        const ServerWrite w = writeServer(session(), "418263", ServerKind::Acquirer, s);
        EXPECT_EQ(w.refused.kind, OperationOutcome::Kind::Refused);
        EXPECT_EQ(w.refused.message, c.message);
    }
    // Nothing was sent in any case, so every check runs before the first command, including the
    // one that sends the name.
    EXPECT_TRUE(sent().empty());
}

TEST_F(ServerOps, AnErrorOrAMalformedFieldIsNeverShownAsValues) {
    // The error reply carries code 0004. The read must report it as a device error, with the code
    // kept and no values filled in.
    f.registrar.addFault({cmd::GetAcquirerNetwork, sim::Fault(sim::FaultKind::Error, 0, "0004"), 1});
    ServerRead r = readServer(session(), "418263", ServerKind::Acquirer);
    EXPECT_EQ(r.settings.outcome.kind, OperationOutcome::Kind::DeviceError);
    EXPECT_TRUE(r.values.ownAddress.empty());
    EXPECT_EQ(r.settings.errorCode, "0004");

    // A single lowercase digit makes the mask field malformed. The address before it is still
    // shown, but the mask and the gateway after it stay empty.
    f.registrar.state().network.interface.mask = "FFFFFf00";
    r = readServer(session(), "418263", ServerKind::Acquirer);
    EXPECT_EQ(r.settings.outcome.kind, OperationOutcome::Kind::InvalidData);
    EXPECT_EQ(r.settings.outcome.message, kInvalidServerData);
    EXPECT_EQ(r.values.ownAddress, "192.168.1.100");
    EXPECT_TRUE(r.values.mask.empty());
    EXPECT_TRUE(r.values.gateway.empty());
}

// Whatever a read takes as good must save to its server's file and load from it again, or
// `network get --save` writes a file that `network set --file` refuses.
TEST_F(ServerOps, WhatIsReadAsGoodLoadsAgainFromItsOwnFile) {
    // The cases cover a 39-character name, which is taken, and a 40-character one, which is not.
    // Names with control characters are refused. Period texts with a sign, six digits or a value
    // over 65535 are refused, while the five-character "00060" is taken.
    struct Case {
        ServerKind kind;
        std::string dnsName;
        std::string periodText;
        bool dnsTaken;
        bool settingsTaken;
    } cases[] = {
        {ServerKind::Storage, std::string(39, 'n'), "60", true, true},
        {ServerKind::Storage, std::string(40, 'n'), "60", false, true},
        {ServerKind::Sales, "srv\x0bname", "60", false, true},
        {ServerKind::Remote, "srv\nname", "60", false, true},
        {ServerKind::Storage, "srv", "+5", true, false},
        {ServerKind::Sales, "srv", "000060", true, false},
        {ServerKind::Sales, "srv", "65536", true, false},
        {ServerKind::Storage, "srv", "00060", true, true},
    };
    for (const Case& c : cases) {
        // The simulated record is picked by the kind's name code, the same code the read uses.
        sim::ServerRecord& record = f.registrar.state().network.servers[dnsServerCode(c.kind)];
        record.dnsName = c.dnsName;
        record.useName = true;
        record.periodText = c.periodText;
        const ServerRead r = readServer(session(), "418263", c.kind);
        SCOPED_TRACE(c.dnsName + " / " + c.periodText);
        EXPECT_EQ(r.dns.outcome.ok(), c.dnsTaken);
        // A refused name clears both the name and the flag to use it. The other settings can still
        // be taken, as the 40-character case shows.
        if (!c.dnsTaken) {
            EXPECT_EQ(r.dns.outcome.kind, OperationOutcome::Kind::InvalidData);
            EXPECT_TRUE(r.values.dnsName.empty());
            EXPECT_FALSE(r.values.useName);
        }
        EXPECT_EQ(r.settings.outcome.ok(), c.settingsTaken);
        if (r.settings.outcome.ok()) {
            // The file holds the kind's own lines; those come back as they were read.
            const std::string text = serverFileText(c.kind, r.values);
            const ServerFile again = parseServerFile(c.kind, text);
            ASSERT_TRUE(again.settings) << again.problem;
            EXPECT_EQ(serverFileText(c.kind, *again.settings), text);
        } else {
            EXPECT_EQ(r.settings.outcome.kind, OperationOutcome::Kind::InvalidData);
        }
    }
}

TEST_F(ServerOps, PrintoutClosesTheDocumentWhenTheReportFails) {
    // The report fails with code 0004. The printout must still close the document it opened.
    f.registrar.addFault({cmd::AdditionalDailyReport, sim::Fault(sim::FaultKind::Error, 0, "0004"), 1});
    const ServerStep s = printNetworkSettings(session(), "418263");
    EXPECT_EQ(s.outcome.command, cmd::AdditionalDailyReport);
    EXPECT_FALSE(s.outcome.ok());
    // The last command sent is the close. The receipt state of 0 shows the registrar has no
    // document left open.
    EXPECT_EQ(f.registrar.journal().back().command, cmd::CloseReceipt);
    EXPECT_EQ(f.registrar.state().receiptState, 0);
}

TEST(ServerFiles, ValuesTheFileCouldNotLoadAreNotWritten) {
    ServerSettings s = acquirer();
    s.port = "70000";
    const std::string path = (std::filesystem::temp_directory_path() / "kasmon_bad_server.TX1").string();
    // The path is removed first, so a file left by an earlier run cannot satisfy or spoil the
    // existence check.
    std::filesystem::remove(path);
    std::string problem;
    EXPECT_FALSE(writeServerFile(ServerKind::Acquirer, s, path, problem));
    // In the acquirer layout the port is the sixth line. The reason names that line, and no file
    // is created.
    EXPECT_NE(problem.find("строка 6"), std::string::npos) << problem;
    EXPECT_FALSE(std::filesystem::exists(path));
}
