#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct SDL_Rect;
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
    // The runs of a width x height picture that holds the source (ARGB8888, or null for none) with
    // its top left corner at (atX, atY) and is transparent everywhere else.
    void Build(const SDL_Surface* source, int atX, int atY, int width, int height);
    void Clear();

    int width() const { return width_; }
    int height() const { return height_; }

    // Blends the picture onto an ARGB8888 surface with its top left corner at (x, y), inside the
    // surface's clip rectangle. Opaque pixels are copied, translucent ones mixed by their alpha;
    // every pixel written ends opaque, as SDL writes it.
    void BlitOnto(SDL_Surface* target, int x, int y) const;
    // The same for the part of the picture inside `part`, its top left corner at (x, y): the
    // pieces of a picture blended one by one give the picture blended whole.
    void BlitPart(const SDL_Rect& part, SDL_Surface* target, int x, int y) const;

    // Columns [x0, x1) of the picture.
    struct Columns {
        std::int32_t x0;
        std::int32_t x1;
    };
    // The columns opaque in every one of `rows` rows from row y, left to right: what the picture
    // hides for sure in a band of that many rows. Worked out for every y at the first call for a
    // number of rows, and kept; none for rows outside the picture.
    std::span<const Columns> OpaqueColumns(int y, int rows) const;

    // The picture back as a new ARGB8888 surface the caller frees (every pixel outside the runs
    // fully transparent black, as a composed text picture has them); null when empty.
    SDL_Surface* ToSurface() const;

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
    std::vector<std::uint8_t> classes_;    // Build's per-pixel classes, reused by the next
    // OpaqueColumns for bands of windowRows_ rows: band y is [windowStarts_[y], [y + 1]).
    mutable int windowRows_ = 0;
    mutable std::vector<std::uint32_t> windowStarts_;
    mutable std::vector<Columns> windowColumns_;
};

}  // namespace engine
