// What the game remembers of placed map objects (`ObjectState`, with each co-op player's own copy
// of a container, `PersonalContents`) and the world-state variables that have been set (`VarValue`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/shared/kit.hpp"
#include "engine/state/state_field.hpp"
#include "schema/schema.hpp"

namespace bw {

struct PersonalContents {
    std::uint8_t player = 0;
    std::vector<KitItem> items;

    bool operator==(const PersonalContents&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(unsignedField(&PersonalContents::player, "player", "Player"));
        visit(field(&PersonalContents::items, "items", "Items"));
    }
};

struct ObjectState {
    std::string map;
    std::string instance;  // the object's placement id on that map
    bool open = false;
    // Absent until the common contents are first stored: until then the placement's contents hold,
    // else the template's. Present and empty is an emptied container.
    std::optional<std::vector<KitItem>> contents;
    bool unlocked = false;
    std::vector<PersonalContents> personal;

    bool operator==(const ObjectState&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using O = ObjectState;
        visit(idField(&O::map, "map", "Map"));
        visit(idField(&O::instance, "instance", "Instance"));
        visit(field(&O::open, "open", "Open"));
        visit(field(&O::contents, "contents", "Contents"));
        visit(field(&O::unlocked, "unlocked", "Unlocked").omitIfDefault());
        visit(field(&O::personal, "personal", "Each player's own (co-op)").omitIfDefault());
    }
};

struct VarValue {
    std::string id;
    std::int32_t value = 0;

    bool operator==(const VarValue&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&VarValue::id, "id", "ID").ref(RefKind::WorldVariable));
        visit(field(&VarValue::value, "value", "Value"));
    }
};

}  // namespace bw
