// PictureFormat.cpp: signatures of PNG, BMP and XPM files, and the opening of an SVG document.
#include "readers/pictures/PictureFormat.h"

#include <algorithm>

namespace mastline {

namespace {

// Where the <svg> element of a document with a prologue must begin: a prologue longer than this is rare,
// and such a file still reads through Qt's own detection.
constexpr qsizetype kSvgPrologueBytes = 4096;

QByteArrayView WithoutLeadingSpace(QByteArrayView text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    while (!text.isEmpty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
        text = text.sliced(1);
    return text;
}

bool IsSvgDocument(QByteArrayView bytes)
{
    const QByteArrayView text = WithoutLeadingSpace(bytes);
    const auto opensElement = [](QByteArrayView at) {
        return at.startsWith("<svg") && at.size() > 4 &&
               (at[4] == ' ' || at[4] == '>' || at[4] == '\t' || at[4] == '\r' || at[4] == '\n' ||
                at[4] == '/');
    };
    if (opensElement(text))
        return true;
    if (!text.startsWith("<?xml") && !text.startsWith("<!--") && !text.startsWith("<!DOCTYPE"))
        return false;
    const QByteArrayView prologue = text.first(std::min(text.size(), kSvgPrologueBytes));
    for (qsizetype at = prologue.indexOf("<svg"); at >= 0; at = prologue.indexOf("<svg", at + 1))
        if (opensElement(text.sliced(at)))
            return true;
    return false;
}

} // namespace

QByteArray PictureFormatOf(QByteArrayView bytes)
{
    if (bytes.startsWith(kPngSignature))
        return "png";
    if (bytes.startsWith("BM"))
        return "bmp";
    if (bytes.startsWith("/* XPM */"))
        return "xpm";
    if (IsSvgDocument(bytes))
        return "svg";
    return {};
}

} // namespace mastline
