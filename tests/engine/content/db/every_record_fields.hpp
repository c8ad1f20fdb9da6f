// Test helper: the field checks of every file of a database, with the database resolving references
// (palettes.json without, as it is checked): the field walks alone, apart from the rest of the
// validate-all pass, so a fixture's ids, references and required fields are checked on their own.
#pragma once

#include <string>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/content/field_checks.hpp"
#include "engine/content/types/palette_colors.hpp"
#include "schema/schema_testing.hpp"

namespace bw::test {

inline std::vector<std::string> everyRecordFieldFindings(const ContentDB& db) {
    Diagnostics found;
    const auto check = [&](const auto& record, const std::string& file, const RefResolver* refs) {
        validateFields(record, ValidationContext{refs, &found, file}, "");
    };
    const auto checkTable = [&](const auto& table, const std::string& folder) {
        for (const auto& [id, record] : table) check(record, folder + "/" + id + ".json", &db);
    };
    check(db.config, "config.json", &db);
    validatePalettes(db.palettes, found, "palettes.json");
    check(db.stats, "stats.json", &db);
    check(db.worldState, "worldstate.json", &db);
    check(db.surveyMap, "worldmap.json", &db);
    checkTable(db.tiles, "tiles");
    checkTable(db.objects, "objects");
    checkTable(db.maps, "maps");
    checkTable(db.perks, "perks");
    checkTable(db.npcTemplates, "npcs");
    checkTable(db.dialogues, "dialogue");
    checkTable(db.items, "items");
    checkTable(db.deathStyles, "death_styles");
    checkTable(db.quests, "quests");
    checkTable(db.factions, "factions");
    checkTable(db.achievements, "achievements");
    checkTable(db.prefabs, "prefabs");
    return diagnosticLines(found);
}

}  // namespace bw::test
