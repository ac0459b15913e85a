// kasmon-cli serve end to end: the service as a child process on kasmon-sim's pseudo-terminal,
// reached over the loopback by HTTP clients; what the registrar did read back from its journal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "link/command_codes.h"
#include "sim/journal_file.h"
#include "tests/support/serve_process.h"
#include "tests/support/sim_fixture.h"

namespace {

namespace fs = std::filesystem;
using kasmon::test::receiptJson;
using kasmon::test::ServeProcess;
using kasmon::test::SimProcess;
using nlohmann::json;
namespace cmd = kasmon::cmd;

// Starts kasmon-cli serve as a child process on kasmon-sim's pseudo-terminal and drives its HTTP
// interface with clients on the loopback. Before each test the fixture starts the simulator with a
// journal file, and each test starts the service with its own options; what the registrar really
// did is read back from that journal, counting only executed requests. Each answer keeps the
// status, the parsed JSON body and the raw text, so a repeated request can be compared byte for
// byte. Tests that freeze the simulator with SIGSTOP rely on TearDown sending SIGCONT before the
// service is stopped.
constexpr const char* kJson = "application/json";

// status is -1 when no HTTP answer came; body is a discarded value when the text is not JSON,
// since parse is called with exceptions off.
struct Answer {
    int status = 0;
    json body;
    std::string text;
};

Answer answerOf(const httplib::Result& r) {
    // The client's error goes into the text, so a failed connection shows up in the assertion
    // message.
    if (!r) return {-1, json(), "no answer: " + httplib::to_string(r.error())};
    return {r->status, json::parse(r->body, nullptr, false), r->body};
}

struct ServeEndToEnd : ::testing::Test {
    SimProcess sim;
    ServeProcess server;

