// What a character can do about a lock: the text of what a lock asks for, the lock skill a
// character comes nearest with, and the whole picture for a target (`LockInfo`).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/rules/interact_target.hpp"
#include "engine/state/character_sheet.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// "Lockpicking 40": the skill's name (its id when stats.json has no such skill), a blank and the
// value in decimal.
std::string lockRequirementText(const ContentDB& db, std::string_view skill, std::int32_t value);

// One of a lock's two skills and the value it needs.
struct LockSkill {
    std::string skill;  // empty: the lock has no such skill
    std::int32_t needed = 0;
};

// `skill` and `orSkill`, in the order they are tried.
std::array<LockSkill, 2> lockSkills(const LockDef& lock);

// The lock's skill (`skill`, then `orSkill`) that the sheet's effective value comes nearest to
// meeting, or exceeds by most, among those it falls short of by 25 at most: near enough to try the
// minigame. The first wins a tie. With `withMinigame`, only skills whose definition has a minigame.
std::optional<LockSkill> nearestLockSkill(const ContentDB& db, const CharacterSheet& sheet, const LockDef& lock,
                                          bool withMinigame);

// What a character could do about the lock of a target, for the screens and for PickLock.
struct LockInfo {
    std::optional<InteractTarget> target;  // what the id names, as the player sees the map
    std::optional<LockDef> lock;  // absent unless the target is an object with a lock and the actor has a sheet
    std::string skill;            // the actor's nearest lock skill (nearestLockSkill); empty: none
    std::int32_t needed = 0;      // what that skill needs
};

// Keys and minigames play no part here.
LockInfo lockInfo(const GameState& state, const ContentDB& db, const MapDoc& map, const Entity& actor,
                  std::string_view target, std::uint8_t player);

}  // namespace bw
