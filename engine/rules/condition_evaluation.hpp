// Whether a content condition holds for one view of the game: the content, the running game, and
// the sheet and inventory of the character tested. A pure read: nothing is changed or reported.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/shared/condition.hpp"
#include "engine/state/condition_context.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// `all`, then `any`, then `none` when non-empty (short-circuit, in list order); else an empty
// condition holds; else only the first subject in the fixed precedence is tested (var, set down,
// met, visited, dead, player zone, faction, companion, day, hour, clock, quest, item, tag, water,
// equipped, then the sheet's: attribute, skill, perk, background, parched, xp, level). A subject
// whose piece of the view is missing is false, or counts 0 where it counts things.
bool evaluateCondition(const Condition& condition, const ConditionContext& context);

// The best effective skill among the given sheet and the other living players' characters. Ties
// keep the given sheet, then the earlier player; `bestEntity` receives the entity id only when
// another character is strictly better. Companions are not asked.
std::int32_t partyBestSkill(const GameState& state, const ContentDB& db, const CharacterSheet& sheet,
                            std::string_view skill, std::uint32_t* bestEntity = nullptr);

}  // namespace bw
