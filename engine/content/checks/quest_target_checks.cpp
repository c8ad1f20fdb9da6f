// The checks of a quest's objectives and stage targets.
#include "engine/content/checks/quest_target_checks.hpp"

#include <string>

#include "engine/content/find_by_id.hpp"
#include "engine/content/checks/referenced_map.hpp"
#include "engine/content/shared/condition_checks.hpp"
#include "engine/content/checks/variable_texts.hpp"
#include "schema/key_path.hpp"

namespace bw {

namespace {

// Checks one step of a stage, and is called below for each target once the objectives of all
// stages have been looked at. The conditions and the label are checked first because they need no
// map; the place the step points to can only be judged when its map is found. Findings go straight
// into the caller's list under the target's own path.
void checkTarget(const StageTarget& target, const ContentDB& db, Diagnostics& diagnostics, std::string_view file,
                 const std::string& at) {
    if (target.when) validateCondition(*target.when, diagnostics, file, joinKeyPath(at, "when"));
    if (target.done) validateCondition(*target.done, diagnostics, file, joinKeyPath(at, "done"));
    // The length is counted in bytes, and the limit itself is allowed: 60 passes, 61 draws the
    // warning.
    if (target.label.size() > kMaxStepLabelBytes)
        diagnostics.warning(
            std::string(file), joinKeyPath(at, "label"),
            "a step is a few words (it's on the HUD): " + std::to_string(target.label.size()) + " characters");
    const MapDoc* map = findReferencedMap(db, target.map);
    if (map == nullptr) return;
    // An instance takes precedence over the tile: once one is named, the tile isn't looked at,
    // even if it lies off the grid. The id may belong to an NPC placement or to an object, and one
    // match in either list is enough.
    if (!target.instance.empty()) {
        if (findById(map->npcs, target.instance) == nullptr && findById(map->objects, target.instance) == nullptr)
            diagnostics.error(std::string(file), joinKeyPath(at, "instance"),
                              "map '" + target.map + "' has no NPC or object '" + target.instance + "'");
    } else if (!map->inBounds(target.tile)) {
        diagnostics.error(std::string(file), joinKeyPath(at, "tile"), "off map '" + target.map + "'");
    }
}

}  // namespace

void validateQuestTargets(const QuestDef& quest, const ContentDB& db, Diagnostics& diagnostics, std::string_view file) {
    // templateTokens gets the world state and hands back the tokens to report, so an objective
    // with three such tokens yields three errors at the same path.
    for (std::size_t i = 0; i < quest.stages.size(); ++i)
        for (const std::string& token : templateTokens(quest.stages[i].objective, db.worldState))
            diagnostics.error(std::string(file), joinKeyPath(indexKeyPath("stages", i), "objective"),
                              "no variable '" + token + "' to show");
    for (std::size_t i = 0; i < quest.stages.size(); ++i) {
        const std::string targets = joinKeyPath(indexKeyPath("stages", i), "targets");
        for (std::size_t j = 0; j < quest.stages[i].targets.size(); ++j)
            checkTarget(quest.stages[i].targets[j], db, diagnostics, file, indexKeyPath(targets, j));
    }
}

}  // namespace bw
