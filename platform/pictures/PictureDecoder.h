// PictureDecoder.h: turns the bytes of a picture file into a picture, icons at 48 x 48, others at their size.
#pragma once

#include "platform/Pictures.h"

#include <QByteArrayView>
#include <string>

namespace mastline {

// An icon file (told by its content, not its name) gives its image that suits 48 x 48 at 48 x 48; any other
// format that Qt reads gives its first image at its own size, if that is at most kMaxPictureSide a side
// (checked before decoding where the format states its size). `path` becomes the picture's origin and
// names the file in a failure's reason. Decoding runs under Qt's lowered allocation limit only once
// SetPictureAllocationLimit has been called.
PictureLoad DecodePicture(QByteArrayView bytes, const std::string& path);

// As DecodePicture, but every format made at the size's device pixels (an icon file from its image that
// suits that size, an SVG drawn at it, any other picture scaled once), with the size's device pixel ratio
// and none of the file's metadata. Safe to call from several threads at once.
PictureLoad DecodeIconPicture(QByteArrayView bytes, const std::string& path, IconSize size);

// Lowers Qt's image reader allocation limit for the whole process to kImageAllocationLimitMegabytes.
void SetPictureAllocationLimit();

} // namespace mastline
