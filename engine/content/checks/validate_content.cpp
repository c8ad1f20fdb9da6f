// The validate-all pass: the steps in their order. Every check it runs lives in its own file.
#include "engine/content/checks/validate_content.hpp"

#include <string>

#include "engine/content/config/game_config_field_checks.hpp"
#include "engine/content/checks/config_checks.hpp"
#include "engine/content/db/record_files.hpp"
#include "engine/content/checks/dialogue_checks.hpp"
#include "engine/content/checks/item_checks.hpp"
#include "engine/content/map/map_checks.hpp"
#include "engine/content/checks/npc_placement_checks.hpp"
#include "engine/content/types/palette_colors.hpp"
#include "engine/content/checks/perk_checks.hpp"
#include "engine/content/checks/quest_checks.hpp"
#include "engine/content/checks/quest_target_checks.hpp"
#include "engine/content/checks/record_checks.hpp"
#include "engine/content/checks/record_field_checks.hpp"
#include "engine/content/checks/reference_checks.hpp"
#include "engine/content/checks/stats_checks.hpp"
#include "engine/content/checks/survey_map_checks.hpp"
#include "engine/content/checks/world_state_checks.hpp"

namespace bw {

namespace {

// Each record of a table in id order, with its file's name and a context for its field walk.
template <class T, class Check>
void eachRecord(const ContentDB& db, Diagnostics& diagnostics, const RecordTable<T>& table, std::string_view folder,
                Check check) {
    // The file name comes from the table walk and goes both to the check and into the context, so
    // field findings and hand-written ones name the same file.
    forEachRecordFile(table, folder, [&](const T& record, std::string_view file) {
        check(record, file, ValidationContext{&db, &diagnostics, file});
    });
}

}  // namespace

// No step hands a result to the next, so their order shows only in the order of the findings.
// `out` may be the list inside `db` itself, so the const on `db` doesn't mean that its diagnostics
// stay as they are during the pass.
void validateContent(const ContentDB& db, Diagnostics& out) {
    // The empty path makes the key paths start at the top of the file; the field walks below pass
    // it for the same reason.
    validateGameConfigFields(db.config, ValidationContext{&db, &out, kConfigFile}, "");
    // Needs the world state as well, since this step looks at the configuration together with the
    // variables, which get their own checks only further down.
    validateGameConfig(db.config, db.worldState, out);

    eachRecord(db, out, db.factions, "factions", [](const FactionDef& faction, std::string_view, const auto& context) {
        validateFactionDefFields(faction, context, "");
    });

    // Colours are what references are checked against, so the palettes themselves have no resolver.
    validatePalettes(db.palettes, out, "palettes.json");

    eachRecord(db, out, db.tiles, "tiles", [](const TileDef& tile, std::string_view, const auto& context) {
        validateTileDefFields(tile, context, "");
    });

    // Two layers, as for most tables: the field walk goes through the context, then the check of
    // the record as a whole reports to `out` directly and needs the file name passed along.
    eachRecord(db, out, db.objects, "objects",
               [&](const ObjectTemplate& object, std::string_view file, const auto& context) {
                   validateObjectTemplateFields(object, context, "");
                   validateObjectTemplate(object, out, file);
               });

    validateMumbles(db.config, out);

    eachRecord(db, out, db.npcTemplates, "npcs",
               [&](const NpcTemplate& npc, std::string_view file, const auto& context) {
                   validateNpcTemplateFields(npc, context, "");
                   // The stat values are compared with db.stats, whose own declarations are
                   // checked later; a bad range there can therefore show up first as findings on
                   // templates.
                   validateTemplateStats(npc, db, out, file, "");
                   validateNpcTemplateConfigRefs(npc, db.config, out, file);
               });

    // The context goes unused here, because validateMap takes the database and the list itself.
    eachRecord(db, out, db.maps, "maps", [&](const MapDoc& map, std::string_view file, const auto&) {
        validateMap(map, &db, out, file);
        validateMapExits(map, db, out, file);
        validateNpcPlacements(map, db, out, file);
    });

    // Prefabs are MapDocs too and share the map check, but their exits and NPC placements aren't
    // checked in this step.
    eachRecord(db, out, db.prefabs, "prefabs",
               [&](const MapDoc& prefab, std::string_view file, const auto&) { validateMap(prefab, &db, out, file); });

    // Runs without a stats.json too: the empty lists are checked like any others.
    validateStatsFile(db.stats, out, "stats.json");
    // Works on the same declarations as the step above and names no file in the call, unlike the
    // checks run for each record.
    validateSkillMinigames(db.stats, out);

    // First of two walks over the dialogues. Only the minigames are looked at here; the fields and
    // the dialogue itself come near the end, so one file's findings can stand apart in the list.
    eachRecord(db, out, db.dialogues, "dialogue", [&](const Dialogue& dialogue, std::string_view file, const auto&) {
        validateDialogueMinigames(dialogue, out, file);
    });

    // Goes from the narrow to the wide: the quest's fields, the quest by itself, then its targets
    // with the whole database at hand.
    eachRecord(db, out, db.quests, "quests", [&](const QuestDef& quest, std::string_view file, const auto& context) {
        validateQuestDefFields(quest, context, "");
        validateQuest(quest, out, file);
        validateQuestTargets(quest, db, out, file);
    });

    // Does its own walk over several tables, so it is called once and not for each quest.
    validateQuestReferences(db, out);

    eachRecord(db, out, db.achievements, "achievements",
               [&](const AchievementDef& achievement, std::string_view file, const auto& context) {
                   validateAchievementDefFields(achievement, context, "");
                   validateAchievement(achievement, out, file);
               });

    // The default survey map stands in for a missing worldmap.json and is checked the same way.
    validateSurveyMapFields(db.surveyMap, ValidationContext{&db, &out, kSurveyMapFile}, "");
    // Takes no file name, as its findings are filed under the constant that the field walk above
    // also uses.
    validateSurveyMap(db.surveyMap, db, out);

    eachRecord(db, out, db.deathStyles, "death_styles",
               [&](const DeathStyle& style, std::string_view file, const auto& context) {
                   validateDeathStyleFields(style, context, "");
                   validateDeathStyle(style, out, file);
               });

    // The item check gets only the stat declarations, not the database; references to other
    // records are left to the field walk, whose context holds it.
    eachRecord(db, out, db.items, "items", [&](const ItemDef& item, std::string_view file, const auto& context) {
        validateItemDefFields(item, context, "");
        validateItem(item, db.stats, out, file);
    });

    validateWorldStateFields(db.worldState, db, out, "worldstate.json");
    validateWorldState(db.worldState, out, "worldstate.json");

    // Second walk over the dialogues, for their fields and structure. validateDialogueFields takes
    // the database and the list directly, so no context is needed.
    eachRecord(db, out, db.dialogues, "dialogue", [&](const Dialogue& dialogue, std::string_view file, const auto&) {
        validateDialogueFields(dialogue, db, out, file);
        validateDialogue(dialogue, out, file);
    });

    // Despite its plural name, validatePerks is called with one perk at a time.
    eachRecord(db, out, db.perks, "perks", [&](const PerkDef& perk, std::string_view file, const auto& context) {
        validatePerkDefFields(perk, context, "");
        validatePerks(perk, db, out, file);
    });
}

}  // namespace bw
