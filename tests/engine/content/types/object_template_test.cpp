// Object templates with their features and light, as the reader sees them: a feature is present
// whenever its key holds anything but null, and starts from its own defaults.
#include "engine/content/types/object_template.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/types/types_test_support.hpp"

namespace bw {
namespace {

using types_test::error;
using types_test::unknownKey;
using Case = types_test::ReadCase<ObjectTemplate>;

// Each case gives a label, the JSON text, the messages expected and a change that turns a default
// template into the expected one. A nullptr change means the result must equal an untouched
// template, so refused values have to leave the defaults standing.
TEST(ObjectTemplateRead, TemplateEdgeCases) {
    const std::vector<Case> cases = {
        {"the four usual keys: blocks, heard from 7 at 50, no sprite, loop or feature",
         R"({"schemaVersion": 1, "id": "crate", "name": "Crate", "color": "wood.light"})",
         {},
         [](ObjectTemplate& o) {
             o.id = "crate";
             o.name = "Crate";
             o.color = "wood.light";
             // This and the two values below are not in the JSON. They are written out as numbers
             // so that a changed default in the struct fails here instead of moving the
             // expectation along with it.
             o.blocksMovement = true;
             o.loopRange = 7;
             o.loopVolume = 50;
         }},
        {"loop range and volume outside their ranges are stored",
         R"({"loopRange": 99, "loopVolume": -5})",
         {},
         [](ObjectTemplate& o) {
             // The row for loopRange allows 1 to 30, yet 99 is stored without a message. Limits
             // belong to the field's row, and reading checks only the kind of value.
             o.loopRange = 99;
             o.loopVolume = -5;
         }},
        {"a fractional loop range is refused and stays 7",
         R"({"loopRange": 2.5})",
         {error("loopRange", "expected an integer, got number")},
         nullptr},
        {"a key in the wrong case warns after the field errors and sets nothing",
         R"({"Sprite": "obj.crate", "loopRange": 2.5})",
         {error("loopRange", "expected an integer, got number"), unknownKey("Sprite")},
         nullptr},
        {"a door given as an empty object starts closed",
         R"({"door": {}})",
         {},
         [](ObjectTemplate& o) { o.door = DoorDef{false}; }},
        {"a door given as null is no door", R"({"door": null})", {}, nullptr},
        {"a door given as true is refused but still there, closed",
         R"({"door": true})",
         {error("door", "expected an object, got boolean")},
         [](ObjectTemplate& o) { o.door = DoorDef{}; }},
        {"empty light, rest and task start from their defaults",
         R"({"light": {}, "rest": {}, "task": {}})",
         {},
         [](ObjectTemplate& o) {
             // The light's starting values are spelled out here on purpose: LightEdgeCases builds
             // its expectations from LightDef{} and would follow a changed default without
             // failing. The values are positional, so a member added in the middle shifts the ones
             // after it.
             o.light = LightDef{"", 48, false, 0, 0, 50, 0, {}, 1200};
             o.rest = RestDef{8, ""};
             // The optional is filled before the next line reaches into it, since using -> on an
             // empty optional is undefined behaviour.
             o.task = TaskDef{};
             o.task->seconds = 3;
         }},
        {"every feature key given as null leaves the template without features",
         R"({"door": null, "container": null, "sign": null, "light": null, "rest": null, "task": null})",
         {},
         nullptr},
    };
    types_test::expectCases<ObjectTemplate>(readObjectTemplate, cases);
}

// A bad value inside a feature costs only that value. The feature stays present with the member at
// its default, and the message names the full path from the template down, with a dot for a key
// and brackets for an index, as in sign.lines[0].when.var.
TEST(ObjectTemplateRead, FeatureEdgeCases) {
    const std::vector<Case> cases = {
        {"a door that starts open",
         R"({"door": {"startsOpen": true}})",
         {},
         [](ObjectTemplate& o) { o.door = DoorDef{true}; }},
        {"a door with a misnamed key warns at its path and stays closed",
         R"({"door": {"open": true}})",
         {unknownKey("door.open")},
         [](ObjectTemplate& o) { o.door = DoorDef{}; }},
        {"a door's startsOpen as a text is refused",
         R"({"door": {"startsOpen": "yes"}})",
         {error("door.startsOpen", "expected true or false, got string")},
         [](ObjectTemplate& o) { o.door = DoorDef{}; }},
        {"a container without items has no contents of its own",
         R"({"container": {"startsOpen": true}})",
         {},
         [](ObjectTemplate& o) {
             // Giving one member does not bring the others along: startsOpen is read and the item
             // list stays empty without a message.
             o.container = ContainerDef{true, {}};
         }},
        {"container items given as a text are refused and stay empty",
         R"({"container": {"items": "rope"}})",
         {error("container.items", "expected an array, got string")},
         [](ObjectTemplate& o) { o.container = ContainerDef{}; }},
        {"container items read as stacks, a stack without count holds one",
         R"({"container": {"items": [{"item": "rope"}, {"item": "nail", "count": "x"}]}})",
         {error("container.items[1].count", "expected an integer, got string")},
         [](ObjectTemplate& o) {
             // Both stacks end with a count of 1 by different routes: rope has no count and takes
             // the default silently, while nail's "x" is refused with a message at index 1 and
             // leaves the same default.
             o.container = ContainerDef{false, {{"rope", 1}, {"nail", 1}}};
         }},
        {"a sign line that is a number is reported at its index and kept empty",
         R"({"sign": {"lines": [{"text": "Shut.", "when": {"var": "closed"}}, 5]}})",
         {error("sign.lines[1]", "expected an object, got number")},
         [](ObjectTemplate& o) {
             Condition closed;
             closed.var = "closed";
             // The 5 becomes a line with empty text and no condition instead of being dropped, so
             // the list still has two entries and any later line would keep its index.
             o.sign = SignDef{{{"Shut.", closed}, {"", std::nullopt}}};
         }},
        {"sign lines given as an object keep no lines",
         R"({"sign": {"lines": {"text": "Shut."}}})",
         {error("sign.lines", "expected an array, got object")},
         [](ObjectTemplate& o) { o.sign = SignDef{}; }},
        {"a sign line's condition is read at its own path",
         R"({"sign": {"lines": [{"text": "A", "when": {"var": 3}}]}})",
         {error("sign.lines[0].when.var", "expected an id string, got number")},
         [](ObjectTemplate& o) {
             // The when key holds an object, so a condition is present even though its var was
             // refused and stays empty. That is a different result from nullopt, which stands for
             // a line without a condition.
             o.sign = SignDef{{{"A", Condition{}}}};
         }},
        {"a bed of 100 hours is stored",
         R"({"rest": {"hours": 100, "line": "Zzz."}})",
         {},
         [](ObjectTemplate& o) {
             // The row for hours stops at 72, but as with loopRange the reader stores 100 and says
             // nothing.
             o.rest = RestDef{100, "Zzz."};
         }},
        {"a task with only a verb: 3 seconds, held button, nothing else",
         R"({"task": {"verb": "Pump"}})",
         {},
         [](ObjectTemplate& o) {
             // Starting from TaskDef{} states that every member other than verb keeps its default.
             o.task = TaskDef{};
             o.task->verb = "Pump";
         }},
        {"task words given as null are none; when given as null is none",
         R"({"task": {"words": null, "when": null}})",
         {},
         [](ObjectTemplate& o) { o.task = TaskDef{}; }},
        {"task words given as an empty object are empty words, not quiet",
         R"({"task": {"words": {}}})",
         {},
         [](ObjectTemplate& o) {
             o.task = TaskDef{};
             // The words are optional, so empty words and no words are two results. The case
             // before this one gives null and expects none; here an empty object must leave a
             // JobText that is present with nothing set.
             o.task->words = JobText{};
         }},
        {"task effects are not optional: null is refused and they stay ones that do nothing",
         R"({"task": {"effects": null}})",
         {error("task.effects", "expected an object, got null")},
         [](ObjectTemplate& o) { o.task = TaskDef{}; }},
        {"task effects read at the task's path",
         R"({"task": {"effects": {"xp": "lots"}}})",
         {error("task.effects.xp", "expected an integer, got string")},
         [](ObjectTemplate& o) { o.task = TaskDef{}; }},
        {"task seconds as a text are refused and stay 3",
         R"({"task": {"seconds": "five"}})",
         {error("task.seconds", "expected an integer, got string")},
         [](ObjectTemplate& o) { o.task = TaskDef{}; }},
    };
    types_test::expectCases<ObjectTemplate>(readObjectTemplate, cases);
}

TEST(ObjectTemplateRead, LightEdgeCases) {
    // Builds the expected change for a light: it first makes the light present with its defaults,
    // then lets the case alter it. A case that passes an empty change expects a light at its
    // defaults, not a missing one.
    const auto withLight = [](auto change) {
        // The change is captured by copy because the parameter is gone once withLight returns,
        // while the returned lambda runs later from the table.
        return [change](ObjectTemplate& o) {
            o.light = LightDef{};
            change(*o.light);
        };
    };
    const std::vector<Case> cases = {
        {"more colours with a number: reported at its index, kept as an empty id",
         R"({"light": {"colors": ["neon.pink", 3]}})",
         {error("light.colors[1]", "expected an id string, got number")},
         withLight([](LightDef& l) {
             // The refused 3 is kept as an empty id, so the list still has two entries and the
             // message's index 1 matches the stored position.
             l.colors = {"neon.pink", ""};
         })},
        {"radius and colour hold outside their ranges are stored",
         R"({"light": {"radius": 500, "cycleMs": 10}})",
         {},
         withLight([](LightDef& l) {
             l.radius = 500;
             // The row for cycleMs starts at 50, so 10 shows that the reader does not raise a low
             // value to the limit.
             l.cycleMs = 10;
         })},
        {"a fractional pulse is refused and stays steady",
         R"({"light": {"pulseMs": 1.5}})",
         {error("light.pulseMs", "expected an integer, got number")},
         withLight([](LightDef&) {})},
        {"additive as a text is refused",
         R"({"light": {"additive": "yes"}})",
         {error("light.additive", "expected true or false, got string")},
         withLight([](LightDef&) {})},
        {"a misspelt colour key warns and the colour stays empty",
         R"({"light": {"colour": "neon.pink", "radius": 20}})",
         {unknownKey("light.colour")},
         withLight([](LightDef& l) { l.radius = 20; })},
        {"more colours given as a text are refused and stay empty",
         R"({"light": {"colors": "neon.pink"}})",
         {error("light.colors", "expected an array, got string")},
         withLight([](LightDef&) {})},
    };
    types_test::expectCases<ObjectTemplate>(readObjectTemplate, cases);
}

TEST(ObjectTemplateSchema, KeysInListOrderAndRowsHoldTheirLabelsLimitsAndReferences) {
    // The full list is compared in order, so adding, removing or moving a field of ObjectTemplate
    // means updating this expectation too.
    EXPECT_EQ(types_test::keysOf(fieldInfosOf<ObjectTemplate>()),
              (std::vector<std::string>{"schemaVersion", "id",          "name", "blocksMovement", "color",
                                        "door",          "container",   "sign", "sprite",         "light",
                                        "spriteOpen",    "rest",        "loop", "loopRange",      "loopVolume",
                                        "hitch",         "drillTarget", "seat", "drifts",         "task"}));
    EXPECT_EQ(types_test::rowOf<ObjectTemplate>("loopRange"),
              types_test::Row("loopRange", "Heard from (tiles)").range(1, 30).omitIfDefault().info);
    // An expected row states only the settings chained onto it. The door has no omitIfDefault,
    // while the light further down does, so the two must not be made alike by accident.
    EXPECT_EQ(types_test::rowOf<ObjectTemplate>("door"),
              types_test::Row("door", "Door").help("Opens and closes; blocks while closed").info);
    EXPECT_EQ(types_test::rowOf<ObjectTemplate>("spriteOpen"),
              types_test::Row("spriteOpen", "Sprite (open)")
                  .omitIfDefault()
                  .help("Sprite id in the atlas (bwt atlas). Missing: placeholder")
                  .info);
    EXPECT_EQ(types_test::rowOf<ObjectTemplate>("hitch"),
              types_test::Row("hitch", "Hangs off something")
                  .omitIfDefault()
                  .help("A decoration hung off a hull or a wall (an awning, a lean-to, lights): set down only in a "
                        "hitch zone, facing the zone's way")
                  .info);
    EXPECT_EQ(types_test::rowOf<ObjectTemplate>("light"), types_test::Row("light", "Light").omitIfDefault().info);
    // Nested records have field lists of their own, so their rows are looked up by the record's
    // type and not through ObjectTemplate.
    EXPECT_EQ(types_test::rowOf<TaskDef>("skill"),
              types_test::Row("skill", "Skill").omitIfDefault().ref(RefKind::Skill).info);
    EXPECT_EQ(types_test::rowOf<TaskDef>("seconds"),
              types_test::Row("seconds", "Seconds (a hold)").range(1, 30).omitIfDefault().info);
    EXPECT_EQ(types_test::rowOf<TaskDef>("words"),
              types_test::Row("words", "Minigame words")
                  .help("This job's own: the line when it's done, the plate, the shouts")
                  .info);
    EXPECT_EQ(types_test::rowOf<TaskDef>("when"), types_test::Row("when", "Only when").info);
    EXPECT_EQ(types_test::rowOf<RestDef>("hours"), types_test::Row("hours", "Hours").range(1, 72).info);
    EXPECT_EQ(types_test::rowOf<SignLine>("when"), types_test::Row("when", "When").omitIfDefault().info);
    EXPECT_EQ(types_test::rowOf<SignDef>("lines"), types_test::Row("lines", "Lines").required().info);
    EXPECT_EQ(types_test::rowOf<ContainerDef>("items"), types_test::Row("items", "Contents").info);
    // Both colour keys refer to palette colours, but only color is required; this list may be left
    // out. The reader does not resolve the ids, it only wants them to be strings.
    EXPECT_EQ(types_test::rowOf<LightDef>("colors"), types_test::Row("colors", "More colours")
                                                         .omitIfDefault()
                                                         .ref(RefKind::PaletteColour)
                                                         .help("Runs through these after Colour")
                                                         .info);
    EXPECT_EQ(types_test::rowOf<LightDef>("cycleMs"),
              types_test::Row("cycleMs", "Colour hold (ms)").range(50, 60000).omitIfDefault().info);
    // Being required is a property of the row and not something reading enforces: the empty light
    // in TemplateEdgeCases has no color and gives no message.
    EXPECT_EQ(types_test::rowOf<LightDef>("color"),
              types_test::Row("color", "Colour").required().ref(RefKind::PaletteColour).info);
}

}  // namespace
}  // namespace bw
