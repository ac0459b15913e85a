// The card payment against terminals that send anything at all: random lengths, truncated and
// over-long messages, missing tags, control bytes. The payment always ends within its limits, and
// whatever reaches the registrar is a clean parameter text.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "link/command_codes.h"
#include "link/command_exchange.h"
#include "link/command_set.h"
#include "sales/bank_terminal.h"
#include "shell/registrar_session.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"
#include "tests/support/scripted_transport.h"
#include "tests/support/sim_fixture.h"

using namespace kasmon;

namespace {

// Each byte is the 0x1C field separator one time in ten and ';' one time in ten. Otherwise it is
// printable text only when printable is set and the draw is above 3, so even "printable" output
// carries raw bytes about 20% of the time.
std::string randomBytes(std::mt19937& rng, size_t n, bool printable) {
    std::string s;
    std::uniform_int_distribution<int> any(0, 255), text(0x20, 0x7E), pick(0, 9);
    for (size_t i = 0; i < n; ++i) {
        const int p = pick(rng);
        if (p == 0) s += '\x1C';
        else if (p == 1) s += ';';
        else s += static_cast<char>(printable && p > 3 ? text(rng) : any(rng));
    }
    return s;
}

// Prefixes the payload with a two-byte big-endian length. It lies three times in ten: over-long (a
// 40-byte payload announces 1120), truncated (half the payload is kept but the full length is
// announced), or zero.
std::string message(std::mt19937& rng, std::string payload) {
    std::uniform_int_distribution<int> how(0, 9);
    size_t announced = payload.size();
    switch (how(rng)) {
    case 0: announced = 1000 + payload.size() * 3; break;  // over-long
    case 1: payload.resize(payload.size() / 2); break;     // truncated
    case 2: announced = 0; break;
    default: break;
    }
    std::string m;
    m += static_cast<char>((announced >> 8) & 0xFF);
    m += static_cast<char>(announced & 0xFF);
    return m + payload;
}

TEST(TerminalRobustness, AnythingTheTerminalSendsEndsCleanly) {
    int registered = 0, failed = 0, declined = 0;
    // Every seed builds a fresh clock, registrar and session, so journals and timing never leak
    // between runs.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        FakeClock clock{test::simFixtureStart()};
        sim::Registrar registrar{clock};
        sim::SimulatedLinks links{registrar, clock};
        CommandExchange exchange{clock};
        DeviceCommandSet commands{exchange};
        RegistrarSession session{clock, exchange, commands, links};
        ASSERT_TRUE(session.openSerial("/dev/ttyKASMON", 9600));
        // Leaves an open receipt holding one 12.50 item, so the 1250-cent card payment below has
        // something to settle.
        for (auto [code, params] : std::vector<std::pair<uint8_t, const char*>>{
                 {cmd::AddArticle, "418263;101;Tea;12.50;1;1;"},
                 {cmd::OpenFiscalReceipt, "418263;1;1;0;"},
                 {cmd::SellItem, "418263;101;1.000;12.50;"}})
            ASSERT_EQ(session.send(code, params)->errorCode, "0000");
        // Only commands issued by payByCard remain, so the checks below see nothing from the
        // setup.
        registrar.clearJournal();

        std::mt19937 rng(seed);
        test::ScriptedTransport terminal(clock);
        std::uniform_int_distribution<int> coin(0, 3);
        // coin is nonzero three times in four, so the terminal usually sends the expected
        // acknowledgement and otherwise three arbitrary bytes.
        const std::string ack = coin(rng) ? std::string("\x00\x01\x06", 3) : randomBytes(rng, 3, false);
        // Builds a tagged card reply with random values. One time in four it is replaced by 1 to
        // 1200 arbitrary bytes.
        std::string card = "00=" + randomBytes(rng, 4, coin(rng) != 0) + "\x1C" "01=" + randomBytes(rng, 10, true) +
                           "\x1C" "02=" + randomBytes(rng, 20, coin(rng) != 0) + "\x1C" "04=" + randomBytes(rng, 6, true);
        if (!coin(rng)) card = randomBytes(rng, std::uniform_int_distribution<size_t>(1, 1200)(rng), false);
        std::string answer = "00=1\x1C" "58=" + randomBytes(rng, 30, coin(rng) != 0);
        if (!coin(rng)) answer = randomBytes(rng, std::uniform_int_distribution<size_t>(1, 60)(rng), false);
        // The transport hands these out in order: acknowledgement plus card reply, then an empty
        // reply, then the final answer.
        terminal.answerNext(ack + message(rng, card));
        terminal.answerNext("");
        terminal.answerNext(message(rng, answer));

        CardPaymentRequest request;
        request.password = "418263";
        request.amountCents = 1250;
        const auto start = clock.now();
        const CardPaymentOutcome r = payByCard(session, terminal, clock, request, nullptr);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - start).count();
        // The bound is the sum of the payment's time limits plus one second of slack, 321,000 ms
        // in all.
        EXPECT_LE(ms, 20'000 + 120'000 + 120'000 + 3 * 20'000 + 1'000) << "seed " << seed;
        bool sent120 = false;
        for (const auto& e : registrar.journal()) {
            // Every text from the terminal arrives cleaned: four fields ended by ';', no control byte.
            for (unsigned char ch : e.params) EXPECT_GE(ch, 0x20) << "seed " << seed;
            // A card-payment command must carry exactly four ';'. Anything else must be a
            // PrintText with exactly two.
            if (e.command == cmd::BankCardPayment) {
                sent120 = true;
                EXPECT_EQ(std::count(e.params.begin(), e.params.end(), ';'), 4) << "seed " << seed << ": " << e.params;
            } else {
                EXPECT_EQ(e.command, cmd::PrintText) << "seed " << seed;
                EXPECT_EQ(std::count(e.params.begin(), e.params.end(), ';'), 2) << "seed " << seed << ": " << e.params;
            }
        }
        // The outcome flags are bools, so each run adds 0 or 1 to each count.
        registered += r.registered;
        failed += r.terminalFailed;
        declined += r.declined;
        // A failed or declined payment must leave the registrar untouched. Any other ending must
        // have sent the card-payment command.
        if (r.terminalFailed || r.declined) EXPECT_TRUE(registrar.journal().empty()) << "seed " << seed;
        else EXPECT_TRUE(sent120) << "seed " << seed;
    }
    // The cases cover every ending.
    EXPECT_GT(registered, 10);
    // Each ending must appear more than 10 times in 300 seeds, so the coin odds above cannot be
    // skewed freely.
    EXPECT_GT(failed, 10);
    EXPECT_GT(declined, 10);
}

}  // namespace
