// Screen.h: the screen object: the twips per pixel and the device pixel ratio.
#pragma once

namespace mastline::forms {

inline constexpr int kTwipsPerInch = 1440;

class Screen {
public:
    // Twips per pixel follow the primary screen's logical resolution: 15 at 96 dots per inch.
    static int TwipsPerPixelX();
    static int TwipsPerPixelY();
    // Device pixels to a logical pixel on the primary screen: 1, or 2 at a scale of 200 %, or between.
    static double DevicePixelRatio();
};

} // namespace mastline::forms
