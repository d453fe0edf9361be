// StillBlink.cpp: the maker of still-picture blinks that the chosen backend handed in.
#include "forms/StillBlink.h"

#include <utility>

namespace mastline::forms {

namespace {

StillBlinkMaker& Maker()
{
    static StillBlinkMaker maker;
    return maker;
}

} // namespace

StillBlinkMaker UseStillBlinks(StillBlinkMaker maker)
{
    return std::exchange(Maker(), std::move(maker));
}

const StillBlinkMaker& StillBlinks()
{
    return Maker();
}

} // namespace mastline::forms
