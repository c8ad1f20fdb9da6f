// Condition evaluation: the nested lists, the precedence of subjects when several are set, what a
// missing state, sheet or inventory makes of each subject, variable arithmetic, and what the
// players of a co-op game share.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/rules/condition_evaluation.hpp"
#include "engine/state/day_clock.hpp"
#include "engine/state/item_stacks.hpp"
#include "engine/state/state_queries.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

using Setter = std::function<void(Condition&)>;

// Starts from an empty condition, so whatever the setter leaves alone stays unset. Tests that need
// two subjects in one condition call a second setter on the result instead.
Condition made(const Setter& set) {
    Condition condition;
    set(condition);
    return condition;
}

ItemDef item(const char* id, ItemCategory category, std::vector<std::string> tags) {
    ItemDef def;
    def.id = id;
    def.name = id;
    def.category = category;
    def.tags = std::move(tags);
    return def;
}

// The default value is left as the struct has it; tests that need another value write it to
// state.vars, which takes the place of the default.
WorldVariable intVariable(const char* id) {
    WorldVariable variable;
    variable.id = id;
    variable.type = VarType::Int;
    return variable;
}

// The sample game's map "wells" with two players (co-op) and a dead warden. Player 0 (entity 1)
// stands in the zone "pump_yard", carries six canteens and two litres and wields a knife; the
// sheet has grit 7, wits 2, blades 30, locks 2, steady_hand at rank 6, background "drifter",
// 7 days parched, 3 xp and level 9. The clock reads day 11, 02:xx.
class ConditionWorld : public ::testing::Test {
protected:
    // The values are chosen around the shared comparison "at least 5" of the precedence test.
    // Those meant to hold lie at 5 or above, such as five canteens set down, grit 7 and blades 30;
    // those meant to fail lie below it, such as wits 2, two litres and 3 xp. Changing one number
    // here can flip a row there.
    void SetUp() override {
        db = sampleGame();
        for (ItemDef def : {item("relic", ItemCategory::Quest, {"old"}), item("banner", ItemCategory::Junk, {"cloth"}),
                            item("charm", ItemCategory::Junk, {"cloth", "old"})})
            db->items[def.id] = def;
        // A faction without a starting reputation of its own, so that it fails "at least 5" while
        // being known to the content. The wardens start at 10 and pass.
        FactionDef drifters;
        drifters.id = "drifters";
        drifters.name = "Drifters";
        db->factions["drifters"] = drifters;
        for (const char* id : {"a", "b", "d"}) db->worldState.variables.push_back(intVariable(id));

        state.map = "wells";
        state.players = {{0, 1}, {1, 2}};
        Entity first;
        first.id = 1;
        first.pos = {3, 1};
        CharacterSheet sheet;
        sheet.attributes = {{"grit", 7}, {"wits", 2}};
        sheet.skills = {{"blades", 30}, {"locks", 2}};
        sheet.perks = {{"steady_hand", 6}};
        sheet.background = "drifter";
        sheet.parched = 7;
        sheet.xp = 3;
        sheet.level = 9;
        first.sheet = sheet;
        first.inventory = Kit{{{"canteen", 6}}, 2, "knife", "", "", "", {}};
        Entity second;
        second.id = 2;
        second.pos = {0, 0};
        second.sheet = CharacterSheet{};
        second.inventory = Kit{{{"canteen", 1}}, 0, "", "", "", "", {}};
        Entity warden;
        warden.id = 3;
        warden.template_ = "warden";
        warden.instance = "osk";
        warden.combat = deadCombat();
        state.entities = {first, second, warden};
        // All five lie at one spot inside pump_yard, so they count as 5 with or without a filter
        // for that zone.
        for (int i = 0; i < 5; ++i) state.decor.push_back(Decoration{i + 1, "wells", "canteen", {3, 0}, Facing::North});
        state.met = {"warden"};
        state.visitedMaps = {"wells"};
        state.party = {PartyMember{"hermit", "wells", "", 0, 0, 50, PartyStatus::Active, false},
                       PartyMember{"rover", "wells", "", 0, 0, 2, PartyStatus::Active, false}};
        state.quests = {QuestProgress{"fix_pump", "asked", {}}};
        while (hourOfDay(&state, *db) != 2) state.tick += 60;
        // The day is set after the hour, since stepping the tick to 02:xx may pass midnight and
        // change the day number. The offset then makes up the difference to 11, whatever day the
        // loop ended on.
        state.dayOffset = 11 - dayNumber(&state, *db);
    }

