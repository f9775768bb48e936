#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Subsystem.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Platform;
class ScreenPainter;
class SpriteLibrary;
class TextRasterizer;
enum class DrawingMode;

// Draws the frame in step 6: the world through the main camera (every Drawable in sorting
// order), then the widget canvases, then this frame's overlays, then presents. The null backend
// of plain headless runs skips all of it; the components keep their state either way.
class Renderer : public Subsystem {
public:
    Renderer(DrawingMode mode, Platform& platform);
    ~Renderer() override;

    // The running application's renderer, or null.
    static Renderer* Current();

    bool IsDrawing() const;
    RenderBackend& backend() { return *backend_; }
    SpriteLibrary& sprites() { return *sprites_; }
    TextRasterizer& text() { return *text_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }

    // Drawn over everything in this frame's drawing, then forgotten (a full-screen ad queues its
    // overlay on every frame it shows). Queue before step 6 or from another subsystem's OnDraw.
    void QueueOverlay(std::function<void(ScreenPainter&)> paint);

    // Writes the frame drawn last as PNG (a window's frame is drawn again for it). False, with a
    // log line, when nothing is drawn (plain headless) or the file cannot be written.
    bool WriteScreenshot(const std::filesystem::path& path);

    // The frame drawn last as 0xAARRGGBB pixels, row by row from the top; false when nothing is
    // drawn.
    bool ReadFrame(std::vector<std::uint32_t>& pixels, int& width, int& height);

    void OnDraw(Application& app) override;
    // Draws the frame without presenting it.
    void DrawFrame(Application& app);

private:
    void DrawWorld(Application& app);
    void DrawWidgets(Application& app);
    void MatchPlatformSize();

    Platform& platform_;
    bool offscreen_ = false;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<TextRasterizer> text_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::vector<std::function<void(ScreenPainter&)>> overlays_;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace engine
