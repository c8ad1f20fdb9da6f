// Talking: a conversation opened between one player and one NPC (`startConversation`) and its
// moves from node to node (`enterNode`), each node's effects run as it is reached. Free functions
// taking the state first, since running a node's effects needs this layer.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/types/dialogue.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Opens the dialogue for the player with the NPC entity and enters its start node, with the
// player's character as the actor of the node's effects. False, and nothing changed, for an
// unknown dialogue, a player without a slot, or while any conversation is open.
bool startConversation(GameState& state, const ContentDB& db, std::uint8_t player, std::uint32_t npc,
                       std::string_view dialogue, EventList& events);

// Moves the open conversation to the node and runs the node's effects for the actor, their XP paid
// once per game under "<dialogue>:<node>"; an empty or unknown node id ends the conversation.
// Nothing when no conversation is open.
void enterNode(GameState& state, const ContentDB& db, const Dialogue& dialogue, std::string_view node,
               std::uint32_t actor, EventList& events);

}  // namespace bw
