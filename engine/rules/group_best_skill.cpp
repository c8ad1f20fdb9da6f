// The group's best value of a skill.
#include "engine/rules/group_best_skill.hpp"

#include <algorithm>

#include "engine/rules/perk_effects.hpp"

namespace bw {

std::int32_t groupBestSkill(const GameState& state, const ContentDB& db, std::string_view skill) {
    // Starting from 0 sets the floor: a group whose skills are -5 and -2 yields 0.
    std::int32_t best = 0;
    const auto consider = [&](std::uint32_t id) {
        const Entity* entity = state.findEntity(id);
        if (entity != nullptr && entity->sheet && !isDead(*entity))
            best = std::max(best, skillValue(db, *entity->sheet, skill));
    };
    for (const PlayerSlot& slot : state.players) consider(slot.entity);
    // Members who are not active keep their party entry, so status is checked before the entity is
    // considered. An entity met twice does no harm, since only the maximum is kept.
    for (const PartyMember& member : state.party)
        if (member.status == PartyStatus::Active) consider(member.entity);
    return best;
}

}  // namespace bw
