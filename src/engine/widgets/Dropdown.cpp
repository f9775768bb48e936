/*
 * Draws a drop-down's box, caption and open list, and keeps the chosen index and the open flag.
 * Paint draws the closed control and PaintOverlay the list; both share the label slots and
 * remembered text fits, indexed as caption, arrow, then options. ListRect alone decides where the
 * list lies, so OptionAt maps a pointer to the same rows that are drawn. SetValue raises the
 * change event, while showing and hiding just flip the flag.
 */
#include "engine/widgets/Dropdown.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/TextRasterizer.h"
#include "engine/widgets/UiLayout.h"

namespace engine::widgets {

namespace {
constexpr float kPaddingReference = 24;
constexpr float kBorderReference = 3;
// The caption, the arrow, then one label per option.
constexpr std::size_t kCaption = 0;
constexpr std::size_t kArrow = 1;
constexpr std::size_t kFirstOption = 2;
// Long option names are drawn smaller, not past the box or under the arrow; past half size
// they would be unreadable anyway.
constexpr float kSmallestShrink = 0.5f;
constexpr float kShrinkStep = 0.92f;
}  // namespace

Dropdown::Dropdown() {
    AddRole(kRole.role);
}
Dropdown::~Dropdown() = default;

void Dropdown::SetValue(int index) {
    if (index < 0 || index >= static_cast<int>(options.size()) || index == value_) {
        return;
    }
    // The index is stored before the event is raised, so a listener that reads value() sees the
    // new choice.
    value_ = index;
    onValueChanged.Raise(value_);
}

// Each step multiplies by 0.92 and truncates, so the size falls by at least one pixel and the loop
// ends. A base of 44 goes 40, 36, 33, 30, 27, 24, 22 and stops there, even if the text is still
// too wide.
int Dropdown::FittedPixelSize(std::size_t label, TextRasterizer& text, TextRequest request,
                              float room) {
    Fit& fit = fits_[label];
    const int roomPixels = static_cast<int>(room);
    // A remembered fit holds while text, unshrunk size and whole-pixel room are the same; changing
    // one of them measures again.
    if (fit.basePixels == request.pixelSize && fit.roomPixels == roomPixels &&
        fit.text == request.text) {
        return fit.fittedPixels;
    }
    const int base = request.pixelSize;
    const int smallest = std::max(1, static_cast<int>(base * kSmallestShrink));
    while (text.Measure(request).x > room + 0.5f && request.pixelSize > smallest) {
        request.pixelSize = std::max(smallest, static_cast<int>(request.pixelSize * kShrinkStep));
    }
    fit = {std::move(request.text), base, roomPixels, request.pixelSize};
    return fit.fittedPixels;
}

void Dropdown::SetValueWithoutNotify(int index) {
    if (index >= 0 && index < static_cast<int>(options.size())) {
        value_ = index;
    }
}

void Dropdown::Show() {
    if (!options.empty()) {
        expanded_ = true;
    }
}

void Dropdown::OnClick() {
    if (expanded_) {
        Hide();
    } else {
        Show();
    }
}

// With a box at y 900, 80 high, five options and a screen height of 1200, the list would end at
// 1380, so it moves up to y 500. When neither side has room it stays below.
PixelRect Dropdown::ListRect(const UiNode& node) const {
    const PixelRect box = node.ScreenRect();
    const float height = box.h * static_cast<float>(options.size());
    PixelRect list{box.x, box.y + box.h, box.w, height};
    Application* app = Application::Current();
    const float screenHeight = app != nullptr ? static_cast<float>(app->platform().height()) : 0;
    if (screenHeight > 0 && list.y + height > screenHeight && box.y - height >= 0) {
        list.y = box.y - height;
    }
    return list;
}

int Dropdown::OptionAt(const UiNode& node, Vec2 pointer) const {
    if (!expanded_) {
        return -1;
    }
    const PixelRect box = node.ScreenRect();
    const PixelRect list = ListRect(node);
    // Points above the list must be turned away here: the cast below truncates towards zero and
    // would count them as row 0. The height test guards the division.
    if (box.h <= 0 || pointer.x < list.x || pointer.x > list.x + list.w || pointer.y < list.y) {
        return -1;
    }
    int row = static_cast<int>((pointer.y - list.y) / box.h);
    return row < static_cast<int>(options.size()) ? row : -1;
}

void Dropdown::Paint(ScreenPainter& painter, const UiNode& node) {
    PixelRect box = node.ScreenRect();
    if (box.w <= 0 || box.h <= 0) {
        return;
    }
    // Slots follow the option count, which the scene may change at any time. This must come before
    // FittedPixelSize, which indexes fits_ unchecked and holds a reference into it.
    labels_.resize(kFirstOption + options.size());
    fits_.resize(labels_.size());
    const float s = node.scale.y;
    if (boxSprite.empty() ||
        !painter.DrawSlicedSprite(boxSprite, box, boxColor, spriteBorder, sliceScale * s)) {
        painter.FillFramedRect(box, boxColor, outlineColor, kBorderReference * s, cornerRadius * s);
    }
    // The font size uses the canvas scale alone, and the object's own scale is applied when the
    // label is drawn. Room is divided by that factor to compare like with like: at 1.2, 240 screen
    // pixels are 240 / 1.2 = 200 text pixels.
    float objectScale = node.canvasScale > 0 ? node.scale.x / node.canvasScale : 1;
    TextRequest request;
    request.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * node.canvasScale)));
    request.color = textColor;
    request.align = TextAlign::Left;
    const float padding = kPaddingReference * s;
    // The caption gives up three paddings: left edge, before the arrow and after it. A box 400 by
    // 80 at scale 1 leaves 400 - 72 - 40 = 288.
    const float arrow = box.h * 0.5f;
    lastCaptionPixelSize_ = 0;
    if (value_ >= 0 && value_ < static_cast<int>(options.size())) {
        request.text = options[static_cast<std::size_t>(value_)];
        // Left of the arrow, a padding clear of it.
        lastCaptionRoom_ = {box.x + padding, box.y, box.w - 3 * padding - arrow, box.h};
        request.pixelSize =
            FittedPixelSize(kCaption, painter.text(), request, lastCaptionRoom_.w / objectScale);
        painter.DrawLabel(labels_[kCaption], request, lastCaptionRoom_, 0, 0.5f, objectScale);
        lastCaptionPixelSize_ = request.pixelSize;
    }
    if (arrowSprite.empty() || !painter.DrawSprite(arrowSprite,
                                                   {box.x + box.w - padding - arrow,
                                                    box.y + (box.h - arrow) * 0.5f, arrow, arrow},
                                                   Color::White())) {
        request.text = expanded_ ? "\u25B2" : "\u25BC";
        painter.DrawLabel(labels_[kArrow], request, {box.x, box.y, box.w - padding, box.h}, 1, 0.5f,
                          objectScale);
    }
}

