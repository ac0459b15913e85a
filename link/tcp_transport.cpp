#include "link/tcp_transport.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "i18n/catalogue.h"
#include "link/exchange_log.h"

namespace kasmon {

namespace {

constexpr std::string_view kScheme = "tcp://";

// Monotonic milliseconds, so deadlines do not move when the wall clock is set.
int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The reasons a technician meets most, in the product's language; the system's words otherwise.
std::string reasonText(int error) {
    // EPIPE also stands for an orderly close by the peer, which readByte and discardInput see as
    // recv returning 0.
    switch (error) {
    case ECONNREFUSED: return tx("подключение отвергнуто: на этом порту никто не принимает подключения");
    case ECONNRESET: return tx("соединение сброшено другой стороной");
    case EPIPE: return tx("соединение закрыто другой стороной");
    case ETIMEDOUT: return tx("нет ответа");
    case EHOSTUNREACH: return tx("узел недоступен");
    case ENETUNREACH: return tx("сеть недоступна");
    default: return std::strerror(error);
    }
}

// Letters, digits, '.', '-' and '_': enough for a host name or an IPv4 address, while blanks and
// other text are kept out of the resolver.
bool isHostNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

// Hexadecimal digits and ':', plus '.' for an embedded IPv4 tail such as ::ffff:10.0.0.1.
bool isIpv6Char(char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' || c == '.';
}

// rest is what follows the scheme (or the whole text of a server's address); whole names the text
// in messages, hint says what is expected.
std::optional<TcpEndpoint> parseEndpoint(std::string_view rest, std::string_view whole, std::string_view hint,
                                         std::string* error, bool allowAnyPort) {
    // Every message starts with the whole text in guillemets, so the user sees which entry was
    // refused.
    auto fail = [&](const std::string& why) -> std::optional<TcpEndpoint> {
        if (error) *error = "«" + std::string(whole) + "»: " + why;
        return std::nullopt;
    };
    TcpEndpoint ep;
    std::string_view portText;
    // A bracketed host is taken as IPv6: it must hold a ':' and be followed by ':PORT';
    // [fe80::1]:5000 gives host fe80::1 and port 5000.
    if (!rest.empty() && rest.front() == '[') {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) return fail(txf("нет закрывающей скобки адреса IPv6 (%1)", hint));
        const std::string_view host = rest.substr(1, close - 1);
        if (host.empty() || host.find(':') == std::string_view::npos)
            return fail(txf("в квадратных скобках пишется адрес IPv6 (%1)", hint));
        for (char c : host)
            if (!isIpv6Char(c)) return fail(txf("недопустимый адрес IPv6 «%1»", host));
        const std::string_view after = rest.substr(close + 1);
        if (after.empty() || after.front() != ':') return fail(txf("не указан номер TCP-порта (%1)", hint));
        ep.host = std::string(host);
        portText = after.substr(1);
    } else {
        // Without brackets the last ':' splits host from port. A host that still holds a ':' is
        // refused with a hint about brackets, so fe80::1:5000 is never split by guessing.
        const size_t colon = rest.rfind(':');
        if (colon == std::string_view::npos) {
            if (rest.empty()) return fail(txf("не указаны адрес и номер TCP-порта (%1)", hint));
            return fail(txf("не указан номер TCP-порта (%1)", hint));
        }
        const std::string_view host = rest.substr(0, colon);
        if (host.empty()) return fail(txf("не указан адрес (%1)", hint));
        if (host.find(':') != std::string_view::npos)
            return fail(txf("адрес IPv6 пишется в квадратных скобках: [%1]:ПОРТ", host));
        for (char c : host)
            if (!isHostNameChar(c)) return fail(txf("недопустимый адрес «%1»", host));
        ep.host = std::string(host);
        portText = rest.substr(colon + 1);
    }
    // Port 0 passes only with allowAnyPort; parseTcpPortName never allows it, so a connection
    // always needs 1–65535.
    const long lowest = allowAnyPort ? 0 : 1;
    const std::string range = txf("число от %1 до 65535", lowest);
    if (portText.empty()) return fail(txf("не указан номер TCP-порта (%1)", hint));
    // Five digits at most keeps the sum below 100000, so it cannot overflow; 99999 is then refused
    // by the range check.
    if (portText.size() > 5) return fail(txf("неверный номер TCP-порта «%1»: нужно %2", portText, range));
    long port = 0;
    for (char c : portText) {
        if (c < '0' || c > '9')
            return fail(txf("неверный номер TCP-порта «%1»: нужно %2", portText, range));
        port = port * 10 + (c - '0');
    }
    if (port < lowest || port > 65535)
        return fail(txf("неверный номер TCP-порта «%1»: нужно %2", portText, range));
    ep.port = static_cast<uint16_t>(port);
    return ep;
}

}  // namespace

