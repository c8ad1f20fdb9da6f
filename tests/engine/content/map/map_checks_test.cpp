// The whole-map check: tile keys, layer rows and cells, unique ids, positions, objects over empty
// cells, overlays, exits, watched zones and trigger targets, each as exact ordered diagnostics.
#include "engine/content/map/map_checks.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/map/map_check_support.hpp"

namespace bw::test {
namespace {

// Runs validateMap on a map and returns its findings as text lines in the order they were
// reported, so a test pins the order of the checks as well as their wording. Nearly all tests go
// through runCases, which changes a fresh copy of the checked yard and compares these lines. A
// null resolver is allowed and switches off the checks that need to know what exists outside the
// map.
std::vector<std::string> mapLines(const MapDoc& map, const RefResolver* refs) {
    Diagnostics got;
    validateMap(map, refs, got, kFile);
    return diagnosticLines(got);
}

// The template is one yardResolver knows, so an object made here can be faulted only for its id or
// its position.
ObjectPlacement object(std::string id, TilePos pos) {
    ObjectPlacement o;
    o.id = std::move(id);
    o.template_ = "crate";
    o.pos = pos;
    return o;
}

// The faction is known to yardResolver and no condition is set, which leaves the id, the corners
// and ejectTo as the things a case can get wrong.
MapZone watchedZone(std::string id, TilePos from, TilePos to, std::string ejectTo) {
    MapZone z;
    z.id = std::move(id);
    z.from = from;
    z.to = to;
    z.watchedBy = "dockers";
    z.ejectTo = std::move(ejectTo);
    return z;
}

// Without a condition or effects, only the id and the target can be at fault.
MapTrigger trigger(std::string id, TriggerEvent on, std::string target) {
    MapTrigger t;
    t.id = std::move(id);
    t.on = on;
    t.target = std::move(target);
    return t;
}

// Each case gets its own map and resolver, so changes don't add up from case to case and indices
// in the expected lines count from the unchanged yard. The trace names the case when a comparison
// fails.
void runCases(const std::vector<MapCase>& cases, bool withResolver = true) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapDoc map = checkedYard();
        c.change(map);
        FakeResolver refs = yardResolver();
        EXPECT_EQ(mapLines(map, withResolver ? &refs : nullptr), c.lines);
    }
}

// The baseline for the other tests: as the yard gives no lines with or without a resolver, every
// line a case expects is caused by its own change.
TEST(MapChecks, TheCheckedYardIsClean) {
    FakeResolver refs = yardResolver();
    EXPECT_EQ(mapLines(checkedYard(), &refs), std::vector<std::string>{});
    EXPECT_EQ(mapLines(checkedYard(), nullptr), std::vector<std::string>{});
}

TEST(MapChecks, AGridOfBadSizeGetsItsFieldChecksOnly) {
    // Width and height must lie in 1 to 512. Outside that range the check stops after the field
    // checks: the duplicate id, the single wall row and the spawn at 9,9 would each be reported on
    // a sound grid, and with width 513 no row is called too short.
    runCases({
        {"width 0", [](MapDoc& m) { m.width = 0; m.npcs[0].id = "crate_1"; m.layers.walls = {"x"}; },
         {errorLine("width", "must be at least 1")}},
        {"width 513", [](MapDoc& m) { m.width = 513; }, {errorLine("width", "must be at most 512")}},
        {"height -1", [](MapDoc& m) { m.height = -1; m.spawns[0].pos = {9, 9}; },
         {errorLine("height", "must be at least 1")}},
    });
}

