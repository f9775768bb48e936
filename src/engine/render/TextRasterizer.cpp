#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/render/RichText.h"

namespace engine {

namespace {
constexpr const char* kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/dejavu",
    "/usr/local/share/fonts",
};
constexpr int kMaxPixelSize = 512;
constexpr std::size_t kMaxCachedFonts = 48;

std::vector<unsigned char> ReadFontFile(const char* fileName) {
    for (const char* folder : kFontFolders) {
        std::ifstream in(std::string(folder) + "/" + fileName, std::ios::binary);
        if (in) {
            return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
    }
    return {};
}

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Straight-alpha "over" of a glyph run onto the picture (SDL's blit would darken the edges of a
// run drawn onto transparent pixels).
void BlendOver(SDL_Surface* dst, SDL_Surface* src, int atX, int atY) {
    SDL_Surface* converted = src;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
        if (converted == nullptr) {
            return;
        }
    }
    const int dstPitch = dst->pitch / 4;
    const int srcPitch = converted->pitch / 4;
    auto* out = static_cast<Uint32*>(dst->pixels);
    const auto* in = static_cast<const Uint32*>(converted->pixels);
    for (int y = 0; y < converted->h; ++y) {
        int ty = atY + y;
        if (ty < 0 || ty >= dst->h) {
            continue;
        }
        for (int x = 0; x < converted->w; ++x) {
            int tx = atX + x;
            if (tx < 0 || tx >= dst->w) {
                continue;
            }
            Uint32 s = in[y * srcPitch + x];
            Uint32 sa = s >> 24;
            if (sa == 0) {
                continue;
            }
            Uint32& d = out[ty * dstPitch + tx];
            Uint32 da = d >> 24;
            if (sa == 255 || da == 0) {
                d = s;
                continue;
            }
            // a = sa + da (1 - sa); c = (sc sa + dc da (1 - sa)) / a, in 0..255 fixed point.
            Uint32 rest = da * (255 - sa) / 255;
            Uint32 a = sa + rest;
            auto channel = [&](int shift) {
                Uint32 sc = (s >> shift) & 0xff;
                Uint32 dc = (d >> shift) & 0xff;
                return ((sc * sa + dc * rest + a / 2) / a) & 0xff;
            };
            d = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
    if (converted != src) {
        SDL_FreeSurface(converted);
    }
}

// Decodes one UTF-8 code point; malformed bytes count as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xe  ? 3
                 : (lead >> 3) == 0x1e ? 4
                                       : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return 0xfffd;
    }
    char32_t cp = length == 1 ? lead : lead & (0xff >> (length + 1));
    for (int k = 1; k < length; ++k) {
        unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xc0) != 0x80) {
            i += static_cast<std::size_t>(k);
            return 0xfffd;
        }
        cp = (cp << 6) | (next & 0x3f);
    }
    i += static_cast<std::size_t>(length);
    return cp;
}
}  // namespace

// A word (with the spaces after it) in one style.
struct TextRasterizer::Piece {
    std::string text;
    bool bold = false;
    Color color;
    int width = 0;         // with the trailing spaces
    int trimmedWidth = 0;  // without them
};

struct TextRasterizer::Line {
    std::vector<Piece> runs;  // neighbouring pieces of one style merged
    int width = 0;
};

TextRasterizer::TextRasterizer() = default;

void TextRasterizer::Load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Cannot start the font engine: ") + TTF_GetError());
        return;
    }
    initialised_ = true;
    regularData_ = ReadFontFile("DejaVuSans.ttf");
    boldData_ = ReadFontFile("DejaVuSans-Bold.ttf");
    if (regularData_.empty() || boldData_.empty()) {
        Log::Error("DejaVu Sans is not installed (fonts-dejavu-core): no text is drawn");
        return;
    }
    available_ = true;
}

TextRasterizer::~TextRasterizer() {
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    if (initialised_) {
        TTF_Quit();
    }
}

