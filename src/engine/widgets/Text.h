#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextStyle.h"
#include "engine/widgets/Widget.h"

namespace engine {
struct TextTexture;
}

namespace engine::widgets {

enum class VerticalAlign { Top, Middle, Bottom };

// A text label in its object's rectangle: plain, or rich with <b>...</b> and
// <color=#rrggbb>...</color> spans. Wraps at spaces to the rectangle's width. The picture is
// cached and rebuilt only when the text, the style or the screen scale changes. Does not catch
// touches unless raycastTarget is set.
class Text : public Widget {
public:
    Text();
    ~Text() override;

    void SetText(std::string text);
    const std::string& text() const { return text_; }
    // Right-to-left text starts at the right: a label aligned left is drawn aligned right.
    bool IsRightToLeft() const { return rightToLeft_; }
    TextAlign DrawnAlignment() const {
        return rightToLeft_ && alignment == TextAlign::Left ? TextAlign::Right : alignment;
    }

    // Set by the scene.
    float fontSize = 48;  // em height in reference pixels
    Color color = Color::Black();
    TextAlign alignment = TextAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool bold = false;
    bool richText = false;
    bool wrap = true;
    // Too long a text is drawn smaller (down to half the font size) to fit the rectangle.
    bool shrinkToFit = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // reference pixels

    // Width in reference pixels of one line of text in this label's font, size and style (0 when
    // no fonts are present). Right-to-left text is wrapped by the caller in logical order, with
    // this as the measure.
    float MeasureWidth(std::string_view line) const;

    void Paint(ScreenPainter& painter, const UiNode& node) override;

    // What the last Paint drew, for look tests: the pixel size after any shrinking (0 before the
    // first draw) and, measured when asked, where the block of lines went on screen.
    int LastPixelSize() const { return lastPixelSize_; }
    PixelRect LastDrawnRect() const;

private:
    std::string text_;
    bool rightToLeft_ = false;
    std::unique_ptr<TextTexture> cache_;
    int lastPixelSize_ = 0;
    PixelRect lastBox_{};
    float lastCanvasScale_ = 1;
    float lastObjectScale_ = 1;
};

}  // namespace engine::widgets