    // The context points into the state, so holds() builds a new one for each call. Tests may
    // therefore change, add or remove entities between two checks without keeping a stale sheet or
    // inventory pointer.
    ConditionContext player0() const { return conditionContext(state, *db); }
    bool holds(const Condition& condition) const { return evaluateCondition(condition, player0()); }

    std::unique_ptr<ContentDB> db;
    GameState state;
};

TEST_F(ConditionWorld, ListsShortCircuitAndAnEmptyConditionHolds) {
    const Condition yes;  // empty: holds
    // Nobody called "stranger" is in state.met, so this fails for as long as the fixture's list is
    // left as it is.
    const Condition no = made([](Condition& c) { c.met = "stranger"; });
    struct Case {
        const char* name;
        Condition condition;
        bool holds;
    };
    // The lists are not combined: the first one set gives the whole answer. With all = {yes} and
    // any = {no} the result is true, as any is not looked at. With any = {no} and none = {no} it
    // is false, although none alone would hold. An empty list counts as not set, and a stage or a
    // comparison without a subject decides nothing.
    const std::vector<Case> cases = {
        {"no fields", Condition{}, true},
        {"only an empty all list", made([](Condition& c) { c.all = {}; }), true},
        {"any of one empty condition", made([&](Condition& c) { c.any = {yes}; }), true},
        {"none of one empty condition", made([&](Condition& c) { c.none = {yes}; }), false},
        {"all: one false child", made([&](Condition& c) { c.all = {yes, no, yes}; }), false},
        {"any: one true child", made([&](Condition& c) { c.any = {no, yes}; }), true},
        {"none: every child false", made([&](Condition& c) { c.none = {no, no}; }), true},
        {"all decides before any", made([&](Condition& c) { c.all = {yes}; c.any = {no}; }), true},
        {"any decides before none", made([&](Condition& c) { c.any = {no}; c.none = {no}; }), false},
        {"a list decides before a subject", made([&](Condition& c) { c.none = {no}; c.met = "stranger"; }), true},
        {"only a stage, no subject", made([](Condition& c) { c.stage = "done"; c.gte = 99; }), true},
    };
    for (const Case& c : cases) EXPECT_EQ(holds(c.condition), c.holds) << c.name;
}

// One subject per row in precedence order, with a variant that holds and one that fails under the
// shared comparison "at least 5" (one variant only for stats, which read the state, not an id).
struct Subject {
    const char* name;
    // Null when a row has no such variant. The loops test for this before calling, as calling an
    // empty std::function throws.
    Setter holding;
    Setter failing;
    bool isStat = false;
};

