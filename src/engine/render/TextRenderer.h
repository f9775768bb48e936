#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextStyle.h"

namespace engine {

struct TextTexture;
struct TextRequest;
class TextRasterizer;

// World-space text in DejaVu Sans (regular or bold), UTF-8. The text is drawn as given, left to
// right: right-to-left text arrives in display form. The picture is cached and rebuilt only when
// the text or its style changes (a change of alpha alone reuses it).
//
// Placement: the block's vertical middle is on the object's position; horizontally Left starts
// there, Center centres on it, Right ends there. Lines break at '\n' and, with maxWidth, at
// spaces.
class TextRenderer : public Drawable {
public:
    TextRenderer();
    ~TextRenderer() override;

    void SetText(std::string text);
    const std::string& text() const { return text_; }

    // Set by the scene.
    float fontSize = 0.5f;  // em height in world units
    Color color = Color::White();
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    // Rich text: <b>...</b> and <color=#rrggbb>...</color> (or #rrggbbaa) spans.
    bool richText = false;
    // An outline keeps amounts readable on any background; width in world units, 0 = none.
    Color outlineColor = Color::Black();
    float outlineWidth = 0;
    float maxWidth = 0;  // world units; 0 = no wrapping
    // World units; a wider text is drawn smaller to fit, down to half its size (amounts on
    // plates grow with the mine). 0 = always full size.
    float fitWidth = 0;

    // World size of the text block as last laid out (before the object's scale); {0,0} until
    // first drawn or when nothing is drawn (headless).
    Vec2 GetDrawnSize() const { return drawnSize_; }

    // Width in world units of one line of text in this label's font, size and style, at the main
    // camera's scale (0 when no fonts are present). For wrapping right-to-left text in logical
    // order before shaping.
    float MeasureWidth(std::string_view line) const;

    void Draw(WorldPainter& painter) override;

private:
    int FittedPixelSize(TextRasterizer& text, TextRequest request, int roomPixels);

    std::string text_;
    std::unique_ptr<TextTexture> cache_;
    Vec2 drawnSize_{};
    // The shrunk size for fitWidth, kept while the text, size and room stay the same.
    std::string fittedText_;
    int fittedBasePixels_ = 0;
    int fittedRoomPixels_ = 0;
    int fittedPixels_ = 0;
};

}  // namespace engine
