// Textures.h: the three button textures and the lit, pressed face.
#pragma once

#include <QImage>

class QPainter;

namespace mastline::art {

enum class Texture { Flat, Metal, Marble };

// Every picture is drawn in logical pixels and comes out `scale` device pixels to each of them: the
// art for screens of twice the density is drawn again at 2, never enlarged from the picture at 1.
// Makes a painter draw logical pixels onto an image `scale` times their size.
void ScaleTo(QPainter& painter, int scale);

// A blank 64 x 64 face of the texture. `row` is the face's place in the bar (0 for the logo); the
// marble's veins run on from one face to the next.
QImage DrawFace(Texture texture, int row, int scale = 1);
// The face a user button flashes to when it is started: lit and untextured, pressed in.
QImage DrawPressedFace(int scale = 1);

} // namespace mastline::art
