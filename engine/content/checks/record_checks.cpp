// The checks of single records that the validate-all pass makes itself.
#include "engine/content/checks/record_checks.hpp"

#include <string>

#include "engine/content/minigames.hpp"
#include "engine/content/checks/referenced_map.hpp"
#include "engine/content/shared/condition_checks.hpp"
#include "schema/key_path.hpp"

namespace bw {

// A set of independent checks, each taking one record and adding its findings to the caller's
// list. Optional parts are skipped when absent, and conditions are handed to validateCondition,
// which looks at their structure. Only the map exits need the database, because a spawn point has
// to be sought on another map. None of the functions keeps state or relies on another having run.
void validateObjectTemplate(const ObjectTemplate& object, Diagnostics& diagnostics, std::string_view file) {
    if (object.task) {
        const TaskDef& task = *object.task;
        if (!isKnownMinigame(task.minigame))
            diagnostics.error(std::string(file), "task.minigame",
                              "no minigame '" + task.minigame + "' (see kMinigames; empty: a hold)");
        if (task.when) validateCondition(*task.when, diagnostics, file, "task.when");
    }
    if (object.sign) {
        for (std::size_t i = 0; i < object.sign->lines.size(); ++i)
            if (const auto& when = object.sign->lines[i].when)
                validateCondition(*when, diagnostics, file, joinKeyPath(indexKeyPath("sign.lines", i), "when"));
    }
}

void validateMapExits(const MapDoc& map, const ContentDB& db, Diagnostics& diagnostics, std::string_view file) {
    for (std::size_t i = 0; i < map.exits.size(); ++i) {
        const MapExit& exit = map.exits[i];
        // An exit may leave the spawn point out; there is then no name to look up.
        if (exit.targetSpawn.empty()) continue;
        const MapDoc* target = findReferencedMap(db, exit.targetMap);
        // Two different outcomes end here without a finding: the target map can't be looked into,
        // or it has the spawn point. The null test must come first, as the second half reads
        // through the pointer.
        if (target == nullptr || target->findSpawn(exit.targetSpawn) != nullptr) continue;
        diagnostics.error(std::string(file), joinKeyPath(indexKeyPath("exits", i), "targetSpawn"),
                          "map '" + exit.targetMap + "' has no spawn point '" + exit.targetSpawn + "'");
    }
}

void validateSkillMinigames(const StatsFile& stats, Diagnostics& diagnostics) {
    for (std::size_t i = 0; i < stats.skills.size(); ++i) {
        // Each skill is looked at, and the path carries its index, so two skills with the same bad
        // minigame are reported separately.
        const std::string& minigame = stats.skills[i].minigame;
        if (!isKnownMinigame(minigame))
            diagnostics.error("stats.json", joinKeyPath(indexKeyPath("skills", i), "minigame"),
                              "no minigame '" + minigame + "'");
    }
}

void validateDialogueMinigames(const Dialogue& dialogue, Diagnostics& diagnostics, std::string_view file) {
    for (std::size_t i = 0; i < dialogue.nodes.size(); ++i) {
        const std::vector<DialogueChoice>& choices = dialogue.nodes[i].choices;
        for (std::size_t j = 0; j < choices.size(); ++j) {
            // Known kinds leave before any path is built. For the first choice of the third node
            // the reported path is nodes[2].choices[0].minigame.
            if (isKnownMinigame(choices[j].minigame)) continue;
            const std::string node = indexKeyPath("nodes", i);
            diagnostics.error(std::string(file), joinKeyPath(indexKeyPath(joinKeyPath(node, "choices"), j), "minigame"),
                              "no minigame '" + choices[j].minigame + "'");
        }
    }
}

void validateAchievement(const AchievementDef& achievement, Diagnostics& diagnostics, std::string_view file) {
    // A condition is checked for structure whether or not there is a counter too. The error below
    // is reached only with neither of them; a counter alone passes this step.
    if (achievement.when) {
        validateCondition(*achievement.when, diagnostics, file, "when");
    } else if (achievement.counter.empty()) {
        diagnostics.error(std::string(file), "when", "nothing earns it: give it a condition, a counter, or both");
    }
    // Tested apart from the condition, so an achievement with both gets both checks. Without a
    // counter the count is ignored: a count of 0 beside a condition is no finding.
    if (!achievement.counter.empty() && achievement.count < 1)
        diagnostics.error(std::string(file), "count", "a counter needs a count of at least 1");
}

void validateDeathStyle(const DeathStyle& style, Diagnostics& diagnostics, std::string_view file) {
    // Tiers up to and including 2 draw the warning when the style is rare; tier 3 and above pass,
    // as do styles that aren't rare.
    if (style.rare && style.tier <= 2)
        diagnostics.warning(std::string(file), "rare", "rare styles only show up at tier 3");
}

}  // namespace bw
