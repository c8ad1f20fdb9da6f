// Lookups over the game state that need the content too: quest items, a quest's stage, the content
// placement of an NPC entity, and the condition view of a player or an entity; and a dismissed party member.
// The state's own lookups are members of `GameState`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/types/quest_def.hpp"
#include "engine/state/condition_context.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

struct NpcPlacement;

// True when the item exists and is of the quest category.
bool isQuestItem(const ContentDB& db, std::string_view item);

// The stage of the quest's first progress record; "not_started" without a state or a record. The
// view holds while the state's quests are left as they are.
std::string_view questStage(const GameState* state, std::string_view quest);

// The content placement an NPC entity came from: a companion's home placement (through its active
// party entry), else the placement of its `instance` on the current map as read, hidden or not.
// Null for players' characters and when the entry, the map or the placement is missing. Overlays
// add no NPCs, so this is the placement the live view would give too.
const NpcPlacement* contentPlacementOf(const GameState& state, const ContentDB& db, const Entity& entity);

// The view of one entity: its sheet and inventory, each null when it or they are missing; party-best
// off. Entity 0 (nobody) sees the game alone.
ConditionContext conditionContextOf(const GameState& state, const ContentDB& db, std::uint32_t entity);

// The first member of the template that was dismissed (status 2): recruiting the template again takes
// this entry back, approval and all. Null when there is none.
const PartyMember* findDismissedMember(const std::vector<PartyMember>& party, std::string_view npc);
PartyMember* findDismissedMember(std::vector<PartyMember>& party, std::string_view npc);

// The view of player 0, or of the given player: its entity's sheet and inventory, each null when
// missing (as both are for an index without a slot).
ConditionContext conditionContext(const GameState& state, const ContentDB& db);
ConditionContext conditionContext(const GameState& state, const ContentDB& db, std::uint8_t player);

}  // namespace bw
