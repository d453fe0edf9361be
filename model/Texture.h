// Texture.h: the texture names of the settings file, and which texture a texture line means.
#pragma once

#include <string_view>

namespace mastline {

enum class TextureKind { Flat, Metal, Marble };

inline constexpr std::string_view kFlatTexture = "Flat";
inline constexpr std::string_view kMetalTexture = "Metal";
inline constexpr std::string_view kMarbleTexture = "Marble";

// Exact and case-sensitive: "Marble", then "Metal"; any other text, the empty one included, is Flat.
constexpr TextureKind TextureFor(std::string_view textureLine)
{
    if (textureLine == kMarbleTexture)
        return TextureKind::Marble;
    if (textureLine == kMetalTexture)
        return TextureKind::Metal;
    return TextureKind::Flat;
}

constexpr std::string_view TextureName(TextureKind texture)
{
    switch (texture) {
    case TextureKind::Marble:
        return kMarbleTexture;
    case TextureKind::Metal:
        return kMetalTexture;
    case TextureKind::Flat:
        break;
    }
    return kFlatTexture;
}

} // namespace mastline
