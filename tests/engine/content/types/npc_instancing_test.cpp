// NPC template instancing: the failure table with its exact paths, whole-member replacement, and
// agreement with writing the template, replacing members and reading the document back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/types/npc_instancing.hpp"
#include "tests/engine/content/sample_game.hpp"
#include "engine/content/types/npc_template_writer.hpp"
#include "schema/schema_testing.hpp"

namespace bw::test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kFile = "maps/yard.json";

// A template with something in every kind of member an override can replace.
NpcTemplate ferryman() {
    const auto document = ordered_json::parse(R"({
      "schemaVersion": 1, "id": "ferryman", "name": "Ferryman", "voice": "Hoarse.", "color": "land.rock",
      "level": 4, "attributes": [{"id": "grit", "value": 7}], "skills": [{"id": "blades", "value": 30}],
      "faction": "wardens",
      "inventory": {"items": [{"item": "canteen", "count": 2}], "water": 3, "weapon": "knife", "armor": "coat"},
      "barks": ["Fare?"], "hostile": true, "aggroRange": 9,
      "companion": {"startingApproval": 20, "leaveBelow": -10, "leaveLine": "I'm off.", "dialogue": "ferry_talk"},
      "boss": {"title": "The Ferryman"},
      "capture": {"stateVar": "ferry_state", "yieldAtPercent": 30}
    })");
    Diagnostics diagnostics;
    NpcTemplate npc;
    readNpcTemplate(document, npc, {diagnostics, "npcs/ferryman.json"}, "");
    EXPECT_EQ(diagnosticLines(diagnostics), Lines{});
    return npc;
}

// What the instancing must give: the stored template written, members replaced in place or
// appended, and the whole document read back into a default-made template.
NpcTemplate throughTheDocument(const NpcTemplate& stored, const ordered_json& overrides) {
    ordered_json document = ordered_json::object();
    writeNpcTemplate(stored, document);
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        if (isOverridableKey(it.key())) document[it.key()] = it.value();
    Diagnostics reading;
    NpcTemplate result;
    readNpcTemplate(document, result, {reading, kFile}, "");
    return reading.errorCount() > 0 ? stored : result;
}

struct OverrideCase {
    const char* name;
    const char* overrides;
    Lines lines;  // with the overrides at npcs[2].overrides
};

TEST(ApplyOverrides, FailureTableReportsAtExactPathsAndKeepsOrDropsOverridesAsAWhole) {
    const NpcTemplate stored = ferryman();
    const std::vector<OverrideCase> cases = {
        {"null", "null", {}},
        {"empty object", "{}", {}},
        {"array", "[1]", {"error: maps/yard.json: npcs[2].overrides: overrides must be an object"}},
        {"string", "\"x\"", {"error: maps/yard.json: npcs[2].overrides: overrides must be an object"}},
        {"number", "3", {"error: maps/yard.json: npcs[2].overrides: overrides must be an object"}},
        {"boolean", "true", {"error: maps/yard.json: npcs[2].overrides: overrides must be an object"}},
        {"id, schemaVersion and a misspelt key, beside a level",
         R"({"id": "other", "level": 7, "schemaVersion": 2, "Level": 8, "lvel": 9})",
         {"error: maps/yard.json: npcs[2].overrides.id: not an overridable field",
          "error: maps/yard.json: npcs[2].overrides.schemaVersion: not an overridable field",
          "error: maps/yard.json: npcs[2].overrides.Level: not an overridable field",
          "error: maps/yard.json: npcs[2].overrides.lvel: not an overridable field"}},
        {"a level of the wrong type beside valid members", R"({"name": "Other", "level": "high", "hostile": false})",
         {"error: maps/yard.json: npcs[2].overrides.level: expected an integer, got string"}},
        {"an integer past 32 bits", R"({"xpValue": 4294967296})",
         {"error: maps/yard.json: npcs[2].overrides.xpValue: number 4294967296 is out of range"}},
        {"a bad count deep in an inventory", R"({"inventory": {"items": [{"item": "knife", "count": "two"}]}})",
         {"error: maps/yard.json: npcs[2].overrides.inventory.items[0].count: expected an integer, got string"}},
        {"a misspelt key inside an inventory only warns", R"({"inventory": {"wepon": "axe", "head": "hat"}})",
         {"warning: maps/yard.json: npcs[2].overrides.inventory.wepon: unknown key, ignored (typo?)"}},
        {"keys not overridable come first, then what reading reports",
         R"({"level": "x", "id": "y", "inventory": {"wepon": "axe"}})",
         {"error: maps/yard.json: npcs[2].overrides.id: not an overridable field",
          "error: maps/yard.json: npcs[2].overrides.level: expected an integer, got string",
          "warning: maps/yard.json: npcs[2].overrides.inventory.wepon: unknown key, ignored (typo?)"}},
    };
    for (const OverrideCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ordered_json overrides = ordered_json::parse(c.overrides);
        Diagnostics diagnostics;
        const NpcTemplate result = applyOverrides(stored, overrides, diagnostics, kFile, "npcs[2].overrides");
        EXPECT_EQ(diagnosticLines(diagnostics), c.lines);
        EXPECT_EQ(result, throughTheDocument(stored, overrides.is_object() ? overrides : ordered_json::object()));
    }
}

