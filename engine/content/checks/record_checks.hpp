// Checks of single content records that their field lists can't express: minigame kinds that
// exist, conditions whose shape holds, exits that land on a spawn point, achievements that can be
// earned, rare death styles that can show up. Each reports under the file it is given.
#pragma once

#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// The task's minigame and `when`, then each sign line's `when`.
void validateObjectTemplate(const ObjectTemplate& object, Diagnostics& diagnostics, std::string_view file);

// Each exit into a map of maps/ that names a spawn point must find it there; exits into unknown
// maps, prefabs or the survey map alone are not looked at.
void validateMapExits(const MapDoc& map, const ContentDB& db, Diagnostics& diagnostics, std::string_view file);

// The lock minigame of each skill (attributes have none); under "stats.json".
void validateSkillMinigames(const StatsFile& stats, Diagnostics& diagnostics);

// The minigame of every choice of every node.
void validateDialogueMinigames(const Dialogue& dialogue, Diagnostics& diagnostics, std::string_view file);

// Something must earn it (a condition, a counter or both), and a counter needs a count.
void validateAchievement(const AchievementDef& achievement, Diagnostics& diagnostics, std::string_view file);

// A warning for a rare style below tier 3, which the picker never draws.
void validateDeathStyle(const DeathStyle& style, Diagnostics& diagnostics, std::string_view file);

}  // namespace bw