// The order of the returned list is itself what is tested: an entry must decide over those after
// it. A new subject belongs at the place where the evaluation looks at it, not at the end.
std::vector<Subject> subjectsInPrecedence() {
    // A stat has one value in the fixture, so against "at least 5" it either holds or fails: day
    // 11 holds and hour 2 fails. The missing variant is left null.
    const auto stat = [](const char* name, ConditionStat which, bool holdsHere) {
        const Setter set = [which](Condition& c) { c.stat = which; };
        return holdsHere ? Subject{name, set, nullptr, true} : Subject{name, nullptr, set, true};
    };
    // The pointer to member lets one helper fill whichever string field a subject uses. The
    // closures capture by value because they outlive this call, and the ids they keep are string
    // literals.
    const auto byId = [](const char* name, std::string Condition::*member, const char* holding, const char* failing) {
        return Subject{name, [=](Condition& c) { c.*member = holding; }, [=](Condition& c) { c.*member = failing; }};
    };
    const auto quest = [](const char* stage) {
        return [=](Condition& c) {
            c.quest = "fix_pump";
            c.stage = stage;
        };
    };
    return {
        byId("var", &Condition::var, "water_price", "pump_fixed"),
        byId("placed", &Condition::placed, "canteen", "knife"),
        byId("met", &Condition::met, "warden", "stranger"),
        byId("visited", &Condition::visited, "wells", "far"),
        byId("dead", &Condition::dead, "warden", "player"),
        byId("zone", &Condition::zone, "pump_yard", "nowhere"),
        byId("faction", &Condition::faction, "wardens", "drifters"),
        byId("companion", &Condition::companion, "hermit", "rover"),
        stat("day", ConditionStat::Day, true),
        stat("hour", ConditionStat::Hour, false),
        stat("clock", ConditionStat::Clock, true),
        {"quest", quest("asked"), quest("done")},
        byId("item", &Condition::item, "canteen", "knife"),
        byId("tag", &Condition::tag, "drink", "cloth"),
        stat("water", ConditionStat::Water, false),
        byId("equipped", &Condition::equipped, "knife", "canteen"),
        byId("attribute", &Condition::attribute, "grit", "wits"),
        byId("skill", &Condition::skill, "blades", "locks"),
        byId("perk", &Condition::perk, "steady_hand", "unknown_perk"),
        byId("background", &Condition::background, "drifter", "noble"),
        stat("parched", ConditionStat::Parched, true),
        stat("xp", ConditionStat::Xp, false),
        stat("level", ConditionStat::Level, true),
    };
}

TEST_F(ConditionWorld, OnlyTheFirstSubjectInPrecedenceDecides) {
    const auto subjects = subjectsInPrecedence();
    // The comparison is set for subjects that have no number too, such as met or background. Their
    // rows show that it does not change their answer.
    const auto alone = [&](const Setter& set) {
        Condition c;
        c.gte = 5;
        set(c);
        return c;
    };
    for (const Subject& s : subjects) {
        if (s.holding) {
            EXPECT_TRUE(holds(alone(s.holding))) << s.name << " alone";
        }
        if (s.failing) {
            EXPECT_FALSE(holds(alone(s.failing))) << s.name << " alone";
        }
    }
    int decidedAgainstTheOther = 0;
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        for (std::size_t j = i + 1; j < subjects.size(); ++j) {
            const Subject& first = subjects[i];
            const Subject& later = subjects[j];
            // Both setters write c.stat, so the second would overwrite the first and no conflict
            // would be left to test.
            if (first.isStat && later.isStat) continue;  // one condition holds one stat
            // With placed "canteen" the count is 5 and holds, but adding zone "nowhere" brings it
            // to 0 and the condition fails. That is the filter at work, not the zone deciding, so
            // the pair cannot be judged by the rule used here.
            if (std::string(first.name) == "placed" && std::string(later.name) == "zone")
                continue;  // beside a set-down subject the zone is a filter
            for (const auto& [firstSet, firstHolds] : {std::pair{first.holding, true}, {first.failing, false}}) {
                for (const Setter& laterSet : {later.holding, later.failing}) {
                    if (!firstSet || !laterSet) continue;
                    // The two setters write different fields, so both subjects are present when
                    // the condition is evaluated. Pairing both variants of the first with both of
                    // the later one includes the cases where they disagree, which show who
                    // decided.
                    Condition both = alone(laterSet);
                    firstSet(both);
                    EXPECT_EQ(holds(both), firstHolds) << first.name << (firstHolds ? " (holding)" : " (failing)")
                                                       << " before " << later.name;
                    ++decidedAgainstTheOther;
                }
            }
        }
    }
    // Guards against loops that skip nearly everything and pass without checking. The 16 subjects
    // with two variants give 120 pairs of 4 checks, less 4 for placed and zone; with the 7 stats
    // they give 112 pairs of 2. That makes 476 + 224 = 700.
    EXPECT_GT(decidedAgainstTheOther, 400);
}