    void SetUp() override { ASSERT_TRUE(sim.start({"--journal", journalPath()})); }
    void TearDown() override {
        ::kill(sim.pid(), SIGCONT);
        server.stop();
    }
    std::string journalPath() const { return sim.directory() + "/journal.txt"; }
    // serveArgs follow the serve subcommand while global holds program options such as --retries;
    // a failed start prints what the process wrote so far.
    void startServer(const std::vector<std::string>& serveArgs = {}, const std::vector<std::string>& global = {}) {
        ASSERT_TRUE(server.start(sim.linkPath(), sim.directory(), serveArgs, global))
            << server.process().outputSoFar();
    }
    Answer post(const std::string& path, const std::string& body, const httplib::Headers& headers = {}) {
        return answerOf(server.client()->Post(path.c_str(), headers, body, kJson));
    }
    Answer get(const std::string& path, const httplib::Headers& headers = {}) {
        return answerOf(server.client()->Get(path.c_str(), headers));
    }
    // Every request the registrar has handled so far.
    std::vector<sim::JournalEntry> journal() const {
        std::vector<sim::JournalEntry> entries;
        // The journal file is read afresh on each call, so counts taken before and after a request
        // differ by what that request caused; lines parseJournalLine rejects are skipped.
        std::ifstream in(journalPath());
        for (std::string line; std::getline(in, line);)
            if (auto e = sim::parseJournalLine(line)) entries.push_back(*e);
        return entries;
    }
    // Only Executed entries count, so a request the registrar refused is not counted as carried
    // out.
    long executed(uint8_t command) const {
        long n = 0;
        for (const auto& e : journal()) n += e.command == command && e.outcome == sim::Outcome::Executed;
        return n;
    }
};

TEST_F(ServeEndToEnd, AReceiptIsPrintedOnceHoweverOftenItsKeyIsSent) {
    startServer();
    Answer first = post("/v1/receipt", receiptJson(101));
    ASSERT_EQ(first.status, 200) << first.text;
    EXPECT_EQ(first.body["outcome"], "done");
    EXPECT_EQ(first.body["lines"], json::array({"Чек закрыт"})) << first.text;
    // A request without a key prints its receipt like any other.
    EXPECT_EQ(executed(cmd::OpenFiscalReceipt), 1);

    const httplib::Headers key{{"Idempotency-Key", "sale-0001"}};
    const Answer keyed = post("/v1/receipt", receiptJson(102), key);
    ASSERT_EQ(keyed.status, 200) << keyed.text;
    // The second post with the same key and body gets the stored answer without reaching the
    // registrar, so only one more receipt opens.
    const Answer again = post("/v1/receipt", receiptJson(102), key);
    EXPECT_EQ(again.status, keyed.status);
    EXPECT_EQ(again.text, keyed.text);
    EXPECT_EQ(executed(cmd::OpenFiscalReceipt), 2) << "the repeat reached the registrar";

    // The same key for another sale is a mistake of the client, not a second sale.
    const Answer other = post("/v1/receipt", receiptJson(103), key);
    // Reusing the key with a different body, receipt 103, is refused with 422 and nothing is sent.
    EXPECT_EQ(other.status, 422) << other.text;
    EXPECT_EQ(other.body["field"], "Idempotency-Key");
    EXPECT_EQ(executed(cmd::OpenFiscalReceipt), 2);

    // A restarted service still knows the answer.
    ASSERT_EQ(server.stop(), 128 + SIGTERM) << server.process().result().err;
    ASSERT_TRUE(fs::exists(fs::path(sim.directory()) / "kasmon-serve.json"));
    startServer();
    const Answer afterRestart = post("/v1/receipt", receiptJson(102), key);
    EXPECT_EQ(afterRestart.status, keyed.status);
    EXPECT_EQ(afterRestart.text, keyed.text);
    EXPECT_EQ(executed(cmd::OpenFiscalReceipt), 2);
}

// Requests refused before anything is sent: the answer names what is wrong, in the fields every
// answer has.
TEST_F(ServeEndToEnd, ABadRequestSendsNothingAndNamesTheField) {
    struct Case {
        const char* name;
        std::string method;
        std::string path;
        std::string body;
        int status;
        // field is JSON so that nullptr can stand for an answer that names no field.
        json field;
    };
    // Item and line indexes start at 1: items[1] is the first item and lines[2] the second line.
    // The body limit is 64 KiB, so 65537 spaces get 413.
    const std::vector<Case> cases = {
        {"not JSON", "POST", "/v1/receipt", "{\"items\": [", 400, "body"},
        {"no items", "POST", "/v1/receipt", R"({"items": []})", 400, "items"},
        {"an item without a price", "POST", "/v1/receipt",
         R"({"items": [{"code": 1, "name": "A", "quantity": "1", "tax": 1, "department": 1}]})", 400, "items[1]"},
        {"Z without confirm", "POST", "/v1/reports/z", "{}", 400, "confirm"},
        {"Z confirmed by a string", "POST", "/v1/reports/z", R"({"confirm": "yes"})", 400, "confirm"},
        {"an amount of three decimals", "POST", "/v1/cash", R"({"amount": "1.234"})", 400, "amount"},
        {"an amount as a number", "POST", "/v1/cash", R"({"amount": 10})", 400, "amount"},
        {"an operator out of range", "POST", "/v1/cash", R"({"amount": "1.00", "operator": 16})", 400, "operator"},
        {"no lines", "POST", "/v1/nonfiscal", R"({"lines": []})", 400, "lines"},
        {"a line that is not text", "POST", "/v1/nonfiscal", R"({"lines": ["a", 2]})", 400, "lines[2]"},
        {"a character without a cp1251 form", "POST", "/v1/nonfiscal", R"({"lines": ["日本"]})", 400, "lines[1]"},
        {"a void with a list for a body", "POST", "/v1/receipt/void", "[]", 400, "body"},
        {"a body over 64 KiB", "POST", "/v1/nonfiscal", std::string(64 * 1024 + 1, ' '), 413, "body"},
        {"an unknown path", "POST", "/v1/send", "{}", 404, nullptr},
        {"a receipt asked for by GET", "GET", "/v1/receipt", "", 405, nullptr},
    };
    startServer();
    // The journal length is taken once the service is up, and every case must leave it unchanged.
    const size_t before = journal().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer a = c.method == "GET" ? get(c.path) : post(c.path, c.body);
        EXPECT_EQ(a.status, c.status) << a.text;
        ASSERT_TRUE(a.body.is_object()) << a.text;
        // Even a refusal carries all seven fields, with outcome not_done.
        for (const char* field : {"outcome", "message", "field", "command", "error_code", "status_bytes", "lines"})
            EXPECT_TRUE(a.body.contains(field)) << field << " in " << a.text;
        EXPECT_EQ(a.body["outcome"], "not_done");
        EXPECT_TRUE(a.body["message"].is_string());
        EXPECT_EQ(a.body["field"], c.field) << a.text;
    }
    EXPECT_EQ(journal().size(), before) << "a refused request reached the registrar";
}

