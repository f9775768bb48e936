#pragma once

#include <string>

#include "engine/Component.h"

namespace engine::widgets {
class Image;
class Text;
}  // namespace engine::widgets

namespace delvora {

// One statistic row of an upgrade menu: its name, the current value and what the selected
// upgrade adds. statPrefix is written after both numbers, as their unit ("" or "/s").
class UpdateMenuStatEntry : public engine::Component {
public:
    // Set by the scene.
    engine::widgets::Text* txtStatName = nullptr;
    engine::widgets::Text* txtStatValue = nullptr;
    engine::widgets::Text* txtStatChange = nullptr;
    engine::widgets::Image* imgIcon = nullptr;  // may be absent

    void Init(const std::string& statName, const std::string& newStatPrefix);
    // An empty change hides the change column (the elevator's shafts row).
    void UpdateValues(const std::string& statValue, const std::string& statChange);
    const std::string& GetStatPrefix() const { return statPrefix; }

private:
    std::string statPrefix;
};

}  // namespace delvora