// Missing data is treated by kind. Facts about the world, such as met or dead, are false; counts
// are 0 and still compared; variables, reputation and the clock fall back to their starting
// values. Sheet subjects fail outright, even under a comparison that 0 would meet, such as a perk
// with lte 0.
TEST_F(ConditionWorld, MissingStateSheetOrInventory) {
    ConditionContext noState = player0();
    noState.state = nullptr;
    ConditionContext noSheet = player0();
    noSheet.sheet = nullptr;
    ConditionContext noInventory = player0();
    noInventory.inventory = nullptr;
    // Only the content is given; state, sheet and inventory stay null. The cases below keep
    // pointers to these contexts, so the contexts have to be declared before them and outlive the
    // loop.
    ConditionContext nothing{db.get()};
    struct Case {
        const char* name;
        const ConditionContext* context;
        Condition condition;
        bool holds;
    };
    // An item without a comparison holds even at a count of 0, so naming an item does not by
    // itself mean having one. For tags the source changes: without a state the context's own 6
    // canteens count, and with a state the players' 6 + 1 = 7 do, even when the context has no
    // inventory.
    const std::vector<Case> cases = {
        {"met", &noState, made([](Condition& c) { c.met = "warden"; }), false},
        {"visited", &noState, made([](Condition& c) { c.visited = "wells"; }), false},
        {"dead", &noState, made([](Condition& c) { c.dead = "warden"; }), false},
        {"player zone", &noState, made([](Condition& c) { c.zone = "pump_yard"; }), false},
        {"companion", &noState, made([](Condition& c) { c.companion = "hermit"; }), false},
        {"placedTag counts 0", &nothing, made([](Condition& c) { c.placedTag = "drink"; c.lte = 0; }), true},
        {"placed counts 0", &noState, made([](Condition& c) { c.placed = "canteen"; c.gte = 1; }), false},
        {"var reads its default", &nothing, made([](Condition& c) { c.var = "water_price"; c.eq = 100; }), true},
        {"faction reads its start", &nothing, made([](Condition& c) { c.faction = "wardens"; c.eq = 10; }), true},
        {"day 1", &nothing, made([](Condition& c) { c.stat = ConditionStat::Day; c.eq = 1; }), true},
        {"hour 12", &nothing, made([](Condition& c) { c.stat = ConditionStat::Hour; c.eq = 12; }), true},
        {"clock 1200", &nothing, made([](Condition& c) { c.stat = ConditionStat::Clock; c.eq = 1200; }), true},
        {"quest not started", &nothing, made([](Condition& c) { c.quest = "fix_pump"; c.stage = "not_started"; }),
         true},
        {"tag: only the context's own inventory", &noState, made([](Condition& c) { c.tag = "drink"; c.eq = 6; }),
         true},
        {"item counts 0", &noInventory, made([](Condition& c) { c.item = "canteen"; c.lte = 0; }), true},
        {"item without comparison", &noInventory, made([](Condition& c) { c.item = "canteen"; }), true},
        {"water 0", &nothing, made([](Condition& c) { c.stat = ConditionStat::Water; c.gte = 0; }), true},
        {"equipped", &noInventory, made([](Condition& c) { c.equipped = "knife"; }), false},
        {"tag: players' inventories still count", &noInventory,
         made([](Condition& c) { c.tag = "drink"; c.eq = 7; }), true},
        {"tag counts 0", &nothing, made([](Condition& c) { c.tag = "drink"; c.eq = 0; }), true},
        {"attribute", &noSheet, made([](Condition& c) { c.attribute = "grit"; c.gte = 0; }), false},
        {"skill", &noSheet, made([](Condition& c) { c.skill = "blades"; c.lte = 1000; }), false},
        {"perk", &noSheet, made([](Condition& c) { c.perk = "steady_hand"; c.lte = 0; }), false},
        {"background", &noSheet, made([](Condition& c) { c.background = "drifter"; }), false},
        {"parched", &noSheet, made([](Condition& c) { c.stat = ConditionStat::Parched; }), false},
        {"level", &noSheet, made([](Condition& c) { c.stat = ConditionStat::Level; }), false},
        {"unknown enum value", &nothing, made([](Condition& c) { c.var = "mood"; c.is = "furious"; }), false},
        {"unknown tier", &nothing, made([](Condition& c) { c.faction = "wardens"; c.is = "revered"; }), false},
    };
    for (const Case& c : cases) EXPECT_EQ(evaluateCondition(c.condition, *c.context), c.holds) << c.name;
}

