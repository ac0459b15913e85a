// The HTTP service's requests, apart from HTTP itself: the token, the idempotency key, the body
// checked whole before anything is sent, one queue in arrival order for the one registrar session,
// and the answer as JSON. Any number of threads call handle(); one thread, the owner of the
// session, runs runWorker() and carries the requests out one at a time.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/cli_context.h"
#include "cli/serve_store.h"

namespace kasmon::cli {

struct ServeRequest {
    std::string method;          // "GET", "POST"
    std::string path;            // "/v1/receipt"
    std::string body;
    std::string authorization;   // the Authorization header, as sent
    bool hasKey = false;         // an Idempotency-Key header was sent
    std::string idempotencyKey;
};

struct ServeResponse {
    int status = 200;
    std::string body;  // JSON, UTF-8
};

struct ServeSettings {
    std::string token;            // empty: no token asked for
    std::size_t queueLimit = 16;  // requests waiting for their turn, beyond the one carried out
    int64_t turnWaitMs = 30'000;  // how long a request waits for its turn
    std::string storePath;        // the file of the idempotency results; empty keeps them in memory
};

// The largest request body taken.
inline constexpr std::size_t kServeBodyLimit = 64 * 1024;

// The JSON answer of a request refused or failed before it reached the registrar: the same fields
// as every other answer.
ServeResponse serveError(int status, const std::string& message, const std::string& field = {});

// Whether two texts are equal, in a time that does not depend on where they differ.
bool sameSecret(const std::string& a, const std::string& b);

class ServeService {
public:
    ServeService(const Options& options, Environment& environment, ServeSettings settings);

    // Opens the registrar's link as every subcommand does; Ok or the exit status, with why in
    // problem.
    int connect(std::string& problem);
    // Reads the idempotency results kept by an earlier run; empty or why they cannot be used.
    std::string loadResults() { return store_.load(); }

    // Any thread: the answer to one request.
    ServeResponse handle(const ServeRequest& request);

    // The session's thread: carries out the queued requests in order until stop() or a stop
    // asked for through the environment (Ctrl-C, SIGTERM). Requests still waiting are then
    // answered 503 without being carried out.
    void runWorker();
    void stop();

private:
    // Carries a request out on the session: the exit status of the subcommand that does the same,
    // and the fields of the answer beyond the common ones.
    using Task = std::function<int(CliContext&, nlohmann::json& fields)>;
    struct Job {
        Task task;
        enum class State { Waiting, Running, Done, Abandoned } state = State::Waiting;
        ServeResponse response;
    };

    ServeResponse authorizedHandle(const ServeRequest& request);
    // The task of a request whose body passed its checks; or the 400 (404) answer in refusal.
    std::optional<Task> taskFor(const ServeRequest& request, ServeResponse& refusal) const;
    ServeResponse enqueue(Task task);
    // The answer built from what the operation printed and reported, and its exit status.
    ServeResponse answer(int exitStatus, const nlohmann::json& fields);

    ServeSettings settings_;
    Environment& env_;
    std::ostringstream text_;  // what the operations print, on stdout and stderr alike, in order
    CliContext context_;
    ResultStore store_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
};

}  // namespace kasmon::cli
