/*
 * Keeps, per idempotency key, the request's digest and its answer in entries_, guarded by mutex_.
 * claim() inserts a pending entry (done false); finish() or abandon() ends it and notifies
 * changed_, so claimers blocked on the same key check again. save() rewrites the whole file from
 * the done entries, and load() fills the map from it. dropExpired() runs on each claim, save and
 * load and removes only done entries, so pending ones never expire.
 */
#include "cli/serve_store.h"

#include <cerrno>
#include <fstream>
#include <nlohmann/json.hpp>

#include "i18n/catalogue.h"
#include <sstream>

#include "shell/file_replace.h"

namespace kasmon::cli {

using nlohmann::json;

ResultStore::ResultStore(std::string path, Clock& clock) : path_(std::move(path)), clock_(clock) {}

int64_t ResultStore::nowSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(clock_.now().time_since_epoch()).count();
}

void ResultStore::dropExpired() {
    // Done entries stored strictly before now minus 86400 s are removed: one stored at 1000 goes
    // once the clock passes 87400.
    const int64_t oldest = nowSeconds() - std::chrono::duration_cast<std::chrono::seconds>(kKeptFor).count();
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.done && it->second.atSeconds < oldest ? entries_.erase(it) : std::next(it);
}

std::string ResultStore::load() {
    if (path_.empty()) return {};
    std::ifstream in(path_, std::ios::binary);
    // A missing file (ENOENT) is an empty store; any other open failure is reported.
    if (!in) return errno == ENOENT ? std::string() : fileProblem(txMark("прочитать"), path_, errno);
    std::stringstream text;
    text << in.rdbuf();
    const json doc = json::parse(text.str(), nullptr, false);
    const std::string broken = txf("%1: это не файл результатов запросов", path_);
    if (!doc.is_object() || !doc.contains("results") || !doc["results"].is_array()) return broken;
    std::lock_guard lock(mutex_);
    for (const json& r : doc["results"]) {
        if (!r.is_object() || !r.contains("key") || !r["key"].is_string() || !r.contains("digest") ||
            !r["digest"].is_string() || !r.contains("status") || !r["status"].is_number_integer() ||
            !r.contains("body") || !r["body"].is_string() || !r.contains("at") || !r["at"].is_number_integer())
            return broken;
        Entry e;
        e.digest = r["digest"].get<std::string>();
        e.result = {r["status"].get<int>(), r["body"].get<std::string>()};
        e.atSeconds = r["at"].get<int64_t>();
        e.done = true;
        // When the file holds a key twice, the later record wins.
        entries_[r["key"].get<std::string>()] = std::move(e);
    }
    dropExpired();
    return {};
}

ResultStore::Claim ResultStore::claim(const std::string& key, const std::string& digest, StoredResult& result) {
    std::unique_lock lock(mutex_);
    // notify_all wakes every claimer for any key, so each wake checks the key again. After
    // abandon() the entry is gone and this caller gets Run.
    for (;;) {
        dropExpired();
        const auto it = entries_.find(key);
        if (it == entries_.end()) {
            // atSeconds 0 is harmless here, since dropExpired() skips entries that are not done.
            entries_[key] = Entry{digest, {}, 0, false};
            return Claim::Run;
        }
        // The digest is compared before the done check, so a different request with the key gets
        // Conflict at once, even while the first one still runs.
        if (it->second.digest != digest) return Claim::Conflict;
        if (it->second.done) {
            result = it->second.result;
            return Claim::Stored;
        }
        // The first request with this key is being carried out; its end (or its abandonment)
        // is told to every waiter.
        changed_.wait(lock);
    }
}

bool ResultStore::finish(const std::string& key, const StoredResult& result) {
    std::lock_guard lock(mutex_);
    Entry& e = entries_[key];
    e.result = result;
    e.atSeconds = nowSeconds();
    e.done = true;
    // Waiters are notified whether or not the file was written, since the result stays in memory
    // either way.
    const bool saved = save();
    changed_.notify_all();
    return saved;
}

void ResultStore::abandon(const std::string& key) {
    std::lock_guard lock(mutex_);
    // Only a pending entry is removed; a stored answer stays.
    if (const auto it = entries_.find(key); it != entries_.end() && !it->second.done) entries_.erase(it);
    changed_.notify_all();
}

bool ResultStore::save() {
    if (path_.empty()) return true;
    dropExpired();
    json results = json::array();
    for (const auto& [key, e] : entries_)
        if (e.done)
            results.push_back({{"key", key}, {"digest", e.digest}, {"status", e.result.status},
                               {"body", e.result.body}, {"at", e.atSeconds}});
    const json doc = {{"results", results}};
    // replaceFileContent() signals success with 0.
    return replaceFileContent(path_, doc.dump() + "\n") == 0;
}

}  // namespace kasmon::cli