TEST_F(ServeEndToEnd, StatusCashReportsNonFiscalAndVoid) {
    startServer();
    Answer a = get("/v1/status");
    ASSERT_EQ(a.status, 200) << a.text;
    EXPECT_EQ(a.body["connected"], true);
    EXPECT_FALSE(a.body["model"].get<std::string>().empty()) << a.text;
    EXPECT_FALSE(a.body["firmware"].get<std::string>().empty()) << a.text;
    EXPECT_EQ(a.body["status_bytes"].get<std::string>().size(), 17u) << a.text;
    EXPECT_EQ(a.body["receipt_open"], false);

    a = post("/v1/cash", R"({"amount": "50.00"})");
    ASSERT_EQ(a.status, 200) << a.text;
    a = post("/v1/cash", R"({"amount": "-20.00"})");
    ASSERT_EQ(a.status, 200) << a.text;
    // 50.00 in and 20.00 out leave 30.00 in the drawer, and the answer says so.
    EXPECT_NE(a.text.find("Денег в кассе: 30.00"), std::string::npos) << a.text;

    // A non-fiscal line may hold Ukrainian letters and a ';' and still print.
    a = post("/v1/nonfiscal", R"({"lines": ["Привіт", "a;b"]})");
    EXPECT_EQ(a.status, 200) << a.text;
    a = post("/v1/reports/x", "");
    EXPECT_EQ(a.status, 200) << a.text;
    a = post("/v1/reports/z", R"({"confirm": true})");
    EXPECT_EQ(a.status, 200) << a.text;
    EXPECT_EQ(a.body["lines"], json::array({"Z-отчет: успешно"})) << a.text;

    // More than the drawer holds: the registrar refuses, with its code and the catalogue's words,
    // and the cash receipt it opened stays open until it is voided.
    a = post("/v1/cash", R"({"amount": "-1000.00"})");
    // 409 with outcome refused marks a registrar refusal, carrying the command and its error code
    // as strings.
    EXPECT_EQ(a.status, 409) << a.text;
    EXPECT_EQ(a.body["outcome"], "refused");
    EXPECT_TRUE(a.body["error_code"].is_string()) << a.text;
    EXPECT_TRUE(a.body["command"].is_string()) << a.text;
    EXPECT_EQ(a.body["status_bytes"].get<std::string>().size(), 17u) << a.text;
    a = get("/v1/status");
    EXPECT_EQ(a.body["receipt_open"], true) << a.text;
    a = post("/v1/receipt/void", "");
    EXPECT_EQ(a.status, 200) << a.text;
    // After the void the status no longer shows a receipt open.
    EXPECT_EQ(a.body["lines"], json::array({"Нет открытых чеков"})) << a.text;
    EXPECT_EQ(get("/v1/status").body["receipt_open"], false);
}

TEST_F(ServeEndToEnd, ATokenIsAskedForAndNeverLogged) {
    const std::string token = "s3cret-token-value";
    const fs::path tokenFile = fs::path(sim.directory()) / "token";
    // The token is written with a trailing newline and made readable by its owner only, as the
    // service demands.
    kasmon::test::writeFileBytes(tokenFile, token + "\n");
    ASSERT_EQ(::chmod(tokenFile.c_str(), 0600), 0);
    startServer({"--token-file", tokenFile.string()});
    // No header, a token differing in its last character, and one with an extra character are all
    // 401.
    EXPECT_EQ(get("/v1/status").status, 401);
    EXPECT_EQ(get("/v1/status", {{"Authorization", "Bearer s3cret-token-valuf"}}).status, 401);
    EXPECT_EQ(get("/v1/status", {{"Authorization", "Bearer " + token + "x"}}).status, 401);
    // A receipt without a token is refused naming Authorization, and no receipt opens.
    const Answer refused = post("/v1/receipt", receiptJson(1), {{"Idempotency-Key", "k1"}});
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.body["field"], "Authorization");
    EXPECT_EQ(executed(cmd::OpenFiscalReceipt), 0);
    const Answer a = get("/v1/status", {{"Authorization", "Bearer " + token}});
    EXPECT_EQ(a.status, 200) << a.text;
    server.stop();
    const std::string log = server.process().result().err;
    EXPECT_NE(log.find("GET /v1/status 200"), std::string::npos) << log;
    // The request is logged on stderr by method, path and status, but not even the token's first
    // six characters may appear.
    EXPECT_EQ(log.find(token.substr(0, 6)), std::string::npos) << log;
}

