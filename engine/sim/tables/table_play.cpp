// The three games of a gambling table and the settling of each hand.
#include "engine/sim/tables/table_play.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/rules/table_view.hpp"
#include "engine/rules/world_variables.hpp"
#include "engine/sim/effects/effect_runner.hpp"
#include "engine/sim/tables/table_seat.hpp"

namespace bw {
namespace {

// Plays one action on the table held in the state. A bet takes the stake from the player's water,
// rolls for a cheat being seen, then starts the game. The wheel and the dice settle at once, while
// the cards can stay out over later hit and stand actions, with the deck and both hands kept in
// the TableState. Hands played to a result end in settleBet; a seen cheat is closed by cheatSeen
// instead. The helpers use state.table unchecked, so it must be set before they run.
constexpr std::int32_t kNineteen = 19;
// The dealer draws while its total is below this: on 14 it takes a card, on 15 it stops.
constexpr std::int32_t kDealerStands = 15;
constexpr std::int32_t kBigWinStakes = 5;  // a net win of this many minimum stakes draws the pit boss's eye

// A player without a character gives 0, so the tallies and effects that want an actor can still
// run.
std::uint32_t actorOf(const GameState& state, std::uint8_t player) {
    const Entity* character = state.playerCharacter(player);
    return character != nullptr ? character->id : 0;
}

// Water never drops below 0, and the event carries the change that took place, not the one asked
// for: 3 L with a delta of -5 leaves 0 and reports -3. No change means no event.
void changeWater(GameState& state, std::uint8_t player, std::int32_t delta, EventList& events) {
    Entity* character = state.playerCharacter(player);
    if (character == nullptr || !character->inventory || delta == 0) return;
    std::int32_t& water = character->inventory->water;
    const std::int32_t after = std::max(0, clampedSum(water, delta));
    if (after == water) return;
    events.push_back(WaterChanged{character->id, clampedInt32(std::int64_t{after} - water)});
    water = after;
}

// A product too large for 32 bits stops at the limit instead of wrapping round to a negative
// payout.
std::int32_t times(std::int32_t stake, std::int64_t factor) { return clampedInt32(saturatedProduct(stake, factor)); }

std::string settledSuffix(std::int32_t net) {
    if (net > 0) return " You win " + std::to_string(net) + " L.";
    // Widened before the sign is turned, because the negative of the smallest 32-bit value does
    // not fit in 32 bits.
    if (net < 0) return " You lose " + std::to_string(-std::int64_t{net}) + " L.";
    return " Your stake comes back.";
}

// The deck must hold a card, as back and pop_back on an empty vector are undefined. hit and stand
// test for that first; deal draws four from a fresh deck of forty.
std::int32_t takeCard(std::vector<std::int32_t>& deck) {
    const std::int32_t card = deck.back();
    deck.pop_back();
    return card;
}

// Forty cards, each value four times, shuffled from the end so a seeded generator deals the same
// hands anywhere.
std::vector<std::int32_t> shuffledDeck(Rng& rng) {
    std::vector<std::int32_t> deck;
    for (std::int32_t value = 1; value <= 10; ++value) deck.insert(deck.end(), 4, value);
    // A Fisher-Yates shuffle: the last open position swaps with any position up to and including
    // itself. The first round swaps index 39 with one of 0 to 39, the last swaps index 1 with 0 or
    // 1. Changing the direction or the range would change the hands a seed deals.
    for (std::uint32_t i = static_cast<std::uint32_t>(deck.size()); i >= 2; --i)
        std::swap(deck[i - 1], deck[rng.below(i)]);
    return deck;
}

void leave(GameState& state, std::uint8_t player, EventList& events) {
    // Pushed before the reset, which destroys the seat the table id is read from.
    events.push_back(LeftTable{player, state.table->table});
    state.table.reset();
}

// Ends the hand. A player over nineteen loses before the dealer draws, so the dealer's cards and
// the deck stay as they were; otherwise the dealer draws up to its limit and the totals are
// compared.
void stand(GameState& state, const ContentDB& db, const GamblingTable& table, std::uint8_t player,
           EventList& events) {
    TableState& seat = *state.table;
    const std::int32_t total = handTotal(seat.hand);
    const std::int32_t stake = seat.stake;
    if (total > kNineteen) {
        settleBet(state, db, table, player, stake, 0, "Over: " + std::to_string(total) + ".", events);
        return;
    }
    while (handTotal(seat.dealer) < kDealerStands && !seat.deck.empty()) seat.dealer.push_back(takeCard(seat.deck));
    const std::int32_t dealer = handTotal(seat.dealer);
    // The payout includes the stake. With 10 staked, 17 against 16 or against a dealer over
    // nineteen pays 20, 17 against 17 gives back 10, and 17 against 18 pays 0.
    const std::int32_t payout = dealer > kNineteen || dealer < total ? times(stake, 2) : dealer == total ? stake : 0;
    settleBet(state, db, table, player, stake, payout,
              "You " + std::to_string(total) + ", the Vantry " + std::to_string(dealer) + ".", events);
}

void hit(GameState& state, const ContentDB& db, const GamblingTable& table, std::uint8_t player,
         EventList& events) {
    TableState& seat = *state.table;
    // A deck cannot run out in a real hand; a state that says otherwise leaves the hand as it is.
    if (!seat.deck.empty()) {
        const std::int32_t card = takeCard(seat.deck);
        seat.hand.push_back(card);
        addTableLine(seat,
                     "A " + std::to_string(card) + ". You're on " + std::to_string(handTotal(seat.hand)) + ".",
                     events);
    }
    // Nineteen or more ends the hand without a stand action of its own; stand then settles it as a
    // comparison or as a loss.
    if (handTotal(seat.hand) >= kNineteen) stand(state, db, table, player, events);
}

// True when the cheat is seen: the stake stays on the cloth and the action ends.
bool cheatSeen(GameState& state, const ContentDB& db, const GamblingTable& table, std::uint8_t player,
               EventList& events) {
    const std::uint32_t actor = actorOf(state, player);
    // Added before the chance is worked out, so this attempt already counts towards its own risk,
    // and the heat stays even if the cheat goes unseen.
    addToVar(state, db, table.heatVar, table.cheatHeat, actor, events);
    const Entity* character = state.playerCharacter(player);
    // Starts at 60, loses half the cheat skill and gains 3 for each point of heat. Skill 50 with
    // heat now at 4 gives 60 - 25 + 12 = 47.
    std::int64_t chance = 60;
    if (character != nullptr && character->sheet && !table.cheatSkill.empty())
        chance -= skillValue(db, *character->sheet, table.cheatSkill) / 2;
    if (!table.heatVar.empty()) chance += std::int64_t{getVar(&state, db, table.heatVar)} * 3;
    // The chance is held to 5 to 90, so neither a high skill nor a high heat settles the matter
    // alone.
    if (!state.rng.chance(static_cast<std::int32_t>(std::clamp<std::int64_t>(chance, 5, 90)))) return false;

    // Taken before the seat forgets it, so the tally, the last result and the event all show the loss.
    const std::int32_t stake = state.table->stake;
    state.table->stake = 0;
    state.table->playing = false;
    state.table->lastNet = -stake;
    addToVar(state, db, table.lostVar, stake, actor, events);
    // Comes on top of the heat added before the roll, four times cheatHeat in all: with 2
    // configured, 2 + 6 = 8.
    addToVar(state, db, table.heatVar, times(table.cheatHeat, 3), actor, events);
    addToVar(state, db, table.caughtVar, 1, actor, events);
    addTableLine(*state.table,
                 (table.dealer.empty() ? std::string("The dealer") : table.dealer) +
                     " puts a hand flat on your stake. Seen. It stays on the cloth.",
                 events);
    events.push_back(HandSettled{player, table.id, -stake});
    // The configured effects run last, when the hand is closed and the tallies are up to date.
    runEffects(state, db, table.onCaught, actor, events);
    return true;
}

void spinWheel(GameState& state, const ContentDB& db, const GamblingTable& table, std::uint8_t player,
               std::int32_t bet, EventList& events) {
    const bool rigged = varAboveZero(state, db, table.rigVar);
    const std::int32_t slot = static_cast<std::int32_t>(state.rng.below(kWheelSlots));
    state.table->slot = slot;
    // Rigging changes what kind a slot counts as, not how the slot is drawn, so the generator
    // moves on the same way either way.
    const std::int32_t kind = wheelSlotKind(slot, rigged);
    const std::int32_t stake = state.table->stake;
    // The payout includes the stake: 10 on kWheelVantry pays 50 for a net of 40, and 10 on another
    // kind pays 20 for a net of 10.
    const std::int32_t payout = kind != bet ? 0 : times(stake, bet == kWheelVantry ? 5 : 2);
    // Indexed by kind, so the order must follow the numbers wheelSlotKind returns.
    static constexpr const char* kNames[] = {"WATER", "DUST", "the VANTRY"};
    settleBet(state, db, table, player, stake, payout,
              "Vov Odurav slows on " + std::to_string(slot) + ", " + kNames[kind] + ".", events);
}

void throwDice(GameState& state, const ContentDB& db, const GamblingTable& table, std::uint8_t player,
               std::int32_t bet, bool cheat, EventList& events) {
    Rng& rng = state.rng;
    std::int32_t die1 = 0;
    std::int32_t die2 = 0;
    // Loaded dice land where the bet wants them.
    if (cheat && bet == 0) {
        // A 1 with a 2 to 4 makes 3 to 5, inside the 6 or less that bet 0 needs, for one draw
        // instead of the two of a fair throw.
        die1 = 1;
        die2 = 2 + static_cast<std::int32_t>(rng.below(3));
    } else if (cheat && bet == 1) {
        // Makes exactly 7 and draws nothing from the generator.
        die1 = 3;
        die2 = 4;
    } else if (cheat) {
        // A 6 with a 3 to 6 makes 9 to 12, inside the 8 or more that wins the remaining bet.
        die1 = 6;
        die2 = 3 + static_cast<std::int32_t>(rng.below(4));
    } else {
        die1 = 1 + static_cast<std::int32_t>(rng.below(6));
        die2 = 1 + static_cast<std::int32_t>(rng.below(6));
    }
    state.table->die1 = die1;
    state.table->die2 = die2;
    const std::int32_t sum = die1 + die2;
    const std::int32_t stake = state.table->stake;
    std::int32_t payout = 0;
    // Bet 0 wins on 2 to 6, bet 1 on exactly 7 and bet 2 on 8 to 12, so one bet at most wins on a
    // throw. Fair dice give 15, 6 and 15 of the 36 throws, and the 7 pays five times the stake,
    // not two.
    if ((bet == 0 && sum <= 6) || (bet == 2 && sum >= 8)) payout = times(stake, 2);
    if (bet == 1 && sum == 7) payout = times(stake, 5);
    settleBet(state, db, table, player, stake, payout,
              std::to_string(die1) + " and " + std::to_string(die2) + ": " + std::to_string(sum) + ".", events);
}

void deal(GameState& state, const ContentDB& db, const GamblingTable& table, std::uint8_t player, bool cheat,
          EventList& events) {
    TableState& seat = *state.table;
    seat.deck = shuffledDeck(state.rng);
    seat.hand.clear();
    seat.dealer.clear();
    seat.hand.push_back(takeCard(seat.deck));
    seat.hand.push_back(takeCard(seat.deck));
    seat.dealer.push_back(takeCard(seat.deck));
    seat.dealer.push_back(takeCard(seat.deck));
    seat.playing = true;
    // Nothing here reads the mark: it is there for the game to show a marked deck.
    seat.marked = cheat;
    addTableLine(seat,
                 "Dealt: " + std::to_string(seat.hand[0]) + " and " + std::to_string(seat.hand[1]) +
                     ". The Vantry shows " + std::to_string(seat.dealer[0]) + ".",
                 events);
    // Any other total leaves the hand out, with playing still set, for hit or stand to finish.
    if (handTotal(seat.hand) != kNineteen) return;
    const std::int32_t stake = seat.stake;
    // A dealer who also has nineteen returns the stake. Otherwise the player gets the stake and
    // one and a half times it, rounded down: 10 pays 10 + 15 = 25, and 5 pays 5 + 7 = 12.
    if (handTotal(seat.dealer) == kNineteen)
        settleBet(state, db, table, player, stake, stake, "Nineteen each.", events);
    else
        settleBet(state, db, table, player, stake, clampedInt32(std::int64_t{stake} + std::int64_t{stake} * 3 / 2),
                  "A natural nineteen.", events);
}

void bet(GameState& state, const ContentDB& db, const GamblingTable& table, const TableAction& action,
         std::uint8_t player, EventList& events) {
    const bool cheat = action.action == table_action::kCheat;
    // The stake leaves the player's water before the outcome is known, which is why every payout
    // includes it.
    changeWater(state, player, -action.stake, events);
    // Set before the cheat roll and the games, since they read the stake from the seat.
    state.table->stake = state.table->lastStake = action.stake;
    // A seen cheat has already closed the hand and recorded the loss, so no game may follow it.
    if (cheat && cheatSeen(state, db, table, player, events)) return;
    switch (table.game) {
        case TableGame::Wheel:
            spinWheel(state, db, table, player, action.bet, events);
            break;
        case TableGame::Pips:
            throwDice(state, db, table, player, action.bet, cheat, events);
            break;
        case TableGame::Tally:
            deal(state, db, table, player, cheat, events);
            break;
    }
}

}  // namespace

// The payout is the whole sum handed back, as the stake was taken at the bet; net serves the
// tallies, the line and the event. A stake of 10 with a payout of 20 adds 20 to the water and
// reports 10.
void settleBet(GameState& state, const ContentDB& db, const GamblingTable& table, std::uint8_t player,
               std::int32_t stake, std::int32_t payout, const std::string& line, EventList& events) {
    if (payout > 0) changeWater(state, player, payout, events);
    const std::int32_t net = clampedInt32(std::int64_t{payout} - stake);
    TableState& seat = *state.table;
    seat.lastNet = net;
    seat.stake = 0;
    seat.playing = false;
    seat.hands = clampedSum(seat.hands, 1);
    const std::uint32_t actor = actorOf(state, player);
    if (net > 0) addToVar(state, db, table.wonVar, net, actor, events);
    if (net < 0) addToVar(state, db, table.lostVar, clampedInt32(-std::int64_t{net}), actor, events);
    // With a minimum stake of 4 a net win of 20 counts and 19 does not. The test for a gain keeps
    // a returned stake from counting when the minimum is 0.
    if (net > 0 && net >= saturatedProduct(table.minStake, kBigWinStakes))
        addToVar(state, db, table.heatVar, table.heatPerBigWin, actor, events);
    addTableLine(*state.table, line + settledSuffix(net), events);
    events.push_back(HandSettled{player, table.id, net});
}

// With no table in the state, or an id the configuration does not have, nothing changes and the
// list is empty. Whether the action suits the moment is the validator's to judge, not checked
// again here.
EventList tableActionApply(GameState& state, const ContentDB& db, const TableAction& action, std::uint8_t player) {
    EventList events;
    if (!state.table) return events;
    const GamblingTable* table = findGamblingTable(db.config, state.table->table);
    if (table == nullptr) return events;
    switch (action.action) {
        case table_action::kLeave:
            leave(state, player, events);
            break;
        case table_action::kHit:
            hit(state, db, *table, player, events);
            break;
        case table_action::kStand:
            stand(state, db, *table, player, events);
            break;
        case table_action::kBet:
        case table_action::kCheat:
            bet(state, db, *table, action, player, events);
            break;
        default:
            break;
    }
    return events;
}

EventList applyTableAction(const ApplyContext& context, const TableAction& command) {
    return tableActionApply(context.state, context.db, command, context.player);
}

}  // namespace bw
