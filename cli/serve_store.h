// The results of requests that carried an idempotency key, so that a point-of-sale program that
// repeats a request (its answer lost, its wait timed out) gets the first answer again instead of a
// second receipt. A result is kept with the digest of the request it answered, for 24 hours, in a
// file written whole at every change, so that a restarted service still knows it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

#include "link/clock.h"

namespace kasmon::cli {

struct StoredResult {
    int status = 0;
    std::string body;
};

class ResultStore {
public:
    static constexpr std::chrono::hours kKeptFor{24};

    // path is the file; an empty path keeps results in memory only.
    ResultStore(std::string path, Clock& clock);

    // Reads the file (a missing one is an empty store); results older than kKeptFor are dropped.
    // Empty, or why the file cannot be used (UTF-8, one line).
    std::string load();

    enum class Claim {
        Run,       // the key is new: the caller carries the request out and calls finish or abandon
        Stored,    // the key answered this request before: result holds that answer
        Conflict,  // the key answered another request
    };
    // Claims the key for a request of the given digest. While the key's first request is still
    // being carried out, waits for its end.
    Claim claim(const std::string& key, const std::string& digest, StoredResult& result);
    // The claimed request's answer, kept and written to the file. False when the file could not be
    // written (the answer is still kept in memory).
    bool finish(const std::string& key, const StoredResult& result);
    // The claimed request was not carried out (its turn never came): the key is free again.
    void abandon(const std::string& key);

private:
    struct Entry {
        std::string digest;
        StoredResult result;
        int64_t atSeconds = 0;  // when the answer was stored, seconds since the epoch
        bool done = false;
    };
    int64_t nowSeconds() const;
    void dropExpired();
    bool save();

    std::string path_;
    Clock& clock_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Entry> entries_;
};

}  // namespace kasmon::cli
