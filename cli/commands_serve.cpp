// The serve subcommand: the registrar offered to point-of-sale programs as an HTTP/JSON service.
// httplib's threads read and answer the connections; this thread holds the session and carries
// the requests out one at a time (ServeService).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <httplib.h>
#include <mutex>
#include <thread>

#include "cli/options.h"
#include "cli/serve_service.h"
#include "cli/subcommands.h"
#include "shell/settings_file.h"

namespace kasmon::cli {
namespace {

// Where the idempotency results are kept: beside dovevo.ini.
constexpr const char* kResultsFileName = "kasmon-serve.json";
constexpr std::size_t kTokenFileLimit = 4096;

struct ListenAddress {
    std::string host;
    int port = 0;
};

// HOST:PORT, [IPv6]:PORT; nothing when it is not one.
std::optional<ListenAddress> parseListen(const std::string& text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return std::nullopt;
    std::string host = text.substr(0, colon);
    const std::string port = text.substr(colon + 1);
    if (host.front() == '[') {
        if (host.back() != ']' || host.size() < 3) return std::nullopt;
        host = host.substr(1, host.size() - 2);
    }
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int number = std::stoi(port);
    if (number > 65535) return std::nullopt;
    return ListenAddress{host, number};
}

// Only this computer's own programs reach an address of the loopback.
bool loopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// The token of a file only its owner can read, without its line end; nothing, with why, otherwise.
std::optional<std::string> readToken(const std::string& path, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = txf("%1: ключ доступа не читается", path);
        return std::nullopt;
    }
    struct stat st {};
    std::string token;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = txf("%1: ключ доступа - не обычный файл", path);
    } else if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        why = txf("%1: файл ключа доступен не только владельцу (права %2); нужно chmod 600", path, mode);
    } else if (static_cast<std::size_t>(st.st_size) > kTokenFileLimit) {
        why = txf("%1: файл ключа длиннее 4 КиБ", path);
    } else {
        char buffer[kTokenFileLimit + 1];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n >= 0) token.assign(buffer, static_cast<std::size_t>(n));
        while (!token.empty() && (token.back() == '\n' || token.back() == '\r' || token.back() == ' '))
            token.pop_back();
        if (token.empty()) why = txf("%1: файл ключа пуст", path);
    }
    ::close(fd);
    if (!why.empty()) return std::nullopt;
    return token;
}

int serve(CliContext& c, const std::vector<std::string>& args) {
    const Arguments a = Syntax("serve")
                            .option("--listen", "HOST:PORT").required()
                            .option("--token-file", "FILE")
                            .option("--queue", "N").range(1, 10000)
                            .option("--turn-wait", "S").range(1, 3600)
                            .parse(args);
    if (!a.ok()) return c.usage(a.error());
    const std::optional<ListenAddress> listen = parseListen(a.value("--listen"));
    if (!listen) return c.usage(txf("serve: --listen - АДРЕС:ПОРТ (127.0.0.1:8080), а не «%1»", a.value("--listen")));
    ServeSettings settings;
    if (a.has("--token-file")) {
        std::string why;
        const std::optional<std::string> token = readToken(a.value("--token-file"), why);
        if (!token) return c.usage("serve: " + why);
        settings.token = *token;
    } else if (!loopback(listen->host)) {
        return c.usage(txf("serve: на адресе %1 службу достанет любой в сети; нужен --token-file с ключом доступа",
                           listen->host));
    }
    settings.queueLimit = static_cast<std::size_t>(a.number("--queue").value_or(16));
    settings.turnWaitMs = a.number("--turn-wait").value_or(30) * 1000;
    settings.storePath =
        (std::filesystem::path(SettingsFile().settingsPath()).parent_path() / kResultsFileName).string();

    ServeService service(c.options(), c.environment(), settings);
    if (const std::string problem = service.loadResults(); !problem.empty()) {
        c.err() << "kasmon-cli: " << problem << "\n";
        return FileError;
    }
    std::string problem;
    if (const int s = service.connect(problem); s != Ok) {
        c.err() << problem;
        return s;
    }

    httplib::Server server;
    server.set_payload_max_length(kServeBodyLimit);
    // An answer goes out at once, not held back for the client's acknowledgement of the last one.
    server.set_tcp_nodelay(true);
    // A connection kept open by a point-of-sale program holds one of the threads that read
    // requests: there are enough for every request the queue takes, and a client may send many
    // requests over one connection.
    const std::size_t readers = std::clamp<std::size_t>(settings.queueLimit + 2, 8, 64);
    server.new_task_queue = [readers] { return new httplib::ThreadPool(readers); };
    server.set_keep_alive_max_count(1000);
    std::mutex logMutex;
    // One line a request: never its headers, so never the token.
    server.set_logger([&](const httplib::Request& request, const httplib::Response& response) {
        std::lock_guard lock(logMutex);
        c.err() << "kasmon-cli: " << request.remote_addr << " " << request.method << " " << request.path << " "
                << response.status << "\n";
    });
    auto handler = [&](const httplib::Request& request, httplib::Response& response) {
        ServeRequest r{request.method, request.path, request.body, request.get_header_value("Authorization"),
                       request.has_header("Idempotency-Key"), request.get_header_value("Idempotency-Key")};
        const ServeResponse answer = service.handle(r);
        response.status = answer.status;
        response.set_content(answer.body, "application/json; charset=utf-8");
    };
    for (auto route : {&httplib::Server::Get, &httplib::Server::Post, &httplib::Server::Put,
                       &httplib::Server::Delete, &httplib::Server::Patch})
        (server.*route)(".*", handler);
    // What httplib answers by itself (a body over the limit, a request it cannot read) in the
    // service's form too.
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        const std::string message = response.status == 413 ? tx("тело запроса больше 64 КиБ; запрос не выполнен")
                                                            : tx("запрос не принят");
        response.set_content(serveError(response.status, message, response.status == 413 ? "body" : "").body,
                             "application/json; charset=utf-8");
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        response.status = 500;
        response.set_content(serveError(500, tx("внутренняя ошибка службы")).body, "application/json; charset=utf-8");
    });

    int port = listen->port;
    const bool bound = port == 0 ? (port = server.bind_to_any_port(listen->host)) > 0
                                 : server.bind_to_port(listen->host, port);
    if (!bound) {
        c.err() << "kasmon-cli: " << txf("serve: адрес %1 занят или недоступен", a.value("--listen")) << "\n";
        return LinkFailure;
    }
    const std::string shownHost = listen->host.find(':') != std::string::npos ? "[" + listen->host + "]" : listen->host;
    c.out() << txf("Служба слушает http://%1:%2/v1/", shownHost, port) << std::endl;
    std::thread listener([&] {
        server.listen_after_bind();
        service.stop();
    });
    service.runWorker();
    server.stop();
    listener.join();
    return c.stopRequested() ? Interrupted : Ok;
}

}  // namespace

void addServeCommands(std::vector<Subcommand>& table) {
    table.push_back({"serve",
                     tx("serve --listen HOST:PORT [--token-file FILE] [--queue N] [--turn-wait S]\n"
                        "                    служба HTTP/JSON для кассовых программ: чеки, отчеты, состояние"),
                     serve});
}

}  // namespace kasmon::cli