TEST(ApplyOverrides, WhatAppliesAndWhatStays) {
    const NpcTemplate stored = ferryman();
    const auto apply = [&](const char* text, Lines expectedLines = {}) {
        Diagnostics diagnostics;
        const NpcTemplate result = applyOverrides(stored, ordered_json::parse(text), diagnostics, kFile, "overrides");
        EXPECT_EQ(diagnosticLines(diagnostics), expectedLines) << text;
        return result;
    };

    // The id stays the template's; the level still applies; a misspelt key changes nothing.
    NpcTemplate result = apply(R"({"id": "other", "level": 7, "lvel": 9})",
                               {"error: maps/yard.json: overrides.id: not an overridable field",
                                "error: maps/yard.json: overrides.lvel: not an overridable field"});
    NpcTemplate expected = stored;
    expected.level = 7;
    EXPECT_EQ(result, expected);

    // One bad member and none of the overrides applies, the valid ones neither.
    EXPECT_EQ(apply(R"({"name": "Other", "level": "high"})",
                    {"error: maps/yard.json: overrides.level: expected an integer, got string"}),
              stored);

    // Values are read, not checked: a level past the range is the validator's to report.
    EXPECT_EQ(apply(R"({"level": 99})").level, 99);

    // An inventory with only a weapon is the whole new inventory.
    expected = stored;
    expected.inventory = Kit{};
    expected.inventory.weapon = "axe";
    EXPECT_EQ(apply(R"({"inventory": {"weapon": "axe"}})"), expected);

    // Also with a warning the override applies, as a fresh kit with only what the object gave.
    expected.inventory.weapon.clear();
    expected.inventory.head = "hat";
    EXPECT_EQ(apply(R"({"inventory": {"wepon": "axe", "head": "hat"}})",
                    {"warning: maps/yard.json: overrides.inventory.wepon: unknown key, ignored (typo?)"}),
              expected);

    // Lists are replaced, not merged.
    expected = stored;
    expected.attributes = {IdValue{"wits", 9}};
    expected.barks = {};
    EXPECT_EQ(apply(R"({"attributes": [{"id": "wits", "value": 9}], "barks": []})"), expected);

    // Null removes an optional role record, without a word.
    expected = stored;
    expected.companion.reset();
    expected.boss.reset();
    expected.capture.reset();
    EXPECT_EQ(apply(R"({"companion": null, "boss": null, "capture": null})"), expected);

    // A role record given in part takes a fresh record's defaults for the rest, not the template's.
    result = apply(R"({"companion": {"leaveLine": "Bye."}})");
    ASSERT_TRUE(result.companion.has_value());
    CompanionDef companion;
    companion.leaveLine = "Bye.";
    EXPECT_EQ(*result.companion, companion);
    EXPECT_EQ(result.companion->leaveBelow, -50);

    // A member the writer leaves out at its default can be overridden too (appended to the document).
    EXPECT_TRUE(apply(R"({"trader": true})").trader);
    EXPECT_EQ(apply(R"({"aggroRange": 6})").aggroRange, 6);
}

