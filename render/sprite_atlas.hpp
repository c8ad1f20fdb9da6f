// Sprite atlases as drawing reads them: named rectangles on one or more page images.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schema/field.hpp"
#include "render/texture.hpp"

namespace bw {

struct Sprite {
    std::string id;
    std::int32_t x = 0, y = 0, w = 0, h = 0;  // rectangle in its page image
    std::int32_t anchorX = 0, anchorY = 0;  // page pixels from the top-left placed at the drawing position
    std::int32_t page = 0;  // 0 the main image, then the extra pages
    std::int32_t detail = 1;  // page pixels per canvas pixel; below 2 counts as 1

    bool operator==(const Sprite&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&Sprite::id, "id", "ID"));
        visit(field(&Sprite::x, "x", "X"));
        visit(field(&Sprite::y, "y", "Y"));
        visit(field(&Sprite::w, "w", "W"));
        visit(field(&Sprite::h, "h", "H"));
        visit(field(&Sprite::anchorX, "anchorX", "Anchor X"));
        visit(field(&Sprite::anchorY, "anchorY", "Anchor Y"));
        visit(field(&Sprite::page, "page", "Page").omitIfDefault());
        visit(field(&Sprite::detail, "detail", "Detail").range(1, 4).omitIfDefault());
    }
};

struct SpriteAtlas {
    std::int32_t schemaVersion = 1;
    std::string image;  // main image file, relative to the atlas's folder
    std::int32_t width = 0, height = 0;
    std::vector<Sprite> sprites;  // ascending id in byte order
    std::vector<std::string> pages;  // extra page image files
    TextureHandle texture = nullptr;  // the main image, owned by the Renderer
    std::vector<TextureHandle> pageTextures;  // main image first, then one per page

    // The atlas file's keys; the textures come from the images.
    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&SpriteAtlas::schemaVersion, "schemaVersion", "Schema version"));
        visit(textField(&SpriteAtlas::image, "image", "Image"));
        visit(field(&SpriteAtlas::width, "width", "Width"));
        visit(field(&SpriteAtlas::height, "height", "Height"));
        visit(field(&SpriteAtlas::sprites, "sprites", "Sprites"));
        visit(textListField(&SpriteAtlas::pages, "pages", "More pages").omitIfDefault());
    }
};

// The sprite whose id equals id exactly, or null.
const Sprite* findSprite(const SpriteAtlas& atlas, std::string_view id);

}  // namespace bw
