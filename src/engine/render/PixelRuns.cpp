#include "engine/render/PixelRuns.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

// Stretch boundaries are read from eight classes in one word, lowest address first.
static_assert(std::endian::native == std::endian::little);

namespace {
// 0 clear, 1 translucent, 2 opaque. The classes cannot overlap the pixels, which lets the
// compiler do sixteen at a time.
void Classify(const std::uint32_t* __restrict pixels, std::uint8_t* __restrict classes, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t alpha = pixels[i] >> 24;
        classes[i] = static_cast<std::uint8_t>((alpha != 0) + (alpha == 255));
    }
}
}  // namespace

void PixelRuns::Clear() {
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    spans_.clear();
    rowSpans_.clear();
    windowRows_ = 0;
    windowStarts_.clear();
    windowColumns_.clear();
}

void PixelRuns::Build(const SDL_Surface* picture) {
    if (picture == nullptr) {
        Clear();
        return;
    }
    Build(picture, 0, 0, picture->w, picture->h);
}

void PixelRuns::Build(const SDL_Surface* source, int atX, int atY, int width, int height) {
    Clear();
    if ((source != nullptr && source->format->format != SDL_PIXELFORMAT_ARGB8888) || width <= 0 ||
        height <= 0) {
        return;
    }
    width_ = width;
    height_ = height;
    rowSpans_.reserve(static_cast<std::size_t>(height_) + 1);
    // The columns of the source that land inside the picture.
    const int from = source != nullptr ? std::max(0, -atX) : 0;
    const int to = source != nullptr ? std::min(source->w, width_ - atX) : 0;
    const int n = std::max(0, to - from);
    // Each pixel's class (0 clear, 1 translucent, 2 opaque) at 1..n, clear on both sides and
    // padded for whole words: classes are worked out in a loop the compiler vectorises, and the
    // places where the class changes found eight at a time, so a row costs little more than its
    // stretch boundaries.
    classes_.assign(static_cast<std::size_t>(n) + 10, 0);  // keeps its room across rebuilds
    for (int y = 0; y < height_; ++y) {
        rowSpans_.push_back(static_cast<std::uint32_t>(spans_.size()));
        const int sourceRow = y - atY;
        if (source == nullptr || n == 0 || sourceRow < 0 || sourceRow >= source->h) {
            continue;
        }
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(source->pixels) +
                                                   sourceRow * source->pitch) +
            from;
        std::uint8_t* cls = classes_.data();
        Classify(row, cls + 1, n);
        const auto rowFirstSpan = static_cast<std::uint32_t>(spans_.size());
        int open = 0;  // where the current stretch starts, 1-based
        std::uint8_t openClass = 0;
        auto close = [&](int end) {
            if (openClass != 0) {
                // first holds the stretch's column for now; it becomes an index below.
                spans_.push_back(
                    {open - 1, end - open, static_cast<std::uint32_t>(open - 1), openClass == 2});
            }
        };
        for (int p = 1; p <= n; p += 8) {
            std::uint64_t here = 0;
            std::uint64_t before = 0;
            std::memcpy(&here, cls + p, 8);
            std::memcpy(&before, cls + p - 1, 8);
            std::uint64_t changes = here ^ before;
            while (changes != 0) {
                const int bit = std::countr_zero(changes) & ~7;
                const int at = p + bit / 8;
                if (at > n) {
                    break;
                }
                changes &= ~(std::uint64_t{0xff} << bit);
                close(at);
                open = at;
                openClass = cls[at];
            }
        }
        close(n + 1);
        if (rowFirstSpan == spans_.size()) {
            continue;
        }
        // One copy of the row from its first to its last visible pixel; stretches index into it.
        const int firstColumn = spans_[rowFirstSpan].x;
        const int endColumn = spans_.back().x + spans_.back().length;
        const auto base = static_cast<std::uint32_t>(pixels_.size());
        pixels_.insert(pixels_.end(), row + firstColumn, row + endColumn);
        for (std::size_t s = rowFirstSpan; s < spans_.size(); ++s) {
            Span& span = spans_[s];
            span.first = base + static_cast<std::uint32_t>(span.x - firstColumn);
            span.x += from + atX;
        }
    }
    rowSpans_.push_back(static_cast<std::uint32_t>(spans_.size()));
}

