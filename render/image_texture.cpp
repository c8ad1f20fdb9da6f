// PNG bytes to an SDL texture through stb_image, with the image's size checked before decoding.
#include "render/image_texture.hpp"

#include "render/sdl_adapter.hpp"

#include <stb_image.h>

#include <climits>

namespace bw {

TextureHandle textureFromImageBytes(SDL_Renderer* renderer, std::span<const unsigned char> bytes) {
    // stb_image takes the length as an int, so a longer span is refused before the cast below
    // could change its value.
    if (renderer == nullptr || bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    const auto* data = bytes.data();
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // This reads only the size from the image's header, so an oversized image is refused before
    // memory for its pixels is allocated.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return nullptr;
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) return nullptr;

    // The 4 asks for four bytes per pixel whatever the file holds; channels still receives the
    // file's own count.
    unsigned char* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (pixels == nullptr) return nullptr;
    SDL_Texture* texture = sdl::textureFromPixels(renderer, pixels, w, h);
    stbi_image_free(pixels);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace bw
