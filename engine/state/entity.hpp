// The players (`PlayerSlot`) and the actors of the current map (`Entity`): where each stands and
// walks, what it is made from, and its optional sheet, inventory and fighting state; and the kinds
// of entity the rules tell apart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/map/facing.hpp"
#include "engine/content/shared/kit.hpp"
#include "engine/state/character_sheet.hpp"
#include "engine/state/combat_state.hpp"
#include "engine/state/state_field.hpp"
#include "schema/schema.hpp"

namespace bw {

struct PlayerSlot {
    std::uint8_t id = 0;  // player index 0 to 3; texts count from 1
    std::uint32_t entity = 0;

    bool operator==(const PlayerSlot&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(unsignedField(&PlayerSlot::id, "id", "Player"));
        visit(field(&PlayerSlot::entity, "entity", "Entity"));
    }
};

struct Entity {
    std::uint32_t id = 0;  // unique in the state, never reused
    std::string template_;  // the NPC template it was made from
    std::string instance;   // its placement id on the map; empty for players' characters
    TilePos pos;
    Facing facing = Facing::South;
    std::vector<TilePos> path;  // cells still to walk, the next first
    std::int32_t stepCooldown = 0;
    std::optional<CharacterSheet> sheet;
    std::string interactTarget;  // an object placement, NPC instance or ground item acted on at the walk's end
    std::optional<Kit> inventory;
    std::optional<CombatState> combat;
    bool companion = false;
    bool prisoner = false;
    std::string seat;  // the placement id of what it sits on

    bool operator==(const Entity&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using E = Entity;
        visit(field(&E::id, "id", "ID").notOverridable());
        visit(idField(&E::template_, "template", "Template"));
        visit(idField(&E::instance, "instance", "Map instance"));
        visit(field(&E::pos, "pos", "Position"));
        visit(field(&E::facing, "facing", "Facing"));
        visit(field(&E::path, "path", "Path"));
        visit(field(&E::stepCooldown, "stepCooldown", "Step cooldown"));
        visit(field(&E::sheet, "sheet", "Character sheet"));
        visit(idField(&E::interactTarget, "interactTarget", "Interact on arrival"));
        visit(field(&E::inventory, "inventory", "Inventory"));
        visit(field(&E::combat, "combat", "Combat"));
        visit(field(&E::companion, "companion", "Companion").omitIfDefault());
        visit(field(&E::prisoner, "prisoner", "Prisoner").omitIfDefault());
        visit(idField(&E::seat, "seat", "Sitting on").omitIfDefault());
    }
};

// The kinds of entity every rule tells apart: a player's character has no placement id and is no
// companion; a companion has no placement id either (recruiting clears it); an NPC has its own.
inline bool isPlayerEntity(const Entity& entity) { return entity.instance.empty() && !entity.companion; }
// An NPC or a companion.
inline bool isNpcLike(const Entity& entity) { return !isPlayerEntity(entity); }

// Has a combat record that is not dead; an entity without one never stands.
inline bool isStanding(const Entity& entity) { return entity.combat.has_value() && !entity.combat->dead; }
// Has a combat record marked dead; an entity without one is neither standing nor dead.
inline bool isDead(const Entity& entity) { return entity.combat.has_value() && entity.combat->dead; }

// Somebody sits on the seat of that placement id. An empty id names no seat (it is what every
// standing entity holds), so it is never taken.
inline bool isSeatTaken(const std::vector<Entity>& entities, std::string_view seat) {
    if (seat.empty()) return false;
    for (const Entity& entity : entities)
        if (entity.seat == seat) return true;
    return false;
}

}  // namespace bw
