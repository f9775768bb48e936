#include "engine/HttpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Task.h"

namespace {

using engine::HttpClient;
using engine::HttpResult;
using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::HasSubstr;

constexpr std::size_t kDefaultCap = 64 * 1024;

// A self-signed certificate for 127.0.0.1, trusted by nobody.
constexpr const char* kSelfSignedCertificate =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBjzCCATagAwIBAgIUd8VKuwsT7xmG8e7DotG/hDq9GCgwCgYIKoZIzj0EAwIw\n"
    "FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIyMzA1NTIyM1oYDzIxMjYxMTI5\n"
    "MDU1MjIzWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO\n"
    "PQMBBwNCAASKkpW1QimccLOHqnFeoJx8i5MY884R0CpSQekoE3Rhy4QyWFYXlaVC\n"
    "bxgwWIBpJB03HZvtYarQPc1WvzFQLGwLo2QwYjAdBgNVHQ4EFgQUbUWUO9toG6GN\n"
    "6QV0FqjF25mkb+owHwYDVR0jBBgwFoAUbUWUO9toG6GN6QV0FqjF25mkb+owDwYD\n"
    "VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0cAMEQC\n"
    "IE66J5F/D/2yGH08CLHDMXN+4vnko1sIGUw6rDJ80kjaAiAteDVXi0Yjik6IP/oZ\n"
    "u6m+AeYtnttHlLRF7+6ttftB1Q==\n"
    "-----END CERTIFICATE-----\n";
constexpr const char* kSelfSignedKey =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgsECdCIUXzaLulWFP\n"
    "ce6qHm+lmh8ITW6ZpeqKXQ8gsO6hRANCAASKkpW1QimccLOHqnFeoJx8i5MY884R\n"
    "0CpSQekoE3Rhy4QyWFYXlaVCbxgwWIBpJB03HZvtYarQPc1WvzFQLGwL\n"
    "-----END PRIVATE KEY-----\n";

engine::Task Fetch(HttpClient::Request request, HttpResult* out, bool* finished) {
    *out = co_await request;
    *finished = true;
}

int OpenListener(int backlog, int* port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, backlog) != 0) {
        close(fd);
        return -1;
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return fd;
}

int ConnectWithoutWaiting(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    fcntl(fd, F_SETFL, O_NONBLOCK);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return fd;
}

