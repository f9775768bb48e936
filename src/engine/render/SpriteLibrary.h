#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

namespace engine {

// The pictures of the sprites: <root>/sprites/{1x,2x,3x}/<name>.png, rasterised from the SVGs at
// build time. Sizes come from the PNG headers, so they are known without drawing; textures are
// loaded on first use at the density asked for. A missing sprite is logged once.
class SpriteLibrary {
public:
    static constexpr int kMaxDensity = 3;

    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels at this density
        int height = 0;
        int density = 1;
        bool tinted = false;  // the tint asked for is multiplied in: draw it untinted
    };

    SpriteLibrary(RenderBackend& backend, std::filesystem::path assetRoot);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The assets found beside the executable (or $DELVORA_ASSET_DIR).
    static std::filesystem::path DefaultAssetRoot();
    // The density to load for pictures drawn at `scale` screen pixels per 1x pixel: the nearest
    // one not much below the scale, since enlarging blurs and shrinking does not.
    static int DensityFor(float scale);

    bool Has(std::string_view name);
    // Size of the 1x picture in pixels; {0,0} when the sprite is missing.
    Vec2 NaturalPixels(std::string_view name);
    // The picture at the density (or the nearest one present); null when missing or not drawing.
    const Picture* Get(std::string_view name, int density);

    // The picture to draw at exactly width x height pixels: on a software renderer, one that
    // is shown at the same size in consecutive frames is scaled once and kept, since scaling
    // every frame costs about as much as blending. On a renderer that scales on the GPU (a
    // window), it is uploaded at the size shown instead of at its density (never enlarged, one
    // pixel across where it does not change across): about a third of the texture memory at
    // 540 x 960. While its size changes it is drawn from a copy about as large, or from the
    // density picture. The picture's own size may then differ from the size asked for.
    // An opaque tint other than white is multiplied into a software copy (then `tinted`), so
    // that it is drawn untinted, which costs far less than tinting it every frame.
    const Picture* GetForSize(std::string_view name, int density, int width, int height,
                              Color tint = Color::White());
    // Frame bookkeeping for the pre-scaled pictures (the Renderer calls it once per frame).
    void BeginFrame();

    // Built-in pictures for shapes: a white pixel, and a white anti-aliased disc whose quarters
    // make rounded corners.
    SDL_Texture* White();
    SDL_Texture* Disc();
    int discRadius() const { return kDiscRadius; }

    const std::filesystem::path& assetRoot() const { return root_; }

private:
    static constexpr int kDiscRadius = 64;

    struct SizedPicture {
        Picture picture;
        TexturePtr texture;
        std::uint64_t lastFrame = 0;
        int frames = 0;  // consecutive frames asked for
    };

    // Copies uploaded at the size they are shown, for a renderer that scales on the GPU.
    static constexpr int kUploadedSizes = 3;
    struct UploadedPicture {
        Picture picture;  // never larger than the decoded picture: the GPU enlarges
        TexturePtr texture;
        int shownWidth = 0;
        int shownHeight = 0;
        std::uint64_t lastFrame = 0;
    };
    struct SizeRequest {
        std::uint64_t key = 0;
        std::uint64_t lastFrame = 0;
        int frames = 0;  // consecutive frames asked for
    };

    struct Entry {
        bool probed = false;
        bool found = false;
        bool warned = false;
        Vec2 naturalPixels{};
        std::array<bool, kMaxDensity> tried{};
        std::array<Picture, kMaxDensity> pictures{};
        std::array<TexturePtr, kMaxDensity> textures;
        std::array<SDL_Surface*, kMaxDensity> surfaces{};  // kept for pre-scaling
        std::unordered_map<std::uint64_t, SizedPicture> sized;
        std::array<UploadedPicture, kUploadedSizes> uploaded;
        std::array<std::uint64_t, kMaxDensity> drawnFrame{};
        std::array<SizeRequest, 2> requests{};
        bool uploadFailed = false;
    };

    Entry& Probe(std::string_view name);
    // The picture at the density (or the nearest one present), decoded and edge-bled; null when
    // none loads. The caller frees it.
    // A window keeps a density picture only while it is drawn (sliced and tiled sprites, one
    // growing from small, a window being resized); at rest its sprites draw from their copies.
    void ReleaseUndrawnDensities(std::uint64_t frames);
    SDL_Surface* LoadSurface(std::string_view name, int density, int& loadedDensity) const;
    const Picture* GetUploadedForSize(Entry& entry, std::string_view name, int density, int width,
                                      int height);
    std::filesystem::path PathOf(std::string_view name, int density) const;

    RenderBackend& backend_;
    std::filesystem::path root_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::size_t sizedCount_ = 0;
    TexturePtr white_;
    TexturePtr disc_;
};

}  // namespace engine