void Dropdown::PaintOverlay(ScreenPainter& painter, const UiNode& node) {
    if (!expanded_ || options.empty()) {
        return;
    }
    // Sized again here because Paint returns before resizing when the box has no area.
    labels_.resize(kFirstOption + options.size());
    fits_.resize(labels_.size());
    PixelRect box = node.ScreenRect();
    const float s = node.scale.y;
    const PixelRect list = ListRect(node);
    if (listSprite.empty() ||
        !painter.DrawSlicedSprite(listSprite, list, listColor, spriteBorder, sliceScale * s)) {
        painter.FillFramedRect(list, listColor, outlineColor, kBorderReference * s,
                               cornerRadius * s);
    }
    float objectScale = node.canvasScale > 0 ? node.scale.x / node.canvasScale : 1;
    TextRequest request;
    request.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * node.canvasScale)));
    request.color = textColor;
    request.align = TextAlign::Left;
    const float padding = kPaddingReference * s;
    // One request serves all rows, so its size is reset from this for each; otherwise a long
    // option's shrinking would carry over to the rows after it.
    const int basePixels = request.pixelSize;
    for (std::size_t i = 0; i < options.size(); ++i) {
        PixelRect row{list.x, list.y + box.h * static_cast<float>(i), list.w, box.h};
        if (static_cast<int>(i) == value_) {
            // The mark stays inside the list's outline, and its corner radius loses the same
            // inset, down to zero at least, to run parallel to the outer corner.
            float inset = kBorderReference * s;
            PixelRect marked{row.x + inset, row.y + inset, row.w - 2 * inset, row.h - 2 * inset};
            if (selectedItemSprite.empty() ||
                !painter.DrawSlicedSprite(selectedItemSprite, marked, Color::White(), spriteBorder,
                                          sliceScale * s * 0.75f)) {
                painter.FillRect(marked, highlightColor.WithAlpha(highlightColor.a * 0.5f),
                                 std::max(0.0f, cornerRadius * s - inset));
            }
        }
        request.text = options[i];
        request.pixelSize = basePixels;
        const PixelRect room{row.x + padding, row.y, row.w - 2 * padding, row.h};
        request.pixelSize =
            FittedPixelSize(kFirstOption + i, painter.text(), request, room.w / objectScale);
        painter.DrawLabel(labels_[kFirstOption + i], request, room, 0, 0.5f, objectScale);
    }
}

}  // namespace engine::widgets
