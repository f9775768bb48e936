/*
 * Gives engine tests a headless application and a component that writes down its lifecycle calls.
 * A test builds a fixture, passes Load a function that fills a scene, then drives frames with Step
 * and compares the journal its Recorders share. The journal belongs to the test and must outlive
 * the fixture, because tearing the application down still calls into the components.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"

// A headless application with scenes built by the test itself.
class EngineFixture {
public:
    explicit EngineFixture(std::filesystem::path dataDir = {}, bool scriptedAds = true) {
        engine::ApplicationOptions options;
        options.drawing = engine::DrawingMode::None;
        options.clock = std::make_unique<engine::FakeWallClock>(639028224000000000);
        options.advanceClockWithFrames = true;
        options.scriptedAds = scriptedAds;
        if (dataDir.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "delvora-engine-XXXXXX").string();
            dataDir = mkdtemp(pattern.data());
            // Set only for a folder made here. One passed in by the caller stays on disk after the
            // fixture is gone.
            ownedDir_ = dataDir;
        }
        options.dataDir = dataDir;
        app = std::make_unique<engine::Application>(std::move(options));
    }
    ~EngineFixture() {
        // The application goes first, so that its folder is not removed while it still exists.
        app.reset();
        if (!ownedDir_.empty()) {
            std::filesystem::remove_all(ownedDir_);
        }
    }

    // Adds a scene to the build order and makes it active at once.
    engine::Scene& Load(const std::string& name, std::function<void(engine::Scene&)> build) {
        app->scenes().AddToBuildOrder({name, std::move(build)});
        app->scenes().LoadScene(name);
        // Carries out the switch that LoadScene asked for, so pointers set by the build function
        // can be used as soon as Load returns.
        app->scenes().ApplyPendingSwitch();
        return *app->scenes().GetActiveScene();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app->RunFrame();
        }
    }

    std::unique_ptr<engine::Application> app;

private:
    std::filesystem::path ownedDir_;
};

// Records lifecycle calls into a shared journal.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>* journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    // Writes one line per call as tag, colon, name, for example "a1:Start". Tests search for these
    // exact forms.
    void Note(const std::string& what) { journal_->push_back(tag_ + ":" + what); }
    std::vector<std::string>* journal_;
    std::string tag_;
};