_TTF_Font* TextRasterizer::Font(int pixelSize, bool bold, int outline) {
    Load();
    if (!available_) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    outline = std::clamp(outline, 0, 64);
    std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 16) |
                        (static_cast<std::uint64_t>(outline) << 1) | (bold ? 1u : 0u);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    if (fonts_.size() >= kMaxCachedFonts) {
        for (auto& [k, font] : fonts_) {
            TTF_CloseFont(font);
        }
        fonts_.clear();
    }
    const auto& data = bold ? boldData_ : regularData_;
    SDL_RWops* memory = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    TTF_Font* font = TTF_OpenFontRW(memory, 1, pixelSize);
    if (font == nullptr) {
        Log::Warning(std::string("Cannot open the font: ") + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 1);
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    fonts_.emplace(key, font);
    return font;
}

int TextRasterizer::LineSkip(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold, 0);
    return font != nullptr ? TTF_FontLineSkip(font) : pixelSize;
}

std::vector<TextRasterizer::Line> TextRasterizer::Layout(const TextRequest& request, int& widest) {
    widest = 0;
    std::vector<Line> lines(1);
    auto measure = [&](const std::string& text, bool bold) {
        int w = 0;
        int h = 0;
        if (!text.empty() &&
            TTF_SizeUTF8(Font(request.pixelSize, bold, 0), text.c_str(), &w, &h) != 0) {
            w = 0;
        }
        return w;
    };
    auto place = [&](Piece piece) {
        Line& line = lines.back();
        bool fits = request.wrapWidth <= 0 || line.runs.empty() ||
                    line.width + piece.trimmedWidth <= request.wrapWidth;
        if (!fits) {
            // The line ends here: its trailing spaces no longer count.
            if (!line.runs.empty()) {
                Piece& last = line.runs.back();
                std::size_t end = last.text.find_last_not_of(' ');
                last.text.erase(end == std::string::npos ? 0 : end + 1);
                line.width -= last.width - last.trimmedWidth;
                last.width = last.trimmedWidth;
            }
            lines.emplace_back();
        }
        Line& target = lines.back();
        const int pieceWidth = piece.width;
        if (!target.runs.empty() && target.runs.back().bold == piece.bold &&
            target.runs.back().color == piece.color) {
            Piece& run = target.runs.back();
            run.text += piece.text;
            run.width += piece.width;
            run.trimmedWidth = run.width - (piece.width - piece.trimmedWidth);
        } else {
            target.runs.push_back(std::move(piece));
        }
        target.width += pieceWidth;
    };
    for (const TextSpan& span : ParseRichText(request.text, request.rich, request.bold)) {
        Color color = span.color.value_or(request.color.WithAlpha(1));
        std::size_t i = 0;
        while (i < span.text.size()) {
            if (span.text[i] == '\n') {
                lines.emplace_back();
                ++i;
                continue;
            }
            // A word and the spaces after it.
            std::size_t wordEnd = span.text.find_first_of(" \n", i);
            if (wordEnd == std::string::npos) {
                wordEnd = span.text.size();
            }
            std::size_t spaceEnd = span.text.find_first_not_of(' ', wordEnd);
            if (spaceEnd == std::string::npos) {
                spaceEnd = span.text.size();
            }
            Piece piece;
            piece.text = span.text.substr(i, spaceEnd - i);
            piece.bold = span.bold;
            piece.color = color;
            piece.trimmedWidth = measure(span.text.substr(i, wordEnd - i), span.bold);
            piece.width = measure(piece.text, span.bold);
            place(std::move(piece));
            i = spaceEnd;
        }
    }
    for (Line& line : lines) {
        // A run is drawn in one piece, and kerning and rounding make that wider or narrower
        // than the sum of its words: measure it as drawn, or its end is cut off the picture.
        line.width = 0;
        for (Piece& run : line.runs) {
            run.width = measure(run.text, run.bold);
            line.width += run.width;
        }
        if (!line.runs.empty()) {
            Piece& last = line.runs.back();
            const std::size_t end = last.text.find_last_not_of(' ');
            last.trimmedWidth =
                end == std::string::npos ? 0 : measure(last.text.substr(0, end + 1), last.bold);
            line.width -= last.width - last.trimmedWidth;
        }
        widest = std::max(widest, line.width);
    }
    return lines;
}

