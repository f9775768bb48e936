#pragma once

#include "engine/Component.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
namespace widgets {
class Text;
class Toggle;
}  // namespace widgets
}  // namespace engine

namespace delvora {

// The agreement panels of the consent scene and the hand-over to the scene after it. A player
// who agreed before is passed on as soon as the scene is built.
class MenuPolicy : public engine::Component {
public:
    static constexpr const char* TextAgree = "I AGREE";
    static constexpr const char* TextAccepted = "ACCEPTED";
    static constexpr const char* PolicyQuery = "/?p=privacy_policy";
    static constexpr const char* TermsQuery = "/?p=terms";

    // Set by the scene.
    engine::GameObject* thisPanel = nullptr;  // the EU agreement
    engine::widgets::Text* txtConsentToggle = nullptr;
    engine::widgets::Toggle* toggleConsent = nullptr;
    // Optional: shown instead of a panel while the report is under way, so that a slow server
    // does not look like a game that stopped.
    engine::GameObject* waitingNotice = nullptr;

    void Awake() override;

    void ToggleConsent(bool b);
    // EU consent: recorded, reported, then the next scene. Also the path of young EU players,
    // who are not asked.
    void Agree();
    // Recorded, nothing sent, the next scene at once.
    void AgreeNonEU();
    void ReadPolicy();
    void ReadToS();
    // The scene after this one in the build order.
    void LoadNextLevel();

    bool IsReporting() const { return coReport.IsRunning(); }

private:
    engine::Task CoReportAndLoad();

    engine::TaskHandle coReport;
};

}  // namespace delvora
