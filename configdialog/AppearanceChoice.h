// AppearanceChoice.h: the appearance page's options and sample picture, from and to the model and file.
#pragma once

#include "art/PictureIndex.h"
#include "model/Texture.h"

#include <cstdint>
#include <string_view>

namespace mastline {

inline constexpr int kFlatOption = 0;
inline constexpr int kMetalOption = 1;
inline constexpr int kMarbleOption = 2;
inline constexpr int kFullLengthOption = 0;
inline constexpr int kTuckedAwayOption = 1;

// Option1's index for a texture line, as TextureFor reads it: any text but a texture's name selects "Flat".
constexpr int TextureOptionFor(std::string_view texture)
{
    switch (TextureFor(texture)) {
    case TextureKind::Marble:
        return kMarbleOption;
    case TextureKind::Metal:
        return kMetalOption;
    case TextureKind::Flat:
        break;
    }
    return kFlatOption;
}

// The Form1.Buttons picture that ButtonSample shows for Option1(index); 0 for an index that is none.
constexpr int SamplePictureFor(int option)
{
    switch (option) {
    case kFlatOption:
        return kFlatRow.ButtonFace;
    case kMetalOption:
        return kMetalRow.ButtonFace;
    case kMarbleOption:
        return kMarbleRow.ButtonFace;
    default:
        return 0;
    }
}

// Option2's index for a start state: 1 is "Tucked Away", every other value "Full-Length".
constexpr int StartOptionFor(std::int16_t startupState)
{
    return startupState == 1 ? kTuckedAwayOption : kFullLengthOption;
}

} // namespace mastline
