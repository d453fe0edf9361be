// ClockFaceArt.h: the clock button's face: an LCD strip above a calendar page, on a textured face.
#pragma once

#include "art/tool/Textures.h"

#include <QImage>

namespace mastline::art {

// The strip and the page fill exactly the rectangles of ArtPalette.h with the grounds that the time and
// date pictures carry, so that those pictures sit on the face without a seam.
QImage DrawClockFace(Texture texture, int scale = 1);

} // namespace mastline::art