void PixelRuns::BlitOnto(SDL_Surface* target, int x, int y) const {
    BlitPart({0, 0, width_, height_}, target, x, y);
}

void PixelRuns::BlitPart(const SDL_Rect& part, SDL_Surface* target, int px, int py) const {
    if (target == nullptr || target->format->format != SDL_PIXELFORMAT_ARGB8888 || spans_.empty()) {
        return;
    }
    // Where the whole picture would lie, and the part of it that is drawn.
    const int x = px - part.x;
    const int y = py - part.y;
    const SDL_Rect& clip = target->clip_rect;
    const int row0 = std::max({0, part.y, clip.y - y});
    const int row1 = std::min({height_, part.y + part.h, clip.y + clip.h - y});
    const int left = std::max(clip.x, x + part.x);
    const int right = std::min(clip.x + clip.w, x + part.x + part.w);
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

std::span<const PixelRuns::Columns> PixelRuns::OpaqueColumns(int y, int rows) const {
    if (rows <= 0 || y < 0 || y + rows > height_) {
        return {};  // rows outside the picture hide nothing
    }
    if (windowRows_ != rows) {
        windowRows_ = rows;
        windowStarts_.assign(1, 0);
        windowColumns_.clear();
        std::vector<Columns> common;
        std::vector<Columns> both;
        for (int top = 0; top + rows <= height_; ++top) {
            // The opaque spans of the first row, narrowed by those of each row below.
            common.clear();
            for (std::uint32_t s = rowSpans_[top]; s < rowSpans_[top + 1]; ++s) {
                if (spans_[s].opaque) {
                    common.push_back({spans_[s].x, spans_[s].x + spans_[s].length});
                }
            }
            for (int row = top + 1; row < top + rows && !common.empty(); ++row) {
                both.clear();
                auto c = common.begin();
                for (std::uint32_t s = rowSpans_[row]; s < rowSpans_[row + 1] && c != common.end();
                     ++s) {
                    const Span& span = spans_[s];
                    if (!span.opaque) {
                        continue;
                    }
                    const int x1 = span.x + span.length;
                    for (; c != common.end() && c->x0 < x1; ++c) {
                        const int a = std::max(c->x0, span.x);
                        const int b = std::min(c->x1, x1);
                        if (a < b) {
                            both.push_back({a, b});
                        }
                        if (c->x1 > x1) {
                            break;  // it may meet the next span too
                        }
                    }
                }
                common.swap(both);
            }
            windowColumns_.insert(windowColumns_.end(), common.begin(), common.end());
            windowStarts_.push_back(static_cast<std::uint32_t>(windowColumns_.size()));
        }
    }
    const auto at = static_cast<std::size_t>(y);
    return {windowColumns_.data() + windowStarts_[at], windowStarts_[at + 1] - windowStarts_[at]};
}

SDL_Surface* PixelRuns::ToSurface() const {
    if (width_ <= 0 || height_ <= 0) {
        return nullptr;
    }
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr) {
        return nullptr;
    }
    auto* base = static_cast<Uint8*>(picture->pixels);
    for (int row = 0; row < height_; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(base + row * picture->pitch);
        for (std::uint32_t s = rowSpans_[row]; s < rowSpans_[row + 1]; ++s) {
            const Span& span = spans_[s];
            std::memcpy(out + span.x, pixels_.data() + span.first,
                        static_cast<std::size_t>(span.length) * 4);
        }
    }
    return picture;
}

}  // namespace engine
