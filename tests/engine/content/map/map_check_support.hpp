// A small well-formed map and a resolver that knows everything it names, for the tests of the map
// checks: each case breaks one thing of the map and compares the exact diagnostics.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/content/map/map_test_support.hpp"

namespace bw::test {

// 4 x 3; every list of the map holds something and every cross-reference holds.
inline constexpr const char* kCheckedYard = R"({
  "schemaVersion": 1, "id": "yard", "name": "Yard", "palette": "dusk", "width": 4, "height": 3,
  "tileKeys": [{"key": "s", "tile": "sand"}, {"key": "w", "tile": "wall"}],
  "layers": {"ground": ["ssss", "ss.s", "ssss"], "floor": [], "walls": ["w..w", "....", "...."]},
  "objects": [{"id": "crate_1", "template": "crate", "pos": {"x": 1, "y": 1}, "lock": {"key": "coin", "value": 10}}],
  "npcs": [{"id": "guard_1", "template": "guard", "pos": {"x": 2, "y": 0}}],
  "items": [{"id": "coin_1", "pos": {"x": 0, "y": 2}, "item": "coin", "count": 2}],
  "spawns": [{"id": "gate", "pos": {"x": 0, "y": 0}}, {"id": "dock", "pos": {"x": 3, "y": 2}}],
  "exits": [{"id": "to_street", "pos": {"x": 3, "y": 0}, "targetMap": "street", "targetSpawn": "quay"}],
  "overlays": [{"id": "flooded", "when": {"var": "tide", "gte": 8},
                "layers": {"ground": ["-.s.", "....", "...."]},
                "objects": [{"id": "buoy_1", "template": "buoy", "pos": {"x": 2, "y": 2}}],
                "removeObjects": ["crate_1"]}],
  "zones": [{"id": "quay", "from": {"x": 2, "y": 2}, "to": {"x": 1, "y": 1}, "watchedBy": "dockers",
             "allowedWhen": {"item": "coin", "gte": 1}, "ejectTo": "gate"}],
  "triggers": [{"id": "t_quay", "on": "enter_zone", "target": "quay", "when": {"var": "tide", "lte": 3}},
               {"id": "t_buoy", "on": "interact", "target": "buoy_1"},
               {"id": "t_guard", "on": "talk", "target": "guard_1"},
               {"id": "t_coin", "on": "collect", "target": "coin", "effects": {"xp": 5}}],
  "lights": [{"pos": {"x": 0, "y": 0}, "light": {"color": "dusk.lamp"}}],
  "fog": {"color": "dusk.fog"}
})";

inline MapDoc checkedYard() {
    const auto read = readMapText(kCheckedYard);
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    return read.map;
}

inline FakeResolver yardResolver() {
    return FakeResolver({{RefKind::Palette, "dusk"},
                         {RefKind::Tile, "sand"},
                         {RefKind::Tile, "wall"},
                         {RefKind::Object, "crate"},
                         {RefKind::Object, "buoy"},
                         {RefKind::NpcTemplate, "guard"},
                         {RefKind::Item, "coin"},
                         {RefKind::Faction, "dockers"},
                         {RefKind::Map, "street"},
                         {RefKind::WorldVariable, "tide"},
                         {RefKind::PaletteColour, "dusk.lamp"},
                         {RefKind::PaletteColour, "dusk.fog"}});
}

// One fault (or a few) made to the checked yard, and what must be reported, in order.
struct MapCase {
    const char* name;
    std::function<void(MapDoc&)> change;
    std::vector<std::string> lines;
};

}  // namespace bw::test
