#include "link/serial_transport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "link/exchange_log.h"

namespace kasmon {

SerialTransport::~SerialTransport() {
    if (fd_ >= 0) ::close(fd_);
}

bool SerialTransport::open(const std::string& portName, int speed) {
    if (fd_ >= 0) close();
    error_.clear();
    bufferPos_ = bufferLen_ = 0;
    path_ = portName.find('/') == std::string::npos ? "/dev/" + portName : portName;

    int fd = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    auto fail = [&](const char* what) {
        error_ = std::string(what) + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        if (log_) log_->writeOpening();
        return false;
    };
    if (fd < 0) return fail("не удалось открыть порт");
    if (!isatty(fd)) {
        errno = ENOTTY;
        return fail("не последовательный порт");
    }
    // Exclusive use: no other program may open the port while the registrar talks on it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return fail("порт занят другой программой");
    if (ioctl(fd, TIOCEXCL) != 0) return fail("порт занят другой программой");
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return fail("ошибка настройки порта");

    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return fail("ошибка чтения параметров порта");
    tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
    tio.c_oflag &= ~OPOST;
    tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = kReadLimitDeciseconds;
    if (tcsetattr(fd, TCSANOW, &tio) != 0) return fail("ошибка настройки порта");
    if (!setSerialSpeed(fd, speed)) return fail("недопустимая скорость порта");
    tcflush(fd, TCIOFLUSH);

    fd_ = fd;
    if (log_) log_->writeOpening();
    return true;
}

void SerialTransport::close() {
    if (fd_ < 0) return;
    tcflush(fd_, TCIOFLUSH);
    bufferPos_ = bufferLen_ = 0;
    if (log_) log_->writeClosing();
    ::close(fd_);
    fd_ = -1;
}

void SerialTransport::discardInput() {
    tcflush(fd_, TCIOFLUSH);
    bufferPos_ = bufferLen_ = 0;
}

WriteOutcome SerialTransport::writeFrame(std::string_view frame) {
    if (fd_ < 0) return WriteOutcome::Sent;  // a lost request shows up as a missing reply
    tcdrain(fd_);
    discardInput();
    size_t done = 0;
    while (done < frame.size()) {
        ssize_t n = ::write(fd_, frame.data() + done, frame.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        done += static_cast<size_t>(n);
    }
    return WriteOutcome::Sent;
}

ReadResult SerialTransport::readByte() {
    if (bufferPos_ < bufferLen_) return {ReadResult::Kind::Byte, buffer_[bufferPos_++]};
    if (fd_ < 0) return {ReadResult::Kind::Error, 0};
    for (;;) {
        ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            bufferLen_ = static_cast<size_t>(n);
            bufferPos_ = 1;
            return {ReadResult::Kind::Byte, buffer_[0]};
        }
        bufferPos_ = bufferLen_ = 0;
        if (n == 0) return {ReadResult::Kind::Empty, 0};
        if (errno == EINTR) continue;
        if (errno == EAGAIN) return {ReadResult::Kind::Empty, 0};
        return {ReadResult::Kind::Error, 0};
    }
}

void SerialTransport::clearError() {
    // termios keeps no sticky error state; a failed read leaves nothing buffered.
    bufferPos_ = bufferLen_ = 0;
}

void SerialTransport::purge() {
    if (fd_ < 0) return;
    tcdrain(fd_);
    discardInput();
}

}  // namespace kasmon