// A host holding ':' is IPv6 and gets its brackets back, so the text is in the form parseEndpoint
// reads.
std::string TcpEndpoint::text() const {
    const std::string p = std::to_string(port);
    return host.find(':') != std::string::npos ? "[" + host + "]:" + p : host + ":" + p;
}

// Only the scheme is checked, with letter case ignored; the rest is left to parseEndpoint.
bool isTcpPortName(std::string_view portName) {
    if (portName.size() < kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i) {
        char c = portName[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kScheme[i]) return false;
    }
    return true;
}

std::optional<TcpEndpoint> parseHostPort(std::string_view text, std::string* error, bool allowAnyPort) {
    return parseEndpoint(text, text, tx("нужно АДРЕС:ПОРТ"), error, allowAnyPort);
}

std::optional<TcpEndpoint> parseTcpPortName(std::string_view portName, std::string* error) {
    if (!isTcpPortName(portName)) {
        if (error) *error = txf("«%1»: не имя TCP-подключения (нужно tcp://АДРЕС:ПОРТ)", portName);
        return std::nullopt;
    }
    return parseEndpoint(portName.substr(kScheme.size()), portName, tx("нужно tcp://АДРЕС:ПОРТ"), error, false);
}

TcpTransport::~TcpTransport() {
    if (fd_ >= 0) ::close(fd_);
}

bool TcpTransport::open(const std::string& portName, int connectLimitMs) {
    if (fd_ >= 0) close();
    error_.clear();
    peer_.clear();
    lost_ = false;
    bufferPos_ = bufferLen_ = 0;
    // A failure, like a success, writes the log's opening line; error_ holds the reason.
    auto fail = [&](std::string why) {
        error_ = std::move(why);
        if (log_) log_->writeOpening();
        return false;
    };
    std::string why;
    const std::optional<TcpEndpoint> ep = parseTcpPortName(portName, &why);
    if (!ep) return fail(why);
    peer_ = ep->text();

    // The deadline is taken before resolution, so a slow lookup uses up connection time;
    // getaddrinfo itself is not bounded by it.
    const int64_t deadline = steadyMs() + connectLimitMs;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The service is always the port number and is never looked up by name.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(ep->port);
    if (const int rc = getaddrinfo(ep->host.c_str(), service.c_str(), &hints, &found); rc != 0)
        return fail(txf("%1: адрес не найден (%2)", peer_, gai_strerror(rc)));

    // Every address of the name in turn, within one time limit for all of them.
    int lastError = ETIMEDOUT;
    for (addrinfo* ai = found; ai; ai = ai->ai_next) {
        // Non-blocking from the start, so connect returns EINPROGRESS and the wait below can keep
        // the deadline.
        const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        int err = 0;
        if (::connect(fd, ai->ai_addr, ai->ai_addrlen) != 0) {
            err = errno;
            // A connect cut short by EINTR goes on in the background as well, so it is waited for
            // in the same way.
            while (err == EINPROGRESS || err == EINTR) {
                const int64_t left = deadline - steadyMs();
                if (left <= 0) {
                    err = ETIMEDOUT;
                    break;
                }
                pollfd pfd{fd, POLLOUT, 0};
                const int r = poll(&pfd, 1, static_cast<int>(left));
                if (r < 0 && errno == EINTR) continue;
                if (r < 0) {
                    err = errno;
                    break;
                }
                if (r == 0) {
                    err = ETIMEDOUT;
                    break;
                }
                socklen_t len = sizeof err;
                // Once the socket is writable, the outcome of the pending connect is read from
                // SO_ERROR: 0 means connected.
                if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
                break;
            }
        }
        if (err == 0) {
            // Frames are small and every one waits for its answer: no coalescing delay.
            const int on = 1;
            // Failures of these options are ignored: the connection works without them.
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
            freeaddrinfo(found);
            fd_ = fd;
            if (log_) log_->writeOpening();
            return true;
        }
        ::close(fd);
        lastError = err;
        // Once the limit is spent, the remaining addresses are not tried; lastError then holds the
        // last attempt's reason.
        if (steadyMs() >= deadline) break;
    }
    freeaddrinfo(found);
    // The time limit is shown in whole seconds: 2500 ms shows as 2.
    if (lastError == ETIMEDOUT)
        return fail(txf("%1: не удалось подключиться (нет ответа за %2 с)", peer_, connectLimitMs / 1000));
    return fail(txf("%1: не удалось подключиться (%2)", peer_, reasonText(lastError)));
}

