#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace engine {

// A picture kept as runs of opaque and of translucent pixels, row by row, for copying 1:1 onto
// an ARGB8888 surface: transparent pixels cost nothing, opaque runs are copied and translucent
// pixels blended with the same integer arithmetic as SDL's run-length blitter, so a picture
// looks the same whichever of the two draws it. Any part of it can be drawn at the cost of that
// part alone, which lets the parts hidden under later pictures be left out.
class RunPicture {
public:
    // Null when the surface cannot be read.
    static std::unique_ptr<RunPicture> FromSurface(SDL_Surface& surface);

    int width() const { return width_; }
    int height() const { return height_; }

    // The columns [x0, x1) that are fully opaque in every row from y0 to y1 (of those inside the
    // longest opaque run of each row); x0 >= x1 when there are none.
    void OpaqueColumns(int y0, int y1, int& x0, int& x1) const;

    // Draws the part `from` (picture pixels) with its top-left corner at `at` on target, which
    // must be ARGB8888. Only what lies inside both the picture and the target is drawn.
    void Draw(SDL_Rect from, SDL_Surface& target, SDL_Point at) const;

private:
    struct Run {
        std::int32_t x;
        std::int32_t length;
        std::uint32_t first;  // index of its first pixel
        bool opaque;
    };

    RunPicture() = default;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> rowStarts_;  // index of each row's first run; one more at the end
    std::vector<Run> runs_;
    std::vector<std::uint32_t> pixels_;
    std::vector<std::int32_t> opaqueFrom_;  // each row's longest opaque run
    std::vector<std::int32_t> opaqueTo_;
};

}  // namespace engine
