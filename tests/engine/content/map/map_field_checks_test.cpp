// Field validation of a map document: limits, required values, id syntax and references in every
// record the map holds, in field-list order, with and without a resolver.
#include "engine/content/map/map_field_checks.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/map/map_check_support.hpp"

namespace bw::test {
namespace {

// Runs the field checks on one map and returns the findings as text lines. The empty last argument
// is the path prefix, so paths begin at the root key, as in "width" or "objects[0].owner". A null
// refs is allowed and turns the reference lookups off.
std::vector<std::string> fieldLines(const MapDoc& map, const RefResolver* refs) {
    Diagnostics got;
    validateMapFields(map, ValidationContext{refs, &got, kFile}, "");
    return diagnosticLines(got);
}

// The text begins with the closing quote of the id, so a caller puts the opening quote and the id
// in front: "'Dock" + kNotAnId gives 'Dock' is not a valid id, and so on.
const std::string kNotAnId = "' is not a valid id (lowercase a-z, 0-9, '_' and '.')";

// The yard must be free of findings before the other tests can use it as their starting point,
// since they expect just the lines their own edits cause.
TEST(MapFieldChecks, TheCheckedYardIsCleanAndEveryReferenceIsAsked) {
    const MapDoc map = checkedYard();
    FakeResolver refs = yardResolver();
    EXPECT_EQ(fieldLines(map, &refs), std::vector<std::string>{});
    // Field-list order, depth first: the overlay's condition before its added object, the
    // trigger's condition, the lock's key after the object's template.
    const std::vector<std::pair<RefKind, std::string>> asked = {
        {RefKind::Palette, "dusk"},       {RefKind::Tile, "sand"},         {RefKind::Tile, "wall"},
        {RefKind::Object, "crate"},       {RefKind::Item, "coin"},         {RefKind::NpcTemplate, "guard"},
        {RefKind::Item, "coin"},          {RefKind::Map, "street"},        {RefKind::WorldVariable, "tide"},
        {RefKind::Object, "buoy"},        {RefKind::Faction, "dockers"},   {RefKind::Item, "coin"},
        {RefKind::WorldVariable, "tide"}, {RefKind::PaletteColour, "dusk.lamp"}, {RefKind::PaletteColour, "dusk.fog"},
    };
    // Order and repeats both count. The item coin is asked for three times and the variable tide
    // twice, so a walk that remembered earlier answers and skipped the lookup would fail here.
    EXPECT_EQ(refs.asked, asked);
}

// Each case names an edit to the valid yard and the complete list of lines it should cause, in the
// order the walk reports them. Limits are tried one step outside, such as height 513 against 512,
// and an empty list means the edit is accepted.
TEST(MapFieldChecks, FaultsAreReportedAtTheirPaths) {
    const std::vector<MapCase> cases = {
        {"width 0, height 513", [](MapDoc& m) { m.width = 0; m.height = 513; },
         {errorLine("width", "must be at least 1"), errorLine("height", "must be at most 512")}},
        {"scalePercent -1 is the default", [](MapDoc& m) { m.scalePercent = -1; }, {}},
        {"scalePercent -2", [](MapDoc& m) { m.scalePercent = -2; }, {errorLine("scalePercent", "must be at least -1")}},
        {"scalePercent 101", [](MapDoc& m) { m.scalePercent = 101; },
         {errorLine("scalePercent", "must be at most 100")}},
        {"empty id, no syntax error besides", [](MapDoc& m) { m.id.clear(); },
         {errorLine("id", "required id is empty")}},
        {"id with a capital or a blank", [](MapDoc& m) { m.id = "Old yard"; }, {errorLine("id", "'Old yard" + kNotAnId)}},
        {"unknown palette", [](MapDoc& m) { m.palette = "noon"; }, {errorLine("palette", "unknown palette 'noon'")}},
        {"empty name; empty place says nothing", [](MapDoc& m) { m.name.clear(); m.place.clear(); },
         {errorLine("name", "required field is empty")}},
        {"tile key with no tile and an unknown tile",
         [](MapDoc& m) { m.tileKeys = {TileKey{"", ""}, TileKey{"g", "grass"}}; },
         {errorLine("tileKeys[0].key", "required field is empty"), errorLine("tileKeys[0].tile", "required id is empty"),
          errorLine("tileKeys[1].tile", "unknown tile 'grass'")}},
        {"object without template, lock over its limit",
         [](MapDoc& m) { m.objects[0].template_.clear(); m.objects[0].lock->value = 301; },
         {errorLine("objects[0].template", "required id is empty"),
          errorLine("objects[0].lock.value", "must be at most 300")}},
        {"object contents and owner",
         [](MapDoc& m) { m.objects[0].contents = std::vector<KitItem>{{"rope", 0}}; m.objects[0].owner = "guild"; },
         {errorLine("objects[0].contents[0].item", "unknown item 'rope'"),
          errorLine("objects[0].contents[0].count", "must be at least 1"),
          errorLine("objects[0].owner", "unknown faction 'guild'")}},
        {"loose item count 0", [](MapDoc& m) { m.items[0].count = 0; },
         {errorLine("items[0].count", "must be at least 1")}},
        {"exit without a target map says nothing here", [](MapDoc& m) { m.exits[0].targetMap.clear(); }, {}},
        {"trigger with an empty target", [](MapDoc& m) { m.triggers[1].target.clear(); },
         {errorLine("triggers[1].target", "required id is empty")}},
        {"map light radius 3", [](MapDoc& m) { m.lights[0].light.radius = 3; },
         {errorLine("lights[0].light.radius", "must be at least 4")}},
        {"absent fog says nothing", [](MapDoc& m) { m.fog.reset(); }, {}},
        {"fog without a colour", [](MapDoc& m) { m.fog->color.clear(); },
         {errorLine("fog.color", "required id is empty")}},
        {"ambient sounds: a capital reports, an empty entry doesn't",
         [](MapDoc& m) { m.ambientSounds = {"Bell", ""}; }, {errorLine("ambientSounds[0]", "'Bell" + kNotAnId)}},
        {"bools, enumerations, rows, positions and the schema version never report",
         [](MapDoc& m) {
             m.schemaVersion = -7;
             m.layers.ground = {"\x01", ""};
             // A position is not compared with the size of the grid by these checks, so a negative
             // or far-off cell gives no line.
             m.objects[0].pos = {-9, 9999};
             // No enumerator is needed behind the value: the field checks accept a facing they
             // could not name.
             m.objects[0].facing = static_cast<Facing>(9);
             m.indoors = true;
             m.triggers[0].repeat = TriggerRepeat::EveryTime;
         },
         {}},
        {"conditions and effects deep in the map",
         [](MapDoc& m) {
             m.zones[0].caughtEffects.items = {ItemChange{"rope", 1}};
             // The first of the two conditions stays empty and gives no line. The finding must
             // carry index 1, which shows that the path follows the position in the list.
             m.triggers[0].when->any = {Condition{}, Condition{}};
             m.triggers[0].when->any[1].quest = "q_gone";
             // Drift is optional, so a default one is put in place before the next lines write
             // through the arrow.
             m.drift = DriftDef{};
             // The capital makes the id malformed, and the expected list holds one line for it,
             // about its form.
             m.drift->when.var = "Train";
             m.drift->speed = 401;
         },
         {errorLine("zones[0].caughtEffects.items[0].item", "unknown item 'rope'"),
          errorLine("triggers[0].when.any[1].quest", "unknown quest 'q_gone'"),
          errorLine("drift.when.var", "'Train" + kNotAnId), errorLine("drift.speed", "must be at most 400")}},
        {"one finding per list element does not stop the walk",
         [](MapDoc& m) {
             m.spawns[0].id.clear();
             m.spawns[1].id = "Dock";
             m.overlays[0].objects[0].template_ = "raft";
             // A default roof has an empty colour, which is a required id. The first roof gets one
             // below and must then be clean; the second keeps the empty colour and so gives three
             // lines, for eaves, rise and colour.
             m.roofs = {RoofDef{}, RoofDef{}};
             m.roofs[0].color = "dusk.lamp";
             m.roofs[1].eaves = 257;
             m.roofs[1].rise = -1;
         },
         {errorLine("spawns[0].id", "required id is empty"), errorLine("spawns[1].id", "'Dock" + kNotAnId),
          errorLine("overlays[0].objects[0].template", "unknown object 'raft'"),
          errorLine("roofs[1].eaves", "must be at most 256"), errorLine("roofs[1].rise", "must be at least 0"),
          errorLine("roofs[1].color", "required id is empty")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a newly built yard, so an edit cannot leak into the next one.
        MapDoc map = checkedYard();
        c.change(map);
        FakeResolver refs = yardResolver();
        // The whole list is compared, so an extra finding fails the case just as a missing one
        // does.
        EXPECT_EQ(fieldLines(map, &refs), c.lines);
    }
}

// With a null resolver nothing can be called unknown. The palette, tile and template set here are
// well formed and pass, although noon and grass are reported in the table above when a resolver is
// present. Only the capital in Guild still gives a line.
TEST(MapFieldChecks, WithoutAResolverOnlyTheFormOfIdsIsTested) {
    MapDoc map = checkedYard();
    map.palette = "noon";
    map.tileKeys[0].tile = "grass";
    map.npcs[0].template_ = "ghost";
    map.zones[0].watchedBy = "Guild";
    const std::vector<std::string> expected = {errorLine("zones[0].watchedBy", "'Guild" + kNotAnId)};
    EXPECT_EQ(fieldLines(map, nullptr), expected);
}

}  // namespace
}  // namespace bw::test
