// The field checks of each content file's record: the validating walk over the record's field list,
// into every nested record, optional record and list. These add no message of their own (the checks
// they end in are those of field_checks.hpp); what goes beyond single fields is made around them by
// the record's own checks (quest, dialogue, perk, survey-map and world-state checks).
#pragma once

#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/field_checks.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// Each from `path` (empty at a file's root), reporting errors only into the context's list with its
// file; references resolve through the context's resolver, none when it has none.
void validateFactionDefFields(const FactionDef& faction, const ValidationContext& context, std::string_view path);
void validateTileDefFields(const TileDef& tile, const ValidationContext& context, std::string_view path);
void validateObjectTemplateFields(const ObjectTemplate& object, const ValidationContext& context,
                                  std::string_view path);
void validateNpcTemplateFields(const NpcTemplate& npc, const ValidationContext& context, std::string_view path);
void validateQuestDefFields(const QuestDef& quest, const ValidationContext& context, std::string_view path);
void validateAchievementDefFields(const AchievementDef& achievement, const ValidationContext& context,
                                  std::string_view path);
void validateSurveyMapFields(const SurveyMap& surveyMap, const ValidationContext& context, std::string_view path);
void validateDeathStyleFields(const DeathStyle& style, const ValidationContext& context, std::string_view path);
void validateItemDefFields(const ItemDef& item, const ValidationContext& context, std::string_view path);
void validatePerkDefFields(const PerkDef& perk, const ValidationContext& context, std::string_view path);

// The root of worldstate.json and of a dialogue file, from the empty path, with the database
// resolving references.
void validateWorldStateFields(const WorldState& worldState, const ContentDB& db, Diagnostics& diagnostics,
                              std::string_view file);
void validateDialogueFields(const Dialogue& dialogue, const ContentDB& db, Diagnostics& diagnostics,
                            std::string_view file);

}  // namespace bw
