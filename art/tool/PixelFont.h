// PixelFont.h: the hand-drawn 5-pixel-high capitals of the calendar words and the AM and PM marks.
#pragma once

#include <QImage>
#include <string_view>

namespace mastline::art {

// Most letters are 3 pixels wide; M and W are 5 and N is 4 so that they stay legible.
struct PixelGlyph {
    int Width;
    const char* Rows[5]; // '#' is a lit pixel
};

inline constexpr int kPixelFontHeight = 5;

// The glyph of a capital letter; asserts on a letter that the font does not hold.
const PixelGlyph& GlyphFor(char letter);
// Width in pixels of a word: the glyphs and one pixel between neighbours.
int PixelTextWidth(std::string_view text);

enum class Slant { Upright, Italic };
// Shift to the right, in pixels, of glyph row `row` (0 at the top) in an italic word.
double SlantShift(int row, Slant slant);

// Paints `text` with its top left corner at (left, top), one logical pixel per lit glyph cell, on an
// image drawn at `scale` device pixels to the logical one.
void DrawPixelText(QImage& image, int left, int top, std::string_view text, const QColor& ink, Slant slant,
                   int scale = 1);

} // namespace mastline::art
