// Lock requirements and how near a character comes to them.
#include "engine/rules/lock_info.hpp"

#include "engine/content/db/content_names.hpp"
#include "engine/rules/perk_effects.hpp"

namespace bw {
namespace {

// A margin short of the need by more than this is out of reach even in a minigame.
constexpr std::int64_t kMinigameSlack = -25;

}  // namespace

std::string lockRequirementText(const ContentDB& db, std::string_view skill, std::int32_t value) {
    return skillName(db, skill) + " " + std::to_string(value);
}

std::array<LockSkill, 2> lockSkills(const LockDef& lock) {
    return {LockSkill{lock.skill, lock.value}, LockSkill{lock.orSkill, lock.orValue}};
}

std::optional<LockSkill> nearestLockSkill(const ContentDB& db, const CharacterSheet& sheet, const LockDef& lock,
                                          bool withMinigame) {
    std::optional<LockSkill> nearest;
    std::int64_t best = kMinigameSlack - 1;
    for (const LockSkill& candidate : lockSkills(lock)) {
        if (candidate.skill.empty()) continue;
        if (withMinigame) {
            const StatDef* def = findStatDef(db.stats.skills, candidate.skill);
            if (!def || def->minigame.empty()) continue;
        }
        // In 64 bits: a skill clamped at the bottom of the int32 range still compares below any need.
        const std::int64_t margin = std::int64_t{skillValue(db, sheet, candidate.skill)} - candidate.needed;
        if (margin <= best) continue;
        best = margin;
        nearest = candidate;
    }
    return nearest;
}

LockInfo lockInfo(const GameState& state, const ContentDB& db, const MapDoc& map, const Entity& actor,
                  std::string_view target, std::uint8_t player) {
    LockInfo info;
    info.target = findInteractTarget(state, db, map, target, player);
    if (!info.target || !info.target->placement || !info.target->placement->lock || !actor.sheet) return info;
    info.lock = info.target->placement->lock;
    if (const std::optional<LockSkill> nearest = nearestLockSkill(db, *actor.sheet, *info.lock, false)) {
        info.skill = nearest->skill;
        info.needed = nearest->needed;
    }
    return info;
}

}  // namespace bw
