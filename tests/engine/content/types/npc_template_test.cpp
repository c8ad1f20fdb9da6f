// NPC templates with their trading and role records, as the reader sees them. The NPC instancing
// reads a template's JSON again into a default-made template, so reading must depend on nothing
// but the document.
#include "engine/content/types/npc_template.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/types/types_test_support.hpp"

namespace bw {
namespace {

using types_test::error;
using types_test::unknownKey;
using Case = types_test::ReadCase<NpcTemplate>;

// Pins what readNpcTemplate makes of whole and broken documents, then tries the role readers alone
// and compares the field rows. Each table case gives the exact error and warning lines together
// with the record that must result. A bad member keeps its default and reading goes on, list
// entries keep their places even when refused, and values outside a row's range are stored. The
// instancing relies on this, since it reads a merged document into a new template and needs the
// same result each time.
TEST(NpcTemplateRead, TemplateEdgeCases) {
    // A case holds a name, a document, the lines expected and then the change to a default-made
    // template. A null change means the record must equal a default-made one, even where a line is
    // reported.
    const std::vector<Case> cases = {
        {"the five usual keys: level 1, aggro 6, nothing carried, no role",
         R"({"schemaVersion": 1, "id": "guard", "name": "Guard", "voice": "Clipped.", "color": "skin.pale"})",
         {},
         [](NpcTemplate& n) {
             n.id = "guard";
             n.name = "Guard";
             n.voice = "Clipped.";
             n.color = "skin.pale";
             // The document gives neither level nor aggro range. Setting both here pins their
             // defaults to 1 and 6, where leaving them out would accept whatever the defaults
             // happen to be.
             n.level = 1;
             n.aggroRange = 6;
         }},
        {"a level beyond its range is stored", R"({"level": 45})", {}, [](NpcTemplate& n) { n.level = 45; }},
        {"an empty name is stored without a word", R"({"name": ""})", {}, nullptr},
        {"aggro range as a text is refused and stays 6",
         R"({"aggroRange": "far"})",
         {error("aggroRange", "expected an integer, got string")},
         nullptr},
        {"a fractional xp value is refused and stays 0",
         R"({"xpValue": 12.5})",
         {error("xpValue", "expected an integer, got number")},
         nullptr},
        {"hostile as 1 is refused",
         R"({"hostile": 1})",
         {error("hostile", "expected true or false, got number")},
         nullptr},
        {"a refused kind that is a number becomes an empty text",
         R"({"refuses": ["junk", 4]})",
         {error("refuses[1]", "expected an id string, got number")},
         [](NpcTemplate& n) {
             // The refused entry stays as an empty text, so the list has two entries and an index
             // in a report still matches the document.
             n.refuses = {"junk", ""};
         }},
        {"barks given as one text are refused and stay empty",
         R"({"barks": "Move along."})",
         {error("barks", "expected an array, got string")},
         nullptr},
        {"a bark that is no text is kept empty",
         R"({"barks": ["Move.", false]})",
         {error("barks[1]", "expected a string, got boolean")},
         [](NpcTemplate& n) {
             // Plain texts follow the same rule as ids, but the report asks for a string and not
             // for an id string.
             n.barks = {"Move.", ""};
         }},
        {"a companion given as null is none", R"({"companion": null})", {}, nullptr},
        {"a boss given as an array is refused but still a default boss",
         R"({"boss": [1]})",
         {error("boss", "expected an object, got array")},
         [](NpcTemplate& n) { n.boss = BossDef{}; }},
        {"a key in another case warns after the listed fields' reports and sets nothing",
         R"({"Hostile": true, "level": "high"})",
         {error("level", "expected an integer, got string"), unknownKey("Hostile")},
         nullptr},
        {"attributes and skills read as id-value pairs at their indices",
         R"({"attributes": [{"id": "grit", "value": 3}], "skills": [{"id": 1, "value": 20}]})",
         {error("skills[0].id", "expected an id string, got number")},
         [](NpcTemplate& n) {
             // A bad id does not discard its pair: the skill keeps value 20 under an empty id. The
             // index in skills[0].id counts from the start of that list, not across both lists.
             n.attributes = {{"grit", 3}};
             n.skills = {{"", 20}};
         }},
        {"the inventory is read in place, at its own path",
         R"({"inventory": {"water": "lots", "head": "cap"}})",
         {error("inventory.water", "expected an integer, got string")},
         [](NpcTemplate& n) { n.inventory.head = "cap"; }},
    };
    // The inventory case shows that reading goes on after an error: water is refused and keeps its
    // default, while head in the same object is still read.
    types_test::expectCases<NpcTemplate>(readNpcTemplate, cases);
}

TEST(NpcTemplateRead, RoleEdgeCases) {
    // The role records are optional, so two outcomes must be told apart: null leaves none, while
    // an empty object or a wrong type leaves a record at its defaults.
    const std::vector<Case> cases = {
        {"a taste without percent pays 50",
         R"({"buys": [{"tag": "scrap"}]})",
         {},
         [](NpcTemplate& n) {
             // The 50 is the default of the member, written out so that a change to it fails here.
             n.buys = {{"scrap", 50}};
         }},
        {"a percent beyond its range is stored",
         R"({"buys": [{"tag": "gems", "percent": 450}]})",
         {},
         [](NpcTemplate& n) {
             // The field row stops at 400, but 450 is kept without a line, as reading checks types
             // and not limits.
             n.buys = {{"gems", 450}};
         }},
        {"a percent as a text is refused at its index and stays 50",
         R"({"buys": [{"tag": "a"}, {"tag": "b"}, {"tag": "c", "percent": "most"}]})",
         {error("buys[2].percent", "expected an integer, got string")},
         [](NpcTemplate& n) {
             // Only the third taste is reported, at index 2, and it keeps its tag with the default
             // 50. One bad percent costs neither the entry nor its neighbours.
             n.buys = {{"a", 50}, {"b", 50}, {"c", 50}};
         }},
        {"an empty companion: approval 0, leaves at -50, nothing else",
         R"({"companion": {}})",
         {},
         [](NpcTemplate& n) {
             // The -50 is leaveBelow, which is not zero by default. A companion read from an empty
             // object therefore still has a point at which they leave.
             n.companion = CompanionDef{0, -50, "", {}, ""};
         }},
        {"a reaction's misspelt key warns at its path and approval stays 0",
         R"({"companion": {"reactions": [{"tag": "theft", "aproval": -5}]}})",
         {unknownKey("companion.reactions[0].aproval")},
         [](NpcTemplate& n) {
             // The tag is read and the approval stays 0, not -5, because a misspelt key is only
             // warned about. The index of the reaction is part of the path.
             n.companion = CompanionDef{0, -50, "", {{"theft", 0, ""}}, ""};
         }},
        {"a reaction's tag as a number is refused at its path",
         R"({"companion": {"reactions": [{"tag": 3}]}})",
         {error("companion.reactions[0].tag", "expected an id string, got number")},
         [](NpcTemplate& n) {
             // Here the refused tag leaves the entry equal to a default reaction, so the reported
             // line is the only trace of the bad input.
             n.companion = CompanionDef{0, -50, "", {CompanionReaction{}}, ""};
         }},
        {"one empty phase: below 50, no weapon or line, effects that do nothing",
         R"({"boss": {"phases": [{}]}})",
         {},
         [](NpcTemplate& n) {
             // Every member of the phase is spelt out, so the default of 50 is pinned here. The
             // later cases can then use a plain default phase.
             n.boss = BossDef{"", {BossPhase{50, "", "", Effects{}}}, "", Effects{}};
         }},
        {"a phase that is a number is refused and kept as a default phase",
         R"({"boss": {"phases": [7]}})",
         {error("boss.phases[0]", "expected an object, got number")},
         [](NpcTemplate& n) {
             // The number yields the same record as the empty object before it. The two differ
             // only in the report, which is why each case compares lines as well as records.
             n.boss = BossDef{"", {BossPhase{}}, "", Effects{}};
         }},
        {"phases given as an object are refused and stay empty",
         R"({"boss": {"phases": {"belowPercent": 20}}})",
         {error("boss.phases", "expected an array, got object")},
         [](NpcTemplate& n) { n.boss = BossDef{}; }},
        {"a phase's below percent is reported at its full path",
         R"({"boss": {"phases": [{"belowPercent": true}], "deathEffects": {"xp": 1.5}}})",
         {error("boss.phases[0].belowPercent", "expected an integer, got boolean"),
          error("boss.deathEffects.xp", "expected an integer, got number")},
         [](NpcTemplate& n) {
             // Both errors come from one document: the refused belowPercent keeps 50 and the
             // refused xp keeps its default. The phases are reported before the death effects.
             n.boss = BossDef{"", {BossPhase{}}, "", Effects{}};
         }},
        {"a capture given as a text is refused but still a default capture",
         R"({"capture": "yes"})",
         {error("capture", "expected an object, got string")},
         [](NpcTemplate& n) {
             // Writing out all four members pins the defaults of a capture, with both percentages
             // at 0.
             n.capture = CaptureDef{"", 0, 0, ""};
         }},
        {"a capture given as null is none", R"({"capture": null})", {}, nullptr},
    };
    types_test::expectCases<NpcTemplate>(readNpcTemplate, cases);
}

TEST(NpcTemplateRead, RoleReadersWorkOnTheirOwn) {
    // All four readers share one context, so the final check also proves that three of them stayed
    // silent.
    Diagnostics diagnostics;
    const ReadContext context{diagnostics, types_test::kFile};
    std::optional<CompanionDef> companion;
    readOptionalCompanionDef(types_test::parseOrFail(R"({"leaveBelow": -80})"), companion, context, "companion");
    // The capture starts filled so that null has something to clear. Starting from an empty one, a
    // reader that ignored null would pass as well.
    std::optional<CaptureDef> capture = CaptureDef{"x", 1, 2, "y"};
    readOptionalCaptureDef(ordered_json(nullptr), capture, context, "capture");
    // A wrong type on an empty optional must both report and create a default boss, unlike null,
    // which leaves nothing.
    std::optional<BossDef> boss;
    readOptionalBossDef(ordered_json(5), boss, context, "boss");
    // Four entries stand in the list beforehand and one must remain. A reader that appended would
    // end with five, and one that only overwrote from the front would leave three old ones.
    std::vector<TraderTaste> buys(4);
    readTraderTasteList(types_test::parseOrFail(R"([{"tag": "a"}])"), buys, context, "buys");
    EXPECT_EQ(companion, (CompanionDef{0, -80, "", {}, ""}));
    EXPECT_EQ(capture, std::nullopt);
    EXPECT_EQ(boss, BossDef{});
    EXPECT_EQ(buys, (std::vector<TraderTaste>{{"a", 50}}));
    EXPECT_EQ(diagnosticLines(diagnostics), std::vector<std::string>{error("boss", "expected an object, got number")});
}

// The instancing merges a placement's overrides into a template's JSON and reads that into a
// default-made template: the same document must always give the same template.
TEST(NpcTemplateRead, SameDocumentGivesEqualTemplates) {
    // The document mixes plain fields, lists, nested effects and all three role records, so state
    // carried over from one read to the next has many places to show.
    const char* document = R"({"id": "raider", "name": "Raider", "voice": "Loud.", "color": "skin.tan",
        "level": 4, "hostile": true, "buys": [{"tag": "ammo", "percent": 120}], "barks": ["Hah!"],
        "inventory": {"items": [{"item": "knife"}], "weapon": "knife"},
        "boss": {"title": "Chief", "phases": [{"belowPercent": 30, "effects": {"xp": 5}}]},
        "companion": {"reactions": [{"tag": "mercy", "approval": -20}]}, "capture": {"yieldAtPercent": 10}})";
    const auto first = types_test::readText<NpcTemplate>(readNpcTemplate, document);
    const auto second = types_test::readText<NpcTemplate>(readNpcTemplate, document);
    // Without this check two reads that failed in the same way would still give equal records.
    EXPECT_EQ(first.lines, std::vector<std::string>{});
    EXPECT_TRUE(first.record == second.record);
    // Equality alone would also hold if both reads set nothing, so the record must differ from a
    // default-made template too.
    EXPECT_FALSE(first.record == NpcTemplate{});
}

