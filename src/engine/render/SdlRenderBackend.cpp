#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/render/PixelRuns.h"

namespace engine {

namespace {
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_FRect ToSdl(const PixelRect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

// What the offscreen backend keeps beside a texture: the run-length copy of the picture.
struct RunCopy {
    std::shared_ptr<const PixelRuns> runs;  // queued copies hold it too
};

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void TextureDeleter::operator()(SDL_Texture* texture) const {
    delete static_cast<RunCopy*>(SDL_GetTextureUserData(texture));
    SDL_DestroyTexture(texture);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window) {
    if (window == nullptr) {
        throw std::invalid_argument("A window renderer needs a window");
    }
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
    // Linear filtering: sprites drawn between densities stay smooth.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    backend->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (backend->renderer_ == nullptr) {
        Log::Warning(std::string("No accelerated renderer, drawing in software: ") +
                     SDL_GetError());
        backend->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (backend->renderer_ == nullptr) {
        throw std::runtime_error(std::string("Cannot draw into the window: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(backend->renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    backend->software_ = SDL_GetRendererInfo(backend->renderer_, &info) == 0 &&
                         (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!backend->software_ && SDL_GL_GetCurrentContext() != nullptr) {
        backend->glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    }
    return backend;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Offscreen(int width, int height) {
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
    backend->ResizeOffscreen(width, height);
    return backend;
}

void SdlRenderBackend::ResizeOffscreen(int width, int height) {
    DropQueued();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (target_ != nullptr) {
        SDL_FreeSurface(target_);
    }
    target_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                             SDL_PIXELFORMAT_ARGB8888);
    if (target_ == nullptr) {
        throw std::runtime_error(std::string("Cannot make the offscreen picture: ") +
                                 SDL_GetError());
    }
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    if (renderer_ == nullptr) {
        throw std::runtime_error(std::string("Cannot draw offscreen: ") + SDL_GetError());
    }
    software_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
    DropQueued();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (target_ != nullptr) {
        SDL_FreeSurface(target_);
    }
}

int SdlRenderBackend::width() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::height() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderBackend::BeginFrame(Color clear) {
    if (target_ != nullptr) {
        // Held back like a copy, so that what the frame covers is not cleared first.
        DropQueued();
        clearQueued_ = true;
        clearPixel_ =
            SDL_MapRGBA(target_->format, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::Present() {
    DrawQueued();
    SDL_RenderPresent(renderer_);
    // A swap that shows nothing (an offscreen or hidden surface) does not hand the frame to the
    // driver, and a software OpenGL driver then queues frame after frame of draw commands, tens
    // of megabytes, before it draws any of them.
    if (glFlush_ != nullptr) {
        glFlush_();
    }
}

TexturePtr SdlRenderBackend::CreateTexture(SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture == nullptr) {
        Log::Warning(std::string("Cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (target_ != nullptr) {
        // Drawn 1:1 and untinted, a picture is blended from its runs, which skips its
        // transparent pixels and copies its opaque ones. The software renderer keeps pictures
        // with an alpha channel unencoded, as it scales and tints them too.
        SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        auto runs = std::make_shared<PixelRuns>();
        runs->Build(argb);
        if (argb != surface) {
            SDL_FreeSurface(argb);
        }
        if (runs->width() > 0) {
            SDL_SetTextureUserData(texture, new RunCopy{std::move(runs)});
        }
    }
    return TexturePtr(texture);
}

void SdlRenderBackend::DrawTexture(SDL_Texture* texture, const PixelRect* src, const PixelRect& dst,
                                   float rotationDegrees, bool flipX, bool flipY, Color tint) {
    if (texture == nullptr || dst.w <= 0 || dst.h <= 0 || tint.a <= 0) {
        return;
    }
    SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
    SDL_Rect source{};
    if (src != nullptr) {
        source = {static_cast<int>(src->x + 0.5f), static_cast<int>(src->y + 0.5f),
                  static_cast<int>(src->w + 0.5f), static_cast<int>(src->h + 0.5f)};
        if (source.w <= 0 || source.h <= 0) {
            return;
        }
    }
    SDL_FRect target = ToSdl(dst);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (rotationDegrees == 0 && flip == 0 &&
        QueueRuns(texture, src != nullptr ? &source : nullptr, target, tint)) {
        return;
    }
    DrawQueued();
    if (rotationDegrees == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, texture, src != nullptr ? &source : nullptr, &target);
        return;
    }
    SDL_RenderCopyExF(renderer_, texture, src != nullptr ? &source : nullptr, &target,
                      rotationDegrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

bool SdlRenderBackend::QueueRuns(SDL_Texture* texture, const SDL_Rect* source,
                                 const SDL_FRect& target, Color tint) {
    const auto* copy = static_cast<const RunCopy*>(SDL_GetTextureUserData(texture));
    if (copy == nullptr || ToByte(tint.r) != 255 || ToByte(tint.g) != 255 ||
        ToByte(tint.b) != 255 || ToByte(tint.a) != 255) {
        return false;
    }
    const PixelRuns& runs = *copy->runs;
    // Placed as the software renderer places a copy: each value truncated toward zero. It
    // blits 1:1 only when the sizes match; anything else it scales.
    SDL_Rect place{static_cast<int>(target.x), static_cast<int>(target.y),
                   static_cast<int>(target.w), static_cast<int>(target.h)};
    SDL_Rect from = source != nullptr ? *source : SDL_Rect{0, 0, runs.width(), runs.height()};
    if (place.w != from.w || place.h != from.h) {
        return false;
    }
    // Only what lies on the picture of the texture and on the screen.
    const SDL_Rect inPicture = Intersection(from, {0, 0, runs.width(), runs.height()});
    place = {place.x + inPicture.x - from.x, place.y + inPicture.y - from.y, inPicture.w,
             inPicture.h};
    const SDL_Rect shown = Intersection(place, {0, 0, target_->w, target_->h});
    if (Empty(inPicture) || Empty(shown)) {
        return true;
    }
    from = {inPicture.x + shown.x - place.x, inPicture.y + shown.y - place.y, shown.w, shown.h};
    queued_.push_back({copy->runs, from, shown});
    return true;
}

void SdlRenderBackend::Uncovered(int x0, int x1, std::uint32_t copy) {
    // covered_ is sorted and its spans are apart; the gaps between them inside [x0, x1) show.
    auto it = std::upper_bound(covered_.begin(), covered_.end(), x0,
                               [](int x, const Span& span) { return x < span.x1; });
    for (; x0 < x1 && it != covered_.end() && it->x0 < x1; ++it) {
        if (it->x0 > x0) {
            pieces_.push_back({copy, x0, it->x0});
        }
        x0 = std::max(x0, it->x1);
    }
    if (x0 < x1) {
        pieces_.push_back({copy, x0, x1});
    }
}

void SdlRenderBackend::Cover(int x0, int x1) {
    // Joined with every span it overlaps or touches.
    auto first = std::lower_bound(covered_.begin(), covered_.end(), x0,
                                  [](const Span& span, int x) { return span.x1 < x; });
    auto last = first;
    while (last != covered_.end() && last->x0 <= x1) {
        x0 = std::min(x0, last->x0);
        x1 = std::max(x1, last->x1);
        ++last;
    }
    if (first == last) {
        covered_.insert(first, {x0, x1});
        return;
    }
    *first = {x0, x1};
    covered_.erase(first + 1, last);
}

void SdlRenderBackend::DrawQueued() {
    if (!clearQueued_ && queued_.empty()) {
        return;
    }
    SDL_RenderFlush(renderer_);  // what the renderer has queued lies underneath
    // The frame is laid a band of rows at a time, all its layers while the band is in the
    // cache. In a band, a copy's opaque part counts only where it spans all of the band's rows:
    // then each band is a one-dimensional problem of spans.
    constexpr int kBandRows = 16;
    const int bands = (target_->h + kBandRows - 1) / kBandRows;
    // 1. The copies reaching into each band, in drawing order (a counting sort).
    bandStarts_.assign(static_cast<std::size_t>(bands) + 1, 0);
    // Between the screen's other draws only a few copies are queued: only their bands are laid.
    int firstBand = clearQueued_ ? 0 : bands;
    int lastBand = clearQueued_ ? bands - 1 : -1;
    for (const QueuedBlit& blit : queued_) {
        firstBand = std::min(firstBand, blit.place.y / kBandRows);
        lastBand = std::max(lastBand, (blit.place.y + blit.place.h - 1) / kBandRows);
        for (int b = blit.place.y / kBandRows; b <= (blit.place.y + blit.place.h - 1) / kBandRows;
             ++b) {
            ++bandStarts_[static_cast<std::size_t>(b) + 1];
        }
    }
    for (std::size_t b = 1; b < bandStarts_.size(); ++b) {
        bandStarts_[b] += bandStarts_[b - 1];
    }
    bandCopies_.resize(bandStarts_.back());
    bandFill_.assign(bandStarts_.begin(), bandStarts_.end() - 1);
    for (std::size_t i = 0; i < queued_.size(); ++i) {
        const QueuedBlit& blit = queued_[i];
        for (int b = blit.place.y / kBandRows; b <= (blit.place.y + blit.place.h - 1) / kBandRows;
             ++b) {
            bandCopies_[bandFill_[static_cast<std::size_t>(b)]++] = static_cast<std::uint32_t>(i);
        }
    }
    constexpr std::uint32_t kClear = ~0u;
    for (int b = firstBand; b <= lastBand; ++b) {
        const int top = b * kBandRows;
        const int bottom = std::min(top + kBandRows, target_->h);
        // 2. From the top down: the spans of each copy that the ones above leave showing.
        pieces_.clear();
        covered_.clear();
        for (std::uint32_t k = bandStarts_[static_cast<std::size_t>(b) + 1];
             k-- > bandStarts_[static_cast<std::size_t>(b)];) {
            const std::uint32_t i = bandCopies_[k];
            const QueuedBlit& blit = queued_[i];
            Uncovered(blit.place.x, blit.place.x + blit.place.w, i);
            if (skipHidden_ && blit.place.y <= top && blit.place.y + blit.place.h >= bottom) {
                // Always asked for a whole band's rows, so that a picture works its bands out
                // once; a shorter last band is hidden as if it were whole.
                const int y0 = blit.source.y + top - blit.place.y;
                for (const PixelRuns::Columns& c : blit.runs->OpaqueColumns(y0, kBandRows)) {
                    const int x0 = std::max(c.x0, blit.source.x);
                    const int x1 = std::min(c.x1, blit.source.x + blit.source.w);
                    if (x0 < x1) {
                        Cover(x0 - blit.source.x + blit.place.x, x1 - blit.source.x + blit.place.x);
                    }
                }
            }
        }
        if (clearQueued_) {
            Uncovered(0, target_->w, kClear);
        }
        // 3. From the bottom up: the clear, then the copies in their order.
        for (std::size_t p = pieces_.size(); p-- > 0;) {
            const Piece& piece = pieces_[p];
            if (piece.copy == kClear) {
                auto* pixels = static_cast<std::uint8_t*>(target_->pixels);
                for (int y = top; y < bottom; ++y) {
                    std::fill_n(
                        reinterpret_cast<std::uint32_t*>(pixels + y * target_->pitch) + piece.x0,
                        piece.x1 - piece.x0, clearPixel_);
                }
                continue;
            }
            const QueuedBlit& blit = queued_[piece.copy];
            const int y0 = std::max(top, blit.place.y);
            const int y1 = std::min(bottom, blit.place.y + blit.place.h);
            const SDL_Rect from{blit.source.x + piece.x0 - blit.place.x,
                                blit.source.y + y0 - blit.place.y, piece.x1 - piece.x0, y1 - y0};
            blit.runs->BlitPart(from, target_, piece.x0, y0);
        }
    }
    DropQueued();
}

void SdlRenderBackend::DropQueued() {
    queued_.clear();
    clearQueued_ = false;
}

bool SdlRenderBackend::DrawRuns(const PixelRuns& runs, const PixelRect& dst, Color tint) {
    if (target_ == nullptr || ToByte(tint.r) != 255 || ToByte(tint.g) != 255 ||
        ToByte(tint.b) != 255 || ToByte(tint.a) != 255) {
        return false;
    }
    // Placed and sized as QueueRuns places a copy.
    const int w = static_cast<int>(dst.w);
    const int h = static_cast<int>(dst.h);
    if (dst.w <= 0 || dst.h <= 0 || w != runs.width() || h != runs.height()) {
        return false;
    }
    // Drawn now: the runs are the caller's and may change before the end of the frame.
    DrawQueued();
    SDL_RenderFlush(renderer_);  // what was queued before lies underneath
    runs.BlitOnto(target_, static_cast<int>(dst.x), static_cast<int>(dst.y));
    return true;
}

void SdlRenderBackend::DrawTriangles(SDL_Texture* texture, const PaintVertex* vertices, int count) {
    if (count < 3) {
        return;
    }
    DrawQueued();
    // Kept between calls: lines draw through here many times a frame, and SDL copies the
    // vertices into its own queue.
    std::vector<SDL_Vertex>& converted = vertexScratch_;
    converted.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const PaintVertex& v = vertices[i];
        converted[static_cast<std::size_t>(i)] = {
            {v.position.x, v.position.y},
            {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
            {v.uv.x, v.uv.y}};
    }
    if (texture != nullptr) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, converted.data(), count - count % 3, nullptr, 0);
}

void SdlRenderBackend::FillRect(const PixelRect& rect, Color color) {
    if (color.a <= 0 || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    DrawQueued();
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    SDL_FRect target = ToSdl(rect);
    SDL_RenderFillRectF(renderer_, &target);
}

SDL_Surface* SdlRenderBackend::ReadPixels() {
    if (target_ != nullptr) {
        DrawQueued();
        SDL_RenderFlush(renderer_);  // queued draws land in the picture first
        return SDL_ConvertSurfaceFormat(target_, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    int w = width();
    int h = height();
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr) {
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels,
                             picture->pitch) != 0) {
        Log::Warning(std::string("Cannot read the window's picture: ") + SDL_GetError());
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return picture;
}

namespace {
// Keeps the picture size so layout code sees the screen it would draw; draws nothing.
class NullRenderBackend final : public RenderBackend {
public:
    NullRenderBackend(int width, int height) : width_(width), height_(height) {}
    bool IsDrawing() const override { return false; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame(Color) override {}
    void Present() override {}
    TexturePtr CreateTexture(SDL_Surface*) override { return nullptr; }
    void DrawTexture(SDL_Texture*, const PixelRect*, const PixelRect&, float, bool, bool,
                     Color) override {}
    void DrawTriangles(SDL_Texture*, const PaintVertex*, int) override {}
    void FillRect(const PixelRect&, Color) override {}
    SDL_Surface* ReadPixels() override { return nullptr; }

private:
    int width_;
    int height_;
};
}  // namespace

std::unique_ptr<RenderBackend> MakeNullRenderBackend(int width, int height) {
    return std::make_unique<NullRenderBackend>(width, height);
}

}  // namespace engine
