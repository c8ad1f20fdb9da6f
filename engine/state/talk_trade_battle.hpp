// The open conversation (`Conversation`), the open trade (`TradeSession`) and the turn-based fight
// in progress (`Battle`): at most one of each is held by the game state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/state/state_field.hpp"
#include "schema/schema.hpp"

namespace bw {

struct Conversation {
    std::uint8_t player = 0;  // the player who talks
    std::uint32_t npc = 0;    // entity id of the NPC spoken to
    std::string dialogue;
    std::string node;
    std::vector<std::string> chosen;  // "<node id>#<reply index>" per reply, in the order chosen
    bool freeCheckUsed = false;       // at most once per conversation
    std::string with;                 // the NPC's template id, when it has one

    bool operator==(const Conversation&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using C = Conversation;
        visit(unsignedField(&C::player, "player", "Player"));
        visit(field(&C::npc, "npc", "NPC entity"));
        visit(idField(&C::dialogue, "dialogue", "Dialogue"));
        visit(idField(&C::node, "node", "Node"));
        visit(textListField(&C::chosen, "chosen", "Chosen replies"));
        visit(field(&C::freeCheckUsed, "freeCheckUsed", "Free check used").omitIfDefault());
        visit(idField(&C::with, "with", "With (NPC template)").omitIfDefault());
    }
};

struct TradeSession {
    std::uint8_t player = 0;
    std::uint32_t npc = 0;  // entity id of the trader

    bool operator==(const TradeSession&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(unsignedField(&TradeSession::player, "player", "Player"));
        visit(field(&TradeSession::npc, "npc", "NPC entity"));
    }
};

struct Battle {
    std::vector<std::uint32_t> order;  // entity ids in turn order
    std::int32_t turn = 0;             // index into `order`
    std::int32_t round = 1;
    std::int32_t aiDelay = 0;  // steps the NPC whose turn it is still waits

    bool operator==(const Battle&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(unsignedField(&Battle::order, "order", "Order"));
        visit(field(&Battle::turn, "turn", "Turn"));
        visit(field(&Battle::round, "round", "Round"));
        visit(field(&Battle::aiDelay, "aiDelay", "AI delay"));
    }
};

}  // namespace bw
