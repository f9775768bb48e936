#include "engine/render/PixelRuns.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

void PixelRuns::Clear() {
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    spans_.clear();
    rowSpans_.clear();
}

void PixelRuns::Build(const SDL_Surface* picture) {
    Clear();
    if (picture == nullptr || picture->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        picture->w <= 0 || picture->h <= 0) {
        return;
    }
    width_ = picture->w;
    height_ = picture->h;
    rowSpans_.reserve(static_cast<std::size_t>(height_) + 1);
    const auto* base = static_cast<const Uint8*>(picture->pixels);
    for (int y = 0; y < height_; ++y) {
        rowSpans_.push_back(static_cast<std::uint32_t>(spans_.size()));
        const auto* row = reinterpret_cast<const std::uint32_t*>(base + y * picture->pitch);
        int x = 0;
        while (x < width_) {
            const std::uint32_t alpha = row[x] >> 24;
            if (alpha == 0) {
                ++x;
                continue;
            }
            const bool opaque = alpha == 255;
            const int start = x;
            ++x;
            while (x < width_) {
                const std::uint32_t next = row[x] >> 24;
                if (next == 0 || (next == 255) != opaque) {
                    break;
                }
                ++x;
            }
            spans_.push_back(
                {start, x - start, static_cast<std::uint32_t>(pixels_.size()), opaque});
            pixels_.insert(pixels_.end(), row + start, row + x);
        }
    }
    rowSpans_.push_back(static_cast<std::uint32_t>(spans_.size()));
}

void PixelRuns::BlitOnto(SDL_Surface* target, int x, int y) const {
    if (target == nullptr || target->format->format != SDL_PIXELFORMAT_ARGB8888 || spans_.empty()) {
        return;
    }
    const SDL_Rect& clip = target->clip_rect;
    const int row0 = std::max(0, clip.y - y);
    const int row1 = std::min(height_, clip.y + clip.h - y);
    const int left = clip.x;
    const int right = clip.x + clip.w;
    auto* base = static_cast<Uint8*>(target->pixels);
    for (int row = row0; row < row1; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(base + (y + row) * target->pitch);
        for (std::uint32_t s = rowSpans_[row]; s < rowSpans_[row + 1]; ++s) {
            const Span& span = spans_[s];
            const int from = std::max(x + span.x, left);
            const int to = std::min(x + span.x + span.length, right);
            if (from >= to) {
                continue;
            }
            const std::uint32_t* in = pixels_.data() + span.first + (from - x - span.x);
            if (span.opaque) {
                std::memcpy(out + from, in, static_cast<std::size_t>(to - from) * 4);
                continue;
            }
            // Red and blue mixed side by side in one word, green on its own: 8-bit steps
            // truncated, the way SDL mixes a translucent pixel of a run.
            for (int i = from; i < to; ++i) {
                const std::uint32_t src = *in++;
                const std::uint32_t dst = out[i];
                const std::uint32_t alpha = src >> 24;
                std::uint32_t rb = dst & 0xff00ff;
                rb = (rb + (((src & 0xff00ff) - rb) * alpha >> 8)) & 0xff00ff;
                std::uint32_t g = dst & 0xff00;
                g = (g + (((src & 0xff00) - g) * alpha >> 8)) & 0xff00;
                out[i] = rb | g | 0xff000000u;
            }
        }
    }
}

}  // namespace engine
