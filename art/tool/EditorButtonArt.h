// EditorButtonArt.h: the list editor's Up, Down, Create and Delete buttons, 64 x 31 pixels.
#pragma once

#include <QImage>

namespace mastline::art {

enum class EditorCommand { Up, Down, Create, Delete };
enum class EditorLook { Normal, Pressed, Greyed };

// Needs a QGuiApplication (it paints text) and the caption font loaded by LoadCaptionFont.
QImage DrawEditorButton(EditorCommand command, EditorLook look, int scale = 1);
// Loads the caption font from its file; false, with the reason in `error`, when that fails.
bool LoadCaptionFont(QString& error);

} // namespace mastline::art
