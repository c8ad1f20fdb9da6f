// Reading and validating outcomes (`Effects`) and their entry records.
#include "engine/content/shared/effects.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/shared/read_cases.hpp"

namespace bw::test {
namespace {

// Gives each of the 37 keys of Effects a value that differs from its default; flashMs is 900, for
// instance, because a missing flashMs reads as 600. fullEffects() below spells out the same record
// by hand, so the two must change together. A field added to Effects needs an entry in both, or
// EveryKeyReadsIntoItsMember fails.
constexpr const char* kFullEffects = R"({
  "xp": 50,
  "vars": [{"var": "rain", "set": 1, "add": -2, "to": "Heavy", "addVar": "clouds", "percent": 50, "today": true}],
  "items": [{"item": "knife", "count": -1}], "water": -3, "openTrade": true,
  "quests": [{"quest": "q1", "stage": "s2"}], "log": "You feel lucky.",
  "startTimers": [{"id": "t1", "label": "Ship leaves", "days": 3}], "stopTimers": ["t0"],
  "passDays": 2, "heal": 10, "hurt": 5, "reputation": [{"faction": "guild", "add": -20}],
  "recruit": true, "dismiss": "ann", "release": "bob", "ending": true, "turnHostile": true,
  "kill": [{"instance": "guard_1", "style": "burn"}], "reveal": ["loc1"], "tags": ["brave"],
  "approval": [{"companion": "ann", "add": 5}], "cure": ["drink"],
  "travel": {"map": "town", "spawn": "gate"}, "cinematic": "intro",
  "capture": {"surrender": true, "restrain": true, "deliver": "sheriff"},
  "ship": {"battle": "raider", "yield": true, "peace": true}, "table": "dice", "castOff": true,
  "confiscate": ["contraband"], "regrow": "moss", "passHours": 8, "sound": "bell",
  "flash": "main.red", "flashMs": 900, "endDay": true, "talk": "guard_2"})";

// A variable change with the defaults of a fresh entry (percent 100) apart from what is given.
VarChange varChange(std::string var, std::optional<std::int32_t> set = {}, std::optional<std::int32_t> add = {}) {
    // Filling members by name leaves the ones not mentioned at the record's own defaults. The
    // optional parameters keep "absent" apart from zero: varChange("a", std::nullopt, 0) has no
    // set at all but an add of 0.
    VarChange v;
    v.var = std::move(var);
    v.set = set;
    v.add = add;
    return v;
}

// Builds the expected record without going through the reader, so a comparison with the parsed
// kFullEffects tests the reader and not itself. The same record also serves as a pre-filled target
// in EdgeCases and as a source of references in the validation tests.
Effects fullEffects() {
    Effects e;
    e.xp = 50;
    // Positional initialisation: the values land in declaration order, here var, set, add, to,
    // addVar, percent, today. Reordering the members of VarChange would silently shift them
    // wherever the types still convert. The percent is 50 because 100 is the default.
    e.vars = {VarChange{"rain", 1, -2, "Heavy", "clouds", 50, true}};
    e.items = {ItemChange{"knife", -1}};
    e.water = -3;
    e.openTrade = true;
    e.quests = {QuestStageSet{"q1", "s2"}};
    e.log = "You feel lucky.";
    e.startTimers = {TimerStart{"t1", "Ship leaves", 3}};
    e.stopTimers = {"t0"};
    e.passDays = 2;
    e.heal = 10;
    e.hurt = 5;
    e.reputation = {ReputationChange{"guild", -20}};
    e.recruit = true;
    e.dismiss = "ann";
    e.release = "bob";
    e.ending = true;
    e.turnHostile = true;
    e.kill = {KillOrder{"guard_1", "burn"}};
    e.reveal = {"loc1"};
    e.tags = {"brave"};
    e.approval = {ApprovalChange{"ann", 5}};
    e.cure = {"drink"};
    e.travel = TravelTarget{"town", "gate"};
    e.cinematic = "intro";
    // Order is surrender, restrain, deliver.
    e.capture = CaptureAction{true, true, "sheriff"};
    // Order is battle, yield, peace.
    e.ship = ShipAction{"raider", true, true};
    e.table = "dice";
    e.castOff = true;
    e.confiscate = {"contraband"};
    e.regrow = "moss";
    e.passHours = 8;
    e.sound = "bell";
    e.flash = "main.red";
    e.flashMs = 900;
    e.endDay = true;
    e.talk = "guard_2";
    return e;
}

