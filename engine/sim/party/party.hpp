// The party's companions and prisoners as the story moves them: the speaker recruited, companions
// reacting to what the players do, leaving when their approval runs out, dismissed to the crew map
// and released for good. Members are only ever added and their status moved on, never erased, so a
// dismissed member comes back with the approval it had.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/content/shared/effects.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Moves the member's approval by the delta (a gain grows with its leader's approval attribute, and is
// then at least 1) within -100..100 and says so, even when it stayed. At or below its template's
// `leaveBelow` the member walks out with the template's leave line.
void changeApproval(GameState& state, const ContentDB& db, PartyMember& member, std::int32_t delta,
                    std::string_view tag, std::string_view line, EventList& events);

// The member leaves the party with the status given (gone or dismissed) and its entity leaves the
// battle order. The entity itself stays on the map until the map's NPCs are brought in line.
void companionLeaves(GameState& state, const ContentDB& db, PartyMember& member, PartyStatus status,
                     std::string_view line, EventList& events);

// The effects key `recruit`: the open conversation's speaker, a standing NPC whose template has a
// companion part and none of whose template is with the party, joins as a companion led by the
// conversation's player. A dismissed member of the template is taken back; otherwise a new one
// starts at the template's starting approval.
void recruitSpeaker(GameState& state, const ContentDB& db, EventList& events);

// The effects keys `tags`, `approval`, `dismiss` and `release`, in this order.
void runPartyEffects(GameState& state, const ContentDB& db, const Effects& effects, EventList& events);

}  // namespace bw
