// Reading NPC placements, loose items, spawn points and exits: defaults that differ from a zero
// value (facing south, count 1, overrides {}), overrides kept whatever they are, and each list's
// and record's faults at their own paths.
#include <gtest/gtest.h>

#include "engine/content/map/map_doc.hpp"
#include "tests/engine/content/types/content_types2_support.hpp"

namespace bw::test {
namespace {

// The lambda names just the fields a case expects to differ. The others are compared at their
// defaults, which is how facing south gets checked without being written out.
NpcPlacement npc(std::function<void(NpcPlacement&)> change) { return made<NpcPlacement>(change); }
ItemPlacement item(std::function<void(ItemPlacement&)> change) { return made<ItemPlacement>(change); }

// A case gives the JSON text, the change that turns a default map into the expected one, and the
// expected messages in order. Leaving the messages out means the text must read without a word.
TEST(MapPointsRead, NpcPlacements) {
    const std::vector<ReadCase<MapDoc>> cases = {
        {"id, template and pos only: south, {} overrides, always there",
         R"({"npcs": [{"id": "g1", "template": "guard", "pos": {"x": 2, "y": 3}}]})", [](MapDoc& m) {
             // Facing, overrides and visibleWhen are not set here on purpose: the case passes only
             // if the reader left them at their defaults.
             m.npcs = {npc([](NpcPlacement& n) {
                 n.id = "g1";
                 n.template_ = "guard";
                 n.pos = {2, 3};
             })};
         }},
        {"overrides of any kind are kept without a word",
         R"({"npcs": [{"overrides": "tough"}, {"overrides": [1, 2]}, {"overrides": null}, {"overrides": {"z": 1, "a": 2}}]})",
         [](MapDoc& m) {
             // Null is stored as a JSON null and does not fall back to {}. For this field a
             // missing key and a null one therefore give different records, unlike visibleWhen,
             // where null means absent.
             m.npcs = {npc([](NpcPlacement& n) { n.overrides = "tough"; }),
                       npc([](NpcPlacement& n) { n.overrides = ordered_json::array({1, 2}); }),
                       npc([](NpcPlacement& n) { n.overrides = nullptr; }),
                       npc([](NpcPlacement& n) { n.overrides = ordered_json::parse(R"({"z": 1, "a": 2})"); })};
         }},
        {"an unknown facing keeps south", R"({"npcs": [{"facing": "up"}]})", [](MapDoc& m) { m.npcs.resize(1); },
         {errorLine("npcs[0].facing", "unknown value 'up' (allowed: north, east, south, west)")}},
        {"npcs an object", R"({"npcs": {"id": "g1"}})", {}, {mismatchLine("npcs", "an array", "object")}},
        {"an element that is a number is a default placement", R"({"npcs": [7]})", [](MapDoc& m) { m.npcs.resize(1); },
         {mismatchLine("npcs[0]", "an object", "number")}},
        {"an id that is a number", R"({"npcs": [{"id": 12}]})", [](MapDoc& m) { m.npcs.resize(1); },
         {mismatchLine("npcs[0].id", "an id string", "number")}},
        {"two faults in list order, then the unknown key",
         R"({"npcs": [{"visibleWhen": 3, "mood": "grim", "template": false}]})",
         [](MapDoc& m) { m.npcs = {npc([](NpcPlacement& n) { n.visibleWhen = Condition{}; })}; },
         {mismatchLine("npcs[0].template", "an id string", "boolean"),
          mismatchLine("npcs[0].visibleWhen", "an object", "number"), warningLine("npcs[0].mood")}},
    };
    runReadCases<MapDoc>(readMapDoc, cases, "");
    // Document order of an overrides object survives: its writer relies on it.
    const auto read = readClean<MapDoc>(readMapDoc, R"({"npcs": [{"overrides": {"z": 1, "a": 2}}]})");
    // Comparing the dumped text pins the key order: z was written first and must come out first,
    // while a JSON type that sorts its keys would put a in front.
    EXPECT_EQ(read.npcs.at(0).overrides.dump(), R"({"z":1,"a":2})");
}

TEST(MapPointsRead, ItemsSpawnsExits) {
    // 2.5 is neither rounded nor cut, and 3000000000 is above 2147483647, the top of a signed
    // 32-bit integer, so both counts stay 1. Their elements are still appended, hence a list of
    // two. In the last case worldMap stands first in the text, yet requiresItem is reported first:
    // messages follow the record's field list and not the document.
    const std::vector<ReadCase<MapDoc>> cases = {
        {"no count is a stack of one; 0 and -5 read",
         R"({"items": [{"item": "coin"}, {"count": 0}, {"count": -5}]})", [](MapDoc& m) {
             // A missing count is the sole way to the default of 1 here. 0 and -5 are integers
             // within range, so the reader keeps them and says nothing about their sense.
             m.items = {item([](ItemPlacement& i) { i.item = "coin"; }), item([](ItemPlacement& i) { i.count = 0; }),
                        item([](ItemPlacement& i) { i.count = -5; })};
         }},
        {"a fractional or too large count keeps one", R"({"items": [{"count": 2.5}, {"count": 3000000000}]})",
         [](MapDoc& m) { m.items.resize(2); },
         {mismatchLine("items[0].count", "an integer", "number"),
          errorLine("items[1].count", "number 3000000000 is out of range")}},
        {"a spawn point has no facing", R"({"spawns": [{"id": "gate", "pos": {"x": 1, "y": 0}, "facing": "north"}]})",
         [](MapDoc& m) { m.spawns = {SpawnPoint{"gate", {1, 0}}}; }, {warningLine("spawns[0].facing")}},
        {"worldMap a string stays false", R"({"exits": [{"worldMap": "yes"}]})", [](MapDoc& m) { m.exits.resize(1); },
         {mismatchLine("exits[0].worldMap", "true or false", "string")}},
        {"an exit's when null: always there", R"({"exits": [{"id": "door", "when": null}]})",
         [](MapDoc& m) { m.exits = {made<MapExit>([](MapExit& e) { e.id = "door"; })}; }},
        {"requiresItem is read before worldMap", R"({"exits": [{"worldMap": 1, "requiresItem": 2}]})",
         [](MapDoc& m) { m.exits.resize(1); },
         {mismatchLine("exits[0].requiresItem", "an id string", "number"),
          mismatchLine("exits[0].worldMap", "true or false", "number")}},
    };
    // The empty base path makes messages start at the root key, as in exits[0].worldMap.
    runReadCases<MapDoc>(readMapDoc, cases, "");
}

}  // namespace
}  // namespace bw::test
