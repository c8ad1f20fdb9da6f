// Writing map documents: a small map to its golden text and back, the every-key fixture through a
// write and a read, and the keys each record writes or leaves out, with the names of facings and
// trigger enumerations.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/content/map/map_mood_writers.hpp"
#include "engine/content/map/map_writer.hpp"
#include "engine/content/map/placement_writers.hpp"
#include "engine/content/map/zone_trigger_writers.hpp"
#include "tests/engine/content/golden_text.hpp"
#include "tests/engine/content/map/map_test_support.hpp"

namespace bw::test {
namespace {

std::string compact(const ordered_json& value) { return dumpJsonCompact(value); }

// Many values here sit on the border between written and left out, so that the golden text and the
// read back pin both sides: tam keeps the defaults crow changes, and several fields hold an empty
// or zero value that still has to survive.
MapDoc smallMap() {
    MapDoc m("shed", "The Shed", 3, 2, "dusk");
    m.tileKeys = {{"g", "grass"}, {"w", "wall_plank"}};
    // The rows agree with the constructor's 3 by 2: two rows of three characters in each layer
    // that is filled. Floor stays empty.
    m.layers.ground = {"ggg", "gg."};
    m.layers.walls = {"w..", "..."};

    ObjectPlacement chest;
    chest.id = "chest_1";
    chest.template_ = "chest";
    chest.pos = {2, 0};
    // The list is present but empty, which is not the same as no contents. A writer that skipped
    // it would lose the difference and the map read back would no longer be equal.
    chest.contents = std::vector<KitItem>{};
    // The order is key, skill, value, orSkill, orValue. Only the key differs from its default.
    chest.lock = LockDef{"chest_key", "", 0, "", 0};
    m.objects = {chest};

    NpcPlacement tam;
    tam.id = "tam";
    tam.template_ = "farmer";
    tam.pos = {1, 1};
    NpcPlacement crow;
    crow.id = "crow";
    crow.template_ = "bird";
    crow.facing = Facing::North;
    // Name stands before level, against alphabetical order, so the text shows whether overrides
    // keep the order they were written in.
    crow.overrides = ordered_json::parse(R"({"name": "Old Crow", "level": 2})");
    // The condition has to be made before its members are set: reaching through an empty optional
    // with -> is undefined behaviour.
    crow.visibleWhen = Condition{};
    crow.visibleWhen->stat = ConditionStat::Hour;
    crow.visibleWhen->gte = 6;
    m.npcs = {tam, crow};

    m.spawns = {SpawnPoint{"door", {0, 1}}};
    MapExit out;
    out.id = "out";
    out.pos = {0, 1};
    out.worldMap = true;
    m.exits = {out};

    MapOverlay burnt;
    burnt.id = "burnt";
    // One row against the map's two, which neither the writer nor the reader objects to.
    burnt.layers.ground = {"-.."};
    burnt.removeObjects = {"chest_1"};
    m.overlays = {burnt};

    MapZone yard;
    yard.id = "yard";
    // From stays at 0, 0, and 2, 1 is the last column and row of a 3 by 2 map counted from 0.
    yard.to = {2, 1};
    m.zones = {yard};
    MapTrigger enter;
    enter.id = "enter_yard";
    enter.target = "yard";
    m.triggers = {enter};

    MapLight lamp;
    lamp.pos = {1, 0};
    lamp.light.color = "dusk.lamp";
    m.lights = {lamp};
    m.fog = FogDef{"dusk.mist", 90, {}};
    m.indoors = true;
    // 0 is a real setting because the default is -1. A writer that left out zeros would have this
    // map read back with -1.
    m.scalePercent = 0;
    RoofDef roof;
    roof.to = {2, 1};
    roof.color = "dusk.roof";
    m.roofs = {roof};
    return m;
}

TEST(MapWriter, ASmallMapMatchesItsGoldenTextBothWays) {
    const std::string golden = goldenText("small_map.json");
    // The written text must match the golden file to the byte, so a change in key order, spacing
    // or left-out keys shows up here. The steps below then take the golden text back through the
    // reader without a message.
    EXPECT_EQ(mapToJsonText(smallMap()), golden);
    const auto read = readMapText(golden);
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    EXPECT_TRUE(read.map == smallMap());
    // Writing the map that was read, and not the one built in code, closes the circle from text to
    // text.
    EXPECT_EQ(mapToJsonText(read.map), golden);
}

TEST(MapWriter, TheEveryKeyMapReadsBackEqualAfterWriting) {
    const auto original = readMapText(mapFixture("every_key.json"));
    // The test stops here on any message. A fixture that was only partly read would still agree
    // with itself after a write and a read, and the checks below would pass for the wrong reason.
    ASSERT_EQ(original.lines, std::vector<std::string>{});
    const std::string written = mapToJsonText(original.map);
    const auto again = readMapText(written);
    EXPECT_EQ(again.lines, std::vector<std::string>{});
    // Documents are compared here and not texts, so the fixture is free to be laid out differently
    // from the writer's own form.
    EXPECT_TRUE(again.map == original.map);
    // A second write must repeat the first exactly, so saving a map again without changes leaves
    // its text alone.
    EXPECT_EQ(mapToJsonText(again.map), written);
}

TEST(MapWriter, ADefaultDocumentWritesOnlyTheKeysThatAreNeverLeftOut) {
    // Tile keys, layers, objects, NPCs, spawns and exits are written even when empty. Items is a
    // list too, but it belongs to the keys that are left out when empty.
    EXPECT_EQ(compact(writeRecord(MapDoc{})),
              R"({"schemaVersion":1,"id":"","name":"","palette":"","width":0,"height":0,"tileKeys":[],)"
              R"("layers":{"ground":[],"floor":[],"walls":[]},"objects":[],"npcs":[],"spawns":[],"exits":[]})");
    const std::string text = mapToJsonText(MapDoc{});
    // 23 is the length of the expected opening: brace, line break, two spaces, the quoted key of
    // 15 characters, colon, space, 1 and comma. It pins the two-space indentation, and the next
    // check pins the closing line break.
    EXPECT_EQ(text.substr(0, 23), "{\n  \"schemaVersion\": 1,");
    EXPECT_TRUE(text.ends_with("\"exits\": []\n}\n")) << text;
}

// The keys a document writes after the first six, which are always there.
std::string keysAfterHeight(const MapDoc& map) {
    std::string keys;
    const ordered_json json = writeRecord(map);
    // Twelve keys are skipped by name, wherever they stand; the others are joined in written order
    // as key=value and a space. Each expected string therefore ends in a space, and an empty one
    // means nothing was written beyond the twelve.
    for (auto it = json.begin(); it != json.end(); ++it) {
        static const std::vector<std::string> always = {"schemaVersion", "id",      "name",    "palette",
                                                        "width",         "height",  "tileKeys", "layers",
                                                        "objects",       "npcs",    "spawns",  "exits"};
        if (std::find(always.begin(), always.end(), it.key()) == always.end()) {
            keys += it.key() + "=" + compact(*it) + " ";
        }
    }
    return keys;
}

TEST(MapWriter, RootMembersAreLeftOutOnlyAtTheirDefaults) {
    struct Case {
        const char* name;
        std::function<void(MapDoc&)> change;
        std::string written;
    };
    // A member is left out by comparison with its default and not with zero: scalePercent
    // disappears at -1 but is written at 0. For the optional fog and drift, presence decides, so
    // even a default one is written, with its fixed keys.
    const std::vector<Case> cases = {
        {"scalePercent -1 is the default", [](MapDoc& m) { m.scalePercent = -1; }, ""},
        {"scalePercent 0", [](MapDoc& m) { m.scalePercent = 0; }, "scalePercent=0 "},
        {"scalePercent 100", [](MapDoc& m) { m.scalePercent = 100; }, "scalePercent=100 "},
        {"indoors and adrift only when true",
         [](MapDoc& m) {
             m.indoors = true;
             m.adrift = true;
         },
         "indoors=true adrift=true "},
        {"a present fog at its defaults", [](MapDoc& m) { m.fog = FogDef{}; }, R"(fog={"color":"","density":90} )"},
        {"a present drift at its defaults", [](MapDoc& m) { m.drift = DriftDef{}; },
         R"(drift={"when":{},"speed":30} )"},
        {"one default zone is a list unlike the empty default", [](MapDoc& m) { m.zones.resize(1); },
         R"(zones=[{"id":"","from":{"x":0,"y":0},"to":{"x":0,"y":0}}] )"},
        {"one default item", [](MapDoc& m) { m.items.resize(1); },
         R"(items=[{"id":"","pos":{"x":0,"y":0},"item":"","count":1}] )"},
        {"strings and id lists in list order, not declaration order",
         [](MapDoc& m) {
             // The members are set in a different order from the expected text, which follows the
             // writer's own list. Inside ambientSounds the order of the document stays, so gull
             // remains before bell.
             m.ambientSounds = {"gull", "bell"};
             m.place = "14 · THE LOWER DOCKS";
             m.haze = "dusk.haze";
             m.ambient = "dusk.tint";
         },
         R"(ambient="dusk.tint" haze="dusk.haze" place="14 · THE LOWER DOCKS" ambientSounds=["gull","bell"] )"},
        {"values no check would pass are written as held",
         [](MapDoc& m) {
             // Width and npcs are among the skipped keys, so only scalePercent shows in the
             // expected string. The width of 600 and the odd id are checked by the read back at
             // the end of the loop.
             m.width = 600;
             m.scalePercent = -7;
             m.npcs.resize(1);
             m.npcs[0].id = "Not An Id";
         },
         "scalePercent=-7 "},
    };
    for (const auto& c : cases) {
        MapDoc map;
        c.change(map);
        EXPECT_EQ(keysAfterHeight(map), c.written) << c.name;
        // Leaving a key out is right only while the reader fills in the same default. If
        // scalePercent started at another value in the reader than the one the writer drops, the
        // comparison would fail here.
        const auto read = readMapText(mapToJsonText(map));
        EXPECT_TRUE(read.map == map) << c.name;
    }
}

TEST(MapWriter, PointRecordsWriteTheirFixedKeys) {
    // An NPC read without overrides or facing gets both written.
    const auto read = readMapText(R"({"npcs": [{"id": "tam", "template": "farmer", "pos": {"x": 1, "y": 2}}]})");
    // Facing and overrides appear although the text had neither, so a written NPC always shows
    // both.
    EXPECT_EQ(compact(writeNpcPlacements(read.map.npcs)),
              R"([{"id":"tam","template":"farmer","pos":{"x":1,"y":2},"facing":"south","overrides":{}}])");
    // Overrides are a copy of what was held, whatever it is.
    NpcPlacement odd;
    // An array serves as overrides as well as an object does, and the null inside it is kept;
    // nothing is normalised to {}.
    odd.overrides = ordered_json::parse(R"([3, {"b": 1, "a": null}])");
    EXPECT_EQ(compact(writeNpcPlacements({odd})),
              R"([{"id":"","template":"","pos":{"x":0,"y":0},"facing":"south","overrides":[3,{"b":1,"a":null}]}])");

    MapExit gated;
    gated.id = "gate";
    gated.targetMap = "town";
    gated.targetSpawn = "square";
    gated.requiresItem = "gate_key";
    // An empty condition that is present is written as {}. WorldMap is false and gets no key,
    // while the target names and the required item are written because they are not empty.
    gated.when = Condition{};
    EXPECT_EQ(compact(writeMapExits({gated})),
              R"([{"id":"gate","pos":{"x":0,"y":0},"targetMap":"town","targetSpawn":"square",)"
              R"("requiresItem":"gate_key","when":{}}])");
    // The values are id, position, item, count and the optional condition. Count is written even
    // at its default of 1, whereas the absent condition leaves no key.
    EXPECT_EQ(compact(writeItemPlacements({ItemPlacement{"coin_1", {3, 4}, "coin", 1, std::nullopt}})),
              R"([{"id":"coin_1","pos":{"x":3,"y":4},"item":"coin","count":1}])");
    EXPECT_EQ(compact(writeSpawnPoints({})), "[]");
    EXPECT_EQ(compact(writeTileKeys({TileKey{"ab", ""}})), R"([{"key":"ab","tile":""}])");
    EXPECT_EQ(compact(writeMapLayers(MapLayers{})), R"({"ground":[],"floor":[],"walls":[]})");

    MapOverlay overlay;
    // An overlay writes its id, when and layers even at their defaults, but objects only when
    // there are some. RemoveObjects is empty here and gets no key.
    overlay.objects.resize(1);
    EXPECT_EQ(compact(writeMapOverlays({overlay})),
              R"([{"id":"","when":{},"layers":{"ground":[],"floor":[],"walls":[]},)"
              R"("objects":[{"id":"","template":"","pos":{"x":0,"y":0},"facing":"south"}]}])");
}

TEST(MapWriter, PlacedObjectsAndLocks) {
    ObjectPlacement plain;
    plain.id = "box";
    plain.template_ = "crate";
    EXPECT_EQ(compact(writeObjectPlacements({plain})),
              R"([{"id":"box","template":"crate","pos":{"x":0,"y":0},"facing":"south"}])");

    // Starting from a copy of the plain object shows that the optional keys come after the four
    // fixed ones and change nothing in them.
    ObjectPlacement full = plain;
    full.contents = std::vector<KitItem>{{"rope", 1}};
    full.visibleWhen = Condition{};
    full.owner = "guild";
    // The lock is present with nothing set. Each of its members is left out at its default, so the
    // result is an empty object, which reads back as a present lock.
    full.lock = LockDef{};
    EXPECT_EQ(compact(writeObjectPlacements({full})),
              R"([{"id":"box","template":"crate","pos":{"x":0,"y":0},"facing":"south",)"
              R"("contents":[{"item":"rope","count":1}],"visibleWhen":{},"owner":"guild","lock":{}}])");

    EXPECT_EQ(compact(writeLockDef(LockDef{"", "lockpick", 40, "", 0})), R"({"skill":"lockpick","value":40})");
    EXPECT_EQ(compact(writeLockDef(LockDef{"k", "a", 1, "b", 2})),
              R"({"key":"k","skill":"a","value":1,"orSkill":"b","orValue":2})");

    // The table runs through the enumeration by number, 0 for north up to 3 for west. The fifth
    // entry, number 4, is no facing and must give an empty name. Reordering the enumerators would
    // break this test.
    const char* facings[] = {"north", "east", "south", "west", ""};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(writeFacing(static_cast<Facing>(i)), facings[i]);
}

TEST(MapWriter, ZonesAndTriggers) {
    MapZone zone;
    zone.id = "dock";
    // North has the value 0, yet it is written: for hitch it counts whether a value is present,
    // not which one.
    zone.hitch = Facing::North;
    EXPECT_EQ(compact(writeMapZones({zone})),
              R"([{"id":"dock","from":{"x":0,"y":0},"to":{"x":0,"y":0},"hitch":"north"}])");
    // With hitch cleared its key goes away again, so the second text covers the remaining keys
    // alone.
    zone.hitch.reset();
    zone.decor = true;
    zone.decorTags = {"cloth", "awning"};
    zone.watchedBy = "guild";
    zone.allowedWhen = Condition{};
    zone.watchLine = "Oi!";
    zone.ejectTo = "gate";
    // 0 is written inside caughtEffects, and that one set member is enough for the whole
    // caughtEffects object to appear. The first zone, with its effects untouched, has no such key.
    zone.caughtEffects.flashMs = 0;
    EXPECT_EQ(compact(writeMapZones({zone})),
              R"([{"id":"dock","from":{"x":0,"y":0},"to":{"x":0,"y":0},"decor":true,)"
              R"("decorTags":["cloth","awning"],"watchedBy":"guild","allowedWhen":{},"watchLine":"Oi!",)"
              R"("ejectTo":"gate","caughtEffects":{"flashMs":0}}])");

    MapTrigger trigger;
    trigger.id = "t";
    trigger.target = "dock";
    // The event, the effects and the repeat are written even at their defaults, so a trigger's
    // text states when it fires. Only when is optional.
    EXPECT_EQ(compact(writeMapTriggers({trigger})),
              R"([{"id":"t","on":"enter_zone","target":"dock","effects":{},"repeat":"once"}])");
    trigger.on = TriggerEvent::Collect;
    trigger.repeat = TriggerRepeat::EveryTime;
    // The condition appears between target and effects and not at the end, in the writer's fixed
    // order.
    trigger.when = Condition{};
    EXPECT_EQ(compact(writeMapTriggers({trigger})),
              R"([{"id":"t","on":"collect","target":"dock","when":{},"effects":{},"repeat":"every_time"}])");

    const char* events[] = {"enter_zone", "interact", "talk", "kill", "collect", ""};
    // Numbers 0 to 4 are the five events, and 5 lies past the last one and gives an empty name.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(writeTriggerEvent(static_cast<TriggerEvent>(i)), events[i]);
    EXPECT_EQ(writeTriggerRepeat(TriggerRepeat::Once), "once");
    // There are two names, once for 0 and every_time for 1, so 2 is the first number without one.
    EXPECT_EQ(writeTriggerRepeat(static_cast<TriggerRepeat>(2)), "");
}

TEST(MapWriter, MoodRecords) {
    struct Case {
        const char* name;
        std::function<void(LightDef&)> change;
        const char* written;
    };
    // A light writes its color and radius in every case and the rest only away from their
    // defaults. That is why pulseDepth 50 vanishes while 0 is written: 0 is a chosen value here,
    // not the unset one.
    const std::vector<Case> lights = {
        {"colour alone", [](LightDef&) {}, R"({"color":"c.lamp","radius":48})"},
        {"hold and depth at their defaults",
         [](LightDef& l) {
             l.cycleMs = 1200;
             l.pulseDepth = 50;
         },
         R"({"color":"c.lamp","radius":48})"},
        {"depth 0", [](LightDef& l) { l.pulseDepth = 0; }, R"({"color":"c.lamp","radius":48,"pulseDepth":0})"},
        {"everything set",
         [](LightDef& l) {
             // Each member gets a value other than its default, so a key missing from the writer
             // shows up. The colors are listed c.b before c.a to show that they are not sorted.
             l.radius = 2;
             l.additive = true;
             l.strength = 9;
             l.pulseMs = 800;
             l.pulseDepth = 10;
             l.flicker = 3;
             l.colors = {"c.b", "c.a"};
             l.cycleMs = 300;
         },
         R"({"color":"c.lamp","radius":2,"additive":true,"strength":9,"pulseMs":800,"pulseDepth":10,)"
         R"("flicker":3,"colors":["c.b","c.a"],"cycleMs":300})"},
    };
    for (const auto& c : lights) {
        LightDef light;
        light.color = "c.lamp";
        c.change(light);
        // The writer adds its keys to an object it is handed and returns nothing. The target is
        // made an object first because a default ordered_json is null.
        ordered_json out = ordered_json::object();
        writeLightDef(light, out);
        EXPECT_EQ(compact(out), c.written) << c.name;
    }
    MapLight lamp;
    // A light's condition is optional and appears only because it is set here. The tint, music and
    // ambience entries further down hold a plain condition and write when even if it is empty.
    lamp.when = Condition{};
    EXPECT_EQ(compact(writeMapLights({lamp})),
              R"([{"pos":{"x":0,"y":0},"light":{"color":"","radius":48},"when":{}}])");

    // Density is written at its default of 90, but zones only because the list is not empty; an
    // untouched fog has no zones key.
    EXPECT_EQ(compact(writeFogDef(FogDef{"c.mist", 90, {"yard"}})),
              R"({"color":"c.mist","density":90,"zones":["yard"]})");
    EXPECT_EQ(compact(writeDriftDef(DriftDef{})), R"({"when":{},"speed":30})");
    // A roof leaves nothing out: all six keys are written for a default one, including the 64 and
    // 18 that the reader would fill in anyway.
    EXPECT_EQ(compact(writeRoofDefs({RoofDef{}})),
              R"([{"from":{"x":0,"y":0},"to":{"x":0,"y":0},"eaves":64,"rise":18,"ridgeAlongX":true,"color":""}])");
    EXPECT_EQ(compact(writeTintWhens({TintWhen{}})), R"([{"when":{},"ambient":""}])");
    EXPECT_EQ(compact(writeMusicWhens({MusicWhen{}})), R"([{"when":{},"music":""}])");
    EXPECT_EQ(compact(writeAmbienceWhens({AmbienceWhen{}})), R"([{"when":{},"ambience":""}])");
}

}  // namespace
}  // namespace bw::test