TEST(EffectsRead, EmptyObjectGivesEveryDefault) {
    const auto e = readClean<Effects>(readEffects, "{}");
    EXPECT_TRUE(e == Effects{});
    // Comparing with Effects{} only shows that reading changes nothing, whatever the defaults are.
    // The literal 600 and 0 pin the default values themselves, so changing a default in the record
    // fails here.
    EXPECT_EQ(e.flashMs, 600);
    EXPECT_EQ(e.xp, 0);
    // These three are optionals, so an absent key must leave them without a value, which differs
    // from holding a record full of defaults.
    EXPECT_FALSE(e.travel || e.capture || e.ship);
}

TEST(EffectsRead, EveryKeyReadsIntoItsMember) {
    const auto e = readClean<Effects>(readEffects, kFullEffects);
    EXPECT_TRUE(e == fullEffects());
    // Each part must differ from its default, or the comparison above proves nothing for it.
    Effects base;
    // Counts the rows reflect visits, for the check after the loop.
    std::size_t fields = 0;
    // Each row describes one member with its own type, so the visitor has to be a generic lambda.
    // row.of(record) yields that member of the given record, which lets one body compare all of
    // them.
    Effects::reflect([&](const auto& row) {
        ++fields;
        // Fails for a field that kFullEffects leaves out or sets to its default, and prints the
        // key concerned.
        EXPECT_FALSE(row.of(e) == row.of(base)) << row.info.key;
    });
    // Guards the loop itself: if reflect visited too few rows, the checks inside would pass
    // without testing anything. Raise the number when a field joins the list.
    EXPECT_EQ(fields, 37u);
}

TEST(EffectsRead, NullsGiveOneErrorPerFieldInListOrder) {
    // Also pins the list order, kill before reveal, which differs from the declaration order.
    expectNullsReadInListOrder<Effects>(readEffects);
    // The entry records have field lists and readers of their own, so the run over Effects says
    // nothing about their order. A new entry record needs its own line here.
    expectNullsReadInListOrder<VarChange>(readVarChange);
    expectNullsReadInListOrder<ItemChange>(readItemChange);
    expectNullsReadInListOrder<QuestStageSet>(readQuestStageSet);
    expectNullsReadInListOrder<TimerStart>(readTimerStart);
    expectNullsReadInListOrder<ReputationChange>(readReputationChange);
    expectNullsReadInListOrder<KillOrder>(readKillOrder);
    expectNullsReadInListOrder<ApprovalChange>(readApprovalChange);
    expectNullsReadInListOrder<TravelTarget>(readTravelTarget);
    expectNullsReadInListOrder<CaptureAction>(readCaptureAction);
    expectNullsReadInListOrder<ShipAction>(readShipAction);
}

