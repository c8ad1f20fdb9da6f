// What happens when an entity's HP run out: in co-op a player's character only goes down while
// another player stands; everybody else dies, with capture and party bookkeeping, a boss's last
// words, a leader's followers routed, a death style, blood, belongings dropped, experience paid and
// a place in the battle given up. And the effect runner's way of killing with a named style.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The victim's HP ran out; killer 0 is nobody, `crit` whether the killing blow was a critical.
// Nothing for an id no entity has, or one without a combat record.
void killEntity(GameState& state, const ContentDB& db, std::uint32_t victim, std::uint32_t killer, EventList& events,
                bool crit);

// killEntity without killer or critical, then the named style's stain, corpse and `DeathStyled`
// (no knockback, no flinching). Nothing for an entity that is not standing.
void killWithStyle(GameState& state, const ContentDB& db, std::uint32_t entity, std::string_view style,
                   EventList& events);

// Who is paid for a kill credited to the entity: every player's character, in slot order, when it
// is one of them; otherwise the entity alone.
std::vector<std::uint32_t> xpRecipients(const GameState& state, std::uint32_t entity);

}  // namespace bw
