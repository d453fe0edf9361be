// Screen.h: the screen object: size in twips and the twips per pixel.
#pragma once

namespace mastline::forms {

inline constexpr int kTwipsPerInch = 1440;

class Screen {
public:
    // Twips per pixel follow the primary screen's logical resolution: 15 at 96 dots per inch.
    static int TwipsPerPixelX();
    static int TwipsPerPixelY();
    static int Width();  // twips
    static int Height(); // twips
    // Device pixels to a logical pixel on the primary screen: 1, or 2 at a scale of 200 %, or between.
    static double DevicePixelRatio();
};

} // namespace mastline::forms