TEST(EffectsRead, EdgeCases) {
    // Each row holds a name, the JSON, a change that produces the expected record, the expected
    // diagnostics, and optionally a function that fills the target before reading. The change is
    // applied on top of that filled start, so an empty change means the target must come out as it
    // went in.
    const std::vector<ReadCase<Effects>> cases = {
        {"null in place of the object", "null", {}, {mismatchLine("effects", "an object", "null")}},
        {"array in place of the object", "[]", {}, {mismatchLine("effects", "an object", "array")}},
        {"string in place of the object", R"("xp")", {}, {mismatchLine("effects", "an object", "string")}},
        {"number in place of the object", "5", {}, {mismatchLine("effects", "an object", "number")}},
        {"unknown key only", R"({"xpp": 5})", {}, {warningLine("effects.xpp")}},
        {"keys differing in case are unknown", R"({"XP": 5, "Heal": 3})", {},
         {warningLine("effects.XP"), warningLine("effects.Heal")}},
        {"limits are not applied while reading", R"({"xp": -5, "passHours": 100})",
         [](Effects& e) {
             // Both values break the limits (xp at least 0, passHours at most 72) yet arrive
             // unchanged and without a diagnostic. Limits belong to validation, which the Limits
             // test covers.
             e.xp = -5;
             e.passHours = 100;
         }},
        {"xp out of range stays 0", R"({"xp": 3000000000})", {},
         {errorLine("effects.xp", "number 3000000000 is out of range")}},
        {"xp as a string", R"({"xp": "5"})", {}, {mismatchLine("effects.xp", "an integer", "string")}},
        {"openTrade as 1", R"({"openTrade": 1})", {}, {mismatchLine("effects.openTrade", "true or false", "number")}},
        {"log is a text, dismiss an id", R"({"log": 1, "dismiss": 2})", {},
         {mismatchLine("effects.log", "a string", "number"), mismatchLine("effects.dismiss", "an id string", "number")}},
        {"ids read as written", R"({"dismiss": "Old Ann"})", [](Effects& e) { e.dismiss = "Old Ann"; }},
        {"flash without flashMs fades over 600", R"({"flash": "main.red"})",
         [](Effects& e) { e.flash = "main.red"; }},
        {"only present keys change a filled record", R"({"xp": 7, "travel": null})",
         [](Effects& e) {
             // The target starts as fullEffects(), so everything but xp and travel must survive. A
             // null clears an optional such as travel, whereas a key that is missing from the JSON
             // leaves its member alone.
             e.xp = 7;
             e.travel.reset();
         },
         {}, [](Effects& e) { e = fullEffects(); }},
        {"an error in one field does not stop the others", R"({"vars": {"var": "x"}, "heal": 4, "oops": 1})",
         [](Effects& e) { e.heal = 4; },
         {mismatchLine("effects.vars", "an array", "object"), warningLine("effects.oops")}},
        {"kill is handled before reveal", R"({"reveal": 1, "kill": 1})", {},
         {mismatchLine("effects.kill", "an array", "number"), mismatchLine("effects.reveal", "an array", "number")}},
    };
    runReadCases<Effects>(readEffects, cases, "effects");
    // The last argument of the reader is the path of the record inside its holder. Diagnostics
    // must start with that path, so a holder that stores outcomes under another key gets messages
    // pointing at that key.
    const std::vector<ReadCase<Effects>> otherMember = {
        {"the error names the holder's member", "[]", {}, {mismatchLine("caughtEffects", "an object", "array")}},
    };
    runReadCases<Effects>(readEffects, otherMember, "caughtEffects");
}

// Entry lists keep their JSON positions even when an element is broken. In the row with three
// items, the string "b" becomes a default ItemChange at index 1, so "c" stays at index 2 and the
// error path items[1] matches the file. A value that is no array at all leaves the existing list
// untouched, while an empty array clears it.
TEST(EffectsRead, EntryEdgeCases) {
    // Optional members have three outcomes worth keeping apart. A missing or null set is absent; a
    // valid 0 is present; a value of the wrong type or beyond 32 bits is reported and still counts
    // as present with 0. Likewise travel given as a string ends up present with defaults,
    // replacing what was there before.
    const std::vector<ReadCase<Effects>> cases = {
        {"var alone: set and add absent, percent 100", R"({"vars": [{"var": "rain"}]})",
         [](Effects& e) { e.vars = {varChange("rain")}; }},
        {"set null is absent, 0 is present", R"({"vars": [{"var": "a", "set": null, "add": 0}]})",
         [](Effects& e) { e.vars = {varChange("a", std::nullopt, 0)}; }},
        {"set as a string: present with 0", R"({"vars": [{"var": "a", "set": "3"}]})",
         [](Effects& e) { e.vars = {varChange("a", 0)}; },
         {mismatchLine("effects.vars[0].set", "an integer", "string")}},
        {"set out of range: present with 0", R"({"vars": [{"var": "a", "set": 3000000000}]})",
         [](Effects& e) { e.vars = {varChange("a", 0)}; },
         {errorLine("effects.vars[0].set", "number 3000000000 is out of range")}},
        {"item alone gives one; timer alone lasts a day",
         R"({"items": [{"item": "rope"}], "startTimers": [{"id": "t", "label": "T"}]})",
         [](Effects& e) {
             // The JSON gives no count, so the 1 comes from the default of ItemChange.
             e.items = {ItemChange{"rope", 1}};
             // The JSON gives no days either; the last 1 is the default duration.
             e.startTimers = {TimerStart{"t", "T", 1}};
         }},
        {"reputation beyond its limit reads as written", R"({"reputation": [{"faction": "f", "add": 500}]})",
         [](Effects& e) { e.reputation = {ReputationChange{"f", 500}}; }},
        {"vars as an object keeps the list", R"({"vars": {}})", {}, {mismatchLine("effects.vars", "an array", "object")},
         [](Effects& e) { e.vars = {varChange("kept")}; }},
        {"string between objects: a fresh entry in its place",
         R"({"items": [{"item": "a", "count": 2}, "b", {"item": "c"}]})",
         [](Effects& e) { e.items = {ItemChange{"a", 2}, ItemChange{}, ItemChange{"c", 1}}; },
         {mismatchLine("effects.items[1]", "an object", "string")}},
        {"empty array empties a filled list", R"({"kill": []})", [](Effects& e) { e.kill.clear(); }, {},
         [](Effects& e) { e.kill = {KillOrder{"x", ""}}; }},
        {"travel null is absent", R"({"travel": null})", [](Effects& e) { e.travel.reset(); }, {},
         [](Effects& e) { e.travel = TravelTarget{"a", "b"}; }},
        {"travel as a string: present with defaults", R"({"travel": "town"})",
         [](Effects& e) { e.travel = TravelTarget{}; }, {mismatchLine("effects.travel", "an object", "string")},
         [](Effects& e) { e.travel = TravelTarget{"a", "b"}; }},
        {"travel with only map", R"({"travel": {"map": "town"}})",
         [](Effects& e) { e.travel = TravelTarget{"town", ""}; }},
        {"unknown key inside an entry", R"({"reputation": [{"amount": 5, "faction": "f"}]})",
         [](Effects& e) { e.reputation = {ReputationChange{"f", 0}}; }, {warningLine("effects.reputation[0].amount")}},
        {"capture empty object is present with defaults", R"({"capture": {}})",
         [](Effects& e) { e.capture = CaptureAction{}; }},
        {"entry keys are case-sensitive", R"({"vars": [{"Var": "rain"}]})",
         [](Effects& e) { e.vars = {VarChange{}}; }, {warningLine("effects.vars[0].Var")}},
        {"ship yield as a string", R"({"ship": {"yield": "yes", "battle": "raider"}})",
         [](Effects& e) { e.ship = ShipAction{"raider", false, false}; },
         {mismatchLine("effects.ship.yield", "true or false", "string")}},
    };
    runReadCases<Effects>(readEffects, cases, "effects");
}

