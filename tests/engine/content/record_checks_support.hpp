// Test helpers for the checks of content records: the sample game with one file changed, and every
// record check of the content layer run over a database in the order of the validate-all pass.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/content/checks/dialogue_checks.hpp"
#include "engine/content/checks/npc_placement_checks.hpp"
#include "engine/content/checks/perk_checks.hpp"
#include "engine/content/checks/quest_checks.hpp"
#include "engine/content/checks/record_field_checks.hpp"
#include "engine/content/checks/reference_checks.hpp"
#include "engine/content/checks/survey_map_checks.hpp"
#include "schema/schema_testing.hpp"
#include "tests/engine/content/sample_game.hpp"

namespace bw::test {

using Lines = std::vector<std::string>;

// The source with `path` replaced by `text` (added when it wasn't there).
inline MemorySource withFile(MemorySource source, const std::string& path, const std::string& text) {
    source.remove(path);
    source.add(path, text);
    return source;
}

// The source with the JSON of `path` changed by `change` (which may build a new file from null).
inline MemorySource withChangedFile(MemorySource source, const std::string& path,
                                    const std::function<void(ordered_json&)>& change) {
    ordered_json document;
    if (const auto text = source.read(path)) document = ordered_json::parse(*text);
    change(document);
    return withFile(std::move(source), path, document.dump());
}

// Each record of a table with its file name, in id order.
template <class T, class Check>
void eachRecordFile(const RecordTable<T>& table, const std::string& folder, Check check) {
    for (const auto& [id, record] : table) check(record, folder + "/" + id + ".json");
}

// The field walks of every record and the whole-record and cross-file checks around them, each at
// its place in the validate-all pass (the checks of the pass itself, and config.json, palettes,
// maps and stats, are left out).
inline Lines recordCheckLines(const ContentDB& db) {
    Diagnostics found;
    const auto fields = [&](auto walk) {
        return [&found, &db, walk](const auto& record, const std::string& file) {
            walk(record, ValidationContext{&db, &found, file}, "");
        };
    };
    eachRecordFile(db.factions, "factions", fields(validateFactionDefFields));
    eachRecordFile(db.tiles, "tiles", fields(validateTileDefFields));
    eachRecordFile(db.objects, "objects", fields(validateObjectTemplateFields));
    eachRecordFile(db.npcTemplates, "npcs", fields(validateNpcTemplateFields));
    eachRecordFile(db.maps, "maps",
                   [&](const MapDoc& map, const std::string& file) { validateNpcPlacements(map, db, found, file); });
    eachRecordFile(db.quests, "quests", [&](const QuestDef& quest, const std::string& file) {
        validateQuestDefFields(quest, ValidationContext{&db, &found, file}, "");
        validateQuest(quest, found, file);
    });
    validateQuestReferences(db, found);
    eachRecordFile(db.achievements, "achievements", fields(validateAchievementDefFields));
    validateSurveyMapFields(db.surveyMap, ValidationContext{&db, &found, "worldmap.json"}, "");
    validateSurveyMap(db.surveyMap, db, found);
    eachRecordFile(db.deathStyles, "death_styles", fields(validateDeathStyleFields));
    eachRecordFile(db.items, "items", fields(validateItemDefFields));
    validateWorldStateFields(db.worldState, db, found, "worldstate.json");
    eachRecordFile(db.dialogues, "dialogue", [&](const Dialogue& dialogue, const std::string& file) {
        validateDialogueFields(dialogue, db, found, file);
        validateDialogue(dialogue, found, file);
    });
    eachRecordFile(db.perks, "perks", [&](const PerkDef& perk, const std::string& file) {
        validatePerkDefFields(perk, ValidationContext{&db, &found, file}, "");
        validatePerks(perk, db, found, file);
    });
    return diagnosticLines(found);
}

inline Lines recordCheckLinesOf(const MemorySource& source) { return recordCheckLines(ContentDB(source)); }

}  // namespace bw::test
