// palettes.json: the game's palettes and their colours, the only place content holds hex colours.
// Every other file names a colour as "palette.role"; the content database resolves those.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

// Three nested value types mirror the JSON: a file holds palettes and a palette holds colours,
// both in vectors that keep list order. Each type's reflect hands a visitor one descriptor per
// field, tying the member to its JSON key, its label and its rules, so a new member stays unknown
// to the visitor until it is added there. The read functions declared at the end, one per struct
// and one per list, take the target by reference.
struct PaletteColor {
    std::string role;
    std::string hex;  // kept as written; the validator judges its syntax
    std::string note;

    // Compares hex as text, so "#FF0000" and "#ff0000" are unequal though they mean the same
    // colour.
    bool operator==(const PaletteColor&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&PaletteColor::role, "role", "Role").required());
        visit(textField(&PaletteColor::hex, "hex", "Hex").required().help("#RRGGBB or #RRGGBBAA"));
        visit(textField(&PaletteColor::note, "note", "Note"));
    }
};

struct Palette {
    std::string id;
    std::string name;
    // A vector can hold two entries with one role, so a lookup by role has to settle which counts.
    std::vector<PaletteColor> colors;

    bool operator==(const Palette&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&Palette::id, "id", "ID").notOverridable().required());
        visit(textField(&Palette::name, "name", "Name").required());
        visit(field(&Palette::colors, "colors", "Colours").required());
    }
};

struct PaletteFile {
    std::int32_t schemaVersion = 1;
    std::vector<Palette> palettes;

    // Order counts: the same palettes listed in another order compare unequal.
    bool operator==(const PaletteFile&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&PaletteFile::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(field(&PaletteFile::palettes, "palettes", "Palettes").required());
    }
};

void readPaletteFile(const ordered_json& value, PaletteFile& target, const ReadContext& context, std::string_view path);
void readPaletteList(const ordered_json& value, std::vector<Palette>& target, const ReadContext& context,
                     std::string_view path);
void readPalette(const ordered_json& value, Palette& target, const ReadContext& context, std::string_view path);
void readPaletteColorList(const ordered_json& value, std::vector<PaletteColor>& target, const ReadContext& context,
                          std::string_view path);
void readPaletteColor(const ordered_json& value, PaletteColor& target, const ReadContext& context,
                      std::string_view path);

}  // namespace bw
