// The day's water for the players and their companions.
#include "engine/sim/tick/tick_water_upkeep.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/group_best_skill.hpp"
#include "engine/state/day_clock.hpp"

namespace bw {
namespace {

constexpr std::uint64_t kDrinkTickEvery = 30;

// Who drinks and whose water pays for it. The stage adds and removes no entity, so the pointers
// into the entity list stay good while it runs.
struct Drinker {
    Entity* drinker;
    Entity* payer;
};

std::vector<Drinker> drinkers(GameState& state, const ContentDB& db) {
    std::vector<Drinker> pairs;
    for (const PlayerSlot& slot : state.players) {
        Entity* character = state.findEntity(slot.entity);
        if (character && character->sheet && character->inventory && isStanding(*character))
            pairs.push_back({character, character});
    }
    if (!db.config.upkeep.companions) return pairs;
    for (const PartyMember& member : state.party) {
        if (member.status != PartyStatus::Active) continue;
        Entity* companion = state.findEntity(member.entity);
        if (!companion || !companion->sheet || !isStanding(*companion)) continue;
        Entity* leader = state.playerCharacter(member.leader);
        if (leader && leader->inventory && isStanding(*leader)) pairs.push_back({companion, leader});
    }
    return pairs;
}

void setParched(Entity& drinker, std::int32_t days, EventList& events) {
    drinker.sheet->parched = days;
    events.push_back(ParchedChanged{drinker.id, days});
}

void takeOneDay(GameState& state, const ContentDB& db, const std::vector<Drinker>& pairs, EventList& events) {
    const WaterUpkeep& upkeep = db.config.upkeep;
    const std::int32_t day = ++state.upkeepDay;
    const bool road = state.onWorldMap && upkeep.roadLitres > 0 &&
                      (upkeep.roadSkill.empty() || groupBestSkill(state, db, upkeep.roadSkill) < upkeep.roadSkillAt);
    std::vector<WaterPaid> paid;  // one per payer, in the order of their first payment
    for (const Drinker& pair : pairs) {
        std::int32_t& water = pair.payer->inventory->water;
        if (water < upkeep.litres) {
            setParched(*pair.drinker, clampedSum(pair.drinker->sheet->parched, 1), events);
            continue;
        }
        // The road's extra never takes more than is left after the day's litres.
        const std::int32_t cost = upkeep.litres + (road ? std::min(water - upkeep.litres, upkeep.roadLitres) : 0);
        water -= cost;
        auto entry = std::find_if(paid.begin(), paid.end(),
                                  [&](const WaterPaid& p) { return p.payer == pair.payer->id; });
        if (entry == paid.end()) entry = paid.insert(paid.end(), WaterPaid{pair.payer->id, 0, 0, road, day, 0});
        entry->litres = clampedSum(entry->litres, cost);
        entry->drinkers += 1;
        entry->waterLeft = water;
        if (pair.drinker->sheet->parched > 0) setParched(*pair.drinker, 0, events);
    }
    for (WaterPaid& entry : paid) events.push_back(std::move(entry));
}

}  // namespace

void tickWaterUpkeep(GameState& state, const ContentDB& db, EventList& events) {
    const WaterUpkeep& upkeep = db.config.upkeep;
    if (upkeep.litres <= 0) return;
    const bool drinkTick = state.tick % kDrinkTickEvery == 0;
    const std::int32_t today = dayNumber(&state, db);
    if (state.upkeepDay < 1 || state.upkeepDay > today) state.upkeepDay = today;
    if (state.upkeepDay == today && !drinkTick) return;

    const std::vector<Drinker> pairs = drinkers(state, db);
    while (state.upkeepDay < today) takeOneDay(state, db, pairs, events);
    if (!drinkTick) return;
    // A parched character drinks within 30 ticks of water coming to hand, without the road's extra.
    for (const Drinker& pair : pairs) {
        std::int32_t& water = pair.payer->inventory->water;
        if (pair.drinker->sheet->parched <= 0 || water < upkeep.litres) continue;
        water -= upkeep.litres;
        setParched(*pair.drinker, 0, events);
    }
}

}  // namespace bw
