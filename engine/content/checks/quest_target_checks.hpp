// Checks of what a quest shows the player: the variables its objectives print, and the steps of
// each stage (their conditions, the length of their HUD label, and where on which map they point).
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// A step's label is drawn on the HUD beside the objective; longer than this (in bytes) it runs off.
inline constexpr std::size_t kMaxStepLabelBytes = 60;

// Two passes over the stages: every objective's brace tokens that name no world variable, then
// every target. A label over kMaxStepLabelBytes is a warning; a target on a map of maps/ must name
// an NPC placement or placed object there or, without one, a tile on the grid. Targets on unknown
// maps or prefabs are left to the field checks.
void validateQuestTargets(const QuestDef& quest, const ContentDB& db, Diagnostics& diagnostics, std::string_view file);

}  // namespace bw
