#pragma once

#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"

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
    // Offscreen only: with false, every queued copy is drawn in full even where a later one
    // hides it (to hold the two pictures side by side).
    void SetSkipHidden(bool skip) { skipHidden_ = skip; }

private:
    // A 1:1 copy from a run-length picture, held back until the draws above it are known.
    struct QueuedBlit {
        std::shared_ptr<const PixelRuns> runs;
        SDL_Rect source;  // picture pixels
        SDL_Rect place;   // screen pixels, inside the screen
    };
    struct Span {
        int x0;
        int x1;
    };
    // Columns [x0, x1) of a band that a queued copy (or the clear) draws.
    struct Piece {
        std::uint32_t copy;
        int x0;
        int x1;
    };

    SdlRenderBackend() = default;
    // Offscreen: queues a 1:1, untinted picture from its run-length copy; false when it cannot.
    bool QueueRuns(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                   Color tint);
    // Draws the held-back clear and copies, leaving out what later ones cover; every other way
    // of drawing calls it first, so the order of the frame is kept.
    void DrawQueued();
    void DropQueued();
    // For the band being drawn: adds to pieces_ the spans of [x0, x1) that covered_ leaves
    // showing, as pieces of the copy (or the clear).
    void Uncovered(int x0, int x1, std::uint32_t copy);
    // Adds [x0, x1) to covered_, the columns hidden by the copies laid so far.
    void Cover(int x0, int x1);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;          // offscreen picture; null for a window
    std::vector<SDL_Vertex> vertexScratch_;  // DrawTriangles' conversion, kept for its room
    bool software_ = false;
    void (*glFlush_)() = nullptr;  // a window drawn with OpenGL
    bool skipHidden_ = true;
    bool clearQueued_ = false;
    std::uint32_t clearPixel_ = 0;
    std::vector<QueuedBlit> queued_;
    // Scratch space kept between frames.
    std::vector<std::uint32_t> bandStarts_;
    std::vector<std::uint32_t> bandFill_;
    std::vector<std::uint32_t> bandCopies_;
    std::vector<Span> covered_;
    std::vector<Piece> pieces_;
};

}  // namespace engine
