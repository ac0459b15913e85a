#include "link/serial_transport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "i18n/catalogue.h"
#include "link/exchange_log.h"
#include "link/frame_codec.h"

namespace kasmon {

namespace {

int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Gives up the exclusive use of the terminal before its descriptor goes: the flag belongs to the
// terminal, not to the descriptor, and would otherwise lock every later program out of the port.
void closeTerminal(int fd) {
    ioctl(fd, TIOCNXCL);
    ::close(fd);
}

}  // namespace

std::string serialDevicePath(const std::string& portName) {
    return portName.find('/') == std::string::npos ? "/dev/" + portName : portName;
}

SerialTransport::~SerialTransport() {
    if (fd_ >= 0) closeTerminal(fd_);
}

bool SerialTransport::open(const std::string& portName, int speed) {
    if (fd_ >= 0) close();
    error_.clear();
    openErrno_ = 0;
    bufferPos_ = bufferLen_ = 0;
    path_ = serialDevicePath(portName);

    // The descriptor stays non-blocking: reads wait in poll() for their time limit, and writes
    // have a deadline of their own.
    int fd = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    bool exclusive = false;
    auto fail = [&](const char* what) {
        openErrno_ = errno;
        error_ = std::string(what) + ": " + std::strerror(openErrno_);
        if (fd >= 0) {
            if (exclusive)
                closeTerminal(fd);
            else
                ::close(fd);
        }
        if (log_) log_->writeOpening();
        return false;
    };
    if (fd < 0) return fail(tx("не удалось открыть порт"));
    if (!isatty(fd)) {
        errno = ENOTTY;
        return fail(tx("не последовательный порт"));
    }
    // Exclusive use: no other program may open the port while the registrar talks on it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(tx("порт занят другой программой"));
    if (ioctl(fd, TIOCEXCL) != 0) return fail(tx("порт занят другой программой"));
    exclusive = true;

    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return fail(tx("ошибка чтения параметров порта"));
    tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
    tio.c_oflag &= ~OPOST;
    tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // No flow control: the registrar uses none, and a port left with hardware flow control on
    // would hold every frame back while its CTS line is low.
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &tio) != 0) return fail(tx("ошибка настройки порта"));
    if (!setSerialSpeed(fd, speed)) return fail(tx("недопустимая скорость порта"));
    tcflush(fd, TCIOFLUSH);

    fd_ = fd;
    speed_ = speed;
    if (log_) log_->writeOpening();
    return true;
}

void SerialTransport::close(PendingOutput output) {
    if (fd_ < 0) return;
    // Output that does not leave in time is dropped all the same: a port that does not take it
    // would otherwise hold the close for as long as the driver waits.
    if (output == PendingOutput::Deliver && drainOutput(steadyMs() + writeLimitMs()))
        discardInput();
    else
        tcflush(fd_, TCIOFLUSH);
    bufferPos_ = bufferLen_ = 0;
    if (log_) log_->writeClosing();
    closeTerminal(fd_);
    fd_ = -1;
}

void SerialTransport::discardInput() {
    // Input only: once the wait for earlier output is over, nothing of ours is left on a real port,
    // while on a pseudo-terminal or a virtual port our output waits in a buffer the other side has
    // not read yet, and discarding the output queue would delete it there.
    tcflush(fd_, TCIFLUSH);
    bufferPos_ = bufferLen_ = 0;
}

int64_t SerialTransport::writeLimitMs() const {
    // Ten bits a byte on the line.
    const int64_t lineMs = static_cast<int64_t>(2 * kMaxRequestFrame) * 10 * 1000 / (speed_ > 0 ? speed_ : 1);
    return kWriteSlackMs + lineMs;
}

bool SerialTransport::drainOutput(int64_t deadlineMs) {
    for (;;) {
        int queued = 0;
        // A port that cannot tell its queue is taken as drained; the write's own deadline still holds.
        if (ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued <= 0) return true;
        if (steadyMs() >= deadlineMs) return false;
        poll(nullptr, 0, 2);
    }
}

WriteOutcome SerialTransport::writeFrame(std::string_view frame) {
    if (fd_ < 0) {
        error_ = tx("порт закрыт");
        return WriteOutcome::Failed;
    }
    const int64_t deadline = steadyMs() + writeLimitMs();
    if (!drainOutput(deadline)) {
        error_ = tx("порт не передаёт данные");
        return WriteOutcome::Failed;
    }
    discardInput();
    size_t done = 0;
    while (done < frame.size()) {
        const ssize_t n = ::write(fd_, frame.data() + done, frame.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            error_ = txf("ошибка записи в порт: %1", std::strerror(errno));
            return WriteOutcome::Failed;
        }
        // The output queue is full: wait for room until the deadline.
        const int64_t left = deadline - steadyMs();
        if (left <= 0) {
            error_ = tx("порт не передаёт данные");
            return WriteOutcome::Failed;
        }
        pollfd pfd{fd_, POLLOUT, 0};
        poll(&pfd, 1, static_cast<int>(left));
    }
    return WriteOutcome::Sent;
}

ReadResult SerialTransport::readByte() {
    if (bufferPos_ < bufferLen_) return {ReadResult::Kind::Byte, buffer_[bufferPos_++]};
    if (fd_ < 0) return {ReadResult::Kind::Error, 0};
    bufferPos_ = bufferLen_ = 0;
    for (;;) {
        pollfd pfd{fd_, POLLIN, 0};
        const int r = poll(&pfd, 1, kReadLimitMs);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) return {ReadResult::Kind::Empty, 0};
        // The line hung up or the port reports a fault.
        if (r < 0 || !(pfd.revents & POLLIN)) return {ReadResult::Kind::Error, 0};
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            bufferLen_ = static_cast<size_t>(n);
            bufferPos_ = 1;
            return {ReadResult::Kind::Byte, buffer_[0]};
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return {ReadResult::Kind::Error, 0};
        return {ReadResult::Kind::Empty, 0};
    }
}

void SerialTransport::clearError() {
    // termios keeps no sticky error state; a failed read leaves nothing buffered.
    bufferPos_ = bufferLen_ = 0;
}

void SerialTransport::purge() {
    if (fd_ < 0) return;
    drainOutput(steadyMs() + writeLimitMs());
    discardInput();
}

}  // namespace kasmon