// Connects until a handshake no longer completes: from then on the listener's accept queue is
// full and every further connection attempt hangs.
std::vector<int> FillAcceptQueue(int port) {
    std::vector<int> fds;
    for (int i = 0; i < 64; ++i) {
        int fd = ConnectWithoutWaiting(port);
        fds.push_back(fd);
        pollfd waiting{fd, POLLOUT, 0};
        if (poll(&waiting, 1, 300) == 0) {
            break;
        }
    }
    return fds;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view text) {
            if (level != engine::Log::Level::Message) {
                warnings_.emplace_back(text);
            }
        });
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello world", "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/hello");
        });
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/loop");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        server_.Get("/bytes/(\\d+)", [](const httplib::Request& request,
                                        httplib::Response& response) {
            response.set_content(std::string(std::stoul(request.matches[1]), 'x'), "text/plain");
        });
        server_.Get(
            "/chunked/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
                const std::size_t total = std::stoul(request.matches[1]);
                response.set_chunked_content_provider(
                    "text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                        if (offset >= total) {
                            sink.done();
                            return true;
                        }
                        const std::string chunk(std::min<std::size_t>(4096, total - offset), 'y');
                        sink.write(chunk.data(), chunk.size());
                        return true;
                    });
            });
        server_.Post("/form", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(mutex_);
                receivedBody_ = request.body;
                receivedType_ = request.get_header_value("Content-Type");
            }
            response.set_content("stored", "text/plain");
        });
        server_.Get("/hang", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return release_; });
            response.set_content("too late", "text/plain");
        });
        // One request per connection: a kept-alive idle connection would hold stop() for seconds.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        serverThread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(server_.is_running());
    }

    void TearDown() override {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        serverThread_.join();
        engine::Log::SetSink(nullptr);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Drives the request the way the frame loop does: pump, then resume waiting tasks. The wall
    // limit only keeps a broken client from hanging the suite.
    HttpResult Await(HttpClient::Request request) {
        HttpResult result;
        bool finished = false;
        engine::TaskScheduler scheduler;
        // The scheduler only observes roots; whoever starts a task keeps it alive.
        const auto root = scheduler.Start(Fetch(std::move(request), &result, &finished), nullptr);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (std::uint64_t frame = 1; !finished && std::chrono::steady_clock::now() < giveUp;
             ++frame) {
            client_.Pump();
            scheduler.ResumeFrameWaits(frame, static_cast<double>(frame) / 30.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(finished) << "request never completed";
        return result;
    }

    bool LoggedFailureOf(const std::string& url) const {
        for (const auto& line : warnings_) {
            if (line.find(url) != std::string::npos && line.find("failed") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    httplib::Server server_;
    std::thread serverThread_;
    int port_ = 0;
    HttpClient client_;
    std::vector<std::string> warnings_;

    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::string receivedBody_;
    std::string receivedType_;
};

TEST_F(HttpClientTest, GetAnswersTheBodyAndFollowsARedirect) {
    for (const char* path : {"/hello", "/moved"}) {
        SCOPED_TRACE(path);
        const HttpResult result = Await(client_.Get(Url(path)));
        EXPECT_TRUE(result.succeeded);
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(result.text, "hello world");
    }
    EXPECT_TRUE(warnings_.empty());
    EXPECT_EQ(client_.ActiveRequestCount(), 0u);
}

TEST_F(HttpClientTest, PostFormSendsFieldsInOrderEscaped) {
    const HttpClient::FormFields fields = {{"p", "DELVO"},
                                           {"did", ""},
                                           {"cd", "3/7/2024"},
                                           {"a", "1"},
                                           {"odd key&=", "a b+c%\xC3\xA4"}};
    const HttpResult result = Await(client_.PostForm(Url("/form"), fields));

    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.text, "stored");
    std::lock_guard lock(mutex_);
    EXPECT_EQ(receivedBody_, "p=DELVO&did=&cd=3%2F7%2F2024&a=1&odd%20key%26%3D=a%20b%2Bc%25%C3%A4");
    EXPECT_EQ(receivedType_, "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, AnswerOfExactlyTheCapIsAccepted) {
    const HttpResult result = Await(client_.Get(Url("/bytes/" + std::to_string(kDefaultCap))));
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.text.size(), kDefaultCap);
}

TEST_F(HttpClientTest, FailuresAnswerEmptyTextAndLogTheReason) {
    int closedPort = 0;
    close(OpenListener(1, &closedPort));  // nothing listens there any more

    struct Case {
        std::string url;
        long status;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {Url("/missing"), 404, "HTTP status 404"},
        {Url("/loop"), 302, "redirects"},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", 0, "connect"},
        {Url("/bytes/" + std::to_string(kDefaultCap + 1)), 200, "answer larger than 65536"},
        {Url("/chunked/" + std::to_string(kDefaultCap + 1)), 200, "answer larger than 65536"},
        {"file:///etc/hostname", 0, "Unsupported protocol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const HttpResult result = Await(client_.Get(c.url));
        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ(result.text, "");
        EXPECT_EQ(result.status, c.status);
        EXPECT_THAT(result.failureReason, HasSubstr(c.reason));
        EXPECT_TRUE(LoggedFailureOf(c.url));
    }
    EXPECT_EQ(client_.ActiveRequestCount(), 0u);
}

TEST_F(HttpClientTest, ServerThatNeverAnswersHitsTheTotalLimit) {
    client_.SetLimits({.connectTimeoutMs = 5000, .totalTimeoutMs = 300});
    const HttpResult result = Await(client_.Get(Url("/hang")));
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.text, "");
    EXPECT_THAT(result.failureReason, HasSubstr("Timeout"));
    EXPECT_TRUE(LoggedFailureOf(Url("/hang")));
}

TEST_F(HttpClientTest, ListenerThatNeverAcceptsHitsTheConnectLimit) {
    // Linux drops the SYN of a listener whose accept queue is full, so the handshake never ends.
    int port = 0;
    const int listener = OpenListener(0, &port);
    ASSERT_GE(listener, 0);
    std::vector<int> fillers = FillAcceptQueue(port);

    client_.SetLimits({.connectTimeoutMs = 200, .totalTimeoutMs = 10000});
    const HttpResult result = Await(client_.Get("http://127.0.0.1:" + std::to_string(port) + "/"));
    EXPECT_FALSE(result.succeeded);
    // curl words a connect time-out either way, depending on where the handshake stood.
    EXPECT_THAT(result.failureReason,
                AllOf(HasSubstr("Timeout"),
                      AnyOf(HasSubstr("Failed to connect"), HasSubstr("Connection timeout"))));

    for (int fd : fillers) {
        close(fd);
    }
    close(listener);
}

TEST_F(HttpClientTest, UntrustedCertificateIsRefused) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("delvora_tls_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "cert.pem") << kSelfSignedCertificate;
    std::ofstream(folder / "key.pem") << kSelfSignedKey;
    httplib::SSLServer tlsServer((folder / "cert.pem").c_str(), (folder / "key.pem").c_str());
    ASSERT_TRUE(tlsServer.is_valid());
    tlsServer.set_keep_alive_max_count(1);
    tlsServer.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secret", "text/plain");
    });
    const int port = tlsServer.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { tlsServer.listen_after_bind(); });
    for (int i = 0; i < 5000 && !tlsServer.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The server itself works for a client that does not check the certificate.
    httplib::SSLClient unchecked("127.0.0.1", port);
    unchecked.enable_server_certificate_verification(false);
    const auto control = unchecked.Get("/hello");
    ASSERT_TRUE(control);
    EXPECT_EQ(control->body, "secret");

    const HttpResult result =
        Await(client_.Get("https://127.0.0.1:" + std::to_string(port) + "/hello"));
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.text, "");
    EXPECT_THAT(result.failureReason, HasSubstr("SSL peer certificate"));

    tlsServer.stop();
    thread.join();
    std::filesystem::remove_all(folder);
}

// Over https, a redirect to http would send the request in clear: it is refused. Redirects that
// stay on https, and any from plain http, are followed.
TEST_F(HttpClientTest, AnHttpsRequestNeverFollowsARedirectToHttp) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("delvora_tls_redirect_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "cert.pem") << kSelfSignedCertificate;
    std::ofstream(folder / "key.pem") << kSelfSignedKey;
    httplib::SSLServer tlsServer((folder / "cert.pem").c_str(), (folder / "key.pem").c_str());
    ASSERT_TRUE(tlsServer.is_valid());
    tlsServer.set_keep_alive_max_count(1);
    const std::string plainHello = Url("/hello");
    tlsServer.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secure hello", "text/plain");
    });
    tlsServer.Get("/to-https", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/hello");
    });
    tlsServer.Get("/to-http", [plainHello](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(plainHello);
    });
    const int port = tlsServer.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { tlsServer.listen_after_bind(); });
    for (int i = 0; i < 5000 && !tlsServer.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::HttpLimits limits;
    limits.trustedCertificates = (folder / "cert.pem").string();
    client_.SetLimits(limits);
    const std::string secure = "https://127.0.0.1:" + std::to_string(port);

    const HttpResult followed = Await(client_.Get(secure + "/to-https"));
    EXPECT_TRUE(followed.succeeded) << followed.failureReason;
    EXPECT_EQ(followed.text, "secure hello");

    const HttpResult refused = Await(client_.Get(secure + "/to-http"));
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.text, "");
    EXPECT_THAT(refused.failureReason, HasSubstr("Protocol \"http\" not supported"));

    const HttpResult plain = Await(client_.Get(Url("/moved")));
    EXPECT_TRUE(plain.succeeded) << plain.failureReason;

    tlsServer.stop();
    thread.join();
    std::filesystem::remove_all(folder);
}