TEST_F(ConditionWorld, VariablesWithThanSinceAndIsIn64Bits) {
    struct Case {
        const char* name;
        std::int32_t a, b, d;
        Condition condition;
        bool holds;
    };
    const auto var = [](const char* id, const Setter& more) {
        return made([&](Condition& c) {
            c.var = id;
            more(c);
        });
    };
    // Builds the difference a - b, and with since set, the current day less that difference. Unset
    // bounds are passed as empty optionals and are not compared.
    const auto than = [](std::optional<std::int32_t> gte, std::optional<std::int32_t> lte, bool since = false) {
        return [=](Condition& c) {
            c.than = "b";
            c.gte = gte;
            c.lte = lte;
            c.since = since;
        };
    };
    // The extreme rows fail if any step wraps at 32 bits. INT_MAX - INT_MIN is 4294967295, which
    // would wrap to -1 and miss "at least INT_MAX". With since and both extremes the result is 11
    // + 4294967295 = 4294967306, which would wrap to 10.
    const std::vector<Case> cases = {
        {"a - b at least 2", 9, 7, 0, var("a", than(2, {})), true},
        {"a - b below 2", 8, 7, 0, var("a", than(2, {})), false},
        {"days since d at least 3", 0, 0, 8, var("d", [](Condition& c) { c.since = true; c.gte = 3; }), true},
        {"days since d below 3", 0, 0, 9, var("d", [](Condition& c) { c.since = true; c.gte = 3; }), false},
        {"days since a - b", 10, 2, 0, var("a", than(3, 3, true)), true},  // 11 - (10 - 2)
        {"a - b past the int32 range", INT_MAX, INT_MIN, 0, var("a", than(INT_MAX, {})), true},
        {"a - b below the int32 range", INT_MIN, INT_MAX, 0, var("a", than({}, INT_MIN)), true},
        {"days since a far past day", 0, 0, INT_MIN, var("d", [](Condition& c) { c.since = true; c.gte = INT_MAX; }),
         true},
        {"days since a - b, both extreme", INT_MIN, INT_MAX, 0, var("a", than(INT_MAX, {}, true)), true},
        {"no comparison", 5, 0, 0, var("a", [](Condition&) {}), true},
        {"is: the index of the name", 0, 0, 0, var("mood", [](Condition& c) { c.is = "tense"; }), false},
        {"is: not among the values", 0, 0, 0, var("a", [](Condition& c) { c.is = "calm"; }), false},
        {"is: an unknown variable", 0, 0, 0, var("ghost", [](Condition& c) { c.is = "calm"; }), false},
        {"is: with a comparison that fails", 0, 0, 0, var("mood", [](Condition& c) { c.is = "calm"; c.gte = 1; }),
         false},
        {"is: with a comparison that holds", 0, 0, 0, var("mood", [](Condition& c) { c.is = "calm"; c.lte = 0; }),
         true},
    };
    for (const Case& c : cases) {
        // The whole list is replaced, so mood is not in it and reads its default, calm at index 0.
        // That is why "tense" fails in the table and holds below, once mood is stored as 1.
        state.vars = {{"a", c.a}, {"b", c.b}, {"d", c.d}};
        EXPECT_EQ(holds(c.condition), c.holds) << c.name;
    }
    state.vars = {{"a", -1}, {"mood", 1}};
    EXPECT_TRUE(holds(made([](Condition& c) { c.var = "mood"; c.is = "tense"; })));
    EXPECT_FALSE(holds(made([](Condition& c) { c.var = "a"; c.is = "nothing"; })))
        << "a name that is no value must not match a variable holding -1";
}

// The comparisons are joined by "and". Both 3 and 1 lie within gte 1 and lte 3, so it is eq 2
// alone that turns them down.
TEST_F(ConditionWorld, ComparisonsTogether) {
    for (const auto& [value, expected] : {std::pair{2, true}, {3, false}, {1, false}}) {
        state.vars = {{"a", value}};
        EXPECT_EQ(holds(made([](Condition& c) {
                      c.var = "a";
                      c.gte = 1;
                      c.lte = 3;
                      c.eq = 2;
                  })),
                  expected)
            << value;
    }
}

