// The fighting state of an actor (`CombatState`), kept on its entity and stored with an NPC whose
// map is left.
#pragma once

#include <cstdint>
#include <string>

#include "schema/schema.hpp"

namespace bw {

struct CombatState {
    std::int32_t hp = 1;  // a state made for an actor starts at its maximum
    std::int32_t ap = 0;  // left in the current turn
    bool hostile = false;
    bool dead = false;
    std::string corpse;  // the corpse variant of the death style that killed it; empty: the plain one
    std::int32_t apPenalty = 0;
    std::int32_t bossPhase = 0;
    std::int32_t attacksThisTurn = 0;
    bool hitThisFight = false;
    bool broken = false;  // its nerve broke and it runs
    bool fled = false;
    std::int32_t downed = 0;  // 0 standing; 1 yields, 2 out, 3 hurt

    bool operator==(const CombatState&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using C = CombatState;
        visit(field(&C::hp, "hp", "HP"));
        visit(field(&C::ap, "ap", "AP"));
        visit(field(&C::hostile, "hostile", "Hostile"));
        visit(field(&C::dead, "dead", "Dead"));
        visit(idField(&C::corpse, "corpse", "Corpse").omitIfDefault());
        visit(field(&C::apPenalty, "apPenalty", "AP penalty").omitIfDefault());
        visit(field(&C::bossPhase, "bossPhase", "Boss phase").omitIfDefault());
        visit(field(&C::attacksThisTurn, "attacksThisTurn", "Attacks this turn").omitIfDefault());
        visit(field(&C::hitThisFight, "hitThisFight", "Hit this fight").omitIfDefault());
        visit(field(&C::broken, "broken", "Broken (running)").omitIfDefault());
        visit(field(&C::fled, "fled", "Fled").omitIfDefault());
        visit(field(&C::downed, "downed", "Downed (1 yields, 2 out, 3 hurt)").omitIfDefault());
    }
};

}  // namespace bw
