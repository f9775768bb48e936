#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Selectable.h"

namespace engine {
struct TextTexture;
struct TextRequest;
class TextRasterizer;
}  // namespace engine

namespace engine::widgets {

// A box showing the chosen option; a click opens the list of options below it, a click on an
// option chooses it and closes the list, a click anywhere else closes it.
class Dropdown : public Selectable {
public:
    static constexpr OwnRole<Dropdown> kRole{ComponentRole::Dropdown};
    Dropdown();
    ~Dropdown() override;

    // Set by the scene.
    std::vector<std::string> options;
    float fontSize = 44;  // reference pixels
    Color textColor = Color::Hex(0x3b2a1a);
    Color boxColor = Color::White();
    Color listColor = Color::Hex(0xfff6e5);
    Color highlightColor = Color::Hex(0xe8a33d);
    Color outlineColor = Color::Hex(0x3b2a1a);
    float cornerRadius = 14;
    // Optional nine-slice art instead of the plain shapes.
    std::string boxSprite;
    std::string listSprite;
    std::string selectedItemSprite;
    std::string arrowSprite;
    SpriteBorder spriteBorder{16, 16, 16, 16};
    float sliceScale = 2;

    Event<int> onValueChanged;

    int value() const { return value_; }
    // Raises onValueChanged when the index changes; an index outside the options is ignored.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide() { expanded_ = false; }

    // Which option row lies under a screen point while open (-1 none), for the event system.
    int OptionAt(const UiNode& node, Vec2 pointer) const;
    // Where the open list is drawn: below the box, or above it when only there it stays on
    // the screen.
    PixelRect ListRect(const UiNode& node) const;

    void Paint(ScreenPainter& painter, const UiNode& node) override;
    void PaintOverlay(ScreenPainter& painter, const UiNode& node) override;
    void OnClick() override;

    // What the last Paint drew, for look tests: the caption's pixel size after any shrinking (0
    // without a caption) and the room it had, left of the arrow.
    int LastCaptionPixelSize() const { return lastCaptionPixelSize_; }
    PixelRect LastCaptionRoom() const { return lastCaptionRoom_; }

private:
    // The label's pixel size shrunk until its text fits `room` (pixels before the object's
    // scale); remembered per label, so a still menu measures nothing.
    int FittedPixelSize(std::size_t label, TextRasterizer& text, TextRequest request, float room);

    struct Fit {
        std::string text;
        int basePixels = 0;
        int roomPixels = -1;
        int fittedPixels = 0;
    };

    int value_ = 0;
    bool expanded_ = false;
    std::vector<std::unique_ptr<TextTexture>> labels_;
    std::vector<Fit> fits_;
    int lastCaptionPixelSize_ = 0;
    PixelRect lastCaptionRoom_{};
};

}  // namespace engine::widgets
