// Makes an AngelCode bitmap font (text .fnt and one glyph sheet PNG) from a TrueType font.
//
//   make_bitmap_font --font FILE.ttf --size PIXELS --chars FILE --fnt OUT.fnt --sheet OUT.png
//
// FILE of --chars is UTF-8 text: every character in it (duplicates and line breaks aside)
// gets a glyph when the font has one; the ones it lacks are counted on standard output and left
// out. Glyphs are white with their coverage in alpha, so a label tints them with its colour.
// The sheet is written beside the .fnt, which names it by its file name.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kSheetWidth = 1024;
constexpr int kPadding = 2;  // empty pixels around each glyph, so filtering never bleeds

struct Glyph {
    char32_t codePoint = 0;
    SDL_Surface* picture = nullptr;  // trimmed to its visible pixels; null for a blank glyph
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    int x = 0, y = 0;
};

// The code points of a UTF-8 text; malformed bytes are skipped.
std::set<char32_t> codePoints(const std::string& text) {
    std::set<char32_t> out;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80       ? 1
                           : lead >> 5 == 6  ? 2
                           : lead >> 4 == 14 ? 3
                           : lead >> 3 == 30 ? 4
                                             : 0;
        if (length == 0 || at + length > text.size()) {
            ++at;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[at + k]);
            ok = ok && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        at += ok ? length : 1;
        if (ok && c >= 0x20) out.insert(c);
    }
    return out;
}

// The smallest rectangle holding every pixel with some alpha; empty when there is none.
SDL_Rect visibleBounds(SDL_Surface* s) {
    int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint32*>(
            static_cast<const void*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch));
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            if (a == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    SDL_UnlockSurface(s);
    if (maxX < 0) return {0, 0, 0, 0};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// One glyph rendered as SDL_ttf lays a line out (origin at the top of the line), then
// trimmed; false when the font lacks it or rendering fails.
bool renderGlyph(TTF_Font* font, char32_t c, Glyph& glyph) {
    if (!TTF_GlyphIsProvided32(font, c)) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    glyph.codePoint = c;
    glyph.xAdvance = advance;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    if (!rendered) return true;  // a glyph with nothing to draw (a space)
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return false;
    const SDL_Rect bounds = visibleBounds(rgba);
    if (bounds.w > 0) {
        glyph.picture =
            SDL_CreateRGBSurfaceWithFormat(0, bounds.w, bounds.h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect from = bounds;
        SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(rgba, &from, glyph.picture, nullptr);
        // A glyph reaching left of its origin is drawn that much further right by SDL_ttf.
        glyph.xOffset = bounds.x + std::min(minX, 0);
        glyph.yOffset = bounds.y;
    }
    SDL_FreeSurface(rgba);
    return true;
}

// Places the glyphs in rows, left to right; returns the sheet's height (a power of two).
int pack(std::vector<Glyph>& glyphs) {
    int x = kPadding, y = kPadding, rowHeight = 0;
    for (Glyph& glyph : glyphs) {
        if (!glyph.picture) continue;
        if (x + glyph.picture->w + kPadding > kSheetWidth) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.picture->w + kPadding;
        rowHeight = std::max(rowHeight, glyph.picture->h);
    }
    const int used = y + rowHeight + kPadding;
    int height = 1;
    while (height < used)
        height *= 2;
    return height;
}

const char* option(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], name)) return argv[i + 1];
    return nullptr;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "make_bitmap_font: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* fontFile = option(argc, argv, "--font");
    const char* sizeText = option(argc, argv, "--size");
    const char* charsFile = option(argc, argv, "--chars");
    const char* fntFile = option(argc, argv, "--fnt");
    const char* sheetFile = option(argc, argv, "--sheet");
    if (!fontFile || !sizeText || !charsFile || !fntFile || !sheetFile)
        return fail("usage: --font FILE --size PIXELS --chars FILE --fnt OUT --sheet OUT.png");
    const int size = std::atoi(sizeText);
    if (size <= 0) return fail("a size of at least one pixel");

    std::ifstream in(charsFile, std::ios::binary);
    if (!in) return fail(std::string("cannot read ") + charsFile);
    const std::string text((std::istreambuf_iterator<char>(in)), {});

    if (TTF_Init() != 0) return fail(TTF_GetError());
    TTF_Font* font = TTF_OpenFont(fontFile, size);
    if (!font) {
        const std::string error = TTF_GetError();
        TTF_Quit();
        return fail(std::string(fontFile) + ": " + error);
    }

    std::vector<Glyph> glyphs;
    int lacking = 0;
    for (char32_t c : codePoints(text)) {
        Glyph glyph;
        if (renderGlyph(font, c, glyph))
            glyphs.push_back(glyph);
        else
            ++lacking;
    }
    const int lineHeight = TTF_FontLineSkip(font);
    const int base = TTF_FontAscent(font);
    std::string face = TTF_FontFaceFamilyName(font) ? TTF_FontFaceFamilyName(font) : "";
    face.erase(std::remove(face.begin(), face.end(), '"'), face.end());
    TTF_CloseFont(font);
    TTF_Quit();

    const int height = pack(glyphs);
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 255, 255, 255, 0));
    for (Glyph& glyph : glyphs) {
        if (!glyph.picture) continue;
        SDL_Rect to{glyph.x, glyph.y, glyph.picture->w, glyph.picture->h};
        SDL_SetSurfaceBlendMode(glyph.picture, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(glyph.picture, nullptr, sheet, &to);
    }
    const int saved = IMG_SavePNG(sheet, sheetFile);
    SDL_FreeSurface(sheet);

    const std::string sheetName = std::filesystem::path(sheetFile).filename().string();
    std::ofstream fnt(fntFile, std::ios::binary);
    fnt << "info face=\"" << face << "\" size=" << size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0"
        << " spacing=" << kPadding << "," << kPadding << "\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << kSheetWidth
        << " scaleH=" << height << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << sheetName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& glyph : glyphs) {
        const int w = glyph.picture ? glyph.picture->w : 0;
        const int h = glyph.picture ? glyph.picture->h : 0;
        fnt << "char id=" << static_cast<unsigned long>(glyph.codePoint) << " x=" << glyph.x
            << " y=" << glyph.y << " width=" << w << " height=" << h << " xoffset=" << glyph.xOffset
            << " yoffset=" << glyph.yOffset << " xadvance=" << glyph.xAdvance
            << " page=0 chnl=15\n";
    }
    fnt.close();
    for (Glyph& glyph : glyphs)
        if (glyph.picture) SDL_FreeSurface(glyph.picture);
    if (saved != 0) return fail(std::string(sheetFile) + ": " + SDL_GetError());
    if (!fnt) return fail(std::string("cannot write ") + fntFile);
    std::printf("%s: %zu glyphs, %d characters the font lacks, sheet %d x %d\n", fntFile,
                glyphs.size(), lacking, kSheetWidth, height);
    return 0;
}
