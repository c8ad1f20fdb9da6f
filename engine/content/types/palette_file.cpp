// The named readers of palettes.json: instances of the schema-driven reader over the lists.
#include "engine/content/types/palette_file.hpp"

namespace bw {

// Names a reader for each level of the palettes file, from the whole file through the palette list
// and a palette down to its colour list and a single colour. Single records go to readObject and
// the two lists to readArray, with target, context and path handed on untouched. These functions
// don't look for duplicate ids or malformed hex themselves; validatePalettes does that on the
// filled structure.
void readPaletteFile(const ordered_json& value, PaletteFile& target, const ReadContext& context,
                     std::string_view path) {
    readObject(value, target, context, path);
}

void readPaletteList(const ordered_json& value, std::vector<Palette>& target, const ReadContext& context,
                     std::string_view path) {
    readArray(value, target, context, path);
}

void readPalette(const ordered_json& value, Palette& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readPaletteColorList(const ordered_json& value, std::vector<PaletteColor>& target, const ReadContext& context,
                          std::string_view path) {
    readArray(value, target, context, path);
}

void readPaletteColor(const ordered_json& value, PaletteColor& target, const ReadContext& context,
                      std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