// The references to both entities and the contexts made below stay valid because state.entities is
// not resized in this test. Changes to the inventories, sheets and combat records are seen through
// them.
TEST_F(ConditionWorld, CoopPlayersShareQuestItemsTagsAndBestSkill) {
    Entity& first = state.entities[0];
    Entity& second = state.entities[1];
    second.inventory->items = {{"relic", 1}, {"banner", 2}};
    first.inventory->items = {{"charm", 3}};
    // Hides the file's item() helper within this test: here it builds a condition on a count, not
    // an item definition.
    const auto item = [](const char* id, std::int32_t atLeast) {
        return made([=](Condition& c) {
            c.item = id;
            c.gte = atLeast;
        });
    };
    EXPECT_TRUE(holds(item("relic", 1))) << "a quest item of the other player counts";
    EXPECT_FALSE(holds(item("banner", 1))) << "an ordinary item of the other player does not";
    first.inventory->items.push_back({"relic", 2});
    EXPECT_TRUE(holds(item("relic", 3)));
    // Player 0 holds 2 relics and the other player 1, so the total is 3. If player 0 were added
    // again as one of the players, it would be 5 and this would hold.
    EXPECT_FALSE(holds(item("relic", 4))) << "the context's own inventory is counted once";

    ConditionContext outsider = player0();
    Kit loose{{{"relic", 5}, {"banner", 9}}, 0, "", "", "", "", {}};
    outsider.inventory = &loose;
    // The loose inventory belongs to neither player, so both are added to it: 5 + 2 + 1 = 8.
    EXPECT_TRUE(evaluateCondition(item("relic", 8), outsider)) << "a foreign inventory adds the players' stacks";
    const Condition cloth = made([](Condition& c) {
        c.tag = "cloth";
        c.eq = 5;
    });
    EXPECT_TRUE(evaluateCondition(cloth, outsider)) << "tags: the players' inventories only (2 banners, 3 charms)";

    state.players.pop_back();  // one player: nothing is shared
    EXPECT_FALSE(holds(item("relic", 3)));
    // With one player left, the second entity's relic is no longer counted although the entity is
    // still in the state: sharing follows state.players. Counting it would give 6 and not 5.
    EXPECT_TRUE(holds(made([](Condition& c) {
        c.tag = "old";
        c.eq = 5;  // 3 charms and 2 relics of player 0
    })));
    state.players.push_back({1, 2});

    // Best skill of the party: the other living player reaches it, the tested one does not.
    second.sheet->skills = {{"locks", 40}};
    // Looking at the party's skills has to be asked for through partyBest. Without it the same
    // condition reads the tested sheet, where locks is 2.
    ConditionContext best = player0();
    best.partyBest = true;
    const Condition locks = made([](Condition& c) {
        c.skill = "locks";
        c.gte = 40;
    });
    EXPECT_FALSE(holds(locks));
    EXPECT_TRUE(evaluateCondition(locks, best));
    second.combat = deadCombat();
    EXPECT_FALSE(evaluateCondition(locks, best)) << "a dead player's skill does not count";
    ConditionContext stateless = best;
    stateless.state = nullptr;
    // The other player is brought back to life so that the missing state is the one reason left
    // for the failure: without it there is no party to look through, and the sheet's own 2 falls
    // short of 40.
    second.combat.reset();
    EXPECT_FALSE(evaluateCondition(locks, stateless));
}

TEST_F(ConditionWorld, PartyBestSkillKeepsTiesAndNamesTheBetterEntity) {
    const CharacterSheet& own = *state.entities[0].sheet;
    state.entities[1].sheet->skills = {{"locks", 2}};
    // A value that is no entity's id, so an unwanted write to it would show.
    std::uint32_t who = 99;
    EXPECT_EQ(partyBestSkill(state, *db, own, "locks", &who), 2);
    EXPECT_EQ(who, 99u) << "a tie keeps the given sheet and leaves the id alone";
    state.entities[1].sheet->skills = {{"locks", 9}};
    EXPECT_EQ(partyBestSkill(state, *db, own, "locks", &who), 9);
    // This is the id of the entity, not the number of the player, which is 1 here.
    EXPECT_EQ(who, 2u);
    // The function cannot tell by address that this sheet belongs to player 0, so it meets the
    // equal 30 again among the players. Only a strictly higher value may replace the given sheet
    // and name an entity.
    CharacterSheet copy = own;  // an equal sheet that is not player 0's own object
    who = 0;
    EXPECT_EQ(partyBestSkill(state, *db, copy, "blades", &who), 30);
    EXPECT_EQ(who, 0u) << "player 0's equal value does not beat the given sheet";
}

