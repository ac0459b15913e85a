/*
 * Turns HTTP requests into work on the one registrar session and the work's results into JSON
 * answers. handle() checks the token and, when a key is sent, claims it in the ResultStore;
 * taskFor() then checks the path, the method and the whole body and wraps the operation in a Task
 * closure. enqueue() puts that task on the shared queue and blocks the calling thread until
 * runWorker(), on the session's thread, has run it on the shared CliContext and built its answer
 * with answer(). mutex_ guards queue_, stopping_ and every Job's state and response, and changed_
 * is notified at each change. A request is answered only while runWorker() runs.
 */
#include "cli/serve_service.h"

#include <algorithm>
#include <chrono>

#include "cli/document_steps.h"
#include "i18n/catalogue.h"
#include "link/cp1251.h"
#include "service/sha256.h"

namespace kasmon::cli {

using nlohmann::json;

namespace {

// What became of the request: carried out, refused by the registrar, not carried out at all, or
// perhaps carried out (no answer confirms it either way).
constexpr const char* kDone = "done";
constexpr const char* kRefused = "refused";
constexpr const char* kNotDone = "not_done";
constexpr const char* kUnknown = "unknown";

// Idempotency keys longer than this are refused with 400.
constexpr std::size_t kLongestKey = 255;
// A printed line that starts with this prefix loses it before it goes into the answer's "lines".
constexpr const char* kToolPrefix = "kasmon-cli: ";

// Every answer has these fields; null where they do not apply.
json commonFields(const char* outcome) {
    // answer() and serveError() both start from this, so a client finds every key in every answer
    // and later steps only overwrite values.
    return {{"outcome", outcome}, {"message", nullptr}, {"field", nullptr},     {"command", nullptr},
            {"error_code", nullptr}, {"status_bytes", nullptr}, {"lines", json::array()}};
}

// Compact output (-1), non-ASCII kept as UTF-8 rather than escaped, and invalid UTF-8 replaced
// with U+FFFD instead of throwing.
std::string text(const json& body) { return body.dump(-1, ' ', false, json::error_handler_t::replace); }

// The HTTP status of a subcommand's exit status.
int httpStatusOf(int exitStatus) {
    // Any exit status not listed here becomes 500.
    switch (exitStatus) {
    case Ok: return 200;
    case Usage: return 400;
    case DeviceError: return 409;
    case LinkFailure: return 504;
    case Interrupted: return 503;
    default: return 500;
    }
}

// The field a parser's message starts with ("items[2]: нет поля price"), or the whole body.
std::string fieldOf(const std::string& message) {
    const size_t colon = message.find(": ");
    // The prefix counts as a field only if no space comes before the first ": ". "items[2]: нет
    // поля price" gives "items[2]", while a message like "нужен объект JSON: ..." has a space
    // first and gives "body".
    if (colon == std::string::npos || message.find(' ') < colon) return "body";
    return message.substr(0, colon);
}

// A body that carries nothing but must be JSON when given: empty or an object.
bool emptyOrObject(const std::string& body, json& doc) {
    // A body of only spaces, tabs and line ends counts as an empty object.
    if (body.find_first_not_of(" \t\r\n") == std::string::npos) {
        doc = json::object();
        return true;
    }
    // Parsed without exceptions: bad JSON yields a discarded value, which is not an object, so the
    // function returns false.
    doc = json::parse(body, nullptr, false);
    return doc.is_object();
}

}  // namespace

// Always outcome "not_done", since nothing reached the registrar.
ServeResponse serveError(int status, const std::string& message, const std::string& field) {
    json body = commonFields(kNotDone);
    body["message"] = message;
    if (!field.empty()) body["field"] = field;
    return {status, text(body)};
}

bool sameSecret(const std::string& a, const std::string& b) {
    // Every byte of the longer text is looked at, whatever the shorter one holds.
    const size_t n = std::max(a.size(), b.size());
    // Starting at 1 when the lengths differ keeps "ab" and "ab\0" unequal, although the zero
    // padding would give them no differing byte.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff = static_cast<unsigned char>(diff | (x ^ y));
    }
    return diff == 0;
}

// The context writes both its streams into text_, so one buffer holds everything in order. store_
// reads settings_.storePath after the move, which works because settings_ is declared, and so
// initialised, first.
ServeService::ServeService(const Options& options, Environment& environment, ServeSettings settings)
    : settings_(std::move(settings)), env_(environment), context_(options, environment, text_, text_),
      store_(settings_.storePath, environment.clock) {}

