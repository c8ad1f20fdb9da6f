// Storing NPCs under (map, instance), and removing an entity from the current map.
#include "engine/state/npc_storage.hpp"

#include <algorithm>
#include <string_view>
#include <tuple>

namespace bw {
namespace {

using NpcKey = std::tuple<std::string_view, std::string_view>;

// The key views the record's own strings, so it costs no copy but holds good only while that
// record stays in place unchanged.
NpcKey keyOf(const NpcState& stored) { return {stored.map, stored.instance}; }

std::vector<NpcState>::const_iterator lowerBound(const std::vector<NpcState>& states, const NpcKey& key) {
    return std::lower_bound(states.begin(), states.end(), key,
                            [](const NpcState& held, const NpcKey& wanted) { return keyOf(held) < wanted; });
}

}  // namespace

void saveNpcState(GameState& state, const Entity& entity) {
    NpcState stored{state.map, entity.instance, entity.pos, entity.facing, entity.sheet, entity.inventory,
                    entity.combat};
    // The binary search needs `npcStates` sorted by map, then instance; inserting at the place it
    // finds keeps that order.
    const auto at = lowerBound(state.npcStates, keyOf(stored));
    const auto index = at - state.npcStates.cbegin();
    // The key views the strings of `stored`, so the comparison has to be over before either branch
    // moves `stored` away.
    if (at != state.npcStates.cend() && keyOf(*at) == keyOf(stored))
        state.npcStates[static_cast<std::size_t>(index)] = std::move(stored);
    else
        state.npcStates.insert(state.npcStates.begin() + index, std::move(stored));
}

const NpcState* findNpcState(const GameState& state, std::string_view map, std::string_view instance) {
    const NpcKey key{map, instance};
    const auto at = lowerBound(state.npcStates, key);
    // The lower bound may be the next greater key, hence the equality check. The pointer goes into
    // `npcStates`, so a later save that inserts may leave it dangling.
    return at != state.npcStates.cend() && keyOf(*at) == key ? &*at : nullptr;
}

// A removed NPC is stored as fled, so that it never comes back on a later visit.
void GameState::removeEntity(std::uint32_t id) {
    const auto at = std::find_if(entities.begin(), entities.end(), [&](const Entity& e) { return e.id == id; });
    if (at == entities.end()) return;
    // Set before the save, which copies the combat record as it stands.
    if (at->combat) at->combat->fled = true;
    if (!at->instance.empty()) saveNpcState(*this, *at);
    entities.erase(at);
}

}  // namespace bw
