/*
 * Turns a text request into pixels with SDL_ttf and DejaVu Sans. Layout splits the text into
 * words, wraps them into lines of same-style runs and measures those; Measure, DrawnLines and Draw
 * work from its result. Draw either composes a surface or hands a lone run's glyphs straight to a
 * PixelRuns, and Prepare keeps the outcome in a caller's TextTexture, which then draws itself
 * through the backend. The font bytes are read once by Load, and Font opens sized, styled fonts
 * over those bytes and caches them. The bytes therefore have to outlive the open fonts, and the
 * fonts have to be closed before SDL_ttf shuts down.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/BidiText.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "engine/render/RichText.h"

namespace engine {

namespace {
// Searched in this order; the first folder where the file opens wins.
constexpr const char* kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/dejavu",
    "/usr/local/share/fonts",
};
constexpr int kMaxPixelSize = 512;
constexpr std::size_t kMaxCachedFonts = 48;

// Returns the whole file as bytes. An empty result means that no folder had the file, and Load
// takes it as the font not being installed.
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
    // Clamping comes first, so an out-of-range channel saturates instead of wrapping in the byte.
    // The added 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// ceil(2^32 / a): n * kInverse[a] >> 32 is n / a exactly for every n below 2^24, and a mix's
// numerator stays below 2^17; a multiply in place of three divisions per mixed pixel.
constexpr auto kInverse = [] {
    std::array<std::uint64_t, 256> inverse{};
    // Starts at 1 to avoid dividing by zero. Entry 0 stays 0 and is not reached by the blend,
    // where the resulting alpha is at least the source's, which is 1 or more.
    for (std::uint64_t a = 1; a < 256; ++a) {
        inverse[a] = ((std::uint64_t{1} << 32) + a - 1) / a;
    }
    return inverse;
}();

// Straight-alpha "over" of a glyph run onto the picture (SDL's blit would darken the edges of a
// run drawn onto transparent pixels). ontoClear: nothing is drawn yet, so nothing mixes.
void BlendOver(SDL_Surface* dst, SDL_Surface* src, int atX, int atY, bool ontoClear) {
    // The loops below read 32-bit ARGB words, so a run in another format goes through a temporary
    // copy. If that copy cannot be made, the run is left out and the picture stays as it was.
    SDL_Surface* converted = src;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
        if (converted == nullptr) {
            return;
        }
    }
    // Pitches are in bytes and the pixel pointers step by 4-byte words, hence the division.
    const int dstPitch = dst->pitch / 4;
    const int srcPitch = converted->pitch / 4;
    auto* out = static_cast<Uint32*>(dst->pixels);
    const auto* in = static_cast<const Uint32*>(converted->pixels);
    // Clipped once per run rather than tested per pixel.
    const int y0 = std::max(0, -atY);
    // The bounds are in the run's own coordinates. With atY = -3 the first row used is 3, which
    // lands on picture row 0; a run wholly outside leaves an empty range.
    const int y1 = std::min(converted->h, dst->h - atY);
    const int x0 = std::max(0, -atX);
    const int x1 = std::min(converted->w, dst->w - atX);
    for (int y = y0; y < y1; ++y) {
        const Uint32* from = in + y * srcPitch;
        Uint32* to = out + (atY + y) * dstPitch + atX;
        // Most rows mix nothing (a run onto empty picture, or opaque over anything): a select
        // the compiler vectorises.
        Uint32 mixes = 0;
        // When nothing is drawn yet the scan starts at its own end, so mixes stays 0 and the row
        // takes the plain copy.
        for (int x = ontoClear ? x1 : x0; x < x1; ++x) {
            const Uint32 sa = from[x] >> 24;
            // The subtraction is unsigned, so one comparison tests for alpha 1 to 254: alpha 0
            // wraps to a huge number and 255 gives 254, and both fail it.
            mixes |= static_cast<Uint32>(sa - 1 < 254) & static_cast<Uint32>((to[x] >> 24) != 0);
        }
        if (mixes == 0) {
            for (int x = x0; x < x1; ++x) {
                // A fully transparent source pixel keeps what is there, so a run's empty box does
                // not erase its neighbours.
                to[x] = (from[x] >> 24) != 0 ? from[x] : to[x];
            }
            continue;
        }
        for (int x = x0; x < x1; ++x) {
            const Uint32 s = from[x];
            const Uint32 sa = s >> 24;
            Uint32& d = to[x];
            const Uint32 da = d >> 24;
            // Only a translucent pixel over a drawn one mixes; every other pixel is a select.
            if (sa - 1 < 254 && da != 0) [[unlikely]] {
                // a = sa + da (1 - sa); c = (sc sa + dc da (1 - sa)) / a, in 0..255 fixed point.
                const Uint32 rest = da * (255 - sa) / 255;
                // Cannot pass 255, because rest is at most 255 - sa; that keeps the table index in
                // range. For example, sa = 128 over da = 128 gives rest = 63 and a = 191.
                const Uint32 a = sa + rest;
                const std::uint64_t inverse = kInverse[a];
                auto channel = [&](int shift) {
                    const Uint32 sc = (s >> shift) & 0xff;
                    const Uint32 dc = (d >> shift) & 0xff;
                    // Adding a / 2 rounds the division to nearest. Continuing with a = 191, source
                    // 255 over 0 gives (32640 + 95) / 191 = 171.
                    return static_cast<Uint32>(((sc * sa + dc * rest + a / 2) * inverse) >> 32) &
                           0xff;
                };
                d = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
            } else {
                d = sa != 0 ? s : d;
            }
        }
    }
    // Frees the temporary copy and nothing else; src still belongs to the caller.
    if (converted != src) {
        SDL_FreeSurface(converted);
    }
}

// SDL_ttf cuts every glyph at the font's ascent and descent, and DejaVu's dots below Arabic
// letters and the ring of "Å" reach past them. A copy whose horizontal header claims more room
// above and below draws them whole; the line gap gives the room back, so the line spacing is
// the font's own. (FreeType does not check table checksums.)
std::vector<unsigned char> WithRoomForMarks(const std::vector<unsigned char>& font) {
    constexpr int kRoomPerMille = 120;  // of the em, above and below
    std::vector<unsigned char> out = font;
    // Font files store numbers with the high byte first, so they are put together byte by byte,
    // whatever the machine's own order.
    auto u16 = [&](std::size_t at) { return static_cast<unsigned>(out[at] << 8 | out[at + 1]); };
    auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
    auto put16 = [&](std::size_t at, int value) {
        out[at] = static_cast<unsigned char>((value >> 8) & 0xff);
        out[at + 1] = static_cast<unsigned char>(value & 0xff);
    };
    // The descent is normally negative, so these header fields have to be read as signed.
    auto s16 = [&](std::size_t at) { return static_cast<int>(static_cast<std::int16_t>(u16(at))); };
    if (out.size() < 12) {
        return out;
    }
    std::size_t hhea = 0;
    std::size_t head = 0;
    const unsigned tables = u16(4);
    // The table directory follows a 12-byte header in records of 16 bytes: tag, checksum, offset,
    // length. The size test stops the walk at a truncated directory, whatever count the header
    // claims.
    for (unsigned i = 0; i < tables && 12 + 16 * (i + 1) <= out.size(); ++i) {
        const std::size_t record = 12 + 16 * i;
        const std::string tag(reinterpret_cast<const char*>(&out[record]), 4);
        const std::size_t offset = u32(record + 8);
        // Accepted only if the fields used below lie inside the data: ascent, descent and line gap
        // at 4, 6 and 8 here, and the units per em at 18 in "head".
        if (tag == "hhea" && offset + 10 <= out.size()) {
            hhea = offset;
        } else if (tag == "head" && offset + 20 <= out.size()) {
            head = offset;
        }
    }
    // Offset 0 is the file header, so it can stand for "not found". The copy then goes back
    // unchanged and the text simply gets no extra room.
    if (hhea == 0 || head == 0) {
        return out;
    }
    const int unitsPerEm = static_cast<int>(u16(head + 18));
    // In font units: an em of 2048 gives 2048 * 120 / 1000 = 245.
    const int room = unitsPerEm * kRoomPerMille / 1000;
    put16(hhea + 4, s16(hhea + 4) + room);
    put16(hhea + 6, s16(hhea + 6) - room);
    // Line spacing is ascent - descent + gap. The two changes above add 2 * room to it, and this
    // takes the same amount off again.
    put16(hhea + 8, s16(hhea + 8) - 2 * room);
    return out;
}

// Left edge of a line within the block, whose width is that of its widest line and not the wrap
// width. With widest 100 and width 60, Right gives 40 and the centred case 20.
int LineStart(TextAlign align, int widest, int width) {
    return align == TextAlign::Left    ? 0
           : align == TextAlign::Right ? widest - width
                                       : (widest - width) / 2;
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
    // Sum of the run widths. When Layout returns, the last run's trailing spaces are left out, so
    // they do not shift right-aligned or centred lines.
    int width = 0;
};

TextRasterizer::TextRasterizer() = default;

// Runs on first use and does its work once. The flag is set before anything can fail, so a failed
// start is logged once and not tried again; later calls find available_ false and give empty
// results.
void TextRasterizer::Load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Cannot start the font engine: ") + TTF_GetError());
        return;
    }
    // Kept apart from available_, because SDL_ttf has to be shut down even when the font files
    // turn out to be absent.
    initialised_ = true;
    regularData_ = ReadFontFile("DejaVuSans.ttf");
    boldData_ = ReadFontFile("DejaVuSans-Bold.ttf");
    if (regularData_.empty() || boldData_.empty()) {
        Log::Error("DejaVu Sans is not installed (fonts-dejavu-core): no text is drawn");
        return;
    }
    roomyRegularData_ = WithRoomForMarks(regularData_);
    roomyBoldData_ = WithRoomForMarks(boldData_);
    // Set only once both weights are in memory, so code past this check can pick either.
    available_ = true;
}

TextRasterizer::~TextRasterizer() {
    // Fonts have to be closed while SDL_ttf is still running, so this loop comes before TTF_Quit.
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    if (initialised_) {
        TTF_Quit();
    }
}

// Returns a font owned by the cache, or null when no font can be had. Callers do not close it; it
// stays open until a later miss finds the cache full, or until the destructor.
_TTF_Font* TextRasterizer::Font(int pixelSize, bool bold, int outline, bool roomy) {
    Load();
    if (!available_) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    outline = std::clamp(outline, 0, 64);
    // The clamps above keep the fields apart: outline is at most 64 and fits in bits 2 to 8, and
    // the size starts at bit 16. Size 32 with outline 3, bold and not roomy gives 32 << 16 | 12 |
    // 1.
    std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 16) |
                        (static_cast<std::uint64_t>(outline) << 2) | (roomy ? 2u : 0u) |
                        (bold ? 1u : 0u);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    // A full cache is emptied as a whole instead of tracking which font was used last; fonts still
    // needed are opened again on demand.
    if (fonts_.size() >= kMaxCachedFonts) {
        for (auto& [k, font] : fonts_) {
            TTF_CloseFont(font);
        }
        fonts_.clear();
    }
    const auto& data =
        roomy ? (bold ? roomyBoldData_ : roomyRegularData_) : (bold ? boldData_ : regularData_);
    SDL_RWops* memory = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the font. The stream does not own
    // the bytes: they stay in the data members and are read for as long as the font is open.
    TTF_Font* font = TTF_OpenFontRW(memory, 1, pixelSize);
    if (font == nullptr) {
        Log::Warning(std::string("Cannot open the font: ") + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 1);
    if (outline > 0) {
        // The outline is a setting of the open font, which is why it is part of the key: the
        // outlined and the plain font must be separate objects.
        TTF_SetFontOutline(font, outline);
    }
    fonts_.emplace(key, font);
    return font;
}

int TextRasterizer::LineSkip(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold, 0, false);
    // Without a font the pixel size stands in as the line height.
    return font != nullptr ? TTF_FontLineSkip(font) : pixelSize;
}

void TextRasterizer::MarkRoom(int pixelSize, bool bold, int& above, int& below) {
    above = 0;
    below = 0;
    TTF_Font* plain = Font(pixelSize, bold, 0, false);
    TTF_Font* roomy = Font(pixelSize, bold, 0, true);
    if (plain != nullptr && roomy != nullptr) {
        above = std::max(0, TTF_FontAscent(roomy) - TTF_FontAscent(plain));
        // SDL_ttf reports descents as negative numbers, hence the swapped order: plain -8 and
        // roomy -12 give 4.
        below = std::max(0, TTF_FontDescent(plain) - TTF_FontDescent(roomy));
    }
}

// Works in passes: cut the text into words and wrap them greedily, reorder right-to-left lines for
// display, then measure the finished runs. widest receives the width of the widest line.
std::vector<TextRasterizer::Line> TextRasterizer::Layout(const TextRequest& request, int& widest) {
    widest = 0;
    // There is at least one line from the start, and each newline adds another, so "a\n" makes two
    // lines.
    std::vector<Line> lines(1);
    // Right-to-left paragraphs are broken in reading order and each line reordered afterwards.
    const bool rightToLeft = !request.rich && BidiText::HasRightToLeft(request.text);
    auto measure = [&](const std::string& text, bool bold) {
        int w = 0;
        int h = 0;
        // Direction controls are characters that steer the order and show nothing, so they are
        // taken out before measuring.
        const std::string shown = rightToLeft ? BidiText::WithoutDirectionControls(text) : text;
        if (!shown.empty() &&
            TTF_SizeUTF8(Font(request.pixelSize, bold, 0), shown.c_str(), &w, &h) != 0) {
            w = 0;
        }
        return w;
    };
    auto place = [&](Piece piece) {
        Line& line = lines.back();
        // An empty line accepts any word, so one wider than wrapWidth overflows rather than being
        // split. Only the trimmed width has to fit: at wrapWidth 100, a line of 60 takes a word of
        // 38 with a 5-wide space, since 98 fits, although the line then counts 103.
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
        // Saved now because the piece may be moved away before the line's width is updated.
        const int pieceWidth = piece.width;
        if (!target.runs.empty() && target.runs.back().bold == piece.bold &&
            target.runs.back().color == piece.color) {
            Piece& run = target.runs.back();
            run.text += piece.text;
            run.width += piece.width;
            // Only the new piece's spaces are trailing now; earlier ones have become inner spaces.
            // A run of 60 plus a piece of 43, trimmed 38, gives width 103 and trimmed width 98.
            run.trimmedWidth = run.width - (piece.width - piece.trimmedWidth);
        } else {
            target.runs.push_back(std::move(piece));
        }
        target.width += pieceWidth;
    };
    std::string readingOrder;
    if (rightToLeft) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = request.text.find('\n', start);
            // Converted one paragraph at a time, with the newlines put back in between, so no
            // reordering crosses a line break. For the last paragraph end is npos, and substr cuts
            // the oversized count at the end of the text.
            readingOrder +=
                BidiText::ToReadingOrder(std::string_view(request.text).substr(start, end - start));
            if (end == std::string::npos) {
                break;
            }
            readingOrder.push_back('\n');
            start = end + 1;
        }
    }
    const std::string& source = rightToLeft ? readingOrder : request.text;
    for (const TextSpan& span : ParseRichText(source, request.rich, request.bold)) {
        // A span without a colour of its own takes the request's at full alpha.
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
            // If the span has leading spaces, the word is empty and the piece is just those
            // spaces. Either way the piece holds at least one character, so the loop moves on.
            std::size_t spaceEnd = span.text.find_first_not_of(' ', wordEnd);
            if (spaceEnd == std::string::npos) {
                spaceEnd = span.text.size();
            }
            Piece piece;
            piece.text = span.text.substr(i, spaceEnd - i);
            piece.bold = span.bold;
            piece.color = color;
            // Word widths only decide where lines wrap; the runs are measured whole below.
            if (request.wrapWidth > 0) {
                piece.trimmedWidth = measure(span.text.substr(i, wordEnd - i), span.bold);
                piece.width = measure(piece.text, span.bold);
            }
            place(std::move(piece));
            i = spaceEnd;
        }
    }
    if (rightToLeft) {
        for (Line& line : lines) {
            // A plain text has one style, so a line is one run.
            for (Piece& run : line.runs) {
                // Trimmed while the text is still in reading order and its trailing spaces are at
                // the end of the string; after reordering they could sit elsewhere.
                std::size_t end = run.text.find_last_not_of(' ');
                run.text.erase(end == std::string::npos ? 0 : end + 1);
                // A line of only what code appended to a right-to-left text keeps its order.
                if (BidiText::HasRightToLeft(run.text) ||
                    BidiText::WithoutDirectionControls(run.text).size() != run.text.size()) {
                    run.text = BidiText::LineToDisplay(run.text);
                }
                run.width = measure(run.text, run.bold);
                run.trimmedWidth = run.width;
            }
        }
    }
    for (Line& line : lines) {
        // A run is drawn in one piece, and kerning and rounding make that wider or narrower
        // than the sum of its words: measure it as drawn, or its end is cut off the picture.
        line.width = 0;
        for (Piece& run : line.runs) {
            // Without wrapping the widths were zero until this point. With wrapping, the new total
            // can differ slightly from the sum that decided the break.
            run.width = measure(run.text, run.bold);
            line.width += run.width;
        }
        if (!line.runs.empty()) {
            Piece& last = line.runs.back();
            const std::size_t end = last.text.find_last_not_of(' ');
            // Three cases: nothing but spaces counts as 0, a run with no trailing space reuses its
            // width, and otherwise the text is measured again without the spaces.
            last.trimmedWidth = end == std::string::npos ? 0
                                : end + 1 == last.text.size()
                                    ? last.width
                                    : measure(last.text.substr(0, end + 1), last.bold);
            line.width -= last.width - last.trimmedWidth;
        }
        widest = std::max(widest, line.width);
    }
    return lines;
}

// Size of the text block with its outline on both sides: 3 lines at a skip of 20 with outline 2
// are 64 high. The room for marks that Draw adds above and below is not included.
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

// Runs the same layout without drawing. x counts from the left edge of the block, outline not
// included, and the text of a right-to-left line is in display order.
std::vector<TextRasterizer::DrawnLine> TextRasterizer::DrawnLines(const TextRequest& request) {
    Load();
    std::vector<DrawnLine> drawn;
    if (!available_ || request.text.empty()) {
        return drawn;
    }
    int widest = 0;
    for (const Line& line : Layout(request, widest)) {
        DrawnLine out;
        out.x = LineStart(request.align, widest, line.width);
        out.width = line.width;
        for (const Piece& run : line.runs) {
            out.text += run.text;
        }
        drawn.push_back(std::move(out));
    }
    return drawn;
}

// Passing no PixelRuns makes Draw compose a surface, which the caller must free. Null means there
// is nothing to show or a step failed; either room pointer may be null.
SDL_Surface* TextRasterizer::Render(const TextRequest& request, int* roomAbove, int* roomBelow) {
    int above = 0;
    int below = 0;
    SDL_Surface* picture = Draw(request, above, below, nullptr);
    if (roomAbove != nullptr) {
        *roomAbove = above;
    }
    if (roomBelow != nullptr) {
        *roomBelow = below;
    }
    return picture;
}

bool TextRasterizer::RenderRuns(const TextRequest& request, PixelRuns& runs, int& roomAbove,
                                int& roomBelow) {
    runs.Clear();
    // Draw may fill runs by itself and return null, so a null picture is not a failure here. The
    // width of the runs tells whether there is anything to draw.
    if (SDL_Surface* picture = Draw(request, roomAbove, roomBelow, &runs)) {
        runs.Build(picture);
        SDL_FreeSurface(picture);
    }
    return runs.width() > 0;
}

// Has two outcomes: a composed surface that the caller owns, or null. When runs is given and the
// text is simple enough, null comes with the result already in runs.
SDL_Surface* TextRasterizer::Draw(const TextRequest& request, int& above, int& below,
                                  PixelRuns* runs) {
    Load();
    above = 0;
    below = 0;
    if (!available_ || request.text.empty()) {
        return nullptr;
    }
    int widest = 0;
    std::vector<Line> lines = Layout(request, widest);
    const int outline = std::max(0, request.outlinePixels);
    // Spacing follows the request's base weight, so bold spans inside the text do not change the
    // distance between lines.
    const int skip = LineSkip(request.pixelSize, request.bold);
    MarkRoom(request.pixelSize, request.bold, above, below);
    const int width = std::max(1, widest + 2 * outline);
    const int height =
        std::max(1, static_cast<int>(lines.size()) * skip + 2 * outline + above + below);
    auto drawn = [](const Piece& run) {
        // Runs of spaces alone are not rendered, but the loops below still advance x by their
        // width.
        return run.text.find_first_not_of(' ') != std::string::npos;
    };
    if (runs != nullptr && outline == 0) {
        // A picture of one run of glyphs drawn once is those glyphs on transparent pixels: its
        // runs are read straight from them, with no picture composed in between.
        const Piece* only = nullptr;
        int onlyX = 0;
        int onlyY = 0;
        int count = 0;
        // Stops early at a second visible run, since from there on the shortcut is ruled out.
        for (std::size_t l = 0; l < lines.size() && count < 2; ++l) {
            int x = LineStart(request.align, widest, lines[l].width);
            for (const Piece& run : lines[l].runs) {
                if (drawn(run) && ++count == 1) {
                    only = &run;
                    onlyX = x;
                    onlyY = static_cast<int>(l) * skip;
                }
                x += run.width;
            }
        }
        if (count <= 1) {
            SDL_Surface* glyphs = nullptr;
            if (only != nullptr) {
                TTF_Font* font = Font(request.pixelSize, only->bold, 0);
                glyphs = font != nullptr
                             ? TTF_RenderUTF8_Blended(font, only->text.c_str(), ToSdl(only->color))
                             : nullptr;
            }
            if (glyphs != nullptr && glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* converted =
                    SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(glyphs);
                glyphs = converted;
            }
            // The glyph surface covers just the run, so its position and the full picture size go
            // along. Text with no visible run also ends up here, with null glyphs, which
            // SDL_FreeSurface ignores.
            runs->Build(glyphs, onlyX, onlyY, width, height);
            SDL_FreeSurface(glyphs);
            return nullptr;
        }
    }
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr) {
        return nullptr;
    }
    bool clear = true;  // a new surface starts cleared
    // Outlines of every line first, so that no outline covers a neighbour's fill.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const Line& line = lines[l];
            int x = LineStart(request.align, widest, line.width);
            int y = static_cast<int>(l) * skip;
            for (const Piece& run : line.runs) {
                if (drawn(run)) {
                    TTF_Font* font = Font(request.pixelSize, run.bold, pass == 0 ? outline : 0);
                    SDL_Color color = ToSdl(pass == 0 ? request.outlineColor : run.color);
                    SDL_Surface* glyphs =
                        font != nullptr ? TTF_RenderUTF8_Blended(font, run.text.c_str(), color)
                                        : nullptr;
                    if (glyphs != nullptr) {
                        // An outlined glyph surface is larger by the outline on each side. It goes
                        // at the line's origin, and the fill moves in by the outline to sit in its
                        // middle.
                        int offset = pass == 0 ? 0 : outline;
                        BlendOver(picture, glyphs, x + offset, y + offset, clear);
                        // From now on runs may overlap drawn pixels, so BlendOver has to look for
                        // pixels to mix.
                        clear = false;
                        SDL_FreeSurface(glyphs);
                    }
                }
                x += run.width;
            }
        }
    }
    return picture;
}

// Makes the texture from the runs on first need and keeps it for later draws. Returns null when
// there are neither runs nor a texture.
SDL_Texture* TextTexture::Texture(RenderBackend& backend) {
    if (!texture && runs.width() > 0) {
        SDL_Surface* picture = runs.ToSurface();
        texture = backend.CreateTexture(picture);
        SDL_FreeSurface(picture);
    }
    return texture.get();
}

void TextTexture::Draw(RenderBackend& backend, const PixelRect& dst, Color tint) {
    // Runs are tried first. If the backend turns them down, the same picture is drawn as a texture
    // instead.
    if (runs.width() > 0 && backend.DrawRuns(runs, dst, tint)) {
        return;
    }
    if (SDL_Texture* made = Texture(backend)) {
        backend.DrawTexture(made, nullptr, dst, 0, false, false, tint);
    }
}

// Returns the cached picture for this request, rebuilding it when the request has changed, or null
// when there is nothing to draw. The cache keeps ownership of the result.
TextTexture* TextRasterizer::Prepare(std::unique_ptr<TextTexture>& cache, TextRequest request,
                                     RenderBackend& backend) {
    Load();
    // Alpha is taken out before the comparison, so text that merely fades keeps its cached
    // picture; the tint given to TextTexture::Draw can carry the alpha.
    request.color.a = 1;
    // Returns before the cache is touched, so an earlier picture survives and can be reused once
    // the same request comes back.
    if (request.text.empty() || !available_ || !backend.IsDrawing()) {
        return nullptr;
    }
    auto drawable = [](TextTexture& made) {
        return made.texture || made.runs.width() > 0 ? &made : nullptr;
    };
    // A request that yielded no picture also matches here and returns null again, so it is not
    // rendered anew on each call.
    if (cache && cache->built && cache->request == request) {
        return drawable(*cache);
    }
    if (!cache) {
        cache = std::make_unique<TextTexture>();
    }
    cache->request = request;
    cache->built = true;
    // Old results go before rendering, so that a failure below cannot leave the previous text's
    // picture under the new request.
    cache->texture.reset();
    cache->runs.Clear();
    // Counts rebuilds, including those that yield nothing; cache hits leave it unchanged.
    ++picturesMade_;
    if (backend.DrawsRuns()) {
        if (!RenderRuns(request, cache->runs, cache->roomAbove, cache->roomBelow)) {
            return nullptr;
        }
        cache->width = cache->runs.width();
        cache->height = cache->runs.height();
        return drawable(*cache);
    }
    SDL_Surface* picture = Render(request, &cache->roomAbove, &cache->roomBelow);
    if (picture == nullptr) {
        return nullptr;
    }
    cache->width = picture->w;
    cache->height = picture->h;
    cache->texture = backend.CreateTexture(picture);
    SDL_FreeSurface(picture);
    return drawable(*cache);
}

int TextRasterizer::CountMissingGlyphs(std::string_view utf8, bool bold) {
    // Whether a glyph exists does not depend on the size, so any fixed size will do.
    TTF_Font* font = Font(32, bold, 0);
    if (font == nullptr) {
        // With no font everything counts as missing, measured in bytes rather than characters: a
        // two-byte letter adds 2.
        return static_cast<int>(utf8.size());
    }
    int missing = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Next also moves i past the character it decodes, which is what advances the loop.
        char32_t cp = Utf8::Next(utf8, i);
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
