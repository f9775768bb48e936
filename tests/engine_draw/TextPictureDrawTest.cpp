/*
 * Compares two ways of drawing a label, pixel for pixel. Each request is drawn at several
 * placements onto two offscreen frames with the same background: once as a rendered picture made
 * into a texture and drawn by the backend, and once through the rasterizer's Prepare and the
 * label's own Draw. Both frames are then read back and must be identical.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/ArabicShaper.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/TextRasterizer.h"

namespace {

using engine::Color;
using engine::PixelRect;
using engine::SdlRenderBackend;
using engine::TextRequest;

// Stripes of colour and a half-transparent box: text is mixed over every kind of pixel.
void PaintBackground(SdlRenderBackend& backend) {
    backend.BeginFrame({0.15f, 0.1f, 0.05f, 1});
    // Twelve stripes of 40 pixels fill the 480 x 360 frames used below. At i = 3 the stripe starts
    // at x = 120 with red 0.25 and green 0.75.
    for (int i = 0; i < 12; ++i) {
        const float f = static_cast<float>(i) / 12;
        backend.FillRect({static_cast<float>(i * 40), 0, 40, 360}, {f, 1 - f, 0.5f, 1});
    }
    backend.FillRect({60, 40, 300, 200}, {1, 1, 1, 0.5f});
}

std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> Frame(SdlRenderBackend& backend) {
    // The caller owns the surface that was read, so it is wrapped with SDL's own free function as
    // the deleter. A failed read gives an empty pointer, which the test asserts on before touching
    // pixels.
    return {backend.ReadPixels(), SDL_FreeSurface};
}

TEST(TextPictureDrawTest, LabelsLookAsWhenEachWasDrawnFromItsOwnTexture) {
    engine::TextRasterizer text;
    ASSERT_TRUE(text.IsAvailable());
    std::vector<TextRequest> requests(7);
    requests[0].text = "12,345 K";
    requests[1].text = "Bold 987";
    requests[1].bold = true;
    requests[2].text = "Outlined 42";
    requests[2].outlinePixels = 3;
    requests[2].color = Color{1, 0.85f, 0.2f, 1};
    requests[3].text = "a <b>rich</b> <color=#ff4020>label</color> here";
    requests[3].rich = true;
    requests[3].outlinePixels = 2;
    requests[4].text = engine::ArabicShaper::Shape("ترقية المنجم ١٢٣", true, true);
    requests[5].text = "a paragraph that wraps over several lines of text";
    requests[5].wrapWidth = 150;
    requests[5].align = engine::TextAlign::Right;
    requests[6].text = "Größe Å ¿Qué?";
    requests[6].pixelSize = 30;
    requests[6].outlinePixels = 1;
    // The width and height in place are scale factors, not sizes: 0 is raised to 1 by the max
    // below, and 1.5 enlarges the picture by half.
    struct Draw {
        PixelRect place;
        Color tint;
    };
    // 1:1 and whole, cut by the frame's edge, faded, and scaled: each takes its own path.
    const Draw draws[] = {
        {{20, 30, 0, 0}, Color::White()},
        {{-15, 300, 0, 0}, Color::White()},
        {{200, 120, 0, 0}, {1, 1, 1, 0.6f}},
        {{90, 200, 1.5f, 1.5f}, Color::White()},
    };
    for (std::size_t r = 0; r < requests.size(); ++r) {
        for (const Draw& draw : draws) {
            SCOPED_TRACE("label " + std::to_string(r) + " at " + std::to_string(draw.place.x));
            auto before = SdlRenderBackend::Offscreen(480, 360);
            auto after = SdlRenderBackend::Offscreen(480, 360);
            PaintBackground(*before);
            PaintBackground(*after);

            SDL_Surface* picture = text.Render(requests[r]);
            ASSERT_NE(picture, nullptr);
            const PixelRect dst{draw.place.x, draw.place.y,
                                static_cast<float>(picture->w) * std::max(1.0f, draw.place.w),
                                static_cast<float>(picture->h) * std::max(1.0f, draw.place.h)};
            engine::TexturePtr texture = before->CreateTexture(picture);
            // The target rectangle is already computed from the picture's size and the texture is
            // made, so the surface is no longer needed.
            SDL_FreeSurface(picture);
            before->DrawTexture(texture.get(), nullptr, dst, 0, false, false, draw.tint);

            // Starts empty for each draw, so that no label prepared for an earlier placement can
            // be reused.
            std::unique_ptr<engine::TextTexture> cache;
            engine::TextTexture* label = text.Prepare(cache, requests[r], *after);
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->texture) << "made before any draw needs it";
            label->Draw(*after, dst, draw.tint);

            auto expected = Frame(*before);
            auto actual = Frame(*after);
            ASSERT_TRUE(expected && actual);
            // Whole rows are compared, pitch bytes each. One pitch serves for both because the
            // frames come from the same backend at the same size.
            EXPECT_EQ(std::memcmp(expected->pixels, actual->pixels,
                                  static_cast<std::size_t>(expected->pitch) * expected->h),
                      0);
        }
    }
}

}  // namespace
