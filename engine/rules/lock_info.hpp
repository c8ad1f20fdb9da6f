// What a character can do about a lock: the text of what a lock asks for, and how far a character's
// skill lies from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/state/character_sheet.hpp"

namespace bw {

// "Lockpicking 40": the skill's name (its id when stats.json has no such skill), a blank and the
// value in decimal.
std::string lockRequirementText(const ContentDB& db, std::string_view skill, std::int32_t value);

// The sheet's effective value of the skill less the value the lock needs for it; in 64 bits, so that
// a skill clamped at the bottom of the int32 range still compares below any need.
std::int64_t lockMargin(const ContentDB& db, const CharacterSheet& sheet, std::string_view skill, std::int32_t needed);

}  // namespace bw
