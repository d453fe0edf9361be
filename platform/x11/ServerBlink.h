// ServerBlink.h: lets the X server show and hide a still picture, so a blink costs no repaint.
#pragma once

#include "forms/StillBlink.h"

#include <QImage>
#include <QRect>
#include <memory>

class QWidget;

namespace mastline {

// Two child windows of a top-level window's X window, created without any event selected so that no
// event of theirs reaches the program: a backdrop holding the pixels under the picture, and above it a
// window holding the pixels with the picture, mapped to show it and unmapped to hide it. Both pictures are
// window backgrounds, which the server paints by itself. Pointer events fall through to the top-level
// window as before.
class ServerBlink : public forms::StillBlink {
public:
    // Null where the windows cannot be made: not on X11, the window not shown, or pixels the server
    // cannot take as they are. area is in device-independent pixels of the top-level window; both images
    // cover it at the window's device pixel ratio. Fits forms::StillBlinkMaker.
    static std::unique_ptr<ServerBlink> Create(QWidget& topLevel, QRect area, const QImage& withPicture,
                                               const QImage& withoutPicture, bool shown);
    ~ServerBlink() override;
    ServerBlink(const ServerBlink&) = delete;
    ServerBlink& operator=(const ServerBlink&) = delete;

    void SetShown(bool shown) override;

private:
    struct Windows;
    explicit ServerBlink(std::unique_ptr<Windows> windows);

    std::unique_ptr<Windows> m_windows;
};

} // namespace mastline
