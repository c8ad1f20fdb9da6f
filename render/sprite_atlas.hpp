// Sprite atlases as drawing reads them: named rectangles on one or more page images.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/texture.hpp"

namespace bw {

struct Sprite {
    std::string id;
    std::int32_t x = 0, y = 0, w = 0, h = 0;  // rectangle in its page image
    std::int32_t anchorX = 0, anchorY = 0;  // page pixels from the top-left placed at the drawing position
    std::int32_t page = 0;  // 0 the main image, then the extra pages
    std::int32_t detail = 1;  // page pixels per canvas pixel; below 2 counts as 1

    bool operator==(const Sprite&) const = default;
};

struct SpriteAtlas {
    std::int32_t schemaVersion = 1;
    std::string image;  // main image file, relative to the atlas's folder
    std::int32_t width = 0, height = 0;
    std::vector<Sprite> sprites;  // ascending id in byte order
    std::vector<std::string> pages;  // extra page image files
    TextureHandle texture = nullptr;  // the main image, owned by the Renderer
    std::vector<TextureHandle> pageTextures;  // main image first, then one per page
};

// The sprite whose id equals id exactly, or null.
const Sprite* findSprite(const SpriteAtlas& atlas, std::string_view id);

}  // namespace bw
