// Reading overlays, zones and triggers, and the mood records (tints, lights, fog, music,
// ambience, drift, roofs): null where it means "absent" and where it is a wrong type, refused
// enumeration names with their lists, and defaults of records made fresh for a list or optional.
#include <gtest/gtest.h>

#include "engine/content/map/map_doc.hpp"
#include "tests/engine/content/types/content_types2_support.hpp"

namespace bw::test {
namespace {

MapZone zone(std::function<void(MapZone&)> change) { return made<MapZone>(change); }
MapTrigger trigger(std::function<void(MapTrigger&)> change) { return made<MapTrigger>(change); }

// The enumerated fields fail in two ways. A string that is no known name is answered with the list
// of allowed names, while a value that is no string is a plain kind mismatch. Either way the
// default stays.
TEST(MapStoryRead, Triggers) {
    // The list is spelled out here, so adding, renaming or reordering a trigger event changes the
    // message and fails these cases until this text follows.
    const std::string events = "(allowed: enter_zone, interact, talk, kill, collect)";
    // For a trigger's when, null leaves the condition absent and {} makes an empty one that is
    // present. The two elements of that case must therefore come out different.
    const std::vector<ReadCase<MapDoc>> cases = {
        {"id and target only: entering a zone, once, always, no effects",
         R"({"triggers": [{"id": "t", "target": "quay"}]})", [](MapDoc& m) {
             m.triggers = {trigger([](MapTrigger& t) {
                 t.id = "t";
                 t.target = "quay";
             })};
             // These two checks look at the expected trigger, not at the read one. They pin what
             // the defaults are, and the comparison of the whole map then carries that over to the
             // document that was read.
             EXPECT_EQ(m.triggers[0].on, TriggerEvent::EnterZone);
             EXPECT_EQ(m.triggers[0].repeat, TriggerRepeat::Once);
         }},
        {"names are whole and case counts", R"({"triggers": [{"on": "enter"}, {"on": "Talk"}, {"on": "kill"}]})",
         [](MapDoc& m) {
             // "enter" is not accepted as a short form of enter_zone, nor "Talk" for talk, so the
             // first two stay at the default event. The third shows that elements after a refused
             // one are still read.
             m.triggers = {MapTrigger{}, MapTrigger{}, trigger([](MapTrigger& t) { t.on = TriggerEvent::Kill; })};
         },
         {errorLine("triggers[0].on", "unknown value 'enter' " + events),
          errorLine("triggers[1].on", "unknown value 'Talk' " + events)}},
        {"repeat: an unknown name, a number", R"({"triggers": [{"repeat": "always"}, {"repeat": 1}]})",
         [](MapDoc& m) { m.triggers.resize(2); },
         {errorLine("triggers[0].repeat", "unknown value 'always' (allowed: once, every_time)"),
          mismatchLine("triggers[1].repeat", "a string", "number")}},
        {"a trigger's when null is no condition", R"({"triggers": [{"when": null}, {"when": {}}]})",
         [](MapDoc& m) { m.triggers = {MapTrigger{}, trigger([](MapTrigger& t) { t.when = Condition{}; })}; }},
        {"effects' own faults at their path", R"({"triggers": [{"effects": {"xp": "lots"}}]})",
         [](MapDoc& m) { m.triggers.resize(1); }, {mismatchLine("triggers[0].effects.xp", "an integer", "string")}},
    };
    runReadCases<MapDoc>(readMapDoc, cases, "");
}

TEST(MapStoryRead, ZonesAndOverlays) {
    // When differs between records. A zone's allowedWhen is optional, and a string there gives an
    // empty condition that is present. An overlay's when is a plain condition with no absent
    // state, so null is a wrong kind and not a way to leave it out.
    const std::vector<ReadCase<MapDoc>> cases = {
        {"hitch null is none", R"({"zones": [{"hitch": null}]})", [](MapDoc& m) { m.zones.resize(1); }},
        {"a refused hitch still reads as north", R"({"zones": [{"hitch": "up"}, {"hitch": 2}]})",
         [](MapDoc& m) {
             // Hitch is an optional facing. Null leaves it absent, but a refused value has already
             // made it present, and a fresh Facing is its first value, North. South is the default
             // that object and NPC placements set for themselves, so it does not apply here.
             m.zones = {zone([](MapZone& z) { z.hitch = Facing::North; }),
                        zone([](MapZone& z) { z.hitch = Facing::North; })};
         },
         {errorLine("zones[0].hitch", "unknown value 'up' (allowed: north, east, south, west)"),
          mismatchLine("zones[1].hitch", "a string", "number")}},
        {"watchLine is text, ejectTo an id", R"({"zones": [{"watchLine": 5, "ejectTo": 5}]})",
         [](MapDoc& m) { m.zones.resize(1); },
         {mismatchLine("zones[0].watchLine", "a string", "number"),
          mismatchLine("zones[0].ejectTo", "an id string", "number")}},
        {"decorTags keeps a place for a non-string", R"({"zones": [{"decorTags": ["awning", 3]}]})",
         [](MapDoc& m) { m.zones = {zone([](MapZone& z) { z.decorTags = {"awning", ""}; })}; },
         {mismatchLine("zones[0].decorTags[1]", "an id string", "number")}},
        {"decorTags is read before hitch", R"({"zones": [{"hitch": 1, "decorTags": 1}]})",
         [](MapDoc& m) { m.zones = {zone([](MapZone& z) { z.hitch = Facing::North; })}; },
         {mismatchLine("zones[0].decorTags", "an array", "number"), mismatchLine("zones[0].hitch", "a string", "number")}},
        {"allowedWhen a string is an empty condition", R"({"zones": [{"allowedWhen": "papers"}]})",
         [](MapDoc& m) { m.zones = {zone([](MapZone& z) { z.allowedWhen = Condition{}; })}; },
         {mismatchLine("zones[0].allowedWhen", "an object", "string")}},
        {"an overlay's when null is a wrong type", R"({"overlays": [{"id": "o", "when": null}]})",
         [](MapDoc& m) { m.overlays = {made<MapOverlay>([](MapOverlay& o) { o.id = "o"; })}; },
         {mismatchLine("overlays[0].when", "an object", "null")}},
        {"an overlay's objects face south; its rows read as they are",
         R"({"overlays": [{"objects": [{"id": "b"}], "layers": {"ground": ["-.c"]}, "removeObjects": [1]}]})",
         [](MapDoc& m) {
             // The objects of an overlay go through the same defaults as those of the map, so b
             // faces south without saying so. The row "-.c" is kept as plain text, and the number
             // in removeObjects leaves an empty id in its place.
             m.overlays = {made<MapOverlay>([](MapOverlay& o) {
                 o.objects = {made<ObjectPlacement>([](ObjectPlacement& p) { p.id = "b"; })};
                 o.layers.ground = {"-.c"};
                 o.removeObjects = {""};
             })};
         },
         {mismatchLine("overlays[0].removeObjects[0]", "an id string", "number")}},
    };
    runReadCases<MapDoc>(readMapDoc, cases, "");
}

TEST(MapMoodRead, FogAndDrift) {
    // This is the starting document for the first case. Reading null into a default map would
    // prove nothing, since its fog is absent already; starting with a fog shows that null really
    // removes it.
    const auto withFog = [](MapDoc& m) { m.fog = FogDef{"dusk.fog", 10, {}}; };
    // Whatever is not null makes the fog present: {} and even the number 4 give one with density
    // 90, the latter with a message. A misspelt key such as colour is warned about and leaves
    // color empty.
    const std::vector<ReadCase<MapDoc>> cases = {
        {"fog null drops a fog", R"({"fog": null})", [](MapDoc& m) { m.fog.reset(); }, {}, withFog},
        {"fog {} is a fog with density 90", R"({"fog": {}})", [](MapDoc& m) { m.fog = FogDef{"", 90, {}}; }},
        {"fog a number is a fog with its defaults", R"({"fog": 4})", [](MapDoc& m) { m.fog = FogDef{}; },
         {mismatchLine("fog", "an object", "number")}},
        {"fog's zones keep a place for a non-string", R"({"fog": {"zones": ["quay", 5]}})",
         [](MapDoc& m) { m.fog = FogDef{"", 90, {"quay", ""}}; }, {mismatchLine("fog.zones[1]", "an id string", "number")}},
        {"a British key inside fog", R"({"fog": {"colour": "dusk.fog"}})", [](MapDoc& m) { m.fog = FogDef{}; },
         {warningLine("fog.colour")}},
        {"drift {} moves at 30 under an empty condition", R"({"drift": {}})",
         [](MapDoc& m) { m.drift = DriftDef{Condition{}, 30}; }},
        {"drift past its limit reads; past 32 bits keeps 30", R"({"drift": {"speed": 1000}, "roofs": [{}]})",
         [](MapDoc& m) {
             // 1000 fits 32 bits and is kept without a message. The limit of the integer type is
             // tested by the next case, where -3000000000 lies below -2147483648 and the speed
             // stays 30.
             m.drift = DriftDef{Condition{}, 1000};
             m.roofs = {RoofDef{}};
         }},
        {"drift speed past 32 bits", R"({"drift": {"speed": -3000000000}})", [](MapDoc& m) { m.drift = DriftDef{}; },
         {errorLine("drift.speed", "number -3000000000 is out of range")}},
    };
    runReadCases<MapDoc>(readMapDoc, cases, "");
}

TEST(MapMoodRead, ListsLightsRoofs) {
    // The first case spells out a roof's defaults by position: eaves 64, rise 18, ridge along x,
    // no color. Because ridgeAlongX is true by default, a reader that took 1 for true would give
    // the same roof, and only the expected message tells the two apart.
    const std::vector<ReadCase<MapDoc>> cases = {
        {"an empty roof", R"({"roofs": [{}]})", [](MapDoc& m) { m.roofs = {RoofDef{{0, 0}, {0, 0}, 64, 18, true, ""}}; }},
        {"ridgeAlongX a number keeps the ridge along x", R"({"roofs": [{"ridgeAlongX": 1}]})",
         [](MapDoc& m) { m.roofs = {RoofDef{}}; }, {mismatchLine("roofs[0].ridgeAlongX", "true or false", "number")}},
        {"a light with only a position has LightDef's defaults", R"({"lights": [{"pos": {"x": 3, "y": 4}}]})",
         [](MapDoc& m) {
             // The expected light is built from the position alone. The checks below pin the
             // numbers LightDef starts with, so a changed default is noticed here even though the
             // reader and the expected value would change together.
             m.lights = {made<MapLight>([](MapLight& l) { l.pos = {3, 4}; })};
             const auto& light = m.lights[0].light;
             EXPECT_TRUE(light.radius == 48 && light.pulseDepth == 50 && light.cycleMs == 1200 && light.colors.empty());
             EXPECT_FALSE(m.lights[0].when.has_value());
         }},
        {"a light's faults below its light", R"({"lights": [{"light": {"radius": "big"}}]})",
         [](MapDoc& m) { m.lights.resize(1); }, {mismatchLine("lights[0].light.radius", "an integer", "string")}},
        {"ambientWhen an object", R"({"ambientWhen": {"ambient": "x"}})", {},
         {mismatchLine("ambientWhen", "an array", "object")}},
        {"a tint's when null is a wrong type", R"({"ambientWhen": [{"when": null, "ambient": "dusk.red"}]})",
         [](MapDoc& m) { m.ambientWhen = {TintWhen{Condition{}, "dusk.red"}}; },
         {mismatchLine("ambientWhen[0].when", "an object", "null")}},
        {"equal music entries keep their order",
         R"({"musicWhen": [{"music": "b"}, {"music": "a"}], "ambienceWhen": [{"ambience": 2}]})",
         [](MapDoc& m) {
             // Both entries have the same empty condition, and b must stay ahead of a: the reader
             // neither sorts nor merges them. The ambience entry with a bad name is kept too, with
             // an empty one.
             m.musicWhen = {MusicWhen{Condition{}, "b"}, MusicWhen{Condition{}, "a"}};
             m.ambienceWhen.resize(1);
         },
         {mismatchLine("ambienceWhen[0].ambience", "an id string", "number")}},
        {"a misspelt root key", R"({"rooves": []})", {}, {warningLine("rooves")}},
    };
    // A misspelt list such as rooves leaves roofs empty, and the warning is the one sign of it.
    runReadCases<MapDoc>(readMapDoc, cases, "");
}

}  // namespace
}  // namespace bw::test
