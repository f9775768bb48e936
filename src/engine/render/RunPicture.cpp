/*
 * Encodes a surface once into runs of visible pixels, then draws any part of it without visiting
 * the transparent ones. FromSurface fills one pixel array, one run list and an index of where each
 * row's runs start; Draw walks these, copying opaque runs and blending translucent ones. Along the
 * way it notes the longest opaque run of each row, from which OpaqueColumns answers what a band of
 * rows covers.
 */
#include "engine/render/RunPicture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// A translucent source pixel (alpha 1 to 254) over dst, as SDL's blitter computes it: red and
// blue in one word, green in another, and the result opaque.
inline std::uint32_t Blend(std::uint32_t s, std::uint32_t d) {
    // Differences may wrap below zero; unsigned arithmetic and the masks still bring each channel
    // back into its own byte. The shift divides by 256, so 255 over 0 at alpha 128 gives 127. At
    // alpha 255 it would give 254, which is why opaque pixels are copied instead of coming through
    // here.
    const std::uint32_t alpha = s >> 24;
    std::uint32_t s1 = s & 0xff00ffu;
    std::uint32_t d1 = d & 0xff00ffu;
    d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ffu;
    s &= 0xff00u;
    d &= 0xff00u;
    d = (d + ((s - d) * alpha >> 8)) & 0xff00u;
    return d1 | d | 0xff000000u;
}
}  // namespace

// Returns null when the conversion or the lock fails. The caller keeps its surface; a converted
// copy is freed here.
std::unique_ptr<RunPicture> RunPicture::FromSurface(SDL_Surface& surface) {
    SDL_Surface* argb = &surface;
    if (surface.format == nullptr || surface.format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb == nullptr) {
            return nullptr;
        }
    }
    const bool locked = SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) == 0;
    std::unique_ptr<RunPicture> picture;
    if (argb->pixels != nullptr && (!SDL_MUSTLOCK(argb) || locked)) {
        picture.reset(new RunPicture());
        picture->width_ = argb->w;
        picture->height_ = argb->h;
        picture->rowStarts_.reserve(static_cast<std::size_t>(argb->h) + 1);
        picture->opaqueFrom_.assign(static_cast<std::size_t>(argb->h), 0);
        picture->opaqueTo_.assign(static_cast<std::size_t>(argb->h), 0);
        for (int y = 0; y < argb->h; ++y) {
            picture->rowStarts_.push_back(static_cast<std::uint32_t>(picture->runs_.size()));
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) +
                static_cast<std::ptrdiff_t>(y) * argb->pitch);
            int x = 0;
            while (x < argb->w) {
                const std::uint32_t alpha = row[x] >> 24;
                if (alpha == 0) {
                    ++x;
                    continue;
                }
                const bool opaque = alpha == 255;
                const int start = x;
                // A run ends at a transparent pixel or where opaque and translucent meet. Alphas
                // 0, 255, 255, 128, 0 give an opaque run at 1 of length 2 and a translucent one at
                // 3 of length 1.
                while (x < argb->w && (row[x] >> 24) != 0 && ((row[x] >> 24) == 255) == opaque) {
                    ++x;
                }
                picture->runs_.push_back({start, x - start,
                                          static_cast<std::uint32_t>(picture->pixels_.size()),
                                          opaque});
                picture->pixels_.insert(picture->pixels_.end(), row + start, row + x);
                const auto at = static_cast<std::size_t>(y);
                // Strictly longer, so the leftmost of equal runs stays. A row with no opaque pixel
                // keeps the empty range 0 to 0.
                if (opaque && x - start > picture->opaqueTo_[at] - picture->opaqueFrom_[at]) {
                    picture->opaqueFrom_[at] = start;
                    picture->opaqueTo_[at] = x;
                }
            }
        }
        // One extra entry closes the last row, so row y's runs end where row y + 1 starts, for
        // every y.
        picture->rowStarts_.push_back(static_cast<std::uint32_t>(picture->runs_.size()));
    }
    if (locked) {
        SDL_UnlockSurface(argb);
    }
    if (argb != &surface) {
        SDL_FreeSurface(argb);
    }
    return picture;
}

// Intersects the rows' longest opaque runs: 2 to 10 and 5 to 12 give 5 to 10. Shorter opaque runs
// in a row are ignored, so the answer can be too narrow but not too wide. Rows with nothing in
// common can leave x1 below x0, so callers must take x0 >= x1 as empty.
void RunPicture::OpaqueColumns(int y0, int y1, int& x0, int& x1) const {
    x0 = 0;
    x1 = y0 < y1 ? width_ : 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) {
        x0 = std::max(x0, opaqueFrom_[static_cast<std::size_t>(y)]);
        x1 = std::min(x1, opaqueTo_[static_cast<std::size_t>(y)]);
    }
    if (y0 < 0 || y1 > height_) {
        x1 = x0;  // rows outside the picture are not opaque
    }
}

// Writes straight into the target's memory, which must hold 32-bit ARGB pixels. Clipping is to the
// target's full size.
void RunPicture::Draw(SDL_Rect from, SDL_Surface& target, SDL_Point at) const {
    // Clip the part to the picture, then to the target.
    int x0 = std::max(from.x, 0);
    int y0 = std::max(from.y, 0);
    int x1 = std::min(from.x + from.w, width_);
    int y1 = std::min(from.y + from.h, height_);
    // Taken from the unclipped part, so cutting its left or top edge does not shift the rest. With
    // from.x 0 and at.x -3, dx is -3 and drawing starts at picture column 3, on target column 0.
    const int dx = at.x - from.x;  // target x of picture x
    const int dy = at.y - from.y;
    x0 = std::max(x0, -dx);
    y0 = std::max(y0, -dy);
    x1 = std::min(x1, target.w - dx);
    y1 = std::min(y1, target.h - dy);
    if (x0 >= x1 || y0 >= y1 || target.pixels == nullptr) {
        return;
    }
    auto* base = static_cast<std::uint8_t*>(target.pixels);
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y + dy) *
                                                                target.pitch) +
                    dx;
        const Run* run = runs_.data() + rowStarts_[static_cast<std::size_t>(y)];
        const Run* end = runs_.data() + rowStarts_[static_cast<std::size_t>(y) + 1];
        // Runs are stored left to right, so the first one starting at or past x1 ends the row.
        for (; run != end && run->x < x1; ++run) {
            const int a = std::max(run->x, x0);
            const int b = std::min(run->x + run->length, x1);
            if (a >= b) {
                continue;
            }
            // Skips the pixels of the run cut off on the left: a run at 4 clipped to start at 6
            // begins two pixels into its data.
            const std::uint32_t* src = pixels_.data() + run->first + (a - run->x);
            std::uint32_t* dst = row + a;

            if (run->opaque) {
                std::memcpy(dst, src, static_cast<std::size_t>(b - a) * sizeof(std::uint32_t));
            } else {
                for (int i = 0; i < b - a; ++i) {
                    dst[i] = Blend(src[i], dst[i]);
                }
            }
        }
    }
}

}  // namespace engine
