#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Settings.h"
#include "consent/MenuPolicyAge.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/UiLayout.h"

namespace delvora {

// A loopback port that was free a moment ago and has no listener now: connections are refused.
inline int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// The geolocation service and the consent endpoint on loopback. The geolocation answer is set by
// the test; a silent service holds every request until it is released or stopped.
class LoopbackServers {
public:
    LoopbackServers() {
        server_.Get("/extras/cookielaw.js",
                    [this](const httplib::Request&, httplib::Response& response) {
                        std::unique_lock lock(mutex_);
                        ++geoRequests_;
                        released_.wait(lock, [this] { return !silent_ || stopping_; });
                        response.set_content(geoAnswer_, "application/javascript");
                    });
        server_.Post("/consent/i.php",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         std::lock_guard lock(mutex_);
                         consentBodies_.push_back(request.body);
                         response.set_content("ignored", "text/plain");
                     });
        // One request per connection: an idle kept-alive connection would hold stop() up.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    void Answer(std::string text) {
        {
            std::lock_guard lock(mutex_);
            geoAnswer_ = std::move(text);
            silent_ = false;
        }
        released_.notify_all();
    }
    void GoSilent() {
        std::lock_guard lock(mutex_);
        silent_ = true;
    }

    std::string GeoUrl() const { return Base() + "/extras/cookielaw.js"; }
    std::string ConsentUrl() const { return Base() + "/consent/i.php"; }
    int GeoRequests() {
        std::lock_guard lock(mutex_);
        return geoRequests_;
    }
    std::vector<std::string> ConsentBodies() {
        std::lock_guard lock(mutex_);
        return consentBodies_;
    }

private:
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    std::string geoAnswer_ = "false";
    bool silent_ = false;
    bool stopping_ = false;
    int geoRequests_ = 0;
    std::vector<std::string> consentBodies_;
};

// The real scenes, headless, with the game's web addresses pointed at the loopback servers.
class ConsentFlowTest : public ::testing::Test {
public:
    using Seed = std::function<void(engine::Preferences&)>;

protected:
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override {
        harness.reset();
        Settings::SetActive(Settings());
        engine::Log::SetQuiet(false);
    }

    // A fresh application (in dataDir when given), the record seeded, then limits, then "Policy".
    void Boot(const Seed& seed = {}, engine::testing::HarnessOptions options = {},
              std::string geoUrl = "") {
        Settings settings;
        settings.Set("geolocationService", geoUrl.empty() ? servers.GeoUrl() : geoUrl);
        settings.Set("consentEndpoint", servers.ConsentUrl());
        Settings::SetActive(settings);
        harness.reset();
        harness = std::make_unique<engine::testing::Harness>(options);
        if (seed) {
            seed(harness->App().preferences());
            harness->App().preferences().Save();
        }
        if (httpLimits) {
            harness->App().GetSubsystem<engine::HttpClient>()->SetLimits(*httpLimits);
        }
        harness->LoadScene("Policy");
    }

    // Steps frames until done holds; the network answers in real time, so the limit is real too.
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 10) {
        const auto giveUp =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            harness->Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::string SceneName() const {
        engine::Scene* scene = harness->App().scenes().GetActiveScene();
        return scene != nullptr ? scene->name() : "";
    }
    int Policy() const { return harness->App().preferences().GetInt("policy", 0); }

    MenuPolicyAge* Age() const { return engine::FindObjectOfType<MenuPolicyAge>(); }
    bool EuCheckDone() {
        MenuPolicyAge* age = Age();
        return age != nullptr && !age->IsEuCheckRunning();
    }

    // A root object of the active scene, or a child of one: "PolicyCanvas/AgePanel".
    engine::GameObject* Object(const std::string& path) const {
        engine::Scene* scene = harness->App().scenes().GetActiveScene();
        const std::size_t slash = path.find('/');
        engine::GameObject* object = scene->FindRootObject(path.substr(0, slash));
        std::size_t from = slash;
        while (object != nullptr && from != std::string::npos) {
            const std::size_t next = path.find('/', from + 1);
            object = object->Find(path.substr(from + 1, next - from - 1));
            from = next;
        }
        return object;
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* object = Object(path);
        return object != nullptr && object->activeInHierarchy();
    }
    // What the player sees of the consent scene: which of its three panels are up.
    std::string Panels() const {
        std::string shown;
        for (const char* panel : {"AgePanel", "ConsentPanel", "AgreementPanel"}) {
            if (Shown(std::string("PolicyCanvas/") + panel)) {
                shown += shown.empty() ? panel : std::string("+") + panel;
            }
        }
        return shown.empty() ? "none" : shown;
    }

    // A tap in the middle of a widget, where the player would tap.
    void Tap(const std::string& path) {
        engine::GameObject* object = Object(path);
        ASSERT_NE(object, nullptr) << path;
        for (const auto& node : engine::widgets::BuildUiLayout(harness->App())) {
            if (node.object == object) {
                const engine::PixelRect rect = node.ScreenRect();
                harness->TapScreen({rect.x + rect.w / 2, rect.y + rect.h / 2});
                return;
            }
        }
        FAIL() << path << " is not on screen";
    }

    // The age slider moved to age, as a drag would, then the confirm button tapped.
    void ConfirmAge(int age) {
        engine::GameObject* slider = Object("PolicyCanvas/AgePanel/AgeSlider");
        ASSERT_NE(slider, nullptr);
        slider->GetComponent<engine::widgets::Slider>()->SetValue(static_cast<float>(age));
        harness->Step(1);
        Tap("PolicyCanvas/AgePanel/Confirm");
    }

    LoopbackServers servers;
    std::unique_ptr<engine::testing::Harness> harness;
    std::optional<engine::HttpLimits> httpLimits;
};

}  // namespace delvora