TEST_F(ConditionWorld, SetDownDecorationsPassEveryFilter) {
    // Banners number five, on two maps. Three of them face north: 1, 3 and 4. Of those, 3 lies
    // outside the zone and 4 is on a map other than the one with pump_yard, which leaves 1. The
    // last banner has a facing outside the four directions: it counts by item and tag but matches
    // no named facing.
    state.decor = {
        Decoration{1, "wells", "banner", {3, 0}, Facing::North},  // in pump_yard
        Decoration{2, "wells", "banner", {3, 0}, Facing::East},
        Decoration{3, "wells", "banner", {0, 3}, Facing::North},  // outside it
        Decoration{4, "elsewhere", "banner", {3, 0}, Facing::North},
        Decoration{5, "wells", "charm", {4, 1}, Facing::North},
        Decoration{6, "wells", "mystery", {4, 1}, Facing::North},
        Decoration{7, "wells", "banner", {3, 1}, static_cast<Facing>(9)},
    };
    struct Case {
        const char* name;
        Setter set;
        std::int32_t count;
    };
    const std::vector<Case> cases = {
        {"by item", [](Condition& c) { c.placed = "banner"; }, 5},
        {"by tag, unknown items not", [](Condition& c) { c.placedTag = "cloth"; }, 6},
        {"item and tag", [](Condition& c) { c.placed = "charm"; c.placedTag = "old"; }, 1},
        {"facing north", [](Condition& c) { c.placed = "banner"; c.is = "north"; }, 3},
        {"north in the zone of its own map", [](Condition& c) { c.placed = "banner"; c.is = "north"; c.zone = "pump_yard"; },
         1},
        {"a zone no map has", [](Condition& c) { c.placedTag = "cloth"; c.zone = "nowhere"; }, 0},
    };
    for (const Case& c : cases) {
        // Testing one below and one above as well shows that the count is exact; the middle value
        // alone would not prove that eq is compared. For a count of 0 the values are -1, 0 and 1.
        for (const std::int32_t n : {c.count - 1, c.count, c.count + 1}) {
            const Condition condition = made([&](Condition& made) {
                c.set(made);
                made.eq = n;
            });
            EXPECT_EQ(holds(condition), n == c.count) << c.name << " eq " << n;
        }
    }
}

// A template counts as dead when a dead combat record can be traced to a placement of it in the
// content. The steps below change one link of that chain at a time: first the record, then the
// companion's home, then the stored instance.
TEST_F(ConditionWorld, DeadOnTheMapAndStoredElsewhere) {
    const Condition deadWarden = made([](Condition& c) { c.dead = "warden"; });
    EXPECT_TRUE(holds(deadWarden));
    state.entities[2].combat->dead = false;
    EXPECT_FALSE(holds(deadWarden)) << "alive";
    state.entities[2].combat.reset();
    EXPECT_FALSE(holds(deadWarden)) << "no combat record";

    // A dead companion is found through its home placement, not its (empty) instance.
    Entity& companion = state.entities[2];
    companion.instance.clear();
    companion.companion = true;
    companion.combat = deadCombat();
    state.party.push_back(PartyMember{"warden", "wells", "osk", 3, 0, 10, PartyStatus::Active, false});
    EXPECT_TRUE(holds(deadWarden));
    // The entity still carries "warden" as its template_, yet the condition now fails. So for a
    // companion the answer comes from the home placement and not from the entity's own field.
    state.party.back().homeMap = "nowhere";
    EXPECT_FALSE(holds(deadWarden)) << "a home map the content lacks";

    // A stored NPC of another map.
    state.entities.pop_back();
    // With the entity gone, the stored record is the one source left. It holds a map and an
    // instance but no template, so the warden has to be found through the placement "osk" on
    // "wells", while the current map is another.
    NpcState stored;
    stored.map = "wells";
    stored.instance = "osk";
    stored.combat = deadCombat();
    state.npcStates = {stored};
    state.map = "elsewhere";
    EXPECT_TRUE(holds(deadWarden));
    state.npcStates[0].instance = "someone";
    EXPECT_FALSE(holds(deadWarden)) << "no placement of that instance";
}

