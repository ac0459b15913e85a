/*
 * Runs kasmon-cli serve as a child process on a loopback port the system picks, learns that port
 * from the child's output, and hands out HTTP clients of it. start must succeed before client() or
 * port() mean anything; stop() ends the child with SIGTERM and kills it after 20 s.
 */
#include "tests/support/serve_process.h"

#include <signal.h>

#include <chrono>
#include <thread>

namespace kasmon::test {

bool ServeProcess::start(const std::string& link, const std::filesystem::path& dir,
                         const std::vector<std::string>& serveArgs, const std::vector<std::string>& global) {
    std::vector<std::string> args{"--port", link};
    args.insert(args.end(), global.begin(), global.end());
    // Port 0 leaves the choice to the system, so the only way to learn the port is the line the
    // child prints.
    args.insert(args.end(), {"serve", "--listen", "127.0.0.1:0"});
    args.insert(args.end(), serveArgs.begin(), serveArgs.end());
    if (!process_.start(args, dir)) return false;
    const std::string marker = "http://127.0.0.1:";
    for (int waited = 0; waited < 20'000; waited += 20) {
        const std::string out = process_.outputSoFar();
        if (const size_t at = out.find(marker); at != std::string::npos && out.find('\n', at) != std::string::npos) {
            port_ = std::stoi(out.substr(at + marker.size()));
            return true;
        }
        // A child that has already ended will never print the line, so this returns at once
        // instead of waiting out the 20 s.
        if (process_.finished()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int ServeProcess::stop() {
    if (!process_.running()) return process_.result().status;
    process_.signal(SIGTERM);
    if (!process_.wait(20'000)) process_.kill();
    return process_.result().status;
}

std::unique_ptr<httplib::Client> ServeProcess::client() const {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", port_);
    c->set_read_timeout(120, 0);
    c->set_keep_alive(true);
    c->set_tcp_nodelay(true);
    return c;
}

std::string receiptJson(long long firstCode, int itemCount) {
    std::string items;
    for (int i = 0; i < itemCount; ++i) {
        if (i > 0) items += ", ";
        items += R"({"code": )" + std::to_string(firstCode + i) +
                 R"(, "name": "Чай", "price": "1.00", "quantity": "1", "tax": 1, "department": 1})";
    }
    // Every item costs 1.00 at quantity 1, so the cash amount is the item count: 3 items pay
    // "3.00".
    return R"({"operator": 1, "items": [)" + items + R"(], "payments": [{"type": 0, "amount": ")" +
           std::to_string(itemCount) + R"(.00"}]})";
}

}  // namespace kasmon::test
