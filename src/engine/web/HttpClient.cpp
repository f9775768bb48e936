/*
 * Sends HTTP requests through Emscripten's fetch and completes them during Pump. StartTransfer
 * puts a shared Transfer in active_ and starts the fetch; the browser's callback stores the answer
 * or failure and sets answered; Pump then passes it to Finish, which publishes the result and sets
 * done, the flag that waiting tasks test. A Transfer is shared by its Request, by active_ and,
 * through inFlight, by itself. That last reference keeps the pointer given to the browser valid
 * after a cancel or shutdown, until the callback has run.
 */
#include "engine/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/Application.h"
#include "engine/Log.h"

// HTTP through the browser's fetch. The browser follows redirects itself, refuses what its
// security rules refuse (an answer without CORS headers cannot be read: that is a failure with
// status 0), and applies the total time limit; the answer size cap is checked here.
namespace engine {

struct HttpClient::Transfer {
    HttpClient* client = nullptr;  // null once the transfer has left the client
    std::string method;
    std::string url;
    std::string body;
    std::size_t maxAnswerBytes = 0;
    bool answered = false;  // the browser called back; Pump completes it in a frame
    long status = 0;
    std::string received;
    std::string failure;
    // Set once the result is final, after an answer, a cancel or a client shutdown; answered alone
    // means that Pump still has to finish it.
    bool done = false;
    HttpResult result;
    // Keeps the transfer alive while the browser may still call back, even when cancelled.
    std::shared_ptr<Transfer> inFlight;
};

namespace {

// Names and values alternate and a null ends the list. Static storage keeps it valid while the
// fetch runs.
const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};

// Shared end of both callbacks. It only records the outcome; the result is published later by
// Finish.
void Answered(emscripten_fetch_t* fetch, bool ok) {
    auto* transfer = static_cast<HttpClient::Transfer*>(fetch->userData);
    transfer->status = fetch->status;
    if (ok && fetch->status >= 200 && fetch->status < 300) {
        const auto bytes = static_cast<std::size_t>(fetch->numBytes);
        // Checked before copying, so an oversized answer isn't kept. The status stays as received,
        // so a failure can carry status 200.
        if (bytes > transfer->maxAnswerBytes) {
            transfer->failure =
                "answer larger than " + std::to_string(transfer->maxAnswerBytes) + " bytes";
        } else {
            transfer->received.assign(fetch->data, bytes);
        }
    } else if (fetch->status == 0) {
        transfer->failure = "no answer (network, time limit or the browser's cross-origin rules)";
    } else {
        transfer->failure = "HTTP status " + std::to_string(fetch->status);
    }
    transfer->answered = true;
    // Closing frees the fetch and its data, so the status and bytes have to be copied out before
    // this.
    emscripten_fetch_close(fetch);
    // May free the transfer when nobody waits for it any more: touch nothing after this.
    std::shared_ptr<HttpClient::Transfer> last = std::move(transfer->inFlight);
}

void Succeeded(emscripten_fetch_t* fetch) {
    Answered(fetch, true);
}

void Failed(emscripten_fetch_t* fetch) {
    Answered(fetch, false);
}

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Percent-encodes byte by byte: a space becomes %20, and a two-byte UTF-8 character such as C3 A9
// becomes %C3%A9.
std::string Escape(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    // Unsigned, because bytes above 127 could otherwise be negative and index outside kHex.
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
    }
    return escaped;
}

}  // namespace

HttpClient::Request& HttpClient::Request::operator=(Request&& other) noexcept {
    if (this != &other) {
        // The request held so far is cancelled first; just dropping the pointer would leave it in
        // the client's list.
        Cancel();
        transfer_ = std::move(other.transfer_);
    }
    return *this;
}

HttpClient::Request::~Request() {
    Cancel();
}

// An empty Request counts as done, so awaiting one does not hang; GetResult then reports "no
// request".
bool HttpClient::Request::IsDone() const {
    return !transfer_ || transfer_->done;
}

const HttpResult& HttpClient::Request::GetResult() const {
    static const HttpResult kNoRequest{0, {}, false, "no request"};
    return transfer_ ? transfer_->result : kNoRequest;
}

void HttpClient::Request::await_suspend(Task::Handle handle) const {
    // The predicate holds its own reference to the transfer, so it stays valid if this Request
    // goes away; Cancel sets done, which ends the wait.
    handle.promise().root->SuspendUntil(
        [transfer = transfer_] { return !transfer || transfer->done; });
}

