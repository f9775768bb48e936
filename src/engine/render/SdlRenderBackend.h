#pragma once

#include "engine/render/RenderBackend.h"

struct SDL_Rect;
struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// Draws with an SDL_Renderer: into a window (hardware when available), or with the software
// renderer into a surface in memory, which needs no display and no video system at all.
class SdlRenderBackend final : public RenderBackend {
public:
    static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Window* window);
    static std::unique_ptr<SdlRenderBackend> Offscreen(int width, int height);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    bool IsDrawing() const override { return true; }
    bool ScalesInSoftware() const override { return software_; }
    int width() const override;
    int height() const override;
    void BeginFrame(Color clear) override;
    void Present() override;
    TexturePtr CreateTexture(SDL_Surface* surface) override;
    void DrawTexture(SDL_Texture* texture, const PixelRect* src, const PixelRect& dst,
                     float rotationDegrees, bool flipX, bool flipY, Color tint) override;
    void DrawTriangles(SDL_Texture* texture, const PaintVertex* vertices, int count) override;
    void FillRect(const PixelRect& rect, Color color) override;
    bool DrawsRuns() const override { return target_ != nullptr; }
    bool DrawRuns(const PixelRuns& runs, const PixelRect& dst, Color tint) override;
    SDL_Surface* ReadPixels() override;

    // Offscreen only: a new picture size (the old frame is lost).
    void ResizeOffscreen(int width, int height);

private:
    SdlRenderBackend() = default;
    // Offscreen: draws a 1:1, untinted picture from its run-length copy; false when it cannot.
    bool BlitRuns(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                  Color tint);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;  // offscreen picture; null for a window
    bool software_ = false;
    void (*glFlush_)() = nullptr;  // a window drawn with OpenGL
};

}  // namespace engine