TEST(MapChecks, TileKeysAndTheCellsThatUseThem) {
    const std::string printable = "must be printable ASCII, not a space, '\"' or '\\'";
    runCases({
        {"each key rule, the first that applies",
         [](MapDoc& m) {
             // The yard has two keys already, so these land at indices 2 to 10. Each gets one line
             // from the key rules; the empty one also has a field error, which comes before them.
             // 's' is well formed and fails only because index 0 has it.
             for (const char* key : {"ab", ".", " ", "-", "\"", "\\", "\x7f", "s", ""}) m.tileKeys.push_back({key, "sand"});
         },
         {errorLine("tileKeys[10].key", "required field is empty"),  // the field checks come first
          errorLine("tileKeys[2].key", "must be exactly one character"),
          errorLine("tileKeys[3].key", "'.' is reserved for empty cells"), errorLine("tileKeys[4].key", printable),
          errorLine("tileKeys[5].key", printable), errorLine("tileKeys[6].key", printable),
          errorLine("tileKeys[7].key", printable), errorLine("tileKeys[8].key", printable),
          errorLine("tileKeys[9].key", "duplicate key 's'"), errorLine("tileKeys[10].key", "must be exactly one character")}},
        {"refused keys are unknown in base layers; an overlay takes any one-character key and '-'",
         [](MapDoc& m) {
             // A two-character key registers neither of its characters, so 'a' stays unknown in
             // the base and overlay layers alike.
             m.tileKeys.push_back({"ab", "sand"});
             m.tileKeys.push_back({" ", "sand"});
             m.tileKeys.push_back({"-", "sand"});
             // crate_1 stands at 1,1, over the refused ' ', and still draws no empty-cell warning.
             m.layers.ground[1] = "s -a";  // leftmost of three unknown cells only
             m.layers.walls[0] = "a..w";
             // Here ' ' passes although its key was refused, and '-' passes as an overlay cell,
             // which leaves only the 'a' of the first row to report.
             m.overlays[0].layers.ground = {"a -.", " ---", "--s-"};
         },
         {errorLine("tileKeys[2].key", "must be exactly one character"), errorLine("tileKeys[3].key", printable),
          errorLine("tileKeys[4].key", printable), errorLine("layers.ground[1]", "unknown tile key ' ' at x=1"),
          errorLine("layers.walls[0]", "unknown tile key 'a' at x=0"),
          errorLine("overlays[0].layers.ground[0]", "unknown tile key 'a'")}},
        {"a duplicated key still names its cells", [](MapDoc& m) { m.tileKeys.push_back({"w", "sand"}); },
         {errorLine("tileKeys[2].key", "duplicate key 'w'")}},
    });
}

TEST(MapChecks, BaseLayerRowsAndCells) {
    runCases({
        {"row count, row lengths and unknown keys, ground then floor then walls",
         [](MapDoc& m) {
             // Both 'x' and 'y' are unknown, but a row reports its leftmost unknown cell only,
             // here x=1.
             m.layers.ground[2] = "sxys";
             m.layers.floor = {"ssss", "qqqq"};  // the count is wrong: no row of it is looked at
             // The rows have 3, 4 and 5 cells against a width of 4. Unlike a wrong row count, a
             // wrong length costs only that row its cell check, so the 'q' of the second row is
             // still found.
             m.layers.walls = {"w..", "q...", "....."};
         },
         {errorLine("layers.ground[2]", "unknown tile key 'x' at x=1"),
          errorLine("layers.floor", "has 2 rows, map height is 3"),
          errorLine("layers.walls[0]", "row has 3 cells, map width is 4"),
          errorLine("layers.walls[1]", "unknown tile key 'q' at x=0"),
          errorLine("layers.walls[2]", "row has 5 cells, map width is 4")}},
        {"a layer without rows is not checked", [](MapDoc& m) { m.layers.ground.clear(); m.layers.walls.clear(); },
         {warningLine("objects[0].pos", "object stands on an empty cell")}},
    });
}

