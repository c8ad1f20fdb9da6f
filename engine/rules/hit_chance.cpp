// Every term is summed in 64 bits: content may hold extreme penalties and the range term grows with
// the distance, which a hand-made map does not bound.
#include "engine/rules/hit_chance.hpp"

#include <algorithm>

#include "engine/rules/attack_values.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/state/line_of_sight.hpp"

namespace bw {

namespace {

// The minimum is tested first, so it wins when the limits cross: with a minimum of 60 and a
// maximum of 40, a raw 50 gives 60. After both bounds the value lies within int32, which makes the
// narrowing cast lossless.
std::int32_t heldToLimits(const CombatRules& combat, std::int64_t raw) {
    if (raw < combat.minHitChance) return combat.minHitChance;
    return static_cast<std::int32_t>(std::min<std::int64_t>(raw, combat.maxHitChance));
}

// Sums the terms without limits, so the result can be negative or above 100; callers pass it
// through heldToLimits. A null state skips the terms that depend on the map, the weather or the
// party.
std::int64_t rawHitChance(const ContentDB& db, const Entity& attacker, const Entity& target, const GameState* state) {
    const CombatRules& combat = db.config.combat;
    const AttackProfile& profile = attackProfileOf(db, attacker);
    const std::int64_t distance = chebyshevDistance(attacker.pos, target.pos);

    std::int64_t skill = 0;
    std::int64_t perk = 0;
    if (attacker.sheet) {
        skill = skillValue(db, *attacker.sheet, profile.skill);
        perk = perkTotals(db, *attacker.sheet, profile.skill).hitChance;
        if (state != nullptr && isPlayerEntity(attacker) && state->isAlone())
            perk += perkTotals(db, *attacker.sheet, "").loneHit;
    }
    // A target without a sheet has no perk defence, but its armour still counts.
    const std::int64_t defence = target.sheet ? perkTotals(db, *target.sheet, "").defense : 0;
    const std::int64_t armour = armourOf(db, target).defense;

    std::int64_t cover = 0;
    std::int64_t storm = 0;
    std::int64_t dark = 0;
    if (state != nullptr) {
        if (combat.coverPenalty > 0 && hasCover(*state, db, attacker, target)) cover = combat.coverPenalty;
        // Storm and darkness spare fights between neighbouring cells. Darkness is judged at the
        // target's cell, so an attacker standing in the dark loses nothing by it.
        if (distance >= 2) {
            if (state->isStormNow(db)) storm = db.config.weather.hitPenalty;
            if (state->isDarkAt(db, target.pos)) dark = combat.darkPenalty;
        }
    }
    // The first cell of distance is free: at distance 5 with a rangePenalty of 3 the cost is 4 * 3
    // = 12. Raising the distance to at least 1 keeps two entities on one cell from gaining a
    // bonus.
    return skill + perk + combat.hitBonus + profile.accuracy - (std::max<std::int64_t>(distance, 1) - 1) * combat.rangePenalty -
           storm - dark - cover - defence - armour;
}

// The step of -1, 0 or 1 that leads from `from` toward `to` along one axis.
int sign(std::int32_t from, std::int32_t to) { return from < to ? 1 : (from > to ? -1 : 0); }

}  // namespace

std::int32_t hitChance(const ContentDB& db, const Entity& attacker, const Entity& target, const GameState* state) {
    return heldToLimits(db.config.combat, rawHitChance(db, attacker, target, state));
}

std::int32_t aimedHitChance(const ContentDB& db, const Entity& attacker, const Entity& target, const BodyZone& zone,
                            const GameState* state) {
    // The zone modifies the chance as shown, already held to the limits, and is held again.
    return heldToLimits(db.config.combat, std::int64_t{hitChance(db, attacker, target, state)} + zone.hitModifier);
}

// Only the one cell next to the target is examined, so obstacles elsewhere along the line give no
// cover.
bool hasCover(const GameState& state, const ContentDB& db, const Entity& attacker, const Entity& target) {
    if (chebyshevDistance(attacker.pos, target.pos) < 2) return false;
    // `mapDoc` may point into the live copy this view holds, so the view has to stay in scope
    // until the end.
    const MapView view = currentMapDoc(state, db);
    const MapDoc* mapDoc = view.map();
    if (mapDoc == nullptr) return false;
    // Each axis moves by at most one cell: for a target at (10, 5) and an attacker at (7, 1) the
    // cell is (9, 4).
    const TilePos cell{target.pos.x + sign(target.pos.x, attacker.pos.x), target.pos.y + sign(target.pos.y, attacker.pos.y)};
    if (const std::string* wall = mapDoc->tileAt(MapLayer::Walls, cell)) {
        const TileDef* tile = db.findTile(*wall);
        if (tile != nullptr && tile->blocksMovement) return true;
    }
    for (const ObjectPlacement& placement : mapDoc->objects) {
        // Several objects can share the cell, so one that gives no cover doesn't end the search.
        if (placement.pos != cell) continue;
        const ObjectTemplate* object = db.findObject(placement.template_);
        if (object != nullptr && object->blocksMovement && !object->door) return true;
    }
    return false;
}

}  // namespace bw
