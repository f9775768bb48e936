#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/render/PixelRuns.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextStyle.h"

struct _TTF_Font;

namespace engine {

// What a text picture is made from. Two equal requests make the same picture.
struct TextRequest {
    std::string text;
    bool rich = false;
    bool bold = false;
    int pixelSize = 16;  // em height in screen pixels
    TextAlign align = TextAlign::Center;
    int wrapWidth = 0;  // pixels; 0 = break only at '\n'
    int outlinePixels = 0;
    Color color = Color::White();  // alpha is applied when drawing, not baked in
    Color outlineColor = Color::Black();

    bool operator==(const TextRequest&) const = default;
};

// A text picture and what it was made from; owned by the label that shows it.
struct TextTexture {
    TextRequest request;
    // Offscreen, the picture is kept as runs only: drawn 1:1 and untinted (nearly every label)
    // it is blended from them, and its texture is made from them when it is first drawn
    // otherwise. Elsewhere only the texture is kept.
    PixelRuns runs;
    TexturePtr texture;
    int width = 0;  // pixels, outline included
    int height = 0;
    // Transparent rows above and below the lines, where marks and dots that reach past the
    // font's ascent and descent are drawn: not part of the label's measured size.
    int roomAbove = 0;
    int roomBelow = 0;
    bool built = false;

    // The texture, made now if it was not yet; null when there is nothing to draw.
    SDL_Texture* Texture(RenderBackend& backend);
    // Draws the picture onto dst (screen pixels), tinted, as backend.DrawTexture would.
    void Draw(RenderBackend& backend, const PixelRect& dst, Color tint);
};

// Lays out and rasterises UTF-8 text in DejaVu Sans (regular, bold), anti-aliased, with an
// optional outline, into straight-alpha pictures. Glyphs are placed left to right as given.
class TextRasterizer {
public:
    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // False when the fonts could not be loaded (logged once); nothing is drawn then. The fonts
    // are read on first use, so runs that draw no text never read them.
    bool IsAvailable() {
        Load();
        return available_;
    }

    // The cache's picture for the request, rebuilt only when the request differs from the one it
    // was made from. Null for an empty text or when nothing can be drawn.
    TextTexture* Prepare(std::unique_ptr<TextTexture>& cache, TextRequest request,
                         RenderBackend& backend);
    // The picture as a new ARGB surface the caller frees; null for an empty text. Its height is
    // the measured one plus the room for marks (returned when asked for).
    SDL_Surface* Render(const TextRequest& request, int* roomAbove = nullptr,
                        int* roomBelow = nullptr);
    // The picture as runs (what Render would return, kept as PixelRuns); false for an empty text.
    bool RenderRuns(const TextRequest& request, PixelRuns& runs, int& roomAbove, int& roomBelow);
    // Size of the picture the request would make, in pixels.
    Vec2 Measure(const TextRequest& request);
    // One line of a picture as drawn: its text in drawing order (left to right) and where it
    // starts, in pixels from the picture's left edge (outline aside).
    struct DrawnLine {
        std::string text;
        int x = 0;
        int width = 0;
    };
    std::vector<DrawnLine> DrawnLines(const TextRequest& request);
    // Code points of the text that the font has no glyph for (line breaks and spaces aside).
    int CountMissingGlyphs(std::string_view utf8, bool bold);
    // Distance between two lines' baselines, in pixels.
    int LineSkip(int pixelSize, bool bold);
    // Text pictures made so far (labels rebuild only when their text or style changes).
    std::uint64_t picturesMade() const { return picturesMade_; }

private:
    struct Piece;
    struct Line;

    void Load();
    // The roomy faces draw; the plain ones give the line spacing the layout is measured in.
    _TTF_Font* Font(int pixelSize, bool bold, int outline, bool roomy = true);
    void MarkRoom(int pixelSize, bool bold, int& above, int& below);
    std::vector<Line> Layout(const TextRequest& request, int& widest);
    // Lays out and draws the request into a new picture; with runs given, a picture of a single
    // run of glyphs goes straight into them instead (and null is returned).
    SDL_Surface* Draw(const TextRequest& request, int& above, int& below, PixelRuns* runs);

    bool loaded_ = false;
    bool available_ = false;
    std::uint64_t picturesMade_ = 0;
    bool initialised_ = false;
    std::vector<unsigned char> regularData_;
    std::vector<unsigned char> boldData_;
    std::vector<unsigned char> roomyRegularData_;
    std::vector<unsigned char> roomyBoldData_;
    std::unordered_map<std::uint64_t, _TTF_Font*> fonts_;
};

}  // namespace engine
