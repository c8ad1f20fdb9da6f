// Bitmap fonts from a content source: the JSON description through its field list, then the image.
#include <algorithm>

#include "render/asset_path.hpp"
#include "render/content_source_loaders.hpp"
#include "render/image_texture.hpp"
#include "render/renderer.hpp"
#include "schema/schema.hpp"

namespace bw {

// Fills font in place and returns nothing on success, or the error text. A failure after the
// fields are read leaves font partly filled but without a new texture, so a caller should drop it.
std::optional<std::string> loadFont(std::string_view folder, std::string_view name, const IContentSource& source,
                                    Renderer& renderer, Font& font) {
    const std::string path = assetPath(folder, std::string(name) + ".json");
    const auto bytes = source.read(path);
    if (!bytes) return "font not found: " + path;

    // The loader's own list: warnings (unknown keys) don't fail a font, and nobody sees them.
    Diagnostics diagnostics;
    const auto document = parseJsonText(*bytes, diagnostics, path);
    if (!document) return "bad font file: " + path;
    readObject(*document, font, ReadContext{diagnostics, path}, "");
    if (diagnostics.errorCount() > 0) return "bad font file: " + path;

    // The stable sort keeps glyphs with the same code point in the order the file lists them.
    std::stable_sort(font.glyphs.begin(), font.glyphs.end(),
                     [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });

    const std::string imagePath = assetPath(folder, font.image);
    // The path check comes before the read, so an image name that leaves the folder is never
    // opened and gets the same message as a missing file.
    const auto image = staysInFolder(font.image) ? source.read(imagePath) : std::nullopt;
    if (!image) return "font atlas not found: " + imagePath;
    const auto* data = reinterpret_cast<const unsigned char*>(image->data());
    TextureHandle texture = textureFromImageBytes(renderer.sdlRenderer(), {data, image->size()});
    if (texture == nullptr) return "can't decode " + imagePath;
    // The renderer takes ownership here, after the last step that can fail; the font keeps only
    // the handle.
    renderer.adoptTexture(texture);
    font.texture = texture;
    return std::nullopt;
}

std::variant<FontFamily, std::string> loadFontFamily(Renderer& renderer, const IContentSource& source,
                                                     std::string_view folder, std::string_view name) {
    FontFamily family;
    if (auto error = loadFont(folder, name, source, renderer, family.regular)) return *error;
    Font twin;
    // loadFont returns a value on failure, so the negation means success. A missing or broken twin
    // is dropped along with its message, and the family still loads with the regular font alone.
    if (!loadFont(folder, std::string(name) + "_2x", source, renderer, twin)) family.twin = std::move(twin);
    return family;
}

}  // namespace bw
