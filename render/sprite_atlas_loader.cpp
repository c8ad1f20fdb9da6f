// Sprite atlases from a content source: the JSON description through its field list, then every page.
#include <algorithm>

#include "render/asset_path.hpp"
#include "render/content_source_loaders.hpp"
#include "render/image_texture.hpp"
#include "render/renderer.hpp"
#include "schema/schema.hpp"

namespace bw {

namespace {

// Null stands for a name staysInFolder rejects, a failed read or a failed decode alike; the name
// is checked before anything is read.
TextureHandle pageTexture(Renderer& renderer, const IContentSource& source, std::string_view name,
                          const std::string& path) {
    const auto bytes = staysInFolder(name) ? source.read(path) : std::nullopt;
    if (!bytes) return nullptr;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
    return textureFromImageBytes(renderer.sdlRenderer(), {data, bytes->size()});
}

}  // namespace

// Gives either the finished atlas or a message naming the path that failed. Each texture is
// adopted as soon as it loads, so an early return over a later page leaves none without an owner.
std::variant<SpriteAtlas, std::string> loadSpriteAtlas(Renderer& renderer, const IContentSource& source,
                                                       std::string_view folder, std::string_view name) {
    const std::string path = assetPath(folder, std::string(name) + ".json");
    const auto bytes = source.read(path);
    if (!bytes) return "sprite atlas not found: " + path;

    Diagnostics diagnostics;
    SpriteAtlas atlas;
    // Parsing and field reading report into the same diagnostics, so one error count afterwards
    // covers both.
    if (const auto document = parseJsonText(*bytes, diagnostics, path))
        readObject(*document, atlas, ReadContext{diagnostics, path}, "");
    if (diagnostics.errorCount() > 0) return "bad sprite atlas: " + path;

    // The file may list sprites in any order, but SpriteAtlas keeps them ascending by id; equal
    // ids stay in file order.
    std::stable_sort(atlas.sprites.begin(), atlas.sprites.end(),
                     [](const Sprite& a, const Sprite& b) { return a.id < b.id; });

    const std::string imagePath = assetPath(folder, atlas.image);
    // This extra read only separates a missing image from one that can't be decoded; pageTexture
    // reads the file again.
    if (!staysInFolder(atlas.image) || !source.read(imagePath)) return "sprite atlas image not found: " + imagePath;
    TextureHandle main = pageTexture(renderer, source, atlas.image, imagePath);
    if (main == nullptr) return "can't decode " + imagePath;
    renderer.adoptTexture(main);
    atlas.texture = main;
    // The main image takes index 0, so Sprite::page indexes pageTextures directly: page 1 is
    // atlas.pages[0].
    atlas.pageTextures.push_back(main);

    for (const auto& page : atlas.pages) {
        const std::string pagePath = assetPath(folder, page);
        TextureHandle texture = pageTexture(renderer, source, page, pagePath);
        if (texture == nullptr) return "can't load atlas page " + pagePath;
        renderer.adoptTexture(texture);
        atlas.pageTextures.push_back(texture);
    }
    return atlas;
}

}  // namespace bw
