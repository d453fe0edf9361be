// PixelFont.cpp: the glyph bitmaps of the calendar words, drawn by hand one pixel at a time.
#include "art/tool/PixelFont.h"

#include "art/tool/Textures.h"

#include <QPainter>
#include <array>
#include <cassert>

namespace mastline::art {

namespace {

struct Letter {
    char Name;
    PixelGlyph Glyph;
};

// Every letter of the weekday and month abbreviations and of AM and PM.
constexpr std::array kLetters {
    Letter {'A', {3, {".#.", "#.#", "###", "#.#", "#.#"}}},
    Letter {'B', {3, {"##.", "#.#", "##.", "#.#", "##."}}},
    Letter {'C', {3, {".##", "#..", "#..", "#..", ".##"}}},
    Letter {'D', {3, {"##.", "#.#", "#.#", "#.#", "##."}}},
    Letter {'E', {3, {"###", "#..", "##.", "#..", "###"}}},
    Letter {'F', {3, {"###", "#..", "##.", "#..", "#.."}}},
    Letter {'G', {3, {".##", "#..", "#.#", "#.#", ".##"}}},
    Letter {'H', {3, {"#.#", "#.#", "###", "#.#", "#.#"}}},
    Letter {'I', {3, {"###", ".#.", ".#.", ".#.", "###"}}},
    Letter {'J', {3, {"..#", "..#", "..#", "#.#", ".#."}}},
    Letter {'L', {3, {"#..", "#..", "#..", "#..", "###"}}},
    Letter {'M', {5, {"#...#", "##.##", "#.#.#", "#...#", "#...#"}}},
    Letter {'N', {4, {"#..#", "##.#", "#.##", "#..#", "#..#"}}},
    Letter {'O', {3, {".#.", "#.#", "#.#", "#.#", ".#."}}},
    Letter {'P', {3, {"##.", "#.#", "##.", "#..", "#.."}}},
    Letter {'R', {3, {"##.", "#.#", "##.", "#.#", "#.#"}}},
    Letter {'S', {3, {".##", "#..", ".#.", "..#", "##."}}},
    Letter {'T', {3, {"###", ".#.", ".#.", ".#.", ".#."}}},
    Letter {'U', {3, {"#.#", "#.#", "#.#", "#.#", "###"}}},
    Letter {'V', {3, {"#.#", "#.#", "#.#", "#.#", ".#."}}},
    Letter {'W', {5, {"#...#", "#...#", "#.#.#", "##.##", "#...#"}}},
    Letter {'Y', {3, {"#.#", "#.#", ".#.", ".#.", ".#."}}},
};

} // namespace

const PixelGlyph& GlyphFor(char letter)
{
    for (const Letter& entry : kLetters) {
        if (entry.Name == letter)
            return entry.Glyph;
    }
    assert(!"the pixel font has no such letter");
    return kLetters.front().Glyph;
}

int PixelTextWidth(std::string_view text)
{
    int width = 0;
    for (char letter : text)
        width += GlyphFor(letter).Width;
    return text.empty() ? 0 : width + static_cast<int>(text.size()) - 1;
}

double SlantShift(int row, Slant slant)
{
    // A shear of 0.35 pixel per row, painted with partial coverage: whole-pixel steps break the letters
    // apart at this height.
    return slant == Slant::Italic ? 0.35 * (kPixelFontHeight - 1 - row) : 0.0;
}

void DrawPixelText(QImage& image, int left, int top, std::string_view text, const QColor& ink, Slant slant,
                   int scale)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, slant == Slant::Italic);
    // Upright, a cell is a block of device pixels; the slant is shaded at the finer pixels.
    ScaleTo(painter, scale);
    int x = left;
    for (char letter : text) {
        const PixelGlyph& glyph = GlyphFor(letter);
        for (int row = 0; row < kPixelFontHeight; ++row) {
            for (int column = 0; column < glyph.Width; ++column) {
                if (glyph.Rows[row][column] == '#')
                    painter.fillRect(QRectF(x + column + SlantShift(row, slant), top + row, 1, 1), ink);
            }
        }
        x += glyph.Width + 1;
    }
}

} // namespace mastline::art
