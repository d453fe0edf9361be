// Textures.h: the three button textures and the lit, pressed face.
#pragma once

#include <QImage>

namespace mastline::art {

enum class Texture { Flat, Metal, Marble };

// A blank 64 x 64 face of the texture. `row` is the face's place in the bar (0 for the logo); the
// marble's veins run on from one face to the next.
QImage DrawFace(Texture texture, int row);
// The face a user button flashes to when it is started: lit and untextured, pressed in.
QImage DrawPressedFace();

} // namespace mastline::art
