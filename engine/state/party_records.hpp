// The people the party deals with across maps: companions and prisoners (`PartyMember`, with its
// `PartyStatus`), NPCs stored while their map is not the current one (`NpcState`), and a co-op
// player waiting at an exit for the others (`Departure`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/map/facing.hpp"
#include "engine/content/shared/kit.hpp"
#include "engine/state/character_sheet.hpp"
#include "engine/state/combat_state.hpp"
#include "engine/state/state_field.hpp"
#include "schema/schema.hpp"

namespace bw {

enum class PartyStatus : std::uint8_t { Active, Left, Dismissed, Dead };

template <>
struct EnumNames<PartyStatus> {
    static constexpr std::string_view names[] = {"active", "left", "dismissed", "dead"};
};

struct PartyMember {
    std::string npc;  // NPC template id
    std::string homeMap;
    std::string homeInstance;  // the placement whose overrides apply, and where a dismissed member waits
    std::uint32_t entity = 0;
    std::uint8_t leader = 0;    // the player whose character scales its approval gains
    std::int32_t approval = 0;  // -100 to 100
    PartyStatus status = PartyStatus::Active;
    bool prisoner = false;

    bool operator==(const PartyMember&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using P = PartyMember;
        visit(idField(&P::npc, "npc", "NPC").ref(RefKind::NpcTemplate));
        visit(idField(&P::homeMap, "homeMap", "Home map"));
        visit(idField(&P::homeInstance, "homeInstance", "Home instance"));
        visit(field(&P::entity, "entity", "Entity"));
        visit(unsignedField(&P::leader, "leader", "Leader"));
        visit(field(&P::approval, "approval", "Approval"));
        visit(field(&P::status, "status", "Status"));
        visit(field(&P::prisoner, "prisoner", "Prisoner").omitIfDefault());
    }
};

struct NpcState {
    std::string map;
    std::string instance;
    TilePos pos;
    Facing facing = Facing::South;
    std::optional<CharacterSheet> sheet;
    std::optional<Kit> inventory;
    std::optional<CombatState> combat;

    bool operator==(const NpcState&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using N = NpcState;
        visit(idField(&N::map, "map", "Map"));
        visit(idField(&N::instance, "instance", "Instance"));
        visit(field(&N::pos, "pos", "Position"));
        visit(field(&N::facing, "facing", "Facing"));
        visit(field(&N::sheet, "sheet", "Character sheet"));
        visit(field(&N::inventory, "inventory", "Inventory"));
        visit(field(&N::combat, "combat", "Combat"));
    }
};

struct Departure {
    std::uint8_t player = 0;  // who stepped onto the exit
    TilePos exit;
    std::uint64_t since = 0;  // the state's tick when the wait began

    bool operator==(const Departure&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(unsignedField(&Departure::player, "player", "Player"));
        visit(field(&Departure::exit, "exit", "Exit tile"));
        visit(unsignedField(&Departure::since, "since", "Since tick"));
    }
};

}  // namespace bw
