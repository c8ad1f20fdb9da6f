// A fight between the players' ship and another one, from its start by content (the effects key
// `ship`) to its end with an outcome: the `result` variable, the outcome's effects and the events.
// The orders played in between are ship_orders.hpp's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// How many lines of narration a fight keeps.
inline constexpr std::size_t kShipLogLines = 8;

// "close", "middling range" or "long range"; a range outside 0..2 reads as the nearer end.
std::string_view shipRangeName(std::int32_t range);

// Appends the line and keeps only the last lines of the log.
void addShipLogLine(ShipBattle& fight, std::string line);

// The effects that run when a fight ends so (none for peace or an unknown code).
const Effects* shipOutcomeEffects(const OtherShip& ship, ShipFightOutcome outcome);

// Sets the ship's `result` variable to the value of that name, reporting the change; nothing when
// the ship has no result variable or the variable does not list the name.
void setShipResult(GameState& state, const ContentDB& db, const OtherShip& ship, std::string_view value,
                   EventList& events);

// They strike their colours (once per fight): logged and reported, "yielded" in the result
// variable, then the ship's `onYield` for the actor. The fight goes on.
void strikeColours(GameState& state, const ContentDB& db, const OtherShip& ship, std::uint32_t actor,
                   EventList& events);

// Ends the fight with the outcome: the line in the log and as a `LogLine`, the result variable,
// `ShipFightEnded`, then the outcome's effects for the actor. The record stays until the players
// leave the fight; the effects' `travel` and `castOff` wait for that.
void endShipFight(GameState& state, const ContentDB& db, const OtherShip& ship, ShipFightOutcome outcome,
                  std::string line, std::uint32_t actor, EventList& events);

// The effects key `ship`: a fight started (replacing one that ended and was not left; an unknown
// ship starts nothing), then, in a fight still going on, the other ship strikes and peace is made,
// in that order. Peace removes the fight at once and runs no outcome effects.
void runShipAction(GameState& state, const ContentDB& db, const ShipAction& action, std::uint32_t actor,
                   EventList& events);

}  // namespace bw
