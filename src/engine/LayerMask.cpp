/*
 * Translates between layer names and indexes through one table built at compile time, and builds
 * masks from the indexes it finds.
 */
#include "engine/LayerMask.h"

#include <array>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {
constexpr std::array<std::string_view, LayerMask::kLayerCount> kLayerNames = [] {
    std::array<std::string_view, LayerMask::kLayerCount> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Touchable";
    return names;
}();
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold an empty view, so without this check an empty name would match index 3,
    // the first of them.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kLayerCount; ++i) {
        if (kLayerNames[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return {};
    }
    return kLayerNames[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Skipped before the shift below, because shifting by -1 is undefined.
        if (layer < 0) {
            Log::Warning("No layer named '" + std::string(name) + "'");
            continue;
        }
        // "Default" and "UI" together give 1 | 32 = 33.
        mask |= 1 << layer;
    }
    return mask;
}

}  // namespace engine