TEST(MapChecks, InstanceIdsPositionsAndEmptyCells) {
    runCases({
        {"one set of instance ids across objects, NPCs, items and overlay objects",
         [](MapDoc& m) {
             // The copy keeps the id guard_1 when the first NPC is renamed, so the talk trigger
             // still has its target and the item has an id to collide with.
             m.npcs.push_back(m.npcs[0]);
             m.npcs[0].id = "crate_1";
             m.items[0].id = "guard_1";
             m.overlays[0].objects[0].id = "crate_1";  // the object the same overlay removes
             // buoy_1 no longer exists after the rename above, so the interact trigger must move
             // along or it would add a line of its own.
             m.triggers[1].target = "crate_1";
         },
         {errorLine("npcs[0].id", "duplicate instance id 'crate_1'"),
          errorLine("items[0].id", "duplicate instance id 'guard_1'"),
          errorLine("overlays[0].objects[0].id", "duplicate instance id 'crate_1'")}},
        {"two objects without ids are no duplicates",
         [](MapDoc& m) { m.objects.push_back(object("", {0, 0})); m.objects.push_back(object("", {3, 0})); },
         {errorLine("objects[1].id", "required id is empty"), errorLine("objects[2].id", "required id is empty")}},
        {"outside the map: no empty-cell warning besides",
         [](MapDoc& m) {
             // Valid cells run from 0 to 3 in x and 0 to 2 in y; the positions in this case lie
             // just beyond an edge, and the exit lies beyond two.
             m.objects.push_back(object("crate_2", {4, 0}));
             m.npcs[0].pos = {0, -1};
             m.items[0].pos = {0, 3};
             // The second spawn is moved rather than "gate", which the watched zone needs as its
             // way out.
             m.spawns[1].pos = {-1, 0};
             m.exits[0].pos = {4, 3};
         },
         {errorLine("objects[1].pos", "outside the map"), errorLine("npcs[0].pos", "outside the map"),
          errorLine("items[0].pos", "outside the map"), errorLine("spawns[1].pos", "outside the map"),
          errorLine("exits[0].pos", "outside the map")}},
        {"over an empty ground cell and no floor row: the warning",
         [](MapDoc& m) { m.objects.push_back(object("crate_2", {2, 1})); },
         {warningLine("objects[1].pos", "object stands on an empty cell")}},
        {"over an empty ground cell and a floor tile: none",
         [](MapDoc& m) {
             // Row 1 of the ground is "ss.s", so the cell at x=2 is empty. The floor row "..s."
             // fills that same cell, and one tile in either layer is enough.
             m.objects.push_back(object("crate_2", {2, 1}));
             m.layers.floor = {"....", "..s.", "...."};
         },
         {}},
        {"walls are not floors", [](MapDoc& m) { m.objects.push_back(object("crate_2", {2, 1})); m.layers.walls[1] = "..w."; },
         {warningLine("objects[1].pos", "object stands on an empty cell")}},
        {"over a refused key that is still a one-character key: none",
         [](MapDoc& m) {
             // The refused key makes the cell an error, but the cell at 2,1 still counts as
             // filled, so the warning is not added on top.
             m.tileKeys.push_back({"-", "sand"});
             m.layers.ground[1] = "ss-s";
             m.objects.push_back(object("crate_2", {2, 1}));
         },
         {errorLine("tileKeys[2].key", "must be printable ASCII, not a space, '\"' or '\\'"),
          errorLine("layers.ground[1]", "unknown tile key '-' at x=2")}},
        {"duplicate spawn ids", [](MapDoc& m) { m.spawns.push_back(m.spawns[1]); },
         {errorLine("spawns[2].id", "duplicate spawn id 'dock'")}},
        {"spawn, exit, zone and trigger ids are each compared only with their own kind",
         [](MapDoc& m) {
             // All four share their id with an object too, which shows that instance ids are a
             // separate set from these.
             m.spawns[1].id = "crate_1";
             m.exits[0].id = "crate_1";
             MapZone zone;
             zone.id = "crate_1";
             m.zones.push_back(zone);
             m.triggers[2].id = "crate_1";
         },
         {}},
    });
}

TEST(MapChecks, Overlays) {
    runCases({
        {"row count, a short row that ends the layer, unknown keys, removing what isn't there",
         [](MapDoc& m) {
             // A wrong row count is the only line for the ground layer. In the floor layer the
             // three-character row ends the check, so "zzzz" is never reported. The wall rows each
             // report their first unknown key, so the 'y' after 'x' stays silent.
             auto& o = m.overlays[0];
             o.layers.ground = {"....", "...."};
             o.layers.floor = {"....", "...", "zzzz"};
             o.layers.walls = {"w.x.", "....", "xy.."};
             // The yard's overlay already removes crate_1, a base object that draws nothing; the
             // additions therefore sit at indices 1 and 2.
             o.removeObjects.push_back("ghost");
             o.removeObjects.push_back("buoy_1");  // an overlay's own object is no base object
         },
         {errorLine("overlays[0].layers.ground", "needs 3 rows"),
          errorLine("overlays[0].layers.floor[1]", "needs 4 characters"),
          errorLine("overlays[0].layers.walls[0]", "unknown tile key 'x'"),
          errorLine("overlays[0].layers.walls[2]", "unknown tile key 'x'"),
          warningLine("overlays[0].removeObjects[1]", "no base object 'ghost'"),
          warningLine("overlays[0].removeObjects[2]", "no base object 'buoy_1'")}},
        {"objects an overlay adds are not placed on the grid",
         [](MapDoc& m) { m.overlays[0].objects[0].pos = {40, 40}; }, {}},
    });
}

