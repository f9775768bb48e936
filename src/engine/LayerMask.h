#pragma once

#include <initializer_list>
#include <string_view>

namespace engine {

// The fixed table of object layers (GameObject::layer is the index). Layer masks have bit
// (1 << layer) set for each layer they include.
//   0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI", 8 "Touchable"
class LayerMask {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kTouchable = 8;
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = -1;
    // What a cast sees when no mask is given: every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

    // -1 for a name that is not a layer.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer index.
    static std::string_view LayerToName(int layer);
    // Unknown names add nothing (and log once).
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
