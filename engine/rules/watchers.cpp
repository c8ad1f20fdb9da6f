// The best watcher of a faction and the chance of being noticed, worked out in 64 bits so content
// with extreme stats can't wrap the percent.
#include "engine/rules/watchers.hpp"

#include <algorithm>
#include <optional>

#include "engine/rules/entity_template.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/state/line_of_sight.hpp"

namespace bw {

Watcher bestWatcher(const GameState& state, const ContentDB& db, const MapDoc* map, const Entity& watched,
                    std::string_view faction, std::int32_t range, std::string_view witsStat) {
    Watcher best;
    std::int64_t bestDistance = 0;
    for (const Entity& npc : state.entities) {
        // Entities without a placement id are passed over, and the watched character can't be its
        // own watcher.
        if (npc.instance.empty() || npc.id == watched.id || !isStanding(npc)) continue;
        // Chebyshev distance is the larger of the two axis offsets: 3 across and 5 down is 5 away,
        // and a range of 5 still includes it.
        const std::int64_t distance = chebyshevDistance(npc.pos, watched.pos);
        if (distance > range) continue;
        const std::optional<NpcTemplate> npcTemplate = npcTemplateFor(state, db, npc);
        if (!npcTemplate || npcTemplate->faction != faction) continue;
        if (map && !state.lineOfSight(db, *map, npc.pos, watched.pos)) continue;
        const std::int32_t wits = npc.sheet && !witsStat.empty() ? attributeValue(db, *npc.sheet, witsStat) : 0;
        // The test for an empty `best` is needed because its wits start at 0 and its distance at
        // 0: a first candidate with wits of 0 or less would otherwise never be taken. An exact tie
        // changes nothing, which keeps the earlier entity.
        if (best.entity == 0 || wits > best.wits || (wits == best.wits && distance < bestDistance)) {
            best = Watcher{npc.id, wits};
            bestDistance = distance;
        }
    }
    return best;
}

std::int32_t noticeChance(const ContentDB& db, const Entity& watched, std::string_view sneakSkill, std::int32_t wits,
                          std::int32_t perWits, std::int32_t baseChance, std::int32_t divisor) {
    const std::int64_t sneak =
        watched.sheet && !sneakSkill.empty() ? skillValue(db, *watched.sheet, sneakSkill) : 0;
    // Wits 6 at 5 each, base 20, and sneak 40 over divisor 4 give 30 + 20 - 10 = 40 percent.
    // Unlike the ship chances, the result may reach 0 or 100.
    const std::int64_t chance =
        static_cast<std::int64_t>(wits) * perWits + baseChance - sneak / std::max<std::int64_t>(divisor, 1);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(chance, 0, 100));
}

}  // namespace bw
