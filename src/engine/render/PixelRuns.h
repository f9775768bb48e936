#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

// A straight-alpha ARGB picture kept as the runs of its visible pixels, row by row, to be blended
// 1:1 onto an ARGB frame. The result is bit for bit what SDL's run-length blit of the same
// picture gives, without SDL's encoding pass, which costs more than the blit itself for a picture
// drawn once or twice (a label whose amount changes every frame).
class PixelRuns {
public:
    // Replaces the runs with those of an ARGB8888 surface; anything else leaves them empty.
    void Build(const SDL_Surface* picture);
    void Clear();

    int width() const { return width_; }
    int height() const { return height_; }

    // Blends the picture onto an ARGB8888 surface with its top left corner at (x, y), inside the
    // surface's clip rectangle. Opaque pixels are copied, translucent ones mixed by their alpha;
    // every pixel written ends opaque, as SDL writes it.
    void BlitOnto(SDL_Surface* target, int x, int y) const;

private:
    struct Span {
        std::int32_t x = 0;
        std::int32_t length = 0;
        std::uint32_t first = 0;  // index of its first pixel in pixels_
        bool opaque = false;
    };

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::vector<Span> spans_;
    std::vector<std::uint32_t> rowSpans_;  // spans of row y: [rowSpans_[y], rowSpans_[y + 1])
};

}  // namespace engine
