// A key opens for the whole party: whichever player carries it, the actor (an NPC or companion too)
// gets through. The minigame is only ever offered to a player's own character, since only a player
// can play it; everyone else falls back to the plain test.
#include "engine/sim/interaction/locks.hpp"

#include <optional>
#include <string>

#include "engine/content/db/content_names.hpp"
#include "engine/rules/lock_info.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/sim/command/command_checks.hpp"

namespace bw {
namespace {

// Looks through player slots only, so a key in a companion's own inventory doesn't count. A slot
// without an entity or inventory is skipped, and the key isn't used up.
bool partyCarriesKey(const GameState& state, std::string_view key) {
    for (const PlayerSlot& slot : state.players) {
        const Entity* character = state.findEntity(slot.entity);
        if (character && character->inventory && carries(*character->inventory, key, 1)) return true;
    }
    return false;
}

// The first skill in `lockSkills` order to reach its threshold wins, not the highest. Equal is
// enough: 40 against a needed 40 opens, 39 doesn't.
std::optional<LockSkill> skillThatOpens(const ContentDB& db, const CharacterSheet& sheet, const LockDef& lock) {
    for (const LockSkill& candidate : lockSkills(lock))
        if (!candidate.skill.empty() && skillValue(db, sheet, candidate.skill) >= candidate.needed) return candidate;
    return std::nullopt;
}

// With two skills and a key the text reads "locked (A or B, or the K)"; with only a key, "locked
// (the K)"; with neither, plain "locked".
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

// The order matters: a carried key opens at once and spares a player the minigame, and the plain
// test comes last.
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
    // Null for a missing actor or one without a sheet: both skill routes are then skipped, though
    // a party key has already had its chance.
    const CharacterSheet* sheet = entity && entity->sheet ? &*entity->sheet : nullptr;
    if (sheet && isPlayerEntity(*entity)) {
        if (const std::optional<LockSkill> offer = nearestLockSkill(db, *sheet, lock, true)) {
            // Returning here keeps the plain test from opening the lock before the minigame is
            // played; `applyPickLock` unlocks it later.
            events.push_back(LockMinigame{actor, std::string(objectId), offer->skill, offer->needed});
            return false;
        }
    }
    if (sheet) {
        // A player with no minigame offer also gets this test.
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
