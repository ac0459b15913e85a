#include "tests/support/lagging_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace kasmon::test {

namespace {

void makeRaw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return;
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
}

// Writes all of bytes to a non-blocking descriptor.
void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return;
        } else {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, 100);
        }
    }
}

}  // namespace

LaggingPeer::LaggingPeer(Device device) : device_(std::move(device)) {
    char name[128] = {};
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
    // Raw on both ends: the peer's side must neither echo nor translate a byte.
    makeRaw(master);
    makeRaw(slave);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
    master_ = master;
    // The peer keeps the program's end open too: the backlog is written through it, and the line
    // stays up while the program closes and opens its port.
    slave_ = slave;
    path_ = name;
    thread_ = std::thread([this] { serve(); });
}

LaggingPeer::~LaggingPeer() {
    stop();
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
}

int64_t LaggingPeer::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void LaggingPeer::fallBehind(int lagMs) {
    // Under the lock a read in progress ends before the lag starts, and no read starts until the
    // backlog is in place.
    std::lock_guard lock(readMutex_);
    resumeAtMs_ = nowMs() + lagMs;
    fillerOwed_ += kBacklog;
    writeAll(slave_, std::string(kBacklog, kFiller));
    // The backlog must have reached the peer's input buffer, filling it, before anything else is
    // written: then what follows waits behind it in the line.
    int before = -1;
    for (int i = 0; i < 500; ++i) {
        int queued = 0;
        if (ioctl(master_, FIONREAD, &queued) != 0) break;
        if (queued > 0 && queued == before) break;
        before = queued;
        poll(nullptr, 0, 2);
    }
}

size_t LaggingPeer::fillerLost() {
    std::lock_guard lock(readMutex_);
    return fillerOwed_;
}

void LaggingPeer::readAvailable() {
    std::lock_guard lock(readMutex_);
    char buf[4096];
    while (nowMs() >= resumeAtMs_) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return;
        std::string got;
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == kFiller && fillerOwed_ > 0) {
                --fillerOwed_;
                continue;
            }
            got += buf[i];
        }
        if (!got.empty()) device_.receive(got);
    }
}

void LaggingPeer::serve() {
    for (;;) {
        const int64_t left = resumeAtMs_ - nowMs();
        if (left > 0) {
            poll(nullptr, 0, static_cast<int>(left));
            continue;
        }
        pollfd p{master_, POLLIN, 0};
        const int r = poll(&p, 1, 10);
        if (r > 0 && (p.revents & POLLIN)) readAvailable();
        std::string out;
        device_.takeOutput(out);
        if (!out.empty()) {
            if (const int lag = lagWhenSending_; lag > 0) fallBehind(lag);
            writeAll(master_, out);
            continue;
        }
        // Stopping: everything written before stop() has been read once a poll finds nothing.
        if (stopping_ && r == 0) return;
    }
}

void LaggingPeer::stop() {
    if (!thread_.joinable()) return;
    stopping_ = true;
    thread_.join();
}

}  // namespace kasmon::test