TEST_F(HttpClientTest, StoppingTheAwaitingTaskCancelsTheTransfer) {
    HttpResult result;
    bool finished = false;
    engine::TaskScheduler scheduler;
    auto root = scheduler.Start(Fetch(client_.Get(Url("/hang")), &result, &finished), nullptr);
    for (std::uint64_t frame = 1; frame <= 5; ++frame) {
        client_.Pump();
        scheduler.ResumeFrameWaits(frame, 0.0);
    }
    ASSERT_EQ(client_.ActiveRequestCount(), 1u);

    engine::TaskScheduler::Stop(*root);
    EXPECT_EQ(client_.ActiveRequestCount(), 0u);
    client_.Pump();
    EXPECT_FALSE(finished);
}

class Requester : public engine::Component {};

TEST_F(HttpClientTest, ApplicationPumpsItsClientAndDeactivationCancels) {
    EngineFixture engine;
    Requester* requester = nullptr;
    engine.Load("http", [&](engine::Scene& scene) {
        requester = scene.CreateObject("requester")->AddComponent<Requester>();
    });
    engine.Step();
    HttpClient* client = HttpClient::Current();
    ASSERT_NE(client, nullptr);

    HttpResult result;
    bool finished = false;
    requester->StartTask(Fetch(client->Get(Url("/hello")), &result, &finished));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!finished && std::chrono::steady_clock::now() < giveUp) {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(finished);
    EXPECT_EQ(result.text, "hello world");

    finished = false;
    requester->StartTask(Fetch(client->Get(Url("/hang")), &result, &finished));
    engine.Step(3);
    ASSERT_EQ(client->ActiveRequestCount(), 1u);
    requester->gameObject()->SetActive(false);
    EXPECT_EQ(client->ActiveRequestCount(), 0u);
    EXPECT_FALSE(finished);
}

TEST_F(HttpClientTest, ShuttingDownTheClientFailsRequestsStillInFlight) {
    auto client = std::make_unique<HttpClient>();
    HttpClient::Request request = client->Get(Url("/hang"));
    client->Pump();
    client.reset();
    ASSERT_TRUE(request.IsDone());
    EXPECT_FALSE(request.GetResult().succeeded);
    EXPECT_EQ(request.GetResult().text, "");
}

}  // namespace