// What connecting printed goes to the caller, and both the buffer and the recorded failure are
// cleared so the first request's answer does not carry them.
int ServeService::connect(std::string& problem) {
    const int s = context_.connect();
    problem = text_.str();
    text_.str("");
    context_.takeFirstFailure();
    return s;
}

ServeResponse ServeService::handle(const ServeRequest& request) {
    // The whole header must equal "Bearer " plus the token. An empty token turns the check off.
    if (!settings_.token.empty() && !sameSecret(request.authorization, "Bearer " + settings_.token))
        return serveError(401, tx("нужен ключ доступа: заголовок Authorization: Bearer КЛЮЧ"), "Authorization");
    // Without an Idempotency-Key header the request runs directly and nothing is stored.
    if (!request.hasKey) return authorizedHandle(request);
    const std::string& key = request.idempotencyKey;
    // Only bytes 0x21 to 0x7E pass. Bytes of 0x80 and up fail one of the two comparisons whether
    // char is signed or not.
    const bool printable = std::all_of(key.begin(), key.end(), [](char ch) { return ch > ' ' && ch < 0x7F; });
    if (key.empty() || key.size() > kLongestKey || !printable)
        return serveError(400, tx("ключ повтора - от 1 до 255 видимых символов ASCII"), "Idempotency-Key");
    // The digest ties the key to method, path and body. The same key sent with a different body is
    // a Conflict.
    const std::string digest = service::sha256Hex(request.method + " " + request.path + "\n" + request.body);
    StoredResult stored;
    // claim() may block here while another request with the same key is still being carried out.
    switch (store_.claim(key, digest, stored)) {
    case ResultStore::Claim::Stored: return {stored.status, stored.body};
    case ResultStore::Claim::Conflict:
        return serveError(422, tx("этот ключ повтора уже получил другой запрос"), "Idempotency-Key");
    case ResultStore::Claim::Run: break;
    }
    ServeResponse response = authorizedHandle(request);
    // A request whose turn never came was not carried out: a repeat may carry it out.
    if (response.status == 503 || response.status == 408) store_.abandon(key);
    else store_.finish(key, {response.status, response.body});
    return response;
}

ServeResponse ServeService::authorizedHandle(const ServeRequest& request) {
    ServeResponse refusal;
    // On failure, taskFor() has already put the 404, 405 or 400 answer in refusal.
    std::optional<Task> task = taskFor(request, refusal);
    if (!task) return refusal;
    return enqueue(std::move(*task));
}