TEST(MapChecks, Exits) {
    runCases({
        {"targets, ids and cells",
         [](MapDoc& m) {
             // The target map stays set, so this is half a target, which is refused just like
             // none.
             m.exits[0].targetSpawn.clear();
             MapExit out;
             out.id = "to_street";
             out.pos = {-1, 0};
             // With worldMap set, the exit needs neither map nor spawn: only its repeated id and
             // its position are reported.
             out.worldMap = true;
             m.exits.push_back(out);
             MapExit half;
             half.id = "half";
             half.targetMap = "street";
             m.exits.push_back(half);
         },
         {errorLine("exits[0]", "an exit needs a target map and spawn (or 'To the survey map')"),
          errorLine("exits[1].id", "duplicate exit id 'to_street'"), errorLine("exits[1].pos", "outside the map"),
          errorLine("exits[2]", "an exit needs a target map and spawn (or 'To the survey map')")}},
    });
}

TEST(MapChecks, Zones) {
    runCases({
        {"ids, corners, the condition and where the watchers walk people",
         [](MapDoc& m) {
             // Corners may be given in any order: this zone runs from 2,2 to 4,1. Leaving the map
             // is reported on the zone itself, not on the corner at fault.
             m.zones[0].to = {4, 1};  // one past the right edge
             // The condition still has its item, so the error is about the stage alone.
             m.zones[0].allowedWhen->stage = "paid";
             m.zones.push_back(watchedZone("quay", {0, 0}, {0, 0}, ""));
             m.zones.push_back(watchedZone("pier", {3, 2}, {3, 2}, "wharf"));
             // Corners belong to the zone: it covers 0,0 to 1,1 and the gate stands at 0,0, so
             // people would be walked back into the place they must leave.
             m.zones.push_back(watchedZone("gatehouse", {1, 1}, {0, 0}, "gate"));  // gate on the corner
             // This one covers x 1 to 2 and y 0 to 1, so the gate at x=0 is outside and nothing is
             // reported.
             m.zones.push_back(watchedZone("lot", {1, 0}, {2, 1}, "gate"));        // gate one cell outside
             MapZone open;
             open.id = "open";
             open.ejectTo = "nowhere";  // not watched: never looked up
             m.zones.push_back(open);
         },
         {errorLine("zones[0]", "outside the map"),
          errorLine("zones[0].allowedWhen", "stage without a quest"),
          errorLine("zones[1].id", "duplicate zone id 'quay'"),
          errorLine("zones[1].ejectTo", "a watched zone needs a spawn to walk people back to"),
          errorLine("zones[2].ejectTo", "no spawn 'wharf' on this map"),
          errorLine("zones[3].ejectTo", "the spawn people are walked back to is inside the zone")}},
        {"the first spawn of a duplicated id is the one walked to",
         [](MapDoc& m) {
             // The watched zone covers 1,1 to 2,2. If the later "gate" at 1,1 were used, its
             // ejectTo would be reported as inside the zone; the first, at 0,0, is not.
             m.spawns.push_back(SpawnPoint{"gate", {1, 1}});
         },
         {errorLine("spawns[2].id", "duplicate spawn id 'gate'")}},
    });
}

