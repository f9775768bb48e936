#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Subsystem.h"
#include "engine/Task.h"

namespace engine {

// What an HTTP request ended with. A failed request (no route, refused, timed out, answer too
// large, TLS error, status outside 200-299) has empty text and a reason; status is the HTTP
// status when the server answered at all, else 0.
struct HttpResult {
    long status = 0;
    std::string text;
    bool succeeded = false;
    std::string failureReason;
};

struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    std::size_t maxAnswerBytes = 64 * 1024;
    long maxRedirects = 5;
    // A PEM file of the certificates to trust instead of the system's; empty for the system's.
    std::string trustedCertificates{};
};

// HTTP over libcurl's multi interface, pumped once per frame from the frame loop: no threads of
// ours, and a frame never waits on the network. A request made over https follows redirects only
// to https, so nothing it sends or receives ever crosses the network in clear.
class HttpClient : public Subsystem {
public:
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    struct Transfer;

    // An HTTP request in flight. `co_await` it inside a Task to get its HttpResult; the task
    // resumes in the frame the answer arrives. Dropping an unfinished request cancels it.
    class Request {
    public:
        Request() = default;
        explicit Request(std::shared_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}
        Request(Request&&) noexcept = default;
        Request& operator=(Request&& other) noexcept;
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;
        ~Request();

        bool IsDone() const;
        // The result so far: an empty, unsucceeded one until IsDone().
        const HttpResult& GetResult() const;

        bool await_ready() const { return IsDone(); }
        void await_suspend(Task::Handle handle) const;
        HttpResult await_resume() const { return GetResult(); }

    private:
        void Cancel();

        std::shared_ptr<Transfer> transfer_;
    };

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    Request Get(std::string url);
    // Sends the fields as application/x-www-form-urlencoded, in the given order.
    Request PostForm(std::string url, const FormFields& fields);

    // Moves every transfer along and completes the finished ones; never blocks. The Application
    // calls it once per frame; tests without an Application call it themselves.
    void Pump();
    void OnBeforeTasks(Application&) override { Pump(); }

    // Applies to requests started afterwards.
    void SetLimits(const HttpLimits& limits) { limits_ = limits; }
    const HttpLimits& GetLimits() const { return limits_; }

    std::size_t ActiveRequestCount() const { return active_.size(); }

    // The running Application's client, or null when there is no Application.
    static HttpClient* Current();

    // "name=value&..." with both sides escaped by curl (unreserved characters stay, the rest,
    // spaces included, become %XX of their UTF-8 bytes).
    static std::string EncodeForm(const FormFields& fields);

private:
    friend class Request;

    std::shared_ptr<Transfer> StartTransfer(std::string method, std::string url, std::string body,
                                            bool isPost);
    void Finish(Transfer& transfer, int curlCode);
    std::shared_ptr<Transfer> Remove(Transfer& transfer);

    void* multi_ = nullptr;  // CURLM*, kept opaque so curl.h stays out of this header
    HttpLimits limits_;
    std::vector<std::shared_ptr<Transfer>> active_;
};

}  // namespace engine
