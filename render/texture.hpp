// Texture handles as the rest of the program sees them, without SDL's headers.
#pragma once

#include <memory>

struct SDL_Texture;

namespace bw {

// A texture that someone else owns (fonts and atlases point at the Renderer's textures).
using TextureHandle = SDL_Texture*;

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
};

// A texture with one owner; destroying it destroys the SDL texture.
using OwnedTexture = std::unique_ptr<SDL_Texture, TextureDeleter>;

}  // namespace bw