TEST_F(ConditionWorld, FactionTiersCompanionsAndTheClock) {
    const auto faction = [](const char* tier, std::optional<std::int32_t> gte = {}) {
        return made([=](Condition& c) {
            c.faction = "wardens";
            c.is = tier;
            c.gte = gte;
        });
    };
    EXPECT_TRUE(holds(faction("known")));
    EXPECT_FALSE(holds(faction("hated")));
    // Tier and comparison must both hold: the starting reputation of 10 lies in the tier "known"
    // but falls short of 11.
    EXPECT_FALSE(holds(faction("known", 11)));
    // A stored reputation takes the place of the faction's starting value; it is not added to it.
    state.reputation = {{"wardens", -30}};
    EXPECT_TRUE(holds(faction("hated")));

    // The loyalty of 50 is untouched, so the status is what makes this fail.
    state.party[0].status = PartyStatus::Dismissed;
    EXPECT_FALSE(holds(made([](Condition& c) { c.companion = "hermit"; }))) << "only active members";

    // 21:30 and 06:30 of the clock.
    state.tick = 0;
    state.dayOffset = 0;
    // Time runs forward in single ticks so that the wanted minute is not stepped over. Going from
    // 2130 to 630 therefore leads into the next day. The argument must be a reading the clock can
    // show, as the loop would not end for one like 660.
    const auto at = [&](std::int32_t hhmm) {
        while (clockTime(&state, *db) != hhmm) state.tick += 1;
    };
    const Condition lateEvening = made([](Condition& c) {
        c.stat = ConditionStat::Hour;
        c.gte = 20;
    });
    // The clock is compared as the number HHMM, so 06:30 is 630. The bound is inclusive: 630 holds
    // and 631 does not.
    const Condition untilHalfSix = made([](Condition& c) {
        c.stat = ConditionStat::Clock;
        c.lte = 630;
    });
    at(2130);
    EXPECT_TRUE(holds(lateEvening));
    EXPECT_FALSE(holds(untilHalfSix));
    at(630);
    EXPECT_FALSE(holds(lateEvening));
    EXPECT_TRUE(holds(untilHalfSix));
    at(631);
    EXPECT_FALSE(holds(untilHalfSix));
}

TEST(KitQueries, EquippedSlotsAndTaggedStacks) {
    const auto db = sampleGame();
    // The canteens are split over two stacks to show that stacks of one item are added, 2 + 3 = 5.
    // The ghost is not in the content and so has no tags, and the 9 litres of water do not count
    // as a drink.
    Kit kit{{{"canteen", 2}, {"knife", 1}, {"canteen", 3}, {"ghost", 4}}, 9, "knife", "coat", "hat", "ring", {}};
    for (const char* id : {"knife", "coat", "hat", "ring"}) EXPECT_TRUE(kit.isEquipped(id)) << id;
    EXPECT_FALSE(kit.isEquipped("canteen"));
    kit.armor.clear();
    EXPECT_FALSE(kit.isEquipped("")) << "an empty id never matches an empty slot";
    EXPECT_EQ(countTagged(*db, kit, "drink"), 5);
    EXPECT_EQ(countTagged(*db, kit, "ghostly"), 0);
    // The two stacks sum to 4294967294, so the count has to be held at INT_MAX; in 32 bits it
    // would wrap to -2.
    kit.items = {{"canteen", INT_MAX}, {"canteen", INT_MAX}};
    EXPECT_EQ(countTagged(*db, kit, "drink"), INT_MAX);
}

}  // namespace
}  // namespace bw::test
