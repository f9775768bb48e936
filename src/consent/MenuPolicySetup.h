#pragma once

#include <string_view>

namespace delvora {

// The product code the consent server files this game's reports under.
class MenuPolicySetup {
public:
    static constexpr std::string_view ProductName = "DELVO";

    static std::string_view GetProductName() { return ProductName; }
};

}  // namespace delvora
