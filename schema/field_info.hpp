// One row of a record type's schema (FieldInfo), the kinds of thing an id may name (RefKind), and
// what every validating walk of those rows is handed (ValidationContext).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "schema/diagnostics.hpp"

namespace bw {

// What an id field refers to; stored in one byte, values fixed (messages and content use them).
enum class RefKind : std::uint8_t {
    None = 0,
    Tile = 1,
    Object = 2,
    Map = 3,
    Palette = 4,
    PaletteColour = 5,  // "palette.role"
    Attribute = 6,
    Skill = 7,
    Perk = 8,
    NpcTemplate = 9,
    WorldVariable = 10,
    Dialogue = 11,
    Item = 12,
    Quest = 13,
    Faction = 14,
};

// The descriptive part of one field. The member it binds and its kind live beside it in
// `Field<R, M, K>` (field.hpp), because a member pointer is typed and this row is not: checks
// such as a range test take a FieldInfo alone. Only constants: walking a list allocates nothing.
//
// Who reads what: key - every walker; required, min, max, refKind - validation only;
// omitIfDefault - writers only; notOverridable - placement overrides only; label, help - editors.
struct FieldInfo {
    std::string_view key = {};    // the JSON key, compared byte for byte
    std::string_view label = {};  // editor caption, "Line height"
    bool notOverridable = false;
    bool required = false;
    std::optional<std::int64_t> min = std::nullopt;
    std::optional<std::int64_t> max = std::nullopt;
    RefKind refKind = RefKind::None;
    const char* help = nullptr;  // none when null
    bool omitIfDefault = false;

    constexpr bool operator==(const FieldInfo& o) const {
        auto same = [](const char* a, const char* b) {
            return a == b || (a && b && std::string_view(a) == std::string_view(b));
        };
        return key == o.key && label == o.label && notOverridable == o.notOverridable && required == o.required &&
               min == o.min && max == o.max && refKind == o.refKind && same(help, o.help) &&
               omitIfDefault == o.omitIfDefault;
    }
};

// Answers whether an id of a kind exists; the content database implements it (engine/content).
class RefResolver;

// Handed unchanged to every check of one file. No resolver: ids are held to their syntax only.
struct ValidationContext {
    const RefResolver* refs = nullptr;
    Diagnostics* diagnostics = nullptr;
    std::string_view file;  // not owned; written into every entry

    void error(std::string path, std::string message) const {
        diagnostics->error(std::string(file), std::move(path), std::move(message));
    }
};

}  // namespace bw