TEST(ApplyOverrides, AgreesWithWritingReplacingAndReadingBackForEverySampleTemplate) {
    const ContentDB db(sampleGameInMemory());
    const ordered_json overrides = ordered_json::parse(
        R"({"name": "Twin", "level": 2, "skills": [{"id": "locks", "value": 40}], "companion": {"dialogue": "x"},
            "inventory": {"water": 1}, "buys": [{"tag": "junk"}], "blood": "ui.green"})");
    std::vector<NpcTemplate> templates = {ferryman()};
    for (const auto& [id, npc] : db.npcTemplates) templates.push_back(npc);
    for (const NpcTemplate& stored : templates) {
        SCOPED_TRACE(stored.id);
        Diagnostics diagnostics;
        EXPECT_EQ(applyOverrides(stored, ordered_json::object(), diagnostics, kFile, ""), stored);
        EXPECT_EQ(applyOverrides(stored, overrides, diagnostics, kFile, ""), throughTheDocument(stored, overrides));
        EXPECT_EQ(diagnosticLines(diagnostics), Lines{});
    }
}

TEST(IsOverridableKey, EveryTemplateFieldButTheSchemaVersionAndTheId) {
    std::vector<std::string> overridable;
    for (const FieldInfo& info : fieldInfosOf<NpcTemplate>())
        if (isOverridableKey(info.key)) overridable.emplace_back(info.key);
    EXPECT_EQ(overridable,
              (Lines{"name",       "description", "voice",     "color",     "sprite",     "portrait",    "level",
                     "attributes", "skills",      "faction",   "dialogue",  "inventory",  "trader",      "buys",
                     "refuses",    "barks",       "alwaysTalks", "fixedLevel", "hostile", "aggroRange", "xpValue",
                     "breakAtPercent", "leader",  "drills",    "hitSound",  "deathSound", "talkSound",   "mumble",
                     "body",       "blood",       "companion", "boss",      "capture"}));
    for (const char* key : {"schemaVersion", "id", "Name", "levels", "", "inventory.weapon"})
        EXPECT_FALSE(isOverridableKey(key)) << key;
}

TEST(ResolveNpcTemplate, FindsTheTemplateAndReadsOverridesAtThePlacementsPath) {
    const ContentDB db(sampleGameInMemory());
    const NpcTemplate& warden = *db.findNpcTemplate("warden");
    ASSERT_NE(db.findMap("wells"), nullptr);
    ASSERT_EQ(db.findMap("wells")->npcs.size(), 1u);
    NpcPlacement placement = db.findMap("wells")->npcs[0];  // Osk, a warden, without overrides

    Diagnostics diagnostics;
    EXPECT_EQ(resolveNpcTemplate(db, placement, diagnostics, kFile, "npcs[2]"), warden);
    placement.overrides = nullptr;
    EXPECT_EQ(resolveNpcTemplate(db, placement, diagnostics, kFile, "npcs[2]"), warden);
    EXPECT_EQ(diagnosticLines(diagnostics), Lines{});

    placement.overrides = ordered_json::parse(R"({"name": "Osk the Younger", "id": "osk"})");
    const auto resolved = resolveNpcTemplate(db, placement, diagnostics, kFile, "npcs[2]");
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(resolved->name, "Osk the Younger");
    EXPECT_EQ(resolved->id, "warden");
    EXPECT_EQ(diagnosticLines(diagnostics), Lines{"error: maps/yard.json: npcs[2].overrides.id: not an overridable field"});

    // Under an empty path the paths start at the placement's own keys; an unknown template's
    // overrides are not looked at.
    Diagnostics unknown;
    placement.template_ = "ghost";
    placement.overrides = ordered_json::array();
    EXPECT_FALSE(resolveNpcTemplate(db, placement, unknown, "", "").has_value());
    EXPECT_EQ(diagnosticLines(unknown), Lines{"error: template: unknown NPC template 'ghost'"});

    Diagnostics notObject;
    placement.template_ = "warden";
    EXPECT_EQ(resolveNpcTemplate(db, placement, notObject, "", ""), warden);
    EXPECT_EQ(diagnosticLines(notObject), Lines{"error: overrides: overrides must be an object"});
}

}  // namespace
}  // namespace bw::test
