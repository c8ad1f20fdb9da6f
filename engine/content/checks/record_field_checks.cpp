// The named field walks of the content records: each is the validating visitor over the record's
// own field list, the one its reader walks.
#include "engine/content/checks/record_field_checks.hpp"

namespace bw {

// Gives each kind of content record a named function that passes it to validateFields. Most take a
// ready context and a starting path from the caller, so the same walk serves a whole file or a
// record reported under some other path. The last two build the context themselves and start at
// the root.
void validateFactionDefFields(const FactionDef& faction, const ValidationContext& context, std::string_view path) {
    validateFields(faction, context, path);
}

void validateTileDefFields(const TileDef& tile, const ValidationContext& context, std::string_view path) {
    validateFields(tile, context, path);
}

void validateObjectTemplateFields(const ObjectTemplate& object, const ValidationContext& context,
                                  std::string_view path) {
    validateFields(object, context, path);
}

// validateNpcPlacements calls this on a template with overrides applied, with a scratch list in
// the context, and then moves the findings under the placement.
void validateNpcTemplateFields(const NpcTemplate& npc, const ValidationContext& context, std::string_view path) {
    validateFields(npc, context, path);
}

// validateQuestTargets passes over targets on unknown maps and counts on this walk to report them.
void validateQuestDefFields(const QuestDef& quest, const ValidationContext& context, std::string_view path) {
    validateFields(quest, context, path);
}

void validateAchievementDefFields(const AchievementDef& achievement, const ValidationContext& context,
                                  std::string_view path) {
    validateFields(achievement, context, path);
}

void validateSurveyMapFields(const SurveyMap& surveyMap, const ValidationContext& context, std::string_view path) {
    validateFields(surveyMap, context, path);
}

void validateDeathStyleFields(const DeathStyle& style, const ValidationContext& context, std::string_view path) {
    validateFields(style, context, path);
}

void validateItemDefFields(const ItemDef& item, const ValidationContext& context, std::string_view path) {
    validateFields(item, context, path);
}

// validatePerks stays silent about an excluded perk that isn't loaded, so this walk must run as
// well for that to be noticed.
void validatePerkDefFields(const PerkDef& perk, const ValidationContext& context, std::string_view path) {
    validateFields(perk, context, path);
}

// The context only borrows the database and the list by pointer; it is a temporary that lasts
// until validateFields returns.
void validateWorldStateFields(const WorldState& worldState, const ContentDB& db, Diagnostics& diagnostics,
                              std::string_view file) {
    validateFields(worldState, ValidationContext{&db, &diagnostics, file}, "");
}

void validateDialogueFields(const Dialogue& dialogue, const ContentDB& db, Diagnostics& diagnostics,
                            std::string_view file) {
    validateFields(dialogue, ValidationContext{&db, &diagnostics, file}, "");
}

}  // namespace bw
