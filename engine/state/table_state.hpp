// A player's seat at a gambling table (`TableState`): the bet riding, the cards, dice or wheel of
// the last play, and the table's narration.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/state/state_field.hpp"
#include "schema/schema.hpp"

namespace bw {

struct TableState {
    std::string table;  // a GamblingTable of the configuration
    std::uint8_t player = 0;
    std::int32_t stake = 0;      // litres riding on the hand in play; 0: no bet open
    std::int32_t lastStake = 0;  // the table's minStake until the first bet
    bool playing = false;        // a card hand is out and not settled
    bool marked = false;         // the hand in play was dealt after a cheating bet
    std::vector<std::int32_t> hand;    // card values 1 to 10, in the order drawn
    std::vector<std::int32_t> dealer;  // the first card is the one shown
    std::vector<std::int32_t> deck;    // the next card is the last element
    std::int32_t die1 = 0;             // 0 before any roll
    std::int32_t die2 = 0;
    std::int32_t slot = -1;  // the wheel's last slot, 0 to 19; -1 before any spin
    std::int32_t lastNet = 0;  // payout less stake of the last settled hand
    std::vector<std::string> log;  // the most recent 6 lines, oldest first
    std::int32_t hands = 0;

    bool operator==(const TableState&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using T = TableState;
        visit(idField(&T::table, "table", "Table"));
        visit(unsignedField(&T::player, "player", "Player"));
        visit(field(&T::stake, "stake", "Stake").omitIfDefault());
        visit(field(&T::lastStake, "lastStake", "Last stake").omitIfDefault());
        visit(field(&T::playing, "playing", "Hand out").omitIfDefault());
        visit(field(&T::marked, "marked", "Marked deck").omitIfDefault());
        visit(field(&T::hand, "hand", "Hand").omitIfDefault());
        visit(field(&T::dealer, "dealer", "Dealer's hand").omitIfDefault());
        visit(field(&T::deck, "deck", "Deck").omitIfDefault());
        visit(field(&T::die1, "die1", "Die 1").omitIfDefault());
        visit(field(&T::die2, "die2", "Die 2").omitIfDefault());
        visit(field(&T::slot, "slot", "Wheel slot"));
        visit(field(&T::lastNet, "lastNet", "Last result").omitIfDefault());
        visit(textListField(&T::log, "log", "Lines").omitIfDefault());
        visit(field(&T::hands, "hands", "Hands played").omitIfDefault());
    }
};

}  // namespace bw
