// kasmon-cli serve as a child process on a simulated registrar's link, and a client of it.
#pragma once

#include <httplib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/cli_process.h"

namespace kasmon::test {

class ServeProcess {
public:
    // Starts "kasmon-cli --port LINK [global] serve --listen 127.0.0.1:0 [serveArgs]" in dir and
    // waits (up to 20 s of real time) for the line that names its port. False when it does not come.
    bool start(const std::string& link, const std::filesystem::path& dir, const std::vector<std::string>& serveArgs = {},
               const std::vector<std::string>& global = {});
    // SIGTERM and the wait for the end; the exit status.
    int stop();

    int port() const { return port_; }
    CliProcess& process() { return process_; }

    // A new client of the service; its read limit is long enough for a registrar that stops
    // answering.
    std::unique_ptr<httplib::Client> client() const;

private:
    CliProcess process_;
    int port_ = 0;
};

// A receipt of the form the receipt command takes: itemCount items whose codes start at firstCode,
// paid in cash.
std::string receiptJson(long long firstCode, int itemCount = 1);

}  // namespace kasmon::test
