// Standings with factions, kept in the state's sorted `reputation` list.
#include "engine/rules/reputation.hpp"

#include <algorithm>

#include "engine/content/clamped_int32.hpp"

namespace bw {

namespace {

constexpr std::int32_t kLowestStanding = -100;
constexpr std::int32_t kHighestStanding = 100;

// Binary search for the first entry whose id is not less than the faction, which is also where a
// missing one belongs. It works only while the list stays sorted by id, and it can answer end() or
// another faction's entry, so callers compare the id before using it. As a template it serves both
// the const and the mutable list.
template <class Standings>
auto standingPosition(Standings& standings, std::string_view faction) {
    // Compared as two views: clang 14 rejects std::string < std::string_view here.
    return std::lower_bound(standings.begin(), standings.end(), faction,
                            [](const FactionStanding& entry, std::string_view key) {
                                return std::string_view(entry.faction) < key;
                            });
}

// A delta to one faction; the shift is recorded only when the standing moved.
void applyDelta(GameState& state, const ContentDB& db, std::string_view faction, std::int32_t delta,
                std::vector<ReputationShift>& shifts) {
    // A change of 1 or -1 halves to 0, so it stops here for allies and rivals.
    if (delta == 0 || db.findFaction(faction) == nullptr) return;
    const std::int32_t before = reputationOf(&state, db, faction);
    setReputation(state, db, faction, clampedSum(before, delta));
    // Read back because storing clamps: 95 plus 10 records a shift from 95 to 100, and a further
    // gain at 100 records none.
    const std::int32_t after = reputationOf(&state, db, faction);
    if (after != before) shifts.push_back(ReputationShift{std::string(faction), before, after});
}

}  // namespace

std::int32_t reputationOf(const GameState* state, const ContentDB& db, std::string_view faction) {
    if (state != nullptr && !state->reputation.empty()) {
        const auto it = standingPosition(state->reputation, faction);
        if (it != state->reputation.end() && it->faction == faction) return it->value;
    }
    // Not stored yet: the starting value counts until the first set adds an entry, which then
    // takes precedence.
    if (const FactionDef* def = db.findFaction(faction)) return def->startingReputation;
    return 0;
}

void setReputation(GameState& state, const ContentDB& db, std::string_view faction, std::int32_t value) {
    if (db.findFaction(faction) == nullptr) return;
    const std::int32_t stored = std::clamp(value, kLowestStanding, kHighestStanding);
    const auto it = standingPosition(state.reputation, faction);
    if (it != state.reputation.end() && it->faction == faction) {
        it->value = stored;
    } else {
        // Inserting at the search position keeps the list sorted and each faction in it once.
        state.reputation.insert(it, FactionStanding{std::string(faction), stored});
    }
}

std::int32_t adjustReputation(GameState& state, const ContentDB& db, std::string_view faction, std::int32_t amount) {
    if (db.findFaction(faction) == nullptr) return 0;
    setReputation(state, db, faction, clampedSum(reputationOf(&state, db, faction), amount));
    return reputationOf(&state, db, faction);
}

std::vector<ReputationShift> changeReputation(GameState& state, const ContentDB& db, std::string_view faction,
                                              std::int32_t amount) {
    std::vector<ReputationShift> shifts;
    const FactionDef* def = db.findFaction(faction);
    if (def == nullptr || amount == 0) return shifts;
    applyDelta(state, db, faction, amount, shifts);
    // Division drops the fraction toward zero: 5 gives allies 2 and rivals -2, while -5 gives
    // allies -2 and leaves rivals alone.
    const std::int32_t half = amount / 2;
    for (const std::string& ally : def->allies) applyDelta(state, db, ally, half, shifts);
    if (amount > 0)
        for (const std::string& rival : def->rivals) applyDelta(state, db, rival, -half, shifts);
    return shifts;
}

const ReputationTier* tierForValue(const ContentDB& db, std::int32_t value) {
    const ReputationTier* found = nullptr;
    // No early exit, so list order decides: with minimums -100, 0 and 50 in that order, 30 ends on
    // the second tier.
    for (const ReputationTier& tier : db.config.reputation)
        if (tier.min <= value) found = &tier;
    return found;
}

const ReputationTier* reputationTier(const GameState* state, const ContentDB& db, std::string_view faction) {
    // Without this, an id naming no faction would read as standing 0 and get that tier, as an
    // unknown non-empty id still does.
    if (faction.empty()) return nullptr;
    return tierForValue(db, reputationOf(state, db, faction));
}

}  // namespace bw
