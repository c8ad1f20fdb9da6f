// Writing the shared records: conditions, outcomes and their entries, item stacks and grid cells,
// to exact text against golden files, the omit rules case by case, and round trips through the
// readers in both directions.
#include <gtest/gtest.h>

#include "engine/content/shared/condition.hpp"
#include "engine/content/shared/effects.hpp"
#include "engine/content/shared/kit.hpp"
#include "tests/engine/content/shared/read_cases.hpp"
#include "tests/engine/content/golden_text.hpp"

namespace bw::test {
namespace {

std::string compact(const ordered_json& value) { return dumpJsonCompact(value); }

// writeEffects fills an object it is given. Starting from an empty object rather than a default
// ordered_json, which is null, makes a default outcome come out as {}.
ordered_json effectsJson(const Effects& effects) {
    ordered_json out = ordered_json::object();
    writeEffects(effects, out);
    return out;
}

// Reads a written value back into a default-made record; it must read without a word.
template <class R, class Reader>
R readBack(Reader read, const ordered_json& json) {
    // Like readClean, but it takes the JSON value itself, so what a writer returned is read
    // without passing through text.
    R target{};
    Diagnostics got;
    read(json, target, ReadContext{got, kFile}, "");
    EXPECT_EQ(diagnosticLines(got), std::vector<std::string>{});
    return target;
}

// The record behind condition.json; a change here needs the same change in that file.
// ConditionOmitRules takes its rain condition from all[0], so that test depends on the first entry
// too.
Condition goldenCondition() {
    Condition c;
    Condition rain;
    rain.var = "rain";
    rain.gte = 2;
    c.all = {rain};
    Condition dry;
    dry.stat = ConditionStat::Water;
    dry.lte = 0;
    // The second entry is an empty condition, which the writer keeps in its list as {}.
    c.any = {dry, Condition{}};
    Condition bobDead;
    bobDead.dead = "bob";
    Condition inner;
    inner.all = {bobDead};
    c.none = {inner};
    c.attribute = "grit";
    c.skill = "sailing";
    c.perk = "lucky";
    c.var = "tide";
    c.item = "rope";
    c.quest = "q_harbour";
    c.stage = "s2";
    c.faction = "guild";
    c.companion = "ann";
    c.background = "smuggler";
    c.equipped = "hat";
    c.tag = "contraband";
    c.placed = "lamp";
    c.placedTag = "light";
    c.zone = "dock";
    c.met = "bob";
    c.visited = "town";
    c.dead = "carl";
    c.stat = ConditionStat::Clock;
    // No number is both at least 0 and at most -5. These tests write and read the record without
    // evaluating it, so the bounds just have to differ from absent ones, and 0 also checks that a
    // present zero is written.
    c.gte = 0;
    c.lte = -5;
    c.eq = 3;
    c.is = "Heavy Rain";
    c.than = "clouds";
    c.since = true;
    return c;
}

// The record behind effects.json. The key count in EffectsMatchTheirGoldenTextBothWays needs each
// member to be set here to something other than its default, since a member left at its default
// may be omitted from the text.
Effects goldenEffects() {
    Effects e;
    e.xp = 50;
    VarChange setToZero;
    setToZero.var = "rain";
    setToZero.set = 0;
    // The first change has set present at 0. The second has no set value and a percent of 0, which
    // differs from the default 100 and so is written.
    e.vars = {setToZero, VarChange{"clouds", std::nullopt, -2, "Heavy", "sun", 0, true}};
    e.items = {ItemChange{"rope", 1}, ItemChange{"knife", -1}};
    e.water = -3;
    e.openTrade = true;
    e.quests = {QuestStageSet{"q1", ""}};
    e.log = "You feel lucky.";
    e.startTimers = {TimerStart{"t1", "Ship leaves", 1}};
    // Out of alphabetical order, so a writer or reader that sorted the ids would fail the
    // comparison.
    e.stopTimers = {"t9", "t0"};
    e.passDays = 500;  // beyond its limit: written as held
    e.heal = 10;
    e.hurt = 5;
    e.reputation = {ReputationChange{"guild", 0}};
    e.recruit = true;
    e.dismiss = "ann";
    e.release = "bob";
    e.ending = true;
    e.turnHostile = true;
    e.kill = {KillOrder{"guard_1", ""}, KillOrder{"guard_2", "burn"}};
    e.reveal = {"loc1"};
    e.tags = {"brave"};
    e.approval = {ApprovalChange{"ann", 0}};
    e.cure = {"drink"};
    e.travel = TravelTarget{"town", ""};
    e.cinematic = "intro";
    e.capture = CaptureAction{};
    e.ship = ShipAction{"raider", false, false};
    e.table = "dice";
    e.castOff = true;
    e.confiscate = {"contraband"};
    e.regrow = "moss";
    e.passHours = 8;
    e.sound = "bell";
    e.flash = "main.red";
    // Differs from the default of 600, so it is written, although it lies below the field's lower
    // limit of 50.
    e.flashMs = 0;
    e.endDay = true;
    e.talk = "guard_2";
    return e;
}

TEST(SharedWriters, ConditionMatchesItsGoldenTextBothWays) {
    // Three steps: the built record must write the golden text, the golden text must read back to
    // an equal record, and that record must write the same text again. A key that is written but
    // not read, or the reverse, fails one of them.
    const std::string golden = goldenText("condition.json");
    EXPECT_EQ(dumpJsonPretty(writeCondition(goldenCondition())), golden);
    const auto read = readBack<Condition>(readCondition, goldenJson("condition.json"));
    EXPECT_TRUE(read == goldenCondition());
    EXPECT_EQ(dumpJsonPretty(writeCondition(read)), golden);
}

TEST(SharedWriters, EffectsMatchTheirGoldenTextBothWays) {
    const std::string golden = goldenText("effects.json");
    EXPECT_EQ(dumpJsonPretty(effectsJson(goldenEffects())), golden);
    const auto read = readBack<Effects>(readEffects, goldenJson("effects.json"));
    EXPECT_TRUE(read == goldenEffects());
    EXPECT_EQ(dumpJsonPretty(effectsJson(read)), golden);
    // Every member differs from its default, so the golden file covers all 37 keys.
    EXPECT_EQ(goldenJson("effects.json").size(), 37u);
}

TEST(SharedWriters, ItemStacksAndCellsWriteEveryKey) {
    EXPECT_EQ(compact(writeKitItem(KitItem{"rope", 1})), R"({"item":"rope","count":1})");
    EXPECT_EQ(compact(writeKitItems({})), "[]");
    EXPECT_EQ(dumpJsonPretty(writeKitItems({KitItem{"b", 2}, KitItem{"a", 1}})),
              "[\n  {\n    \"item\": \"b\",\n    \"count\": 2\n  },\n"
              "  {\n    \"item\": \"a\",\n    \"count\": 1\n  }\n]\n");
    // Stacks that validation would reject, with an empty id and counts of 0 and -3, still survive
    // the round trip, as neither side applies limits.
    const std::vector<KitItem> stacks = {KitItem{"", 0}, KitItem{"tin", -3}};
    EXPECT_TRUE(readBack<std::vector<KitItem>>(readKitItemList, writeKitItems(stacks)) == stacks);
    EXPECT_TRUE(readBack<TilePos>(readTilePos, writeTilePos({-2, 0})) == (TilePos{-2, 0}));
}

TEST(SharedWriters, ConditionOmitRules) {
    struct Case {
        const char* name;
        std::function<void(Condition&)> change;
        const char* written;
    };
    const std::vector<Case> cases = {
        {"tests nothing", [](Condition&) {}, "{}"},
        {"a present 0 is written", [](Condition& c) { c.gte = 0; }, R"({"gte":0})"},
        {"since only when true, after var",
         [](Condition& c) {
             // since is set before var here but written after it: key order comes from the writer,
             // not from the order of assignment.
             c.since = true;
             c.var = "day_met";
         },
         R"({"var":"day_met","since":true})"},
        {"an empty condition stays in its list",
         [](Condition& c) { c.any = {goldenCondition().all[0], Condition{}}; },
         R"({"any":[{"var":"rain","gte":2},{}]})"},
        {"a stat outside the table is the empty string",
         [](Condition& c) { c.stat = static_cast<ConditionStat>(7); }, R"({"stat":""})"},
    };
    for (const auto& c : cases) {
        Condition condition;
        c.change(condition);
        EXPECT_EQ(compact(writeCondition(condition)), c.written) << c.name;
    }
    // Indexed by the enum's numeric value, so the order must match ConditionStat; 7 is past the
    // last named stat and gives the empty string.
    const char* names[] = {"level", "xp", "water", "day", "parched", "hour", "clock", ""};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(writeConditionStat(static_cast<ConditionStat>(i)), names[i]);
}

TEST(SharedWriters, EffectsOmitRules) {
    struct Case {
        const char* name;
        std::function<void(Effects&)> change;
        const char* written;
    };
    // For flashMs just the exact default is left out: 600 vanishes, while 0, 50 and 601 are
    // written. Optional values go by presence instead, so set at 0 is written and an absent set is
    // not.
    const std::vector<Case> cases = {
        {"a default outcome writes nothing", [](Effects&) {}, "{}"},
        {"flashMs 600 is the default", [](Effects& e) { e.flashMs = 600; }, "{}"},
        {"flashMs 0", [](Effects& e) { e.flashMs = 0; }, R"({"flashMs":0})"},
        {"flashMs 50", [](Effects& e) { e.flashMs = 50; }, R"({"flashMs":50})"},
        {"flashMs 601", [](Effects& e) { e.flashMs = 601; }, R"({"flashMs":601})"},
        {"a default variable change in the list", [](Effects& e) { e.vars.resize(1); },
         R"({"vars":[{"var":""}]})"},
        {"set present at 0", [](Effects& e) { e.vars = {VarChange{"v", 0, std::nullopt, "", "", 100, false}}; },
         R"({"vars":[{"var":"v","set":0}]})"},
        {"set absent", [](Effects& e) { e.vars = {VarChange{"v", std::nullopt, std::nullopt, "", "", 100, false}}; },
         R"({"vars":[{"var":"v"}]})"},
        {"percent 0", [](Effects& e) { e.vars = {VarChange{"v", std::nullopt, std::nullopt, "", "", 0, false}}; },
         R"({"vars":[{"var":"v","percent":0}]})"},
        {"item count 1 and timer days 1 are written",
         [](Effects& e) {
             e.items = {ItemChange{"a", 1}};
             e.startTimers = {TimerStart{"t", "", 1}};
         },
         R"({"items":[{"item":"a","count":1}],"startTimers":[{"id":"t","label":"","days":1}]})"},
        {"present capture and ship at their defaults",
         [](Effects& e) {
             // Holding a default action differs from holding none: each is written as {}, where an
             // absent one would leave no key.
             e.capture = CaptureAction{};
             e.ship = ShipAction{};
         },
         R"({"capture":{},"ship":{}})"},
        {"present travel writes both keys", [](Effects& e) { e.travel = TravelTarget{}; },
         R"({"travel":{"map":"","spawn":""}})"},
        {"id lists keep their order", [](Effects& e) { e.stopTimers = {"zed", "alpha"}; },
         R"({"stopTimers":["zed","alpha"]})"},
        {"kill before reveal",
         [](Effects& e) {
             e.reveal = {"loc"};
             e.kill = {KillOrder{"npc", ""}};
         },
         R"({"kill":[{"instance":"npc"}],"reveal":["loc"]})"},
    };
    for (const auto& c : cases) {
        Effects effects;
        c.change(effects);
        const ordered_json written = effectsJson(effects);
        EXPECT_EQ(compact(written), c.written) << c.name;
        // What was left out holds its default, so reading gives the record back.
        EXPECT_TRUE(readBack<Effects>(readEffects, written) == effects) << c.name;
    }
}

}  // namespace
}  // namespace bw::test