Vec2 TextRasterizer::Measure(const TextRequest& request) {
    Load();
    if (!available_ || request.text.empty()) {
        return {};
    }
    int widest = 0;
    std::vector<Line> lines = Layout(request, widest);
    int skip = LineSkip(request.pixelSize, request.bold);
    return {static_cast<float>(widest + 2 * request.outlinePixels),
            static_cast<float>(static_cast<int>(lines.size()) * skip + 2 * request.outlinePixels)};
}

SDL_Surface* TextRasterizer::Render(const TextRequest& request) {
    Load();
    if (!available_ || request.text.empty()) {
        return nullptr;
    }
    int widest = 0;
    std::vector<Line> lines = Layout(request, widest);
    const int outline = std::max(0, request.outlinePixels);
    const int skip = LineSkip(request.pixelSize, request.bold);
    const int width = std::max(1, widest + 2 * outline);
    const int height = std::max(1, static_cast<int>(lines.size()) * skip + 2 * outline);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr) {
        return nullptr;
    }
    SDL_FillRect(picture, nullptr, 0);
    // Outlines of every line first, so that no outline covers a neighbour's fill.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const Line& line = lines[l];
            int x = request.align == TextAlign::Left    ? 0
                    : request.align == TextAlign::Right ? widest - line.width
                                                        : (widest - line.width) / 2;
            int y = static_cast<int>(l) * skip;
            for (const Piece& run : line.runs) {
                if (run.text.find_first_not_of(' ') != std::string::npos) {
                    TTF_Font* font = Font(request.pixelSize, run.bold, pass == 0 ? outline : 0);
                    SDL_Color color = ToSdl(pass == 0 ? request.outlineColor : run.color);
                    SDL_Surface* glyphs =
                        font != nullptr ? TTF_RenderUTF8_Blended(font, run.text.c_str(), color)
                                        : nullptr;
                    if (glyphs != nullptr) {
                        int offset = pass == 0 ? 0 : outline;
                        BlendOver(picture, glyphs, x + offset, y + offset);
                        SDL_FreeSurface(glyphs);
                    }
                }
                x += run.width;
            }
        }
    }
    return picture;
}

const TextTexture* TextRasterizer::Prepare(std::unique_ptr<TextTexture>& cache, TextRequest request,
                                           RenderBackend& backend) {
    Load();
    request.color.a = 1;
    if (request.text.empty() || !available_ || !backend.IsDrawing()) {
        return nullptr;
    }
    if (cache && cache->built && cache->request == request) {
        return cache->texture ? cache.get() : nullptr;
    }
    if (!cache) {
        cache = std::make_unique<TextTexture>();
    }
    cache->request = request;
    cache->built = true;
    cache->texture.reset();
    ++picturesMade_;
    SDL_Surface* picture = Render(request);
    if (picture == nullptr) {
        return nullptr;
    }
    cache->width = picture->w;
    cache->height = picture->h;
    cache->texture = backend.CreateTexture(picture);
    SDL_FreeSurface(picture);
    return cache->texture ? cache.get() : nullptr;
}

int TextRasterizer::CountMissingGlyphs(std::string_view utf8, bool bold) {
    TTF_Font* font = Font(32, bold, 0);
    if (font == nullptr) {
        return static_cast<int>(utf8.size());
    }
    int missing = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = NextCodePoint(utf8, i);
        if (cp == U'\n' || cp == U' ') {
            continue;
        }
        if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) == 0) {
            ++missing;
        }
    }
    return missing;
}

}  // namespace engine
