// Emblems.h: what stands on the faces: the logo, the alternative logo and the recycler, and the window icons.
#pragma once

#include "art/tool/Textures.h"

#include <QImage>

class QPainter;

namespace mastline::art {

// The product's logo, a sailing mast over a line of sea in a round badge, on a face of the texture.
QImage DrawLogo(Texture texture, int scale = 1);
// The alternative logo: a compass star in a diamond badge, clearly unlike the logo.
QImage DrawAlternativeLogo(Texture texture, int scale = 1);

enum class BinFill { Empty, Full };
// The recycler: a waste bin, empty with its lid shut, or full with its lid tipped open.
QImage DrawRecycler(Texture texture, BinFill fill, int scale = 1);

// Window and menu icons on a transparent ground, `side` pixels square; below 32 pixels the logo leaves
// out the details that would only blur. The painting functions draw on any device (a picture, an SVG).
void PaintBarIcon(QPainter& painter, int side);
void PaintConverterIcon(QPainter& painter, int side);
QImage DrawBarIcon(int side);
QImage DrawDialogIcon(int side);
QImage DrawConverterIcon(int side);

} // namespace mastline::art
