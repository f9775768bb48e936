#include "startup/Debug_FPS.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/widgets/Text.h"

namespace delvora {

void Debug_FPS::Start() {
    if (txt == nullptr) {
        engine::Log::Message("UtilityFramesPerSecond needs a GUIText component!");
        SetEnabled(false);
        return;
    }
    txt->gameObject()->SetActive(startShown);
    timeleft = updateInterval;
}

void Debug_FPS::Update() {
    if (engine::Input::GetKeyDown(engine::Key::F3)) {
        engine::GameObject* label = txt->gameObject();
        label->SetActive(!label->activeSelf());
    }
    const float dt = engine::Time::deltaTime();
    // A frame that took no game time (a paused clock) has no rate; counting it would show
    // "inf" or "nan".
    if (dt <= 0) {
        return;
    }
    timeleft -= dt;
    accum += engine::Time::timeScale() / dt;
    frames += 1;
    if (timeleft <= 0) {
        char text[48];
        std::snprintf(text, sizeof text, "%.2f FPS", static_cast<double>(accum / frames));
        txt->SetText(text);
        timeleft = updateInterval;
        accum = 0;
        frames = 0;
    }
}

}  // namespace delvora
