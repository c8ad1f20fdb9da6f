// Loading the bitmap fonts and sprite atlases that the screens draw with, from a content source.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "render/font.hpp"
#include "render/sprite_atlas.hpp"
#include "schema/content_source.hpp"

namespace bw {

class Renderer;

// Reads folder/name.json as a font and its image as the font's texture, which the Renderer then
// owns. Nothing on success, else the reason ("font not found: fonts/x.json").
std::optional<std::string> loadFont(std::string_view folder, std::string_view name, const IContentSource& source,
                                    Renderer& renderer, Font& font);

// The font under name and its double-resolution twin under name + "_2x"; a twin that fails to
// load is left without a texture and never reported.
std::variant<FontFamily, std::string> loadFontFamily(Renderer& renderer, const IContentSource& source,
                                                     std::string_view folder, std::string_view name);

// Reads folder/name.json as a sprite atlas with its main image and extra pages as textures,
// which the Renderer then owns.
std::variant<SpriteAtlas, std::string> loadSpriteAtlas(Renderer& renderer, const IContentSource& source,
                                                       std::string_view folder, std::string_view name);

}  // namespace bw
