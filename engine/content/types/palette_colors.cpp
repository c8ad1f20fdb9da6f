// Palette colour lookups and the checks of palettes.json.
#include "engine/content/types/palette_colors.hpp"

#include <set>
#include <string>

#include "engine/content/field_checks.hpp"

namespace bw {

namespace {

// Resolves a colour reference by finding its palette entry and turning the hex text into a packed
// number, and reports palette entries that would break this. Lookup and validation share
// parseHexColor, so a hex text passes the check exactly when paletteColor could convert it. A
// lookup fails quietly with none; the messages come from validatePalettes. The digit helper marks
// a character that isn't hex with -1, a value no digit yields.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<ColorValue> parseHexColor(std::string_view text) {
    // The length test comes first, so text[0] is never read from an empty text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    ColorValue value = 0;
    const std::size_t pairs = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < pairs; ++i) {
        const int high = hexDigit(text[1 + 2 * i]);
        const int low = hexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return std::nullopt;
        // The cast comes before the shift because an alpha of 255 << 24 wouldn't fit a signed int.
        // For "#FF8000" the rounds add 0xFF, 0x80 << 8 and 0; with the alpha below, the result is
        // 0xFF0080FF.
        value |= static_cast<ColorValue>(high * 16 + low) << (8 * i);
    }
    if (pairs == 3) value |= ColorValue{255} << 24;
    return value;
}

const PaletteColor* findPaletteColor(const PaletteFile& file, std::string_view reference) {
    const std::size_t dot = reference.find('.');
    if (dot == std::string_view::npos) return nullptr;
    const std::string_view paletteId = reference.substr(0, dot);
    // "ui.text.dim" asks palette "ui" for the role "text.dim"; validation refuses dots in roles,
    // so no entry of a file that passed can match it.
    const std::string_view role = reference.substr(dot + 1);
    for (const Palette& palette : file.palettes) {
        if (palette.id != paletteId) continue;
        for (const PaletteColor& color : palette.colors)
            if (color.role == role) return &color;
    }
    return nullptr;
}

std::optional<ColorValue> paletteColor(const PaletteFile& file, std::string_view reference) {
    const PaletteColor* color = findPaletteColor(file, reference);
    if (color == nullptr) return std::nullopt;
    return parseHexColor(color->hex);
}

void validatePalettes(const PaletteFile& file, Diagnostics& diagnostics, std::string_view fileName) {
    const ValidationContext context{nullptr, &diagnostics, fileName};
    validateFields(file, context, "");

    std::set<std::string, std::less<>> paletteIds;
    for (std::size_t i = 0; i < file.palettes.size(); ++i) {
        const Palette& palette = file.palettes[i];
        const std::string at = indexKeyPath("palettes", i);
        const std::string idPath = joinKeyPath(at, "id");
        if (palette.id.find('.') != std::string::npos)
            context.error(idPath, "palette ids cannot contain '.' (it separates palette and role)");
        // The set keeps the first holder of an id, so the error lands on the later one; the walk
        // then goes on to report further faults.
        if (!paletteIds.insert(palette.id).second) context.error(idPath, "duplicate palette id '" + palette.id + "'");

        // Made anew for each palette: two palettes may share a role name, but one may not repeat
        // it.
        std::set<std::string, std::less<>> roles;
        const std::string colorsPath = joinKeyPath(at, "colors");
        for (std::size_t j = 0; j < palette.colors.size(); ++j) {
            const PaletteColor& color = palette.colors[j];
            const std::string colorPath = indexKeyPath(colorsPath, j);
            const std::string rolePath = joinKeyPath(colorPath, "role");
            if (color.role.find('.') != std::string::npos) context.error(rolePath, "roles cannot contain '.'");
            if (!roles.insert(color.role).second) context.error(rolePath, "duplicate role '" + color.role + "'");
            if (!parseHexColor(color.hex))
                context.error(joinKeyPath(colorPath, "hex"), "'" + color.hex + "' is not #RRGGBB or #RRGGBBAA");
        }
    }
}

}  // namespace bw
