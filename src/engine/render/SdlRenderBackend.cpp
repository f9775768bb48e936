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
}  // namespace

void TextureDeleter::operator()(SDL_Texture* texture) const {
    // The offscreen backend's run-length copy of the picture, if it made one.
    SDL_FreeSurface(static_cast<SDL_Surface*>(SDL_GetTextureUserData(texture)));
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
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::Present() {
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
        // Drawn 1:1 and untinted, a picture is blitted from a run-length copy, which skips its
        // transparent runs and copies its opaque ones. The software renderer keeps pictures with
        // an alpha channel unencoded, as it scales and tints them too.
        SDL_Surface* runs = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (runs != nullptr) {
            SDL_SetSurfaceBlendMode(runs, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceRLE(runs, 1);
            SDL_SetTextureUserData(texture, runs);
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
        BlitRuns(texture, src != nullptr ? &source : nullptr, target, tint)) {
        return;
    }
    if (rotationDegrees == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, texture, src != nullptr ? &source : nullptr, &target);
        return;
    }
    SDL_RenderCopyExF(renderer_, texture, src != nullptr ? &source : nullptr, &target,
                      rotationDegrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

bool SdlRenderBackend::BlitRuns(SDL_Texture* texture, const SDL_Rect* source,
                                const SDL_FRect& target, Color tint) {
    auto* runs = static_cast<SDL_Surface*>(SDL_GetTextureUserData(texture));
    if (runs == nullptr || ToByte(tint.r) != 255 || ToByte(tint.g) != 255 ||
        ToByte(tint.b) != 255 || ToByte(tint.a) != 255) {
        return false;
    }
    // Placed as the software renderer places a copy: each value truncated toward zero. It
    // blits 1:1 only when the sizes match; anything else it scales.
    SDL_Rect place{static_cast<int>(target.x), static_cast<int>(target.y),
                   static_cast<int>(target.w), static_cast<int>(target.h)};
    const int w = source != nullptr ? source->w : runs->w;
    const int h = source != nullptr ? source->h : runs->h;
    if (place.w != w || place.h != h) {
        return false;
    }
    SDL_RenderFlush(renderer_);  // what was queued before lies underneath
    return SDL_BlitSurface(runs, source, target_, &place) == 0;
}

bool SdlRenderBackend::DrawRuns(const PixelRuns& runs, const PixelRect& dst, Color tint) {
    if (target_ == nullptr || ToByte(tint.r) != 255 || ToByte(tint.g) != 255 ||
        ToByte(tint.b) != 255 || ToByte(tint.a) != 255) {
        return false;
    }
    // Placed and sized as BlitRuns places a copy.
    const int w = static_cast<int>(dst.w);
    const int h = static_cast<int>(dst.h);
    if (dst.w <= 0 || dst.h <= 0 || w != runs.width() || h != runs.height()) {
        return false;
    }
    SDL_RenderFlush(renderer_);  // what was queued before lies underneath
    runs.BlitOnto(target_, static_cast<int>(dst.x), static_cast<int>(dst.y));
    return true;
}

void SdlRenderBackend::DrawTriangles(SDL_Texture* texture, const PaintVertex* vertices, int count) {
    if (count < 3) {
        return;
    }
    std::vector<SDL_Vertex> converted(static_cast<std::size_t>(count));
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
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    SDL_FRect target = ToSdl(rect);
    SDL_RenderFillRectF(renderer_, &target);
}

SDL_Surface* SdlRenderBackend::ReadPixels() {
    if (target_ != nullptr) {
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
