/*
 * Paints the picture back to front: the camera's background and the world, then the widgets, then
 * the queued overlays. OnDraw runs DrawFrame, presents the result and counts it; ReadFrame and
 * WriteScreenshot may run DrawFrame too, but neither present nor count. The stages share one
 * backend, one sprite library and one text rasterizer, which the renderer owns and lends to
 * painters that live for a single stage. DrawWorld has to come first, because it begins the
 * backend's frame.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/render/Drawable.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/WorldPainter.h"
#include "engine/widgets/UiLayout.h"
#include "engine/widgets/Widget.h"

namespace engine {

namespace {
// None leaves the switch and gets the null backend, so the renderer has a backend to ask for
// IsDrawing and a size even when nothing is drawn.
std::unique_ptr<RenderBackend> MakeBackend(DrawingMode mode, Platform& platform) {
    switch (mode) {
        case DrawingMode::Window:
            return SdlRenderBackend::ForWindow(platform.window());
        case DrawingMode::Offscreen:
            return SdlRenderBackend::Offscreen(platform.width(), platform.height());
        case DrawingMode::None:
            break;
    }
    return MakeNullRenderBackend(platform.width(), platform.height());
}
}  // namespace

Renderer::Renderer(DrawingMode mode, Platform& platform)
    : platform_(platform), offscreen_(mode == DrawingMode::Offscreen) {
    // The backend comes first because the sprite library is built on a reference to it.
    backend_ = MakeBackend(mode, platform);
    text_ = std::make_unique<TextRasterizer>();
    sprites_ = std::make_unique<SpriteLibrary>(*backend_, SpriteLibrary::DefaultAssetRoot());
}

Renderer::~Renderer() {
    // Textures go before the renderer that made them.
    overlays_.clear();
    sprites_.reset();
    text_.reset();
    backend_.reset();
}

Renderer* Renderer::Current() {
    Application* app = Application::Current();
    return app != nullptr ? app->GetSubsystem<Renderer>() : nullptr;
}

bool Renderer::IsDrawing() const {
    return backend_->IsDrawing();
}

void Renderer::QueueOverlay(std::function<void(ScreenPainter&)> paint) {
    overlays_.push_back(std::move(paint));
}

// Keeps the offscreen picture as large as the platform. A window backend is left alone, and a zero
// or negative size keeps the old picture.
void Renderer::MatchPlatformSize() {
    if (!offscreen_) {
        return;
    }
    int w = platform_.width();
    int h = platform_.height();
    if (w > 0 && h > 0 && (w != backend_->width() || h != backend_->height())) {
        // The cast relies on offscreen_ being set only for DrawingMode::Offscreen, for which
        // MakeBackend asks SdlRenderBackend for the backend.
        static_cast<SdlRenderBackend&>(*backend_).ResizeOffscreen(w, h);
    }
}

void Renderer::OnDraw(Application& app) {
    if (!backend_->IsDrawing()) {
        // Overlays are dropped even when nothing is drawn; otherwise a caller queueing one per
        // frame would grow the list without end.
        overlays_.clear();
        return;
    }
    DrawFrame(app);
    overlays_.clear();
    backend_->Present();
    ++framesDrawn_;
}

void Renderer::DrawFrame(Application& app) {
    MatchPlatformSize();
    sprites_->BeginFrame();
    DrawWorld(app);
    DrawWidgets(app);
    ScreenPainter painter(*backend_, *sprites_, *text_);
    for (const auto& overlay : overlays_) {
        // The painter is shared by the overlays, so the tint is reset before each one and a change
        // made by one does not reach the next.
        painter.SetModulation(Color::White());
        overlay(painter);
    }
}

void Renderer::DrawWorld(Application& app) {
    Camera* camera = Camera::main();
    // The frame is begun even without a camera, so widgets and overlays are still drawn, on black.
    backend_->BeginFrame(camera != nullptr ? camera->backgroundColor : Color::Black());
    if (camera == nullptr) {
        return;
    }
    struct Entry {
        int order;
        Drawable* drawable;
    };
    // Drawables are gathered from all scenes before the first is drawn, so that sorting order
    // applies across scenes. The raw pointers are used only within this call.
    std::vector<Entry> entries;
    app.scenes().ForEachScene([&entries](Scene& scene) {
        for (const auto& object : scene.objects()) {
            if (object->IsDestroyed() || !object->activeInHierarchy()) {
                continue;
            }
            for (const auto& component : object->components()) {
                auto* drawable = ComponentCast<Drawable>(component.get());
                if (drawable != nullptr && drawable->enabled()) {
                    entries.push_back({drawable->sortingOrder, drawable});
                }
            }
        }
    });
    // Stable, so equal orders keep the order they were gathered in: orders 1, 0, 1 draw as the
    // second, the first, then the third.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    Vec3 center = camera->gameObject()->GetPosition();
    WorldPainter painter(*backend_, *sprites_, *text_, center.xy(), camera->PixelsPerUnit());
    for (const Entry& entry : entries) {
        entry.drawable->Draw(painter);
    }
}

void Renderer::DrawWidgets(Application& app) {
    std::vector<widgets::UiNode> nodes = widgets::BuildUiLayout(app);
    ScreenPainter painter(*backend_, *sprites_, *text_);
    // Runs over the same nodes twice, first for Paint and then for PaintOverlay, so what a widget
    // paints as overlay also lies above widgets that come later in the layout. Nodes with no alpha
    // left are skipped in both passes.
    auto paint = [&](bool overlay) {
        for (const widgets::UiNode& node : nodes) {
            if (node.alpha <= 0) {
                continue;
            }
            for (const auto& component : node.object->components()) {
                auto* widget = ComponentCast<widgets::Widget>(component.get());
                if (widget == nullptr || !widget->enabled()) {
                    continue;
                }
                // Set again for each widget, since the painter is shared and the previous widget
                // may have changed it.
                painter.SetModulation(node.Modulation());
                if (overlay) {
                    widget->PaintOverlay(painter, node);
                } else {
                    widget->Paint(painter, node);
                }
            }
        }
    };
    paint(false);
    paint(true);
}

bool Renderer::ReadFrame(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    if (!backend_->IsDrawing()) {
        return false;
    }
    // An offscreen picture that has been presented at least once is read as it stands; a window,
    // or an offscreen picture before its first frame, is drawn now.
    if (!offscreen_ || framesDrawn_ == 0) {
        if (Application* app = Application::Current()) {
            DrawFrame(*app);
        }
    }
    SDL_Surface* picture = backend_->ReadPixels();
    if (picture == nullptr) {
        return false;
    }
    // The outputs are written only from here on, so a false return leaves them as the caller
    // passed them.
    width = picture->w;
    height = picture->h;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Copied row by row because pitch counts bytes and may include padding: a row 3 pixels wide
    // takes 12 bytes but may have a pitch of 16. The result is packed, with pixel (x, y) at y *
    // width + x.
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch);
        std::copy(row, row + width, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    SDL_FreeSurface(picture);
    return true;
}

bool Renderer::WriteScreenshot(const std::filesystem::path& path) {
    if (!backend_->IsDrawing()) {
        Log::Warning("No screenshot: nothing is drawn in this headless run");
        return false;
    }
    if (!offscreen_ || framesDrawn_ == 0) {
        // A window's shown frame cannot be read back; the same state draws the same picture.
        if (Application* app = Application::Current()) {
            DrawFrame(*app);
        }
    }
    SDL_Surface* picture = backend_->ReadPixels();
    if (picture == nullptr) {
        Log::Warning("No screenshot: the picture cannot be read");
        return false;
    }
    bool written = IMG_SavePNG(picture, path.string().c_str()) == 0;
    SDL_FreeSurface(picture);
    if (!written) {
        Log::Warning("Cannot write the screenshot " + path.string() + ": " + IMG_GetError());
    }
    return written;
}

}  // namespace engine
