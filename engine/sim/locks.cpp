// A key opens for the whole party: whichever player carries it, the actor (an NPC or companion too)
// gets through. The minigame is only ever offered to a player's own character, since only a player
// can play it; everyone else falls back to the plain test.
#include "engine/sim/locks.hpp"

#include <optional>
#include <string>

#include "engine/content/db/content_names.hpp"
#include "engine/rules/lock_info.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/sim/command_checks.hpp"

namespace bw {
namespace {

// A skill of the lock and the value it needs.
struct LockSkill {
    std::string_view skill;
    std::int32_t needed = 0;
};

bool partyCarriesKey(const GameState& state, std::string_view key) {
    for (const PlayerSlot& slot : state.players) {
        const Entity* character = state.findEntity(slot.entity);
        if (character && character->inventory && carries(*character->inventory, key, 1)) return true;
    }
    return false;
}

// A margin short of the need by more than this is out of reach even in a minigame.
constexpr std::int64_t kMinigameSlack = -25;

// The skill whose minigame to offer: the first has it on a tie, the second only when strictly
// closer to its need.
std::optional<LockSkill> minigameSkill(const ContentDB& db, const CharacterSheet& sheet, const LockDef& lock) {
    std::optional<LockSkill> choice;
    std::int64_t best = -1000;
    for (const LockSkill candidate : {LockSkill{lock.skill, lock.value}, LockSkill{lock.orSkill, lock.orValue}}) {
        if (candidate.skill.empty()) continue;
        const StatDef* def = findStatDef(db.stats.skills, candidate.skill);
        if (!def || def->minigame.empty()) continue;
        const std::int64_t margin = lockMargin(db, sheet, candidate.skill, candidate.needed);
        if (margin < kMinigameSlack || (choice && margin <= best)) continue;
        choice = candidate;
        best = margin;
    }
    return choice;
}

std::optional<LockSkill> skillThatOpens(const ContentDB& db, const CharacterSheet& sheet, const LockDef& lock) {
    for (const LockSkill candidate : {LockSkill{lock.skill, lock.value}, LockSkill{lock.orSkill, lock.orValue}})
        if (!candidate.skill.empty() && skillValue(db, sheet, candidate.skill) >= candidate.needed) return candidate;
    return std::nullopt;
}

std::string refusalText(const ContentDB& db, const LockDef& lock, std::string_view keyName) {
    std::string text = "locked";
    if (!lock.skill.empty()) {
        text += " (" + lockRequirementText(db, lock.skill, lock.value);
        if (!lock.orSkill.empty()) text += " or " + lockRequirementText(db, lock.orSkill, lock.orValue);
        text += lock.key.empty() ? ")" : ", or the " + std::string(keyName) + ")";
    } else if (!lock.key.empty()) {
        text += " (the " + std::string(keyName) + ")";
    }
    return text;
}

}  // namespace

bool tryUnlock(GameState& state, const ContentDB& db, const MapDoc& map, std::uint32_t actor, const LockDef& lock,
               std::string_view objectId, EventList& events) {
    const std::string keyName = itemName(db, lock.key);
    if (!lock.key.empty() && partyCarriesKey(state, lock.key)) {
        state.unlockObject(map.id, objectId);
        events.push_back(LogLine{"Unlocked with the " + keyName + "."});
        events.push_back(Unlocked{actor, std::string(objectId), true});
        return true;
    }
    const Entity* entity = state.findEntity(actor);
    const CharacterSheet* sheet = entity && entity->sheet ? &*entity->sheet : nullptr;
    if (sheet && isPlayerEntity(*entity)) {
        if (const std::optional<LockSkill> offer = minigameSkill(db, *sheet, lock)) {
            events.push_back(LockMinigame{actor, std::string(objectId), std::string(offer->skill), offer->needed});
            return false;
        }
    }
    if (sheet) {
        if (const std::optional<LockSkill> gives = skillThatOpens(db, *sheet, lock)) {
            state.unlockObject(map.id, objectId);
            events.push_back(LogLine{"The lock gives (" + lockRequirementText(db, gives->skill, gives->needed) + ")."});
            events.push_back(Unlocked{actor, std::string(objectId), false});
            return true;
        }
    }
    events.push_back(Refused{actor, std::string(objectId), refusalText(db, lock, keyName)});
    return false;
}

}  // namespace bw
