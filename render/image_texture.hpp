// Turning PNG bytes into a texture, the one image decoder of fonts and sprite atlases.
#pragma once

#include <span>

#include "render/texture.hpp"

struct SDL_Renderer;

namespace bw {

// Largest image side we decode: a hostile file must not make us allocate gigabytes before we
// learn it is useless (4096 x 4096 x 4 bytes is 64 MiB at most).
constexpr int kMaxImageSide = 4096;

// A new nearest-neighbour, alpha-blended texture of the image, or null when the bytes are not an
// image stb_image decodes, are larger than kMaxImageSide on a side, or no texture can be made.
// The caller owns the texture (fonts and atlases hand it to the Renderer).
TextureHandle textureFromImageBytes(SDL_Renderer* renderer, std::span<const unsigned char> bytes);

}  // namespace bw
