// What a character can do about a lock: the text of what a lock asks for and the lock skill a
// character comes nearest with.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/state/character_sheet.hpp"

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

}  // namespace bw
