/*
 * Runs HTTP requests side by side on curl's multi interface without waiting for them. Starting a
 * request sets up a shared transfer record and hands its easy handle to the multi; Pump then
 * drives the active transfers and collects those that ended. Finish stores the result and marks
 * the transfer done, which is what a waiting task or a Request looks at. The client's active list
 * and the Request both own the record, so either may go first. Pump has to be called repeatedly
 * for transfers to advance.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {

// One request from start to result. curl holds raw pointers to this record and to its errorText,
// so it must stay at one address and outlive the easy handle.
struct HttpClient::Transfer {
    HttpClient* client = nullptr;  // null once the transfer has left the client
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string method;
    std::string url;
    std::string received;
    std::size_t maxAnswerBytes = 0;
    bool answerTooLarge = false;
    bool done = false;
    HttpResult result;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* AsMulti(void* multi) {
    return static_cast<CURLM*>(multi);
}

void InitialiseCurlOnce() {
    // curl_global_init is not thread-safe; a function-local static runs it exactly once.
    static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    // The code is kept in the static, so a failed start throws on later calls as well.
    if (code != CURLE_OK) {
        throw std::runtime_error(std::string("curl_global_init failed: ") +
                                 curl_easy_strerror(code));
    }
}

std::size_t ReceiveAnswer(char* data, std::size_t size, std::size_t count, void* userData) {
    auto* transfer = static_cast<HttpClient::Transfer*>(userData);
    const std::size_t bytes = size * count;
    // With a limit of 1000 and 900 bytes received, a chunk of 100 fits and one of 101 is refused
    // whole.
    if (transfer->received.size() + bytes > transfer->maxAnswerBytes) {
        transfer->answerTooLarge = true;
        return 0;  // makes curl abort the transfer with CURLE_WRITE_ERROR
    }
    transfer->received.append(data, bytes);
    return bytes;
}

// The list is freed after the easy handle, which still refers to it. A handle that was added to
// the multi must be taken out of it first. Cleared pointers make a second call harmless.
void ReleaseHandles(HttpClient::Transfer& transfer) {
    if (transfer.easy != nullptr) {
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }
    if (transfer.headers != nullptr) {
        curl_slist_free_all(transfer.headers);
        transfer.headers = nullptr;
    }
}

// For transfers that never joined active_: client is still null, so a later Cancel does not try to
// remove them.
void FailAtOnce(HttpClient::Transfer& transfer, std::string reason) {
    Log::Warning("HTTP " + transfer.method + " " + transfer.url + " failed: " + reason);
    ReleaseHandles(transfer);
    transfer.result = {};
    transfer.result.failureReason = std::move(reason);
    transfer.done = true;
}

std::string DescribeFailure(const HttpClient::Transfer& transfer, CURLcode code, long status) {
    // Tested first, because curl reports the refusal in ReceiveAnswer as a mere write error, which
    // would hide the real reason. CURLE_FILESIZE_EXCEEDED covers an announced length that is
    // already too large.
    if (transfer.answerTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return "answer larger than " + std::to_string(transfer.maxAnswerBytes) + " bytes";
    }
    if (code != CURLE_OK) {
        std::string reason = curl_easy_strerror(code);
        if (transfer.errorText[0] != '\0') {
            reason += std::string(" (") + transfer.errorText + ")";
        }
        return reason;
    }
    return "HTTP status " + std::to_string(status);
}

}  // namespace

HttpClient::Request& HttpClient::Request::operator=(Request&& other) noexcept {
    if (this != &other) {
        // The request being replaced is cancelled first, otherwise it would run on with no Request
        // to read it.
        Cancel();
        transfer_ = std::move(other.transfer_);
    }
    return *this;
}

HttpClient::Request::~Request() {
    Cancel();
}

bool HttpClient::Request::IsDone() const {
    return !transfer_ || transfer_->done;
}

const HttpResult& HttpClient::Request::GetResult() const {
    static const HttpResult kNoRequest{0, {}, false, "no request"};
    return transfer_ ? transfer_->result : kNoRequest;
}

void HttpClient::Request::await_suspend(Task::Handle handle) const {
    // The predicate shares the transfer, so it stays valid even if this awaiter goes first.
    handle.promise().root->SuspendUntil(
        [transfer = transfer_] { return !transfer || transfer->done; });
}

void HttpClient::Request::Cancel() {
    // client is null once a transfer has ended or its client is gone, so a destroyed client is not
    // touched. done is set before this owner lets go, so a task still waiting on the shared
    // transfer finds it finished.
    if (transfer_ && !transfer_->done && transfer_->client != nullptr) {
        transfer_->client->Remove(*transfer_);
        transfer_->result.failureReason = "cancelled";
        transfer_->done = true;
    }
    transfer_.reset();
}

HttpClient::HttpClient() {
    InitialiseCurlOnce();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) {
        throw std::runtime_error("curl_multi_init failed");
    }
}

HttpClient::~HttpClient() {
    // Does the work of Remove in place, since Remove erases from active_ and would upset this
    // loop. The easy handles must leave the multi before it is cleaned up.
    for (auto& transfer : active_) {
        curl_multi_remove_handle(AsMulti(multi_), transfer->easy);
        ReleaseHandles(*transfer);
        transfer->client = nullptr;
        transfer->result.failureReason = "client shut down";
        transfer->done = true;
    }
    active_.clear();
    curl_multi_cleanup(AsMulti(multi_));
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
    InitialiseCurlOnce();
    auto escape = [](const std::string& text) {
        char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
        if (escaped == nullptr) {
            throw std::runtime_error("curl_easy_escape failed");
        }
        std::string result(escaped);
        curl_free(escaped);
        return result;
    };
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) {
            body += '&';
        }
        // Names and values are escaped separately so that the separators stay unambiguous: the
        // field q with the value a&b gives q=a%26b.
        body += escape(name);
        body += '=';
        body += escape(value);
    }
    return body;
}

namespace {
// Schemes are case-insensitive; curl takes "HTTPS://" as https too.
bool IsSecureUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    return url.size() >= kScheme.size() &&
           std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}
}  // namespace

// Reports a failed set-up as a transfer that is already done, not as an exception, so callers
// handle it like any failed request.
std::shared_ptr<HttpClient::Transfer> HttpClient::StartTransfer(std::string method, std::string url,
                                                                std::string body, bool isPost) {
    auto transfer = std::make_shared<Transfer>();
    transfer->method = std::move(method);
    transfer->url = std::move(url);
    transfer->maxAnswerBytes = limits_.maxAnswerBytes;

    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        FailAtOnce(*transfer, "could not create a transfer");
        return transfer;
    }
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    // Lets Pump get from curl's handle back to the record. The pointer stays good because active_
    // owns the record while the handle is in the multi.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that began as https may not be redirected down to plain http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                     IsSecureUrl(transfer->url) ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits_.trustedCertificates.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, limits_.trustedCertificates.c_str());
    }
    // Stops an answer whose announced length is too large; ReceiveAnswer counts the bytes of those
    // that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(limits_.maxAnswerBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, ReceiveAnswer);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Delvora/" DELVORA_VERSION);
    if (isPost) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size goes in before the body: COPYPOSTFIELDS then copies that many bytes, where
        // otherwise it would stop at the first zero byte. A copy is needed because body ends with
        // this call.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        // A larger body would otherwise wait up to a second for "100 Continue".
        transfer->headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    }

    const CURLMcode added = curl_multi_add_handle(AsMulti(multi_), easy);
    if (added != CURLM_OK) {
        FailAtOnce(*transfer, curl_multi_strerror(added));
        return transfer;
    }
    // Set only once the multi has accepted the handle, since a non-null client tells Cancel that
    // Remove is needed.
    transfer->client = this;
    active_.push_back(transfer);
    return transfer;
}

void HttpClient::Pump() {
    if (active_.empty()) {
        return;
    }
    int running = 0;
    const CURLMcode performed = curl_multi_perform(AsMulti(multi_), &running);
    if (performed != CURLM_OK) {
        Log::Error(std::string("curl_multi_perform failed: ") + curl_multi_strerror(performed));
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(AsMulti(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // The result must be read before the handle leaves the multi.
        const CURLcode code = message->data.result;
        char* privateData = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
        // Finish takes the handle out of the multi and frees it, so message must not be used
        // afterwards.
        if (privateData != nullptr) {
            Finish(*reinterpret_cast<Transfer*>(privateData), code);
        }
    }
}

void HttpClient::Finish(Transfer& transfer, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    // Read now, because Remove frees the easy handle.
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);

    HttpResult result;
    result.status = status;
    // An answer that arrived with a status outside 200 to 299 is a failure: 404 gives no text and
    // the reason "HTTP status 404".
    if (code == CURLE_OK && status >= 200 && status < 300) {
        result.succeeded = true;
        result.text = std::move(transfer.received);
    } else {
        result.failureReason = DescribeFailure(transfer, code, status);
        Log::Warning("HTTP " + transfer.method + " " + transfer.url +
                     " failed: " + result.failureReason);
    }
    transfer.received.clear();
    // Held until the assignments below are over. done comes last, so that a finished transfer has
    // its result in place.
    const std::shared_ptr<Transfer> keepAlive = Remove(transfer);
    transfer.result = std::move(result);
    transfer.done = true;
}

std::shared_ptr<HttpClient::Transfer> HttpClient::Remove(Transfer& transfer) {
    curl_multi_remove_handle(AsMulti(multi_), transfer.easy);
    ReleaseHandles(transfer);
    transfer.client = nullptr;
    // Handed back: the entry in active_ may be the last owner, and the caller still needs it.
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