// Does nothing to a finished transfer beyond letting go of it. The browser's fetch is not aborted:
// its late answer is recorded by the callback, but Pump no longer sees it.
void HttpClient::Request::Cancel() {
    if (transfer_ && !transfer_->done && transfer_->client != nullptr) {
        // Remove gives up the list's reference; transfer_ still holds one, which keeps the two
        // writes below valid.
        transfer_->client->Remove(*transfer_);
        transfer_->result.failureReason = "cancelled";
        transfer_->done = true;
    }
    transfer_.reset();
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    for (auto& transfer : active_) {
        // Cleared so that a Request outliving the client doesn't call back into it on Cancel.
        // Setting done releases the tasks that wait.
        transfer->client = nullptr;
        transfer->result.failureReason = "client shut down";
        transfer->done = true;
    }
    active_.clear();
}

HttpClient* HttpClient::Current() {
    Application* app = Application::Current();
    return app != nullptr ? app->GetSubsystem<HttpClient>() : nullptr;
}

HttpClient::Request HttpClient::Get(std::string url) {
    return Request(StartTransfer("GET", std::move(url), {}, false));
}

HttpClient::Request HttpClient::PostForm(std::string url, const FormFields& fields) {
    return Request(StartTransfer("POST", std::move(url), EncodeForm(fields), true));
}

std::string HttpClient::EncodeForm(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Works as a test for the first field because every field adds at least '='. Fields a = "x
        // y" and b = "1&2" give a=x%20y&b=1%262.
        if (!body.empty()) {
            body += '&';
        }
        body += Escape(name);
        body += '=';
        body += Escape(value);
    }
    return body;
}

std::shared_ptr<HttpClient::Transfer> HttpClient::StartTransfer(std::string method, std::string url,
                                                                std::string body, bool isPost) {
    auto transfer = std::make_shared<Transfer>();
    transfer->method = std::move(method);
    transfer->url = std::move(url);
    transfer->body = std::move(body);
    transfer->maxAnswerBytes = limits_.maxAnswerBytes;

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    // The initialiser has zeroed the field, so copying one byte less than its size leaves a
    // terminator.
    std::strncpy(attributes.requestMethod, transfer->method.c_str(),
                 sizeof attributes.requestMethod - 1);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.onsuccess = Succeeded;
    attributes.onerror = Failed;
    attributes.userData = transfer.get();
    // The browser has no separate connect limit: the whole request gets the total one.
    attributes.timeoutMSecs = static_cast<unsigned long>(std::max(1L, limits_.totalTimeoutMs));
    if (isPost) {
        attributes.requestHeaders = kFormHeaders;
        // The fetch reads from this memory, so the body lives in the Transfer and must not change
        // while the request is in flight.
        attributes.requestData = transfer->body.data();
        attributes.requestDataSize = transfer->body.size();
    }
    transfer->client = this;
    // A deliberate cycle, in place before the fetch starts. Answered breaks it, or the branch
    // below when the fetch cannot start; otherwise the transfer would leak.
    transfer->inFlight = transfer;
    active_.push_back(transfer);
    if (emscripten_fetch(&attributes, transfer->url.c_str()) == nullptr) {
        transfer->inFlight.reset();
        transfer->failure = "the browser refused the request";
        // Sends the failure through Pump like any other, so the caller gets a Request that is not
        // done yet.
        transfer->answered = true;
    }
    return transfer;
}

void HttpClient::Pump() {
    // Answers arrive between frames; they complete here, in a frame, as on the desktop.
    for (std::size_t i = 0; i < active_.size();) {
        // Finish erases entry i and the next one slides into its place, so i moves on only past
        // transfers still waiting.
        if (active_[i]->answered) {
            Finish(*active_[i], 0);
        } else {
            ++i;
        }
    }
}

void HttpClient::Finish(Transfer& transfer, int) {
    HttpResult result;
    result.status = transfer.status;
    // An empty failure text is the mark of success, so an empty body still succeeds. The status is
    // kept either way, for example 404.
    if (transfer.failure.empty()) {
        result.succeeded = true;
        result.text = std::move(transfer.received);
    } else {
        result.failureReason = transfer.failure;
        Log::Warning("HTTP " + transfer.method + " " + transfer.url +
                     " failed: " + result.failureReason);
    }
    transfer.received.clear();
    // Keeps the transfer alive to the end of this method in case the list held the last reference;
    // the lines below still write to it.
    const std::shared_ptr<Transfer> keepAlive = Remove(transfer);
    transfer.result = std::move(result);
    // Set after the result is in place, so whoever sees done finds it complete.
    transfer.done = true;
}

// Takes the transfer out of the list and returns the list's reference, or null if it wasn't there.
// The caller decides how long to hold it.
std::shared_ptr<HttpClient::Transfer> HttpClient::Remove(Transfer& transfer) {
    transfer.client = nullptr;
    std::shared_ptr<Transfer> owner;
    auto found = std::find_if(active_.begin(), active_.end(),
                              [&](const auto& entry) { return entry.get() == &transfer; });
    if (found != active_.end()) {
        owner = std::move(*found);
        active_.erase(found);
    }
    return owner;
}

}  // namespace engine
