// PictureIndex.h: which picture of which image list shows what; every index is 1-based.
#pragma once

#include "model/Texture.h"

#include <string_view>

namespace mastline {

// Turns a texture, digit, weekday, month or button state into the 1-based number that
// ImageList::ListImages expects. The numbers mirror the order in which the art tool pushes its
// pictures, so reordering a list there means changing the constants here as well. The arithmetic
// is constexpr and checks no range.
inline constexpr std::string_view kForm1Buttons = "Form1.Buttons";
inline constexpr std::string_view kLCD9 = "LCD9";
inline constexpr std::string_view kDay9 = "Day9";
inline constexpr std::string_view kWeekMonth = "WeekMonth";
inline constexpr std::string_view kConfigButtons = "Config.Buttons";

inline constexpr int kPressedFace = 15;
inline constexpr int kPlaceholderIcon = 16;
inline constexpr int kAboutLogo = 11;
inline constexpr int kAboutHiddenLogo = 19;
inline constexpr int kMetalClockFace = 7;
inline constexpr int kMetalRecyclerVariant = 9;

// The Form1.Buttons pictures of one texture.
struct TextureRow {
    int Logo;
    int AlternativeLogo;
    int ClockFace;
    int Recycler;
    int ButtonFace;
    bool operator==(const TextureRow&) const = default;
};

// A texture's pictures run logo, clock face, recycler, second recycler, button face, so Flat takes
// 1 to 5 and Metal 6 to 10. Marble starts at 11 but has its button face at 20.
inline constexpr TextureRow kFlatRow {1, 17, 2, 3, 5};
inline constexpr TextureRow kMetalRow {6, 18, 7, 8, 10};
inline constexpr TextureRow kMarbleRow {11, 19, 12, 13, 20};

constexpr TextureRow TextureRowFor(TextureKind texture)
{
    switch (texture) {
    case TextureKind::Marble:
        return kMarbleRow;
    case TextureKind::Metal:
        return kMetalRow;
    case TextureKind::Flat:
        break;
    }
    // A value outside the enumeration also ends here and gets the flat row.
    return kFlatRow;
}

// The row of a texture line, as TextureFor reads it.
constexpr TextureRow TextureRowFor(std::string_view textureLine)
{
    return TextureRowFor(TextureFor(textureLine));
}

constexpr int LcdDigit(int digit)
{
    return digit + 1;
}
inline constexpr int kLcdAM = 12;
inline constexpr int kLcdPM = 13;
constexpr int DayDigit(int digit)
{
    return digit + 1;
}
constexpr int WeekdayWord(int weekdaySundayIsOne)
{
    return weekdaySundayIsOne;
}
constexpr int MonthWord(int month)
{
    // The seven weekday words come first, so January is 8 and December 19.
    return month + 7;
}

enum class EditorButton { Up = 1, Down = 2, Create = 3, Delete = 4 };
enum class EditorButtonState { Normal = 1, Pressed = 2, Disabled = 3 };
constexpr int EditorButtonPicture(EditorButton button, EditorButtonState state)
{
    // Three states per button, in enumeration order: Create pressed is 3 * 2 + 2 = 8.
    return 3 * (static_cast<int>(button) - 1) + static_cast<int>(state);
}

} // namespace mastline
