// Cross-file reference checks of the conditions and effects in content: what the field checks can't
// see because it lies inside another record. A quest named with a stage has that stage, an enum
// value exists among its variable's values, an NPC named as a companion can be one, a reputation
// tier, a cinematic and a travel spawn point exist. Ids that name nothing at all are the field
// checks' to report and are passed over here.
#pragma once

#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/shared/effects.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// Walks, each table in id order: every dialogue (node and choice effects, choices' showWhen), every
// map of maps/ (placements' and overlays' conditions, with their structural checks), every map again
// (triggers), object templates' sign lines, the world rules, items' use effects, and the quests'
// stages. Each finding is an error in the file of the record walked ("dialogue/<id>.json", ...).
void validateQuestReferences(const ContentDB& db, Diagnostics& diagnostics);

// One outcome's references at `path` in `file`: companions dismissed, released or approving, quest
// stages set, enum values set, the cinematic played and the spawn travelled to.
void validateEffectRefs(const ContentDB& db, Diagnostics& diagnostics, const Effects& effects, std::string_view file,
                        std::string_view path);

}  // namespace bw
