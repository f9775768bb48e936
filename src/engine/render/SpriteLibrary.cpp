/*
 * Looks up sprite PNGs by name and hands out textures for them, keeping what it loads in one entry
 * per name. Every lookup first goes through a header probe, which settles whether the sprite
 * exists and its natural size. Drawing then takes a texture at a whole density, or one made for
 * the exact size shown: scaled on the CPU and kept for a software renderer, uploaded in place of
 * the density picture for a GPU one. The frame counter drives both the "same size for several
 * frames" tests and the release of idle textures, so BeginFrame has to run once per frame.
 * Returned pictures point into the entries and can be cleared or refilled in a later frame, so
 * they are for immediate use.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/AssetFolder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/Log.h"

namespace engine {

namespace {
// Width and height from a PNG's IHDR chunk, without decoding the picture.
bool ReadPngSize(const std::filesystem::path& path, int& width, int& height) {
    // The 24 bytes are the 8-byte signature, the chunk's length and type (4 each), then width and
    // height (4 each). A file shorter than that fails the read and counts as absent.
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return false;
    }
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), header) ||
        std::string_view(reinterpret_cast<char*>(header + 12), 4) != "IHDR") {
        return false;
    }
    // PNG stores numbers high byte first: 00 00 01 40 gives 320. A top byte of 0x80 or more comes
    // out negative and is refused by the test for sizes above zero.
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

// Fully transparent pixels take the colour of an opaque neighbour, so that linear filtering at
// the edges blends towards the sprite's own colour instead of black. In place: only transparent
// pixels change and they stay transparent, and only the others are read as neighbours.
void BleedEdges(SDL_Surface* surface) {
    // Needs a 32-bit ARGB8888 surface, since alpha is taken from the top byte and the pitch is
    // turned into whole pixels. Both loaders convert to that format first.
    const int w = surface->w;
    const int h = surface->h;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Uint32 p = pixels[static_cast<std::size_t>(y * pitch + x)];
            // The slightest alpha counts as having a colour, so anti-aliased edge pixels are left
            // alone and serve as sources.
            if ((p >> 24) != 0) {
                continue;
            }
            int r = 0;
            int g = 0;
            int b = 0;
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx;
                    int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                        continue;
                    }
                    Uint32 q = pixels[static_cast<std::size_t>(ny * pitch + nx)];
                    if ((q >> 24) != 0) {
                        r += (q >> 16) & 0xff;
                        g += (q >> 8) & 0xff;
                        b += q & 0xff;
                        ++n;
                    }
                }
            }
            // The plain average of the neighbours that have alpha: reds of 255 and 100 give 177.
            // The top byte stays 0, so a filled pixel is no source for the next one and the colour
            // spreads by one pixel only. With no such neighbour the pixel is left as it was.
            if (n > 0) {
                pixels[y * pitch + x] = (static_cast<Uint32>(r / n) << 16) |
                                        (static_cast<Uint32>(g / n) << 8) |
                                        static_cast<Uint32>(b / n);
            }
        }
    }
}

// True when every row (across) or every column (down) is one colour: a gradient or a plain band,
// which stretched along that direction from a single pixel gives the same picture.
bool IsUniformAlong(const SDL_Surface* surface, bool across) {
    // Each line is compared with its own first pixel, alpha included and with no tolerance, so
    // lines may differ from each other. A line one pixel long always passes.
    const auto* pixels = static_cast<const Uint32*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    const int lines = across ? surface->h : surface->w;
    const int length = across ? surface->w : surface->h;
    for (int line = 0; line < lines; ++line) {
        const Uint32* first = across ? pixels + line * pitch : pixels + line;
        const int step = across ? 1 : pitch;
        for (int i = 1; i < length; ++i) {
            if (first[i * step] != *first) {
                return false;
            }
        }
    }
    return true;
}

// Rounds to the nearest byte after clamping: 0.5 gives 128, and anything above 1 gives 255.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The colour channels times a tint (0xRRGGBB), rounded down as the blitters' colour modulation
// rounds them, so that the copy drawn untinted gives the picture drawn tinted.
void MultiplyColour(SDL_Surface* surface, std::uint32_t tintRgb) {
    // Works in place on ARGB8888 pixels and leaves alpha alone. A channel of 200 with a tint of
    // 128 becomes 25600 / 255, which is 100.
    const std::uint32_t mr = (tintRgb >> 16) & 0xff;
    const std::uint32_t mg = (tintRgb >> 8) & 0xff;
    const std::uint32_t mb = tintRgb & 0xff;
    // Rows are found by the pitch in bytes, because a surface may pad its rows beyond width times
    // 4.
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xff000000u) | (((p >> 16) & 0xff) * mr / 255) << 16 |
                     (((p >> 8) & 0xff) * mg / 255) << 8 | ((p & 0xff) * mb / 255);
        }
    }
}

SDL_Surface* MakeDisc(int radius) {
    // Returns a surface of twice the radius each way, which the caller frees, or null when SDL
    // cannot create it.
    const int size = radius * 2;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Coverage of the pixel by the disc, from the distance of its centre to the edge.
            float dx = static_cast<float>(x) + 0.5f - static_cast<float>(radius);
            float dy = static_cast<float>(y) + 0.5f - static_cast<float>(radius);
            float coverage = std::clamp(
                static_cast<float>(radius) - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            // A pixel centre exactly on the edge is half covered and gets alpha 128; half a pixel
            // further in it is full, half a pixel further out it is empty. The colour is white
            // even where alpha is 0, so filtering at the rim does not darken it.
            auto alpha = static_cast<Uint32>(coverage * 255.0f + 0.5f);
            pixels[y * pitch + x] = (alpha << 24) | 0x00ffffffu;
        }
    }
    return surface;
}
}  // namespace

// The backend is held by reference and used on later calls, so it has to outlive the library.
SpriteLibrary::SpriteLibrary(RenderBackend& backend, std::filesystem::path assetRoot)
    : backend_(backend), root_(std::move(assetRoot)) {}

// Only the decoded surfaces are raw pointers and need freeing by hand; the textures go with their
// owning pointers. Slots never filled are null, which SDL_FreeSurface accepts.
SpriteLibrary::~SpriteLibrary() {
    for (auto& [name, entry] : entries_) {
        for (SDL_Surface* surface : entry.surfaces) {
            SDL_FreeSurface(surface);
        }
    }
}

std::filesystem::path SpriteLibrary::DefaultAssetRoot() {
    return AssetFolder::Root();
}

int SpriteLibrary::DensityFor(float scale) {
    // 2.3 gets 3x (shrunk a little), 2.1 gets 2x (enlarged by 5 %).
    int density = static_cast<int>(std::ceil(scale - 0.15f));
    // The clamp covers both ends: a scale of 0.1 rounds up to 0 and becomes 1, a scale of 5
    // becomes 3.
    return std::clamp(density, 1, kMaxDensity);
}

// A name may hold subfolders: "ui/button" at density 2 is sprites/2x/ui/button.png under the root.
std::filesystem::path SpriteLibrary::PathOf(std::string_view name, int density) const {
    return root_ / "sprites" / (std::to_string(density) + "x") / (std::string(name) + ".png");
}

// Makes an entry for a missing name too, so the miss is remembered. References to unordered_map
// elements survive later insertions, which lets callers keep the entry, and pointers into it,
// while other sprites are added.
SpriteLibrary::Entry& SpriteLibrary::Probe(std::string_view name) {
    auto it = entries_.find(std::string(name));
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(name), Entry{}).first;
    }
    Entry& entry = it->second;
    if (!entry.probed) {
        // Set before looking, so the disk is searched once per name whatever the outcome; a file
        // that appears afterwards is not noticed.
        entry.probed = true;
        for (int density = 1; density <= kMaxDensity && !entry.found; ++density) {
            int w = 0;
            int h = 0;
            // The first density present settles the size, scaled back to 1x: with only a 2x file
            // 90 pixels wide, the natural width is 45.
            if (ReadPngSize(PathOf(name, density), w, h)) {
                entry.found = true;
                entry.naturalPixels = {static_cast<float>(w) / static_cast<float>(density),
                                       static_cast<float>(h) / static_cast<float>(density)};
            }
        }
        // The flag is shared with Get, so a sprite is warned about once in all, be it missing or
        // unreadable.
        if (!entry.found && !entry.warned) {
            entry.warned = true;
            Log::Warning("Missing sprite '" + std::string(name) + "' (no " +
                         PathOf(name, 1).string() + ")");
        }
    }
    return entry;
}

// An empty name means no sprite: it is turned away before Probe, which would otherwise store an
// entry and log a warning for it.
bool SpriteLibrary::Has(std::string_view name) {
    return !name.empty() && Probe(name).found;
}

Vec2 SpriteLibrary::NaturalPixels(std::string_view name) {
    return name.empty() ? Vec2{} : Probe(name).naturalPixels;
}

// Returns the first density that has a texture or can be given one now, so the picture's own
// density may differ from the one asked for.
const SpriteLibrary::Picture* SpriteLibrary::Get(std::string_view name, int density) {
    if (name.empty() || !backend_.IsDrawing()) {
        return nullptr;
    }
    Entry& entry = Probe(name);
    if (!entry.found) {
        return nullptr;
    }
    density = std::clamp(density, 1, kMaxDensity);
    // The asked density first, then the sharper ones, then the softer ones.
    int order[kMaxDensity * 2] = {};
    int count = 0;
    // Asked for 2, the order is 2, 3, 1. Each density appears once.
    for (int d = density; d <= kMaxDensity; ++d) {
        order[count++] = d;
    }
    for (int d = density - 1; d >= 1; --d) {
        order[count++] = d;
    }
    for (int i = 0; i < count; ++i) {
        const auto slot = static_cast<std::size_t>(order[i] - 1);
        // Stamping the frame on every hit is what keeps this texture from ReleaseUndrawnDensities.
        if (entry.textures[slot]) {
            entry.drawnFrame[slot] = frame_;
            return &entry.pictures[slot];
        }
        // Tried without a texture means the load failed before. The mark is set before loading, so
        // a bad file is not decoded again on every frame.
        if (entry.tried[slot]) {
            continue;
        }
        entry.tried[slot] = true;
        std::filesystem::path path = PathOf(name, order[i]);
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        if (loaded == nullptr) {
            continue;
        }
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (argb == nullptr) {
            continue;
        }
        // Done before both the upload and the keeping of the surface, so copies scaled from it
        // later inherit the corrected edges.
        BleedEdges(argb);
        entry.textures[slot] = backend_.CreateTexture(argb);
        entry.pictures[slot] = {entry.textures[slot].get(), argb->w, argb->h, order[i]};
        // A software renderer needs the decoded pixels again in GetForSize, so the entry takes
        // ownership and the destructor frees them. Otherwise they are of no use after the upload.
        if (backend_.ScalesInSoftware()) {
            entry.surfaces[slot] = argb;
        } else {
            SDL_FreeSurface(argb);
        }
        if (entry.textures[slot]) {
            entry.drawnFrame[slot] = frame_;
            return &entry.pictures[slot];
        }
    }
    if (!entry.warned) {
        entry.warned = true;
        Log::Warning("Cannot load sprite '" + std::string(name) + "'");
    }
    return nullptr;
}

// Advances the clock by which all ages and consecutive-frame counts are measured. Two calls in one
// frame would break the runs that GetForSize counts.
void SpriteLibrary::BeginFrame() {
    ++frame_;
    // Now and then, forget the sizes that are no longer shown.
    constexpr std::uint64_t kSweepFrames = 120;
    // Density pictures go after 600 frames undrawn, checked every 120. Software renderers are left
    // out: their density pictures stay as the source and fallback for scaled copies, and loading
    // one again would overwrite the surface pointer the entry owns.
    if (frame_ % kSweepFrames == 0 && backend_.IsDrawing() && !backend_.ScalesInSoftware()) {
        ReleaseUndrawnDensities(kSweepFrames * 5);
    }
    if (frame_ % kSweepFrames != 0 || sizedCount_ == 0) {
        return;
    }
    for (auto& [name, entry] : entries_) {
        // A copy last used in frame 100 outlives the sweep at 120 and goes at 240, since 100 + 120
        // is below 240. The predicate runs once per item, so it can also keep the total count in
        // step.
        std::erase_if(entry.sized, [this](const auto& item) {
            bool stale = item.second.lastFrame + kSweepFrames < frame_;
            sizedCount_ -= stale ? 1 : 0;
            return stale;
        });
    }
}

// Two separate schemes share this entry point: the first block serves GPU renderers, and
// everything after the call to Get that makes copies serves software ones.
const SpriteLibrary::Picture* SpriteLibrary::GetForSize(std::string_view name, int density,
                                                        int width, int height, Color tint) {
    if (!name.empty() && backend_.IsDrawing() && !backend_.ScalesInSoftware() && width > 0 &&
        height > 0) {
        Entry& entry = Probe(name);
        if (!entry.found) {
            return nullptr;
        }
        // Null here is no error: the size may still be changing or the upload may have failed, and
        // the density picture below takes over.
        if (const Picture* uploaded = GetUploadedForSize(entry, name, density, width, height)) {
            return uploaded;
        }
    }
    const Picture* picture = Get(name, density);
    // Only an opaque tint is multiplied in: a translucent one also fades, which the copy
    // cannot hold without changing how it blends.
    const std::uint32_t tintRgb = ToByte(tint.a) == 255
                                      ? (static_cast<std::uint32_t>(ToByte(tint.r)) << 16) |
                                            (static_cast<std::uint32_t>(ToByte(tint.g)) << 8) |
                                            ToByte(tint.b)
                                      : 0xffffffu;
    // White means nothing to multiply in. Translucent tints were mapped to white above, so they
    // share the untinted copy and the caller still applies the colour.
    const bool bake = tintRgb != 0xffffffu;
    // The density picture is already the answer when it has the right size and no tint is to be
    // baked; a copy would only duplicate it.
    if (picture == nullptr || !backend_.ScalesInSoftware() || width <= 0 || height <= 0 ||
        (!bake && width == picture->width && height == picture->height)) {
        return picture;
    }
    // The limit counts the copies of all sprites together, including sizes still waiting to be
    // scaled. Once it is reached, new sizes use the density picture until a sweep makes room.
    constexpr std::size_t kMaxSizedPictures = 600;
    constexpr int kFramesBeforeScaling = 2;
    constexpr int kMaxSizedSide = 1 << 20;  // what the key holds; no surface is that large
    if (width >= kMaxSizedSide || height >= kMaxSizedSide) {
        return picture;
    }
    // The entry must exist, because Get returned a picture and so has been through Probe.
    Entry& entry = entries_.find(std::string(name))->second;
    // Width takes the top 20 bits, height the next 20 and the tint the low 24. With both sides
    // below 1 << 20 the fields cannot overlap, so different requests never share a key.
    const std::uint64_t key = (static_cast<std::uint64_t>(width) << 44) |
                              (static_cast<std::uint64_t>(height) << 24) | tintRgb;
    auto it = entry.sized.find(key);
    if (it == entry.sized.end()) {
        if (sizedCount_ >= kMaxSizedPictures) {
            return picture;
        }
        it = entry.sized.emplace(key, SizedPicture{}).first;
        ++sizedCount_;
    }
    SizedPicture& sized = it->second;
    if (sized.texture) {
        sized.lastFrame = frame_;
        return &sized.picture;
    }
    // A gap of a frame starts the count again. Asking twice in one frame also puts it back to 1,
    // but the first request of the next frame still raises it to 2, which is enough to scale.
    sized.frames = sized.lastFrame + 1 == frame_ ? sized.frames + 1 : 1;
    sized.lastFrame = frame_;
    // Indexed by the density actually loaded, which may not be the one asked for.
    SDL_Surface* source = entry.surfaces[static_cast<std::size_t>(picture->density - 1)];
    if (sized.frames < kFramesBeforeScaling || source == nullptr) {
        return picture;
    }
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled == nullptr) {
        return picture;
    }
    bool made = false;
    // Same size happens only when a tint is to be baked. Rows are copied one by one because the
    // two pitches may differ; both surfaces have 4 bytes per pixel.
    if (source->w == width && source->h == height) {
        for (int y = 0; y < height; ++y) {
            std::memcpy(static_cast<Uint8*>(scaled->pixels) +
                            static_cast<std::ptrdiff_t>(y) * scaled->pitch,
                        static_cast<const Uint8*>(source->pixels) +
                            static_cast<std::ptrdiff_t>(y) * source->pitch,
                        static_cast<std::size_t>(width) * 4);
        }
        made = true;
    } else {
        made = SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) == 0;
    }
    if (made) {
        // The tint goes onto the scaled copy and never onto the source, which other sizes and
        // tints are made from.
        if (bake) {
            MultiplyColour(scaled, tintRgb);
        }
        sized.texture = backend_.CreateTexture(scaled);
        sized.picture = {sized.texture.get(), width, height, picture->density, bake};
    }
    SDL_FreeSurface(scaled);
    // On failure the item stays without a texture, so a later frame tries again. The density
    // picture returned meanwhile is not marked tinted, and the caller tints it itself.
    return sized.texture ? &sized.picture : picture;
}

void SpriteLibrary::ReleaseUndrawnDensities(std::uint64_t frames) {
    for (auto& [name, entry] : entries_) {
        for (std::size_t slot = 0; slot < entry.textures.size(); ++slot) {
            // With 600 frames, a texture last drawn in frame 100 is dropped at the sweep of frame
            // 720.
            if (entry.textures[slot] && entry.drawnFrame[slot] + frames < frame_) {
                entry.textures[slot].reset();
                entry.pictures[slot] = {};
                // Clearing the mark lets Get decode the file again when this density is next
                // needed; left set, the density would be skipped as a failed one.
                entry.tried[slot] = false;
            }
        }
    }
}

SDL_Surface* SpriteLibrary::LoadSurface(std::string_view name, int density,
                                        int& loadedDensity) const {
    // Keeps nothing: each call decodes the file anew and passes the surface to the caller.
    // loadedDensity is written only on success.
    density = std::clamp(density, 1, kMaxDensity);
    // As Get: the asked density first, then the sharper ones, then the softer ones.
    for (int step = 0; step < kMaxDensity * 2; ++step) {
        // For density 2 there is one sharper step, so steps 0, 1 and 2 give 2, 3 and 1. Later
        // steps fall below 1 and are skipped.
        const int sharper = kMaxDensity - density;
        const int d = step <= sharper ? density + step : density - (step - sharper);
        if (d < 1 || d > kMaxDensity) {
            continue;
        }
        SDL_Surface* loaded = IMG_Load(PathOf(name, d).string().c_str());
        if (loaded == nullptr) {
            continue;
        }
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (argb != nullptr) {
            BleedEdges(argb);
            loadedDensity = d;
            return argb;
        }
    }
    return nullptr;
}

const SpriteLibrary::Picture* SpriteLibrary::GetUploadedForSize(Entry& entry, std::string_view name,
                                                                int density, int width,
                                                                int height) {
    // Nothing clears this flag, so after one failure the sprite is drawn from its density pictures
    // for good.
    if (entry.uploadFailed) {
        return nullptr;
    }
    UploadedPicture* larger = nullptr;   // the smallest copy at least as large as asked
    UploadedPicture* largest = nullptr;  // else the largest, when it is nearly as large
    UploadedPicture* spare = nullptr;    // an empty slot, else the least recently drawn copy
    // Density textures count too: any texture at all means there is something to draw from while a
    // new size settles.
    bool anyTexture = std::any_of(entry.textures.begin(), entry.textures.end(),
                                  [](const TexturePtr& texture) { return texture != nullptr; });
    for (UploadedPicture& copy : entry.uploaded) {
        if (!copy.texture) {
            if (spare == nullptr || spare->texture) {
                spare = &copy;
            }
            continue;
        }
        anyTexture = true;
        // Matched on the size shown, not the picture's own, which may be smaller or a single pixel
        // across.
        if (copy.shownWidth == width && copy.shownHeight == height) {
            copy.lastFrame = frame_;
            return &copy.picture;
        }
        // Must cover both sides, but the smallest is chosen by width alone.
        if (copy.shownWidth >= width && copy.shownHeight >= height &&
            (larger == nullptr || copy.shownWidth < larger->shownWidth)) {
            larger = &copy;
        }
        if (largest == nullptr || copy.shownWidth > largest->shownWidth) {
            largest = &copy;
        }
        if (spare == nullptr || (spare->texture && copy.lastFrame < spare->lastFrame)) {
            spare = &copy;
        }
    }
    const std::uint64_t key =
        (static_cast<std::uint64_t>(width) << 32) | static_cast<std::uint32_t>(height);
    // Two sizes can be followed at once, so a sprite shown both small and large in a frame builds
    // up both counts. A third size takes the place of the one asked for longest ago. Unused
    // records have 0 frames and are not matched.
    SizeRequest* request = nullptr;
    for (SizeRequest& r : entry.requests) {
        if (r.frames > 0 && r.key == key) {
            request = &r;
        }
    }
    if (request == nullptr) {
        request = &*std::min_element(
            entry.requests.begin(), entry.requests.end(),
            [](const SizeRequest& a, const SizeRequest& b) { return a.lastFrame < b.lastFrame; });
        *request = {key, frame_, 1};
    } else if (request->lastFrame + 1 == frame_) {
        // Only the first request in a frame counts; repeats within it leave the record alone, and
        // a missed frame starts it again at 1.
        ++request->frames;
        request->lastFrame = frame_;
    } else if (request->lastFrame != frame_) {
        *request = {key, frame_, 1};
    }
    // A size still changing (a tween, a window being resized) is drawn from what is already
    // uploaded; a new copy only for a size held, or for a sprite shown for the first time.
    constexpr int kFramesBeforeUploading = 4;  // a decode costs more than a scale
    const bool held = request->frames >= kFramesBeforeUploading;
    // The spare is the least recently drawn copy, so if it was drawn in this frame they all were.
    // Replacing it now would pull the texture from under a picture already handed out for this
    // frame. It is never null, as every slot either matches or is a candidate.
    if ((!held && anyTexture) || (spare->texture && spare->lastFrame == frame_)) {
        // Enlarged by up to a quarter for a frame or two (a window being resized), a copy looks
        // the same; a sprite growing from small (a pop-up) is drawn from its density instead.
        UploadedPicture* near = larger;
        // In whole numbers, at least four fifths of the size asked for on both sides: a copy 100
        // wide serves up to 125.
        if (near == nullptr && largest != nullptr && largest->shownWidth * 5 >= width * 4 &&
            largest->shownHeight * 5 >= height * 4) {
            near = largest;
        }
        if (near != nullptr) {
            near->lastFrame = frame_;
            return &near->picture;
        }
        return nullptr;
    }
    int loadedDensity = 1;
    SDL_Surface* source = LoadSurface(name, density, loadedDensity);
    if (source == nullptr) {
        // Remembered so that a file that does not decode is not read again on every frame.
        entry.uploadFailed = true;
        return nullptr;
    }
    // Shrunk on the CPU where it is shown smaller, left to the GPU where it is shown larger:
    // enlarging in advance would only spend memory.
    int w = std::min(width, source->w);
    // Each side is limited on its own: a 300 x 90 source shown at 200 x 120 is uploaded at 200 x
    // 90.
    int h = std::min(height, source->h);
    // Tested on the unscaled source. A 300 x 90 vertical gradient shown at full size becomes 1 x
    // 90, and the renderer stretches it back.
    if (w > 1 && IsUniformAlong(source, true)) {
        w = 1;
    }
    if (h > 1 && IsUniformAlong(source, false)) {
        h = 1;
    }
    // Stands for the source itself when no scaling is needed, hence the comparison before freeing:
    // without it the same surface would be freed twice.
    SDL_Surface* scaled = source;
    if (source->w != w || source->h != h) {
        scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (scaled != nullptr && SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) != 0) {
            SDL_FreeSurface(scaled);
            scaled = nullptr;
        }
    }
    TexturePtr texture = scaled != nullptr ? backend_.CreateTexture(scaled) : nullptr;
    if (scaled != source) {
        SDL_FreeSurface(scaled);
    }
    SDL_FreeSurface(source);
    if (!texture) {
        entry.uploadFailed = true;
        return nullptr;
    }
    // The raw pointer is read before the move empties the local owner. Assigning the texture then
    // releases the one the slot held before.
    spare->picture = {texture.get(), w, h, loadedDensity};
    spare->texture = std::move(texture);
    // The size asked for is stored rather than the uploaded one, since that is what later requests
    // are compared with.
    spare->shownWidth = width;
    spare->shownHeight = height;
    spare->lastFrame = frame_;
    return &spare->picture;
}

// Made on the first call while drawing and kept; null until then. Being opaque white, it takes on
// whatever colour it is drawn with.
SDL_Texture* SpriteLibrary::White() {
    if (!white_ && backend_.IsDrawing()) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(surface, nullptr, 0xffffffffu);
        white_ = backend_.CreateTexture(surface);
        SDL_FreeSurface(surface);
    }
    return white_.get();
}

// Built once like White, 128 pixels across for the radius of 64.
SDL_Texture* SpriteLibrary::Disc() {
    if (!disc_ && backend_.IsDrawing()) {
        SDL_Surface* surface = MakeDisc(kDiscRadius);
        disc_ = backend_.CreateTexture(surface);
        SDL_FreeSurface(surface);
    }
    return disc_.get();
}

}  // namespace engine
