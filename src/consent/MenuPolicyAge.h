#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
namespace widgets {
class Button;
class Text;
}  // namespace widgets
}  // namespace engine

namespace delvora {

// The age panel and the EU check. The check runs while the player chooses an age; until it has
// answered the player counts as inside the EU, the careful side.
class MenuPolicyAge : public engine::Component {
public:
    static constexpr const char* TextZeroYears = "0 years old";
    static constexpr const char* TextOneYear = "1 year old";
    static constexpr const char* TextYearsSuffix = " years old";
    // Ages above this may consent for themselves; younger EU players are not asked.
    static constexpr int YoungestConsentingAge = 15;

    // Set by the scene.
    engine::GameObject* thisPanel = nullptr;
    engine::GameObject* nextPanel = nullptr;       // the EU consent panel
    engine::GameObject* agreementPanel = nullptr;  // the agreement outside the EU
    engine::widgets::Text* txtAge = nullptr;
    engine::widgets::Button* btnOk = nullptr;

    void Awake() override;
    void Start() override;

    // Bound to the age slider.
    void ValidateAge(float val);
    // Bound to btnOk.
    void AcceptAge();
    void ShowNextPanel();

    int GetCurrentAge() const { return currentAge; }
    bool IsEU() const { return isEU; }
    bool IsEuCheckRunning() const { return coEuCheck.IsRunning(); }

    // Whether the geolocation service's answer places the device in the EU: "true" anywhere in
    // it once every space, tab and line break is gone, in exactly that case.
    static bool AnswerMeansEu(std::string_view answer);
    static std::string AgeLabel(int age);

private:
    engine::Task CoEuCheck();

    int currentAge = 0;
    bool isEU = true;
    engine::TaskHandle coEuCheck;
};

}  // namespace delvora