TEST(EffectsRead, KnownKeys) {
    // A sample from different parts of the list, including plain values, arrays and an object.
    for (const char* key : {"xp", "vars", "kill", "reveal", "flashMs", "talk", "travel"}) {
        EXPECT_TRUE(isKnownEffectsKey(key)) << key;
    }
    // Matching is exact, so case and underscores count. The name "var" is a key of an entry inside
    // vars, not of the outcome itself, and must not be accepted at this level.
    for (const char* key : {"", "XP", "Heal", "xpp", "flash_ms", "var"}) {
        EXPECT_FALSE(isKnownEffectsKey(key)) << key;
    }
}

TEST(EffectsValidate, EveryReferenceOfTheListsAndEntries) {
    // A resolver without entries knows no id, so each reference that is looked up produces a line.
    FakeResolver nothingLoaded;
    // What is missing here matters as much as what is listed. Ids such as kill's instance, the
    // quest stage, travel's spawn, ship's battle and talk give no line although the resolver knows
    // nothing, so they are not resolved at this point. Adding a reference kind to one of those
    // fields would add a line.
    const std::vector<std::string> expected = {
        errorLine("effects.vars[0].var", "unknown world-state variable 'rain'"),
        errorLine("effects.vars[0].addVar", "unknown world-state variable 'clouds'"),
        errorLine("effects.items[0].item", "unknown item 'knife'"),
        errorLine("effects.quests[0].quest", "unknown quest 'q1'"),
        errorLine("effects.reputation[0].faction", "unknown faction 'guild'"),
        errorLine("effects.dismiss", "unknown NPC template 'ann'"),
        errorLine("effects.release", "unknown NPC template 'bob'"),
        errorLine("effects.approval[0].companion", "unknown NPC template 'ann'"),
        errorLine("effects.travel.map", "unknown map 'town'"),
        errorLine("effects.capture.deliver", "unknown NPC template 'sheriff'"),
        errorLine("effects.flash", "unknown palette colour 'main.red'"),
    };
    EXPECT_EQ(validationLines(fullEffects(), &nothingLoaded, "effects"), expected);
    // Without a resolver only syntax, required fields and limits remain, and the full record
    // passes them all. That also shows that the "to" of a variable change is not held to id
    // syntax, since "Heavy" starts with a capital.
    EXPECT_EQ(validationLines(fullEffects(), nullptr, "effects"), std::vector<std::string>{});
    // Optional ids left empty are skipped before any lookup, so a default record is valid even
    // against a resolver that knows nothing.
    EXPECT_EQ(validationLines(Effects{}, &nothingLoaded, "effects"), std::vector<std::string>{});
}