TEST(MapChecks, Triggers) {
    runCases({
        {"ids, conditions and a target for each event",
         [](MapDoc& m) {
             m.triggers[1].id = "t_quay";
             // A bound with nothing to compare: gte is set, but no variable, item or other subject
             // is.
             m.triggers[0].when = Condition{};
             m.triggers[0].when->gte = 1;
             m.triggers[2].target = "crate_1";  // an object, and no NPC, has it
             // The added triggers start at index 4. guard_1 is a valid kill target and crate_1 a
             // valid interact target, so 4 and 6 are missing from the expected lines.
             m.triggers.push_back(trigger("t_kill", TriggerEvent::Kill, "guard_1"));
             m.triggers.push_back(trigger("t_pier", TriggerEvent::EnterZone, "pier"));
             m.triggers.push_back(trigger("t_crate", TriggerEvent::Interact, "crate_1"));
             m.triggers.push_back(trigger("t_ghost", TriggerEvent::Kill, "ghost"));
             // Collect names an item and not a placed instance, so the resolver decides, and
             // yardResolver doesn't know "pearl".
             m.triggers.push_back(trigger("t_pearl", TriggerEvent::Collect, "pearl"));
             // The empty target is reported by the field checks alone, with no second line about a
             // missing interact target.
             m.triggers.push_back(trigger("t_none", TriggerEvent::Interact, ""));
         },
         {errorLine("triggers[9].target", "required id is empty"),  // the field checks come first
          errorLine("triggers[0].when", "gte/lte/eq without a subject"),
          errorLine("triggers[1].id", "duplicate trigger id 't_quay'"),
          errorLine("triggers[2].target", "no talk target 'crate_1' on this map"),
          errorLine("triggers[5].target", "no enter_zone target 'pier' on this map"),
          errorLine("triggers[7].target", "no kill target 'ghost' on this map"),
          errorLine("triggers[8].target", "no collect target 'pearl' on this map")}},
        {"conditions elsewhere in the map get no structural check here",
         [](MapDoc& m) {
             // The same condition is an error on a trigger, as the case above shows, so the empty
             // list here marks which fields this check leaves alone.
             Condition noSubject;
             noSubject.gte = 1;
             m.overlays[0].when = noSubject;
             m.objects[0].visibleWhen = noSubject;
             m.npcs[0].visibleWhen = noSubject;
             m.items[0].visibleWhen = noSubject;
             m.exits[0].when = noSubject;
             m.lights[0].when = noSubject;
         },
         {}},
        {"a zone id two zones share is a target all the same",
         [](MapDoc& m) { m.zones.push_back(m.zones[0]); },
         {errorLine("zones[1].id", "duplicate zone id 'quay'")}},
    });
}

TEST(MapChecks, WithoutAResolverAnyCollectTargetPasses) {
    runCases({{"unknown item and unknown references",
               [](MapDoc& m) {
                   // Either name would be reported if a resolver were there to deny it.
                   m.triggers[3].target = "pearl";
                   m.palette = "noon";
               },
               {}}},
              /*withResolver=*/false);
    // With a resolver the same target is looked up. Only the question matters here, so the
    // returned lines are dropped; it is the last one asked because the collect trigger comes last
    // in the yard.
    FakeResolver refs = yardResolver();
    MapDoc map = checkedYard();
    map.triggers[3].target = "pearl";
    mapLines(map, &refs);
    EXPECT_EQ(refs.asked.back(), std::make_pair(RefKind::Item, std::string("pearl")));
}

TEST(MapChecks, RowsHoldingUtf8AreBytesAndTheirMessagesSurviveJson) {
    // Width is measured in bytes, so a two-byte character takes two cells and an unknown cell is
    // reported by its first byte alone.
    MapDoc map = checkedYard();
    map.layers.ground[0] = "s\xC3\xA9s";                 // four bytes, four cells
    map.layers.walls[0] = "w\xC3\xA9";                   // 'e' with an accent counts two cells
    map.overlays[0].layers.ground[1] = "\xC3\xA9..";
    // Since this is no one-character key, neither of its bytes becomes known and the cells above
    // stay unknown.
    map.tileKeys.push_back({"\xC3\xA9", "sand"});         // two bytes: not a key
    FakeResolver refs = yardResolver();
    const std::vector<std::string> expected = {
        errorLine("tileKeys[2].key", "must be exactly one character"),
        errorLine("layers.ground[0]", "unknown tile key '\xC3' at x=1"),
        errorLine("layers.walls[0]", "row has 3 cells, map width is 4"),
        errorLine("overlays[0].layers.ground[1]", "unknown tile key '\xC3'"),
    };
    // mapLines would give only text; the report below needs the path and message of each entry.
    Diagnostics got;
    validateMap(map, &refs, got, kFile);
    EXPECT_EQ(diagnosticLines(got), expected);

    // A message quoting half of a character is not UTF-8: written as JSON it must be replaced,
    // never throw.
    ordered_json report = ordered_json::array();
    for (const auto& d : got) report.push_back({{"path", d.path}, {"message", d.message}});
    // By default the JSON library refuses to write a string that isn't valid UTF-8, which proves
    // that the report really holds a broken one.
    EXPECT_THROW((void)report.dump(), nlohmann::json::type_error);
    std::string text;
    EXPECT_NO_THROW(text = dumpJsonPretty(report));
    // The three bytes are U+FFFD, the replacement character, standing where the lone \xC3 was; the
    // rest of the message is unchanged.
    EXPECT_NE(text.find("unknown tile key '\xEF\xBF\xBD' at x=1"), std::string::npos);
}

}  // namespace
}  // namespace bw::test