TEST(NpcTemplateSchema, KeysInListOrderAndRowsHoldTheirLabelsLimitsAndReferences) {
    // The instancing and the reader both work by these keys, and bad fields are reported in this
    // order. A key that moves here can reorder the lines expected elsewhere.
    EXPECT_EQ(
        types_test::keysOf(fieldInfosOf<NpcTemplate>()),
        (std::vector<std::string>{
            "schemaVersion", "id",      "name",           "description", "voice",       "color",      "sprite",
            "portrait",      "level",   "attributes",     "skills",      "faction",     "dialogue",   "inventory",
            "trader",        "buys",    "refuses",        "barks",       "alwaysTalks", "fixedLevel", "hostile",
            "aggroRange",    "xpValue", "breakAtPercent", "leader",      "drills",      "hitSound",   "deathSound",
            "talkSound",     "mumble",  "body",           "blood",       "companion",   "boss",       "capture"}));
    // Only these two may not be changed by a placement's overrides.
    std::vector<std::string> fixed;
    // The list is gathered from the rows and not asked for by name, so a third field marked as
    // fixed fails the comparison just as a lost mark does.
    for (const auto& info : fieldInfosOf<NpcTemplate>())
        if (info.notOverridable) fixed.emplace_back(info.key);
    EXPECT_EQ(fixed, (std::vector<std::string>{"schemaVersion", "id"}));
    EXPECT_EQ(
        types_test::rowOf<NpcTemplate>("voice"),
        types_test::Row("voice", "Voice").required().help("WRITING_GUIDE 3: how they talk. Never 'neutral'").info);
    // The XP has a lower limit but no upper one, unlike the fields that give a range.
    EXPECT_EQ(types_test::rowOf<NpcTemplate>("xpValue"),
              types_test::Row("xpValue", "XP for killing").atLeast(0).omitIfDefault().info);
    EXPECT_EQ(types_test::rowOf<NpcTemplate>("aggroRange"),
              types_test::Row("aggroRange", "Aggro range (tiles)").range(0, 40).omitIfDefault().info);
    EXPECT_EQ(types_test::rowOf<NpcTemplate>("blood"), types_test::Row("blood", "Blood colour")
                                                           .omitIfDefault()
                                                           .ref(RefKind::PaletteColour)
                                                           .help("Oil for machines, slag for... other things")
                                                           .info);
    EXPECT_EQ(types_test::rowOf<NpcTemplate>("dialogue"),
              types_test::Row("dialogue", "Dialogue").omitIfDefault().ref(RefKind::Dialogue).info);
    EXPECT_EQ(types_test::rowOf<NpcTemplate>("mumble"),
              types_test::Row("mumble", "Mumble")
                  .omitIfDefault()
                  .help("The mumbling under their talking head (config mumbles). Empty: an ordinary one, by id")
                  .info);
    EXPECT_EQ(types_test::rowOf<NpcTemplate>("companion"),
              types_test::Row("companion", "Companion").omitIfDefault().info);
    // This is the limit that the stored 450 percent in the case above goes past. A value over 100
    // is allowed, so a trader may pay more than an item is worth.
    EXPECT_EQ(types_test::rowOf<TraderTaste>("percent"),
              types_test::Row("percent", "Pays (% of value)").range(0, 400).info);
    EXPECT_EQ(types_test::rowOf<CompanionDef>("dialogue"),
              types_test::Row("dialogue", "Party dialogue").omitIfDefault().ref(RefKind::Dialogue).info);
    // The range is the same on both sides of zero, so a reaction can lower approval as far as it
    // can raise it.
    EXPECT_EQ(types_test::rowOf<CompanionReaction>("approval"),
              types_test::Row("approval", "Approval").range(-200, 200).info);
    EXPECT_EQ(types_test::rowOf<BossPhase>("weapon"),
              types_test::Row("weapon", "Switch to weapon").omitIfDefault().ref(RefKind::Item).info);
    // The row describes the field as a whole. Its nested keys have paths of their own, such as
    // boss.deathEffects.xp.
    EXPECT_EQ(types_test::rowOf<BossDef>("deathEffects"),
              types_test::Row("deathEffects", "Death effects").omitIfDefault().info);
    // The states are listed in the help text alone. The row itself only says that the value names
    // a world variable.
    EXPECT_EQ(types_test::rowOf<CaptureDef>("stateVar"),
              types_test::Row("stateVar", "Condition variable")
                  .omitIfDefault()
                  .ref(RefKind::WorldVariable)
                  .help("Enum: yielded, out, wounded, dead, fled, escaped, delivered")
                  .info);
    EXPECT_EQ(types_test::rowOf<CaptureDef>("mostlyAlivePercent"),
              types_test::Row("mostlyAlivePercent", "Mostly alive %")
                  .range(0, 100)
                  .omitIfDefault()
                  .help("A killing blow leaves them down and alive this often")
                  .info);
}

}  // namespace
}  // namespace bw