TEST(EffectsValidate, EmptyEntriesReportTheirRequiredFields) {
    Diagnostics read;
    Effects e;
    // Reading {} creates entries that exist but hold only defaults. The lists are therefore not
    // empty and validation has to descend into them.
    readEffects(ordered_json::parse(R"({"vars": [{}], "items": [{}], "quests": [{}], "startTimers": [{}],
        "reputation": [{}], "kill": [{}], "approval": [{}], "travel": {}, "capture": {}, "ship": {}})"),
                e, ReadContext{read, kFile}, "effects");
    // Stops the test here if reading complained, because the validation result would then describe
    // a different record from the one intended.
    ASSERT_TRUE(read.empty());
    // The entries for capture and ship add no lines, since neither has a required field. The label
    // of a timer is text and not an id, hence "required field" instead of "required id".
    const std::vector<std::string> expected = {
        errorLine("effects.vars[0].var", "required id is empty"),
        errorLine("effects.items[0].item", "required id is empty"),
        errorLine("effects.quests[0].quest", "required id is empty"),
        errorLine("effects.quests[0].stage", "required id is empty"),
        errorLine("effects.startTimers[0].id", "required id is empty"),
        errorLine("effects.startTimers[0].label", "required field is empty"),
        errorLine("effects.reputation[0].faction", "required id is empty"),
        errorLine("effects.kill[0].instance", "required id is empty"),
        errorLine("effects.approval[0].companion", "required id is empty"),
        errorLine("effects.travel.map", "required id is empty"),
        errorLine("effects.travel.spawn", "required id is empty"),
    };
    EXPECT_EQ(validationLines(e, nullptr, "effects"), expected);
}

TEST(EffectsValidate, Limits) {
    // Pairs an outcome in JSON with the exact lines its validation must give; an empty list means
    // it passes.
    struct Case {
        const char* json;
        std::vector<std::string> lines;
    };
    // Upper limits are tried at the limit and just past it: passDays 365 passes and 366 fails,
    // flashMs 10000 passes and 10001 fails. Other rows show where no limit applies, such as water
    // at -1000, a timer of 0 days, or a negative percent and item count.
    const std::vector<Case> cases = {
        {R"({"xp": -1, "water": -1000})", {errorLine("e.xp", "must be at least 0")}},
        {R"({"passDays": 366, "heal": 1001, "hurt": -1})",
         {errorLine("e.passDays", "must be at most 365"), errorLine("e.heal", "must be at most 1000"),
          errorLine("e.hurt", "must be at least 0")}},
        {R"({"passDays": 365, "heal": 1000, "hurt": 1000, "passHours": 72, "flashMs": 10000})", {}},
        {R"({"passHours": 73, "flashMs": 49})",
         {errorLine("e.passHours", "must be at most 72"), errorLine("e.flashMs", "must be at least 50")}},
        {R"({"flashMs": 10001})", {errorLine("e.flashMs", "must be at most 10000")}},
        {R"({"startTimers": [{"id": "t", "label": "T", "days": 1001}, {"id": "u", "label": "U", "days": 0}]})",
         {errorLine("e.startTimers[0].days", "must be at most 1000")}},
        {R"({"reputation": [{"faction": "f", "add": 201}, {"faction": "g", "add": -200}],
             "approval": [{"companion": "c", "add": -201}]})",
         {errorLine("e.reputation[0].add", "must be at most 200"),
          errorLine("e.approval[0].add", "must be at least -200")}},
        {R"({"vars": [{"var": "v", "set": -5, "percent": -300}], "items": [{"item": "i", "count": -9}]})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Reading does not clamp, so the values that break a limit reach validation as written.
        const auto e = readClean<Effects>(readEffects, c.json);
        EXPECT_EQ(validationLines(e, nullptr, "e"), c.lines);
    }
}

}  // namespace
}  // namespace bw::test