// The service does not start where it would be open to others, and says why.
TEST_F(ServeEndToEnd, ItRefusesToStartWhereItWouldBeOpen) {
    // open-token is readable by others (0644), and empty-token holds only a newline.
    const fs::path dir = sim.directory();
    kasmon::test::writeFileBytes(dir / "open-token", "t\n");
    ASSERT_EQ(::chmod((dir / "open-token").c_str(), 0644), 0);
    kasmon::test::writeFileBytes(dir / "empty-token", "\n");
    ASSERT_EQ(::chmod((dir / "empty-token").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    // A listen address off the loopback needs a token file; the token file must be private,
    // non-empty and readable; --listen needs ADDRESS:PORT, refuses 70000 as a port, and may not be
    // left out.
    const std::vector<Case> cases = {
        {{"--listen", "0.0.0.0:0"}, "нужен --token-file"},
        {{"--listen", "192.168.1.1:8080"}, "нужен --token-file"},
        {{"--listen", "127.0.0.1:0", "--token-file", "open-token"}, "права 0644"},
        {{"--listen", "127.0.0.1:0", "--token-file", "empty-token"}, "файл ключа пуст"},
        {{"--listen", "127.0.0.1:0", "--token-file", "missing"}, "не читается"},
        {{"--listen", "127.0.0.1"}, "АДРЕС:ПОРТ"},
        {{"--listen", "127.0.0.1:70000"}, "АДРЕС:ПОРТ"},
        {{}, "--listen"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--port", sim.linkPath(), "serve"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(args.back());
        const kasmon::test::CliRun r = kasmon::test::runCli(args, dir);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    // None of these refused starts reached the registrar.
    EXPECT_TRUE(journal().empty());
}

// A registrar that stops answering: the answer says the receipt may have been printed, and a
// repeat with the same key, sent while the first still waits and again later, gets that same
// answer without a second try.
TEST_F(ServeEndToEnd, ARegistrarThatStopsAnsweringGivesUnknownOnce) {
    // --retries 0 is a program option, so a lost reply is not asked for again.
    startServer({}, {"--retries", "0"});
    ASSERT_EQ(get("/v1/status").status, 200);
    // The stopped simulator leaves the receipt request unanswered.
    ASSERT_EQ(::kill(sim.pid(), SIGSTOP), 0);
    const httplib::Headers key{{"Idempotency-Key", "sale-lost"}};
    Answer first, repeat;
    std::thread firstClient([&] { first = post("/v1/receipt", receiptJson(7), key); });
    // The repeat goes out 300 ms later while the first still waits; it must share the first answer
    // rather than start a second receipt.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::thread repeatClient([&] { repeat = post("/v1/receipt", receiptJson(7), key); });
    firstClient.join();
    repeatClient.join();
    // 504 with outcome unknown: the receipt may or may not have been printed.
    EXPECT_EQ(first.status, 504) << first.text;
    EXPECT_EQ(first.body["outcome"], "unknown") << first.text;
    EXPECT_EQ(repeat.status, first.status);
    EXPECT_EQ(repeat.text, first.text);

    ASSERT_EQ(::kill(sim.pid(), SIGCONT), 0);
    // What the stopped registrar had been sent is handled now; a status query after it marks the end.
    ASSERT_EQ(get("/v1/status").status, 200);
    const long opened = executed(cmd::OpenFiscalReceipt);
    const Answer later = post("/v1/receipt", receiptJson(7), key);
    EXPECT_EQ(later.text, first.text);
    ASSERT_EQ(get("/v1/status").status, 200);
    // Even now that the registrar answers, the key's unknown answer stands and no new receipt
    // opens.
    EXPECT_EQ(executed(cmd::OpenFiscalReceipt), opened);
}

// One request carried out at a time: past the queue's length a request is turned away at once,
// and one whose turn does not come in time is answered 408 and never carried out.
TEST_F(ServeEndToEnd, AFullQueueAndALateTurnCarryNothingOut) {
    // A queue of one and a turn wait of 1: one request runs, one waits for its turn, and the next
    // is turned away.
    startServer({"--queue", "1", "--turn-wait", "1"}, {"--retries", "0"});
    ASSERT_EQ(::kill(sim.pid(), SIGSTOP), 0);
    Answer running, waiting, turnedAway;
    // The receipt hangs on the stopped simulator, keeping the single turn busy.
    std::thread a([&] { running = post("/v1/receipt", receiptJson(9)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::thread b([&] { waiting = post("/v1/nonfiscal", R"({"lines": ["LATE-LINE"]})"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Posted while b waits and a still runs, this one finds the queue full.
    turnedAway = post("/v1/nonfiscal", R"({"lines": ["AWAY-LINE"]})");
    b.join();
    // The full queue answers 503 at once, while b, whose turn never came in time, gets 408.
    EXPECT_EQ(turnedAway.status, 503) << turnedAway.text;
    EXPECT_EQ(waiting.status, 408) << waiting.text;
    EXPECT_EQ(waiting.body["outcome"], "not_done");
    ASSERT_EQ(::kill(sim.pid(), SIGCONT), 0);
    a.join();
    ASSERT_EQ(get("/v1/status").status, 200) << running.text;
    // Neither refused non-fiscal line may appear in any frame the registrar journalled.
    for (const auto& e : journal()) {
        EXPECT_EQ(e.params.find("LATE-LINE"), std::string::npos);
        EXPECT_EQ(e.params.find("AWAY-LINE"), std::string::npos);
    }
}

// Eight point-of-sale programs post fifty receipts each at once: every one is answered, every one
// printed once, and no receipt's commands are mixed with another's.
TEST_F(ServeEndToEnd, EightClientsFiftyReceiptsEach) {
    // Eight threads, each with its own client, post 50 receipts apiece, 400 in all, each under its
    // own key.
    constexpr int kClients = 8;
    constexpr int kReceipts = 50;
    startServer();
    std::atomic<int> done{0};
    std::vector<std::string> failures(kClients);
    std::vector<std::thread> clients;
    for (int t = 0; t < kClients; ++t)
        clients.emplace_back([&, t] {
            auto client = server.client();
            for (int i = 0; i < kReceipts; ++i) {
                // Two items whose codes tell the receipt: (client, receipt) * 10 + 0 and + 1.
                const long long base = (t * 1000 + i) * 10;
                const httplib::Headers key{{"Idempotency-Key", "c" + std::to_string(t) + "-" + std::to_string(i)}};
                const Answer r = answerOf(client->Post("/v1/receipt", key, receiptJson(base, 2), kJson));
                if (r.status == 200) ++done;
                else failures[t] += std::to_string(r.status) + " " + r.text + "\n";
            }
        });
    for (std::thread& c : clients) c.join();
    EXPECT_EQ(done.load(), kClients * kReceipts);
    for (const std::string& f : failures) EXPECT_EQ(f, "");

    long opened = 0, closed = 0;
    long receiptBase = -1;  // the code base of the open receipt's items; -1 when none is open
    for (const auto& e : journal()) {
        if (e.outcome != sim::Outcome::Executed) continue;
        if (e.command == cmd::OpenFiscalReceipt) {
            EXPECT_EQ(receiptBase, -1) << "a receipt opened inside another";
            ++opened;
            // -2 marks a receipt that has opened but whose first article has not yet set its base.
            receiptBase = -2;
        } else if (e.command == cmd::CloseReceipt) {
            ++closed;
            receiptBase = -1;
        } else if (e.command == cmd::AddArticle) {
            ASSERT_NE(receiptBase, -1) << "an article outside a receipt";
            // "password;code;..."
            const size_t from = e.params.find(';') + 1;
            const long code = std::stol(e.params.substr(from, e.params.find(';', from) - from));
            // The first article sets the receipt's base; each later one must divide to the same
            // value until the receipt closes.
            if (receiptBase == -2) receiptBase = code / 10;
            EXPECT_EQ(code / 10, receiptBase) << "another receipt's item inside this one";
        }
    }
    // Every receipt was opened and closed exactly once.
    EXPECT_EQ(opened, kClients * kReceipts);
    EXPECT_EQ(closed, kClients * kReceipts);
}

}  // namespace
