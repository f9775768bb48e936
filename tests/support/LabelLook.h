#pragma once

// Checks shared by the look tests: every label of a panel lies inside it, fits its box and is
// drawn at a size a player can read once it has shrunk to fit; pictures go to
// DELVORA_SCREENSHOT_DIR (or the test's temporary folder) for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiLayout.h"

namespace delvora::look {

inline constexpr int kWidth = 540;  // the desktop's default window
inline constexpr int kHeight = 960;
inline constexpr float kSmallestReadablePixels = 14;
// The labels' own shrinking, as the text widget does it.
inline constexpr float kSmallestShrink = 0.5f;
inline constexpr float kShrinkStep = 0.92f;

inline std::filesystem::path ScreenshotDir() {
    const char* dir = std::getenv("DELVORA_SCREENSHOT_DIR");
    return dir != nullptr ? std::filesystem::path(dir)
                          : std::filesystem::path(::testing::TempDir());
}

inline bool Inside(const engine::PixelRect& inner, const engine::PixelRect& outer) {
    constexpr float kSlack = 1;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

inline bool IsUnder(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::GameObject* o = object; o != nullptr; o = o->parent()) {
        if (o == root) {
            return true;
        }
    }
    return false;
}

// The pixel size a label is drawn at once it has shrunk to fit its box.
inline int DrawnPixelSize(const engine::widgets::Text& text, const engine::widgets::UiNode& node,
                          engine::Vec2& measured) {
    engine::TextRasterizer& rasterizer = engine::Renderer::Current()->text();
    const engine::Vec2 box{node.size.x * node.canvasScale, node.size.y * node.canvasScale};
    engine::TextRequest request;
    request.text = text.text();
    request.bold = text.bold;
    request.pixelSize =
        std::max(1, static_cast<int>(std::lround(text.fontSize * node.canvasScale)));
    request.wrapWidth = text.wrap ? std::max(1, static_cast<int>(box.x)) : 0;
    measured = rasterizer.Measure(request);
    if (text.shrinkToFit) {
        const int smallest = std::max(1, static_cast<int>(request.pixelSize * kSmallestShrink));
        while ((measured.x > box.x + 0.5f || measured.y > box.y + 0.5f) &&
               request.pixelSize > smallest) {
            request.pixelSize =
                std::max(smallest, static_cast<int>(request.pixelSize * kShrinkStep));
            measured = rasterizer.Measure(request);
        }
    }
    return request.pixelSize;
}

// Every label under the panel's object: found in the tables, inside the panel, fitting its box,
// big enough. Returns how many labels it checked.
inline int ExpectLabelsReadable(engine::Application& app, const engine::GameObject* panel) {
    const auto nodes = engine::widgets::BuildUiLayout(app);
    const engine::widgets::UiNode* panelNode = nullptr;
    for (const auto& node : nodes) {
        if (node.object == panel) {
            panelNode = &node;
        }
    }
    EXPECT_NE(panelNode, nullptr) << panel->name() << " is not on screen";
    if (panelNode == nullptr) {
        return 0;
    }
    int labels = 0;
    for (const auto& node : nodes) {
        const auto* text = node.object->GetComponent<engine::widgets::Text>();
        if (text == nullptr || text->text().empty() || !IsUnder(node.object, panel)) {
            continue;
        }
        ++labels;
        SCOPED_TRACE(node.object->parent()->name() + "/" + node.object->name() + ": \"" +
                     text->text() + "\"");
        EXPECT_NE(text->text(), "Localized text not found");
        EXPECT_TRUE(Inside(node.ScreenRect(), panelNode->ScreenRect()));
        engine::Vec2 measured;
        const int pixels = DrawnPixelSize(*text, node, measured);
        EXPECT_GE(static_cast<float>(pixels), kSmallestReadablePixels);
        EXPECT_LE(measured.x, node.size.x * node.canvasScale + 1);
        EXPECT_LE(measured.y, node.size.y * node.canvasScale + 1);
    }
    return labels;
}

}  // namespace delvora::look
