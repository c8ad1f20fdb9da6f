// Who of a faction has an eye on a character: the best-placed watcher among its standing NPCs and
// the chance that they notice. Trespassing in a watched zone and taking from an owned container
// ask the same question with their own numbers.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/map_doc.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

struct Watcher {
    std::uint32_t entity = 0;  // 0: nobody watches
    std::int32_t wits = 0;
};

// Among the standing NPCs (entities with a placement id) whose template's faction is `faction`,
// within `range` of the watched character and with it in clear sight on `map` (sight is granted
// when there is no map), the one with the best `witsStat` (0 without a sheet or an attribute id);
// a tie goes to the strictly nearer, then to the earlier in the entity list.
Watcher bestWatcher(const GameState& state, const ContentDB& db, const MapDoc* map, const Entity& watched,
                    std::string_view faction, std::int32_t range, std::string_view witsStat);

// The percent chance of being noticed: wits x perWits + baseChance - the watched character's
// `sneakSkill` / divisor (a divisor below 1 counts as 1), held within 0..100. Without a sheet or a
// skill id the character sneaks at 0.
std::int32_t noticeChance(const ContentDB& db, const Entity& watched, std::string_view sneakSkill, std::int32_t wits,
                          std::int32_t perWits, std::int32_t baseChance, std::int32_t divisor);

}  // namespace bw
