// A device on the far end of a pseudo-terminal that reads late, served by a thread: the end-to-end
// stand-in for a device behind a virtual port (a serial-to-network bridge, a USB adapter) that has
// not yet read what the program wrote.
//
// The peer falls behind by leaving a backlog unread in its own input, more than the line's buffer
// holds, and by reading nothing for a while. Whatever the program writes meanwhile waits, unread,
// in the pseudo-terminal's buffer: the very place where discarding the program's output queue
// would delete it. The backlog is filler the peer skips when it reads again.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace kasmon::test {

class LaggingPeer {
public:
    // The device the peer serves: it is handed what the peer reads (filler left out) and asked
    // for what it sends. Both are called on the peer's thread only, until stop().
    struct Device {
        std::function<void(std::string_view)> receive;
        std::function<void(std::string&)> takeOutput;  // appends what is due now
    };

    static constexpr size_t kBacklog = 8192;
    static constexpr char kFiller = '\xFF';

    explicit LaggingPeer(Device device);
    ~LaggingPeer();
    LaggingPeer(const LaggingPeer&) = delete;
    LaggingPeer& operator=(const LaggingPeer&) = delete;

    // The pseudo-terminal opened; path() names the end the program opens.
    bool ok() const { return master_ >= 0; }
    const std::string& path() const { return path_; }

    // Falls behind now: leaves the backlog unread and reads nothing for lagMs.
    void fallBehind(int lagMs);
    // From now on the peer falls behind by lagMs every time it sends something, as a device busy
    // with its own work takes a while to look at its line again.
    void fallBehindWhenSending(int lagMs) { lagWhenSending_ = lagMs; }
    // Waits for the lag in force to end, reads all that is left, and stops serving; the device may
    // be examined after it.
    void stop();
    // Filler bytes of the backlogs that never reached the peer.
    size_t fillerLost();

private:
    void serve();
    int64_t nowMs() const;
    void readAvailable();

    Device device_;
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int64_t> resumeAtMs_{0};
    std::atomic<int> lagWhenSending_{0};
    std::mutex readMutex_;   // a read and the start of a lag exclude each other
    size_t fillerOwed_ = 0;  // filler written and not yet read back
};

}  // namespace kasmon::test