// Every check happens here, before the queue, so a malformed request never sends anything to the
// registrar. The order is 404 for an unknown path, 405 for a wrong method, then 400 for the body.
std::optional<ServeService::Task> ServeService::taskFor(const ServeRequest& request, ServeResponse& refusal) const {
    const std::string& path = request.path;
    const bool get = path == "/v1/status";
    const bool post = path == "/v1/receipt" || path == "/v1/receipt/void" || path == "/v1/nonfiscal" ||
                      path == "/v1/cash" || path == "/v1/reports/x" || path == "/v1/reports/z";
    if (!get && !post) {
        refusal = serveError(404, txf("нет такого адреса: %1", path));
        return std::nullopt;
    }
    if (request.method != (get ? "GET" : "POST")) {
        refusal = serveError(405, txf("%1 принимает только %2", path, get ? "GET" : "POST"));
        return std::nullopt;
    }
    // Fills in the 400 answer and returns nullopt, which converts to an empty optional<Task>.
    auto refuse = [&](const std::string& message, const std::string& field) {
        refusal = serveError(400, message, field);
        return std::nullopt;
    };

    if (path == "/v1/status") {
        // "connected" is set whatever the outcome; the model, firmware and state fields are added
        // only when the status read succeeded.
        return Task([](CliContext& c, json& fields) {
            const CommandReply* r = c.session().readStatus();
            const int s = c.judge(r, tx("Проверка состояния регистратора"));
            fields["connected"] = s != LinkFailure;
            if (s != Ok) return s;
            const ReceiptState state = receiptStateOf(r->statusBytes[2]);
            fields["model"] = printable(r->field(0));
            fields["firmware"] = printable(r->field(1));
            fields["status_bytes"] = statusBytesText(r->statusBytes);
            fields["receipt_open"] = state.kind != ReceiptStateKind::None;
            fields["receipt_state"] = state.text;
            return s;
        });
    }
    if (path == "/v1/receipt") {
        std::string error;
        // The parser's message names the field itself, so fieldOf() takes the answer's "field"
        // from it.
        std::optional<ReceiptDocument> receipt = parseReceiptJson(request.body, error);
        if (!receipt) return refuse(error, fieldOf(error));
        return Task([receipt = std::move(*receipt)](CliContext& c, json&) { return carryOutReceipt(c, receipt); });
    }
    if (path == "/v1/nonfiscal") {
        const json doc = json::parse(request.body, nullptr, false);
        if (!doc.is_object()) return refuse(tx("нужен объект JSON {\"lines\": [...]}"), "body");
        if (!doc.contains("lines") || !doc["lines"].is_array() || doc["lines"].empty())
            return refuse(tx("lines: нужен непустой список строк"), "lines");
        std::vector<std::string> lines;
        for (size_t i = 0; i < doc["lines"].size(); ++i) {
            // The numbering is 1-based: the first element is reported as "lines[1]".
            const std::string field = "lines[" + std::to_string(i + 1) + "]";
            const json& line = doc["lines"][i];
            if (!line.is_string()) return refuse(txf("%1: нужен текст", field), field);
            const std::optional<std::string> bytes = utf8ToCp1251(line.get<std::string>());
            if (!bytes) return refuse(txf("%1: символ, которого нет в кодовой странице 1251", field), field);
            lines.push_back(*bytes);
        }
        std::vector<std::string> texts;
        // The lines are checked against the registrar's text rules here, before queueing, so a bad
        // line is refused with 400 instead of failing partway through.
        if (const OperationOutcome o = nonFiscalTexts(context_.password(), lines, texts); !o.ok())
            return refuse(o.message, "lines");
        return Task([lines = std::move(lines)](CliContext& c, json&) { return carryOutNonFiscal(c, lines); });
    }
    if (path == "/v1/cash") {
        const json doc = json::parse(request.body, nullptr, false);
        if (!doc.is_object()) return refuse(tx("нужен объект JSON {\"amount\": \"10.00\"}"), "body");
        if (!doc.contains("amount") || !doc["amount"].is_string())
            return refuse(tx("amount: сумма текстом, например \"10.00\" (со знаком минус - изъятие)"), "amount");
        std::string typed = doc["amount"].get<std::string>();
        // A leading minus marks a withdrawal and is removed before the amount check: "-10.00" is a
        // withdrawal of what cashAmount makes of "10.00".
        const bool withdrawal = !typed.empty() && typed[0] == '-';
        if (withdrawal) typed.erase(0, 1);
        std::string why;
        const std::optional<long long> amount = cashAmount("amount", typed, why);
        if (!amount) return refuse(why, "amount");
        // Without "operator", operator 1 is used.
        int operatorNumber = 1;
        if (doc.contains("operator")) {
            // The integer type and the 0..15 range are checked on a long long before the narrowing
            // get<int>().
            if (!doc["operator"].is_number_integer() || doc["operator"].get<long long>() < 0 ||
                doc["operator"].get<long long>() > 15)
                return refuse(tx("operator: целое от 0 до 15"), "operator");
            operatorNumber = doc["operator"].get<int>();
        }
        return Task([=, cents = *amount](CliContext& c, json&) {
            return carryOutCash(c, operatorNumber, cents, withdrawal);
        });
    }
    // The remaining paths (void, X and Z reports) take an empty body or a JSON object.
    json doc;
    if (!emptyOrObject(request.body, doc)) return refuse(tx("тело запроса - объект JSON или ничего"), "body");
    if (path == "/v1/receipt/void") return Task([](CliContext& c, json&) { return carryOutVoid(c); });
    if (path == "/v1/reports/x") return Task([](CliContext& c, json&) { return carryOutDailyReport(c, false); });
    // The Z report closes the day: asked for in so many words.
    if (!doc.contains("confirm") || doc["confirm"] != true)
        return refuse(tx("Z-отчет не отменить: нужно {\"confirm\": true}"), "confirm");
    return Task([](CliContext& c, json&) { return carryOutDailyReport(c, true); });
}

