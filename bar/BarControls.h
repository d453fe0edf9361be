// BarControls.h: the image controls of the bar window: where they start, what they show, how they stack.
#pragma once

#include "forms/Image.h"

#include <memory>
#include <vector>

class QWidget;

namespace mastline {

class Catalogue;

// Created back to front, so that the overlay is in front of the clock face, the clock-face pictures in
// front of the clock button and every icon in front of its button face. ButtonImage and IconImage are
// control arrays holding element 0 only until the layout creates the others; element 0 of both lies right
// of the window's 960-twip width, out of sight until the layout moves it.
struct BarControls {
    BarControls(QWidget& window, const Catalogue& art);

    std::unique_ptr<forms::Image> Logo;
    std::unique_ptr<forms::Image> Clock;
    std::unique_ptr<forms::Image> Recycle;
    std::vector<std::unique_ptr<forms::Image>> ButtonImage;
    std::unique_ptr<forms::Image> Mon2;
    std::unique_ptr<forms::Image> Mon1;
    std::unique_ptr<forms::Image> Month;
    std::unique_ptr<forms::Image> Week;
    std::unique_ptr<forms::Image> AmPmImage;
    std::unique_ptr<forms::Image> Min2;
    std::unique_ptr<forms::Image> Min1;
    std::unique_ptr<forms::Image> Hour1;
    std::unique_ptr<forms::Image> Hour2;
    std::unique_ptr<forms::Image> Sign;
    std::vector<std::unique_ptr<forms::Image>> IconImage;
    std::unique_ptr<forms::Image> ClockOverlay;
};

} // namespace mastline