// No output is waited for here; bytes read ahead are dropped and lost_ is cleared for the next
// open.
void TcpTransport::close() {
    if (fd_ < 0) return;
    bufferPos_ = bufferLen_ = 0;
    if (log_) log_->writeClosing();
    ::close(fd_);
    fd_ = -1;
    lost_ = false;
}

void TcpTransport::lose(const std::string& reason) {
    lost_ = true;
    error_ = peer_ + ": " + reason;
}

// Reads and drops everything the socket holds until a read would block, so stale bytes are not
// taken as the answer to the next frame. A closed or failed connection marks the link lost and
// returns false.
bool TcpTransport::discardInput() {
    bufferPos_ = bufferLen_ = 0;
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer_.data(), buffer_.size(), MSG_DONTWAIT);
        if (n > 0) continue;
        if (n == 0) {
            lose(reasonText(EPIPE));
            return false;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
        lose(reasonText(errno));
        return false;
    }
}

WriteOutcome TcpTransport::writeFrame(std::string_view frame) {
    if (fd_ < 0) {
        error_ = tx("порт закрыт");
        return WriteOutcome::Failed;
    }
    // A lost link fails at once, with the reason already in error_.
    if (lost_ || !discardInput()) return WriteOutcome::Failed;
    // One deadline for the whole frame, however many partial sends it takes.
    const int64_t deadline = steadyMs() + kWriteLimitMs;
    size_t done = 0;
    while (done < frame.size()) {
        // MSG_NOSIGNAL: a closed connection is an error to report, not a signal that ends the program.
        const ssize_t n = ::send(fd_, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            lose(reasonText(errno));
            return WriteOutcome::Failed;
        }
        const int64_t left = deadline - steadyMs();
        if (left <= 0) {
            lose(tx("сеть не принимает данные"));
            return WriteOutcome::Failed;
        }
        pollfd pfd{fd_, POLLOUT, 0};
        // poll's result is not checked: the loop tries send again, and send reports the socket's
        // state.
        poll(&pfd, 1, static_cast<int>(left));
    }
    return WriteOutcome::Sent;
}

ReadResult TcpTransport::readByte() {
    // Bytes left from the last recv are handed out first, even after the link is lost.
    if (bufferPos_ < bufferLen_) return {ReadResult::Kind::Byte, buffer_[bufferPos_++]};
    if (fd_ < 0 || lost_) return {ReadResult::Kind::Error, 0};
    bufferPos_ = bufferLen_ = 0;
    for (;;) {
        pollfd pfd{fd_, POLLIN, 0};
        const int r = poll(&pfd, 1, kReadLimitMs);
        if (r < 0 && errno == EINTR) continue;
        // Nothing within kReadLimitMs is Empty, not an error; the caller decides how long to wait
        // for an answer.
        if (r == 0) return {ReadResult::Kind::Empty, 0};
        if (r < 0) {
            lose(reasonText(errno));
            return {ReadResult::Kind::Error, 0};
        }
        // Readable, hung up or in error: recv tells which.
        const ssize_t n = ::recv(fd_, buffer_.data(), buffer_.size(), MSG_DONTWAIT);
        if (n > 0) {
            bufferLen_ = static_cast<size_t>(n);
            bufferPos_ = 1;
            // A recv of 7 bytes returns the first one and leaves bufferPos_ 1 and bufferLen_ 7 for
            // the next six calls.
            return {ReadResult::Kind::Byte, buffer_[0]};
        }
        if (n == 0) {
            lose(reasonText(EPIPE));
            return {ReadResult::Kind::Error, 0};
        }
        if (errno == EINTR) continue;
        // Readiness with nothing to read is reported as Empty.
        if (errno == EAGAIN || errno == EWOULDBLOCK) return {ReadResult::Kind::Empty, 0};
        lose(reasonText(errno));
        return {ReadResult::Kind::Error, 0};
    }
}

void TcpTransport::purge() {
    // A lost link is left alone, so the reason it was lost stays in error_.
    if (fd_ >= 0 && !lost_) discardInput();
}

}  // namespace kasmon