ServeResponse ServeService::enqueue(Task task) {
    // The Job is shared so the waiting caller and the worker both hold it, even after it leaves
    // the queue.
    auto job = std::make_shared<Job>();
    job->task = std::move(task);
    std::unique_lock lock(mutex_);
    if (stopping_) return serveError(503, tx("служба останавливается; запрос не выполнен"));
    // Only waiting jobs count, because the worker pops the running one off the queue.
    if (queue_.size() >= settings_.queueLimit)
        return serveError(503, tx("очередь запросов заполнена; запрос не выполнен, повторите его позже"));
    queue_.push_back(job);
    changed_.notify_all();
    // The wait for the turn is measured on the clock; the worker tells every start and end.
    const int64_t deadline = env_.clock.monotonicMs() + settings_.turnWaitMs;
    // The deadline is measured on env_.clock, which the condition variable does not follow, so the
    // wait is cut into slices of at most 100 ms. With turnWaitMs 30000, the answer is 408 after
    // about 30 s.
    while (job->state == Job::State::Waiting) {
        const int64_t left = deadline - env_.clock.monotonicMs();
        if (left <= 0) {
            // A job still Waiting under the lock has not been popped by the worker, so it is still
            // in the queue.
            queue_.erase(std::find(queue_.begin(), queue_.end(), job));
            job->state = Job::State::Abandoned;
            return serveError(408, txf("очередь не дошла до запроса за %1 с; запрос не выполнен",
                                           settings_.turnWaitMs / 1000));
        }
        changed_.wait_for(lock, std::chrono::milliseconds(std::min<int64_t>(left, 100)));
    }
    // Once the worker has started a job there is no deadline: the caller waits until the operation
    // ends.
    changed_.wait(lock, [&] { return job->state == Job::State::Done; });
    return job->response;
}

ServeResponse ServeService::answer(int exitStatus, const json& fields) {
    // Taking the failure also clears it, so the next job starts without it.
    const std::optional<CliContext::Failure> failure = context_.takeFirstFailure();
    // DeviceError means the registrar answered with a refusal. For any other failure, the outcome
    // is "unknown" only when the recorded failure says no answer settled it.
    const char* outcome = exitStatus == Ok          ? kDone
                          : exitStatus == DeviceError ? kRefused
                          : failure && failure->outcomeUnknown ? kUnknown
                                                               : kNotDone;
    json body = commonFields(outcome);
    if (failure) {
        const OperationOutcome& o = failure->outcome;
        body["message"] = o.message;
        if (o.command) body["command"] = hexByte(o.command);
        // The error code and status bytes are added only for a device error that came with a
        // reply.
        if (o.reply && o.kind == OperationOutcome::Kind::DeviceError) {
            body["error_code"] = printable(o.reply->errorCode);
            body["status_bytes"] = statusBytesText(o.reply->statusBytes);
        }
    }
    std::istringstream printed(text_.str());
    for (std::string line; std::getline(printed, line);) {
        if (line.rfind(kToolPrefix, 0) == 0) line.erase(0, std::string_view(kToolPrefix).size());
        if (!line.empty()) body["lines"].push_back(line);
    }
    // A failed status with no recorded failure takes its message from the last printed line.
    if (!failure && exitStatus != Ok && !body["lines"].empty()) body["message"] = body["lines"].back();
    // Task fields come last and overwrite common ones; for example, the status task's
    // "status_bytes" replaces the null.
    for (const auto& [name, value] : fields.items()) body[name] = value;
    return {httpStatusOf(exitStatus), text(body)};
}

void ServeService::stop() {
    std::lock_guard lock(mutex_);
    // The worker notices this on its next wake, at once through the notify or within 100 ms.
    stopping_ = true;
    changed_.notify_all();
}

void ServeService::runWorker() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            // The wait is capped at 100 ms so that a stop asked for through the environment is
            // noticed even when no request arrives.
            changed_.wait_for(lock, std::chrono::milliseconds(100), [&] { return stopping_ || !queue_.empty(); });
            if (env_.interrupted()) stopping_ = true;
            if (stopping_) {
                // Waiting jobs are marked Done with a 503. Their callers in enqueue() leave the
                // Waiting loop, and handle() then frees their keys.
                for (const std::shared_ptr<Job>& waiting : queue_) {
                    waiting->response = serveError(503, tx("служба останавливается; запрос не выполнен"));
                    waiting->state = Job::State::Done;
                }
                queue_.clear();
                changed_.notify_all();
                return;
            }
            if (queue_.empty()) continue;
            job = queue_.front();
            queue_.pop_front();
            // Running is set under the lock, before the task starts, so the waiting caller stops
            // counting down its deadline.
            job->state = Job::State::Running;
            changed_.notify_all();
        }
        // The buffer and the failure are reset outside the lock: only this thread touches context_
        // and text_ while it runs, and new requests can queue meanwhile.
        text_.str("");
        context_.takeFirstFailure();
        json fields = json::object();
        const int status = job->task(context_, fields);
        ServeResponse response = answer(status, fields);
        // The response is stored under the lock before Done is set, so the waiter reads a complete
        // response.
        std::lock_guard lock(mutex_);
        job->response = std::move(response);
        job->state = Job::State::Done;
        changed_.notify_all();
    }
}

}  // namespace kasmon::cli
