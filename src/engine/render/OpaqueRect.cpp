#include "engine/render/OpaqueRect.h"

#include <SDL.h>

#include <vector>

namespace engine {

SDL_Rect LargestOpaqueRect(const SDL_Surface& surface) {
    SDL_Rect best{0, 0, 0, 0};
    if (surface.format == nullptr || surface.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        surface.pixels == nullptr || surface.w <= 0 || surface.h <= 0) {
        return best;
    }
    const int w = surface.w;
    // Row by row, the run of opaque pixels ending at this row in each column; the best rectangle
    // whose bottom edge is this row is the largest one under that histogram.
    std::vector<int> heights(static_cast<std::size_t>(w) + 1, 0);
    std::vector<int> rising;
    rising.reserve(static_cast<std::size_t>(w) + 1);
    long long bestArea = 0;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < w; ++x) {
            heights[static_cast<std::size_t>(x)] =
                row[x] >= 0xff000000u ? heights[static_cast<std::size_t>(x)] + 1 : 0;
        }
        rising.clear();
        for (int x = 0; x <= w; ++x) {
            const int here = heights[static_cast<std::size_t>(x)];  // the last one stays 0
            while (!rising.empty() && heights[static_cast<std::size_t>(rising.back())] >= here) {
                const int height = heights[static_cast<std::size_t>(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const long long area = static_cast<long long>(height) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, y - height + 1, x - left, height};
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

}  // namespace engine
