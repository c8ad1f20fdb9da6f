// The field lists of the map records against the rows written out here: keys in list order (the JSON,
// reading, checking and writing order), labels, limits, references, flags and help texts. A wrong
// flag here changes what the checks report or what the writer leaves out.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "engine/content/map/map_doc.hpp"
#include "tests/engine/content/types/types_test_support.hpp"

namespace bw {
namespace {

using types_test::Row;

// Compares the field list of R with the rows a test writes out. The keys are compared as a whole
// first, so that a missing, added or moved field shows up as a difference between two readable
// lists, before the single rows are compared in full.
template <Reflected R>
void expectRows(const std::vector<Row>& rows) {
    std::vector<FieldInfo> expected;
    for (const auto& row : rows) expected.push_back(row.info);
    const auto got = fieldInfosOf<R>();
    EXPECT_EQ(types_test::keysOf(got), types_test::keysOf(expected));
    // The assertion leaves this function when the sizes differ. Without it the loop below could
    // index past the end of the expected rows.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "row " << got[i].key;
}

// The keys of R read as free text ("a string"); every other string of the map format is an id,
// which the checks hold to id syntax and whose mismatch says "an id string".
template <Reflected R>
std::vector<std::string> textKeys() {
    std::vector<std::string> keys;
    // The visitor is generic because rows of different kinds have different types, and the kind is
    // told apart at compile time. Only the rows of R itself are visited: MapDoc gives name and
    // place, though its layers hold lists of text as well.
    R::reflect([&](const auto& row) {
        using K = std::decay_t<decltype(row.kind)>;
        // The decay above removes a const or reference from the kind, which would otherwise make
        // the type comparison false. Single texts and lists of texts both count as free text.
        if constexpr (std::is_same_v<K, kind::Text> || std::is_same_v<K, kind::TextList>) keys.emplace_back(row.info.key);
    });
    return keys;
}

TEST(MapFieldLists, OnlyNamesLinesKeysAndRowsAreFreeText) {
    using Keys = std::vector<std::string>;
    EXPECT_EQ(textKeys<MapDoc>(), (Keys{"name", "place"}));
    EXPECT_EQ(textKeys<TileKey>(), Keys{"key"});
    EXPECT_EQ(textKeys<MapLayers>(), (Keys{"ground", "floor", "walls"}));
    EXPECT_EQ(textKeys<MapZone>(), Keys{"watchLine"});
    // A string field added to one of these records as free text rather than as an id makes its
    // list non-empty and fails the loop below.
    const std::vector<Keys> none = {textKeys<ObjectPlacement>(), textKeys<LockDef>(),      textKeys<NpcPlacement>(),
                                    textKeys<ItemPlacement>(),   textKeys<SpawnPoint>(),   textKeys<MapExit>(),
                                    textKeys<MapOverlay>(),      textKeys<MapTrigger>(),   textKeys<TintWhen>(),
                                    textKeys<MapLight>(),        textKeys<FogDef>(),       textKeys<MusicWhen>(),
                                    textKeys<AmbienceWhen>(),    textKeys<DriftDef>(),     textKeys<RoofDef>()};
    for (const auto& keys : none) EXPECT_EQ(keys, Keys{});
}

TEST(MapFieldLists, RootHasTheThirtyTwoKeysInJsonOrder) {
    // Width and height start at 1 although a new document has 0 for both, so a map whose size was
    // never set is reported. The lower limit of scalePercent is -1 because that value is the
    // default and has a meaning of its own, as its help text says. Only the schema version and the
    // id are marked as not overridable.
    expectRows<MapDoc>({
        Row("schemaVersion", "Schema version").notOverridable(),
        Row("id", "ID").required().notOverridable(),
        Row("name", "Name").required(),
        Row("palette", "Palette").required().ref(RefKind::Palette),
        Row("width", "Width").range(1, 512),
        Row("height", "Height").range(1, 512),
        Row("tileKeys", "Tile keys"),
        Row("layers", "Layers"),
        Row("objects", "Objects"),
        Row("npcs", "NPCs"),
        Row("items", "Loose items").omitIfDefault(),
        Row("spawns", "Spawn points"),
        Row("exits", "Exits"),
        Row("overlays", "Overlays").omitIfDefault(),
        Row("zones", "Zones").omitIfDefault(),
        Row("triggers", "Triggers").omitIfDefault(),
        Row("ambient", "Ambient tint").ref(RefKind::PaletteColour).omitIfDefault()
            .help("Multiplied over everything. Interiors: darker"),
        Row("ambientWhen", "Tint by story").omitIfDefault().help("The first whose condition holds tints instead"),
        Row("lights", "Lights").omitIfDefault()
            .help("Lights with no object: washes, spots, a stage rig; switched by the story"),
        Row("haze", "Haze").ref(RefKind::PaletteColour).omitIfDefault()
            .help("Dust haze fading down from the top of the screen"),
        Row("fog", "Fog").omitIfDefault(),
        Row("indoors", "Indoors").omitIfDefault().help("No day/wind tint; lamps always lit"),
        Row("adrift", "Adrift (in space)").omitIfDefault()
            .help("Nothing past the edge: the ground doesn't carry on into the dark"),
        Row("scalePercent", "Level scaling (%)").range(-1, 100).omitIfDefault()
            .help("How far NPCs here grow toward the player's level; -1: config"),
        Row("place", "Place (HUD)").omitIfDefault()
            .help("Shown on the HUD's dash while you're on this map, e.g. 14 \u00b7 THE LOWER DOCKS"),
        Row("ambience", "Ambience (sound loop)").omitIfDefault().help("assets/sounds/<id>.wav, looped while you're here"),
        Row("music", "Music").omitIfDefault().help("assets/music/<id>.ogg, crossfaded in while you're here"),
        Row("musicWhen", "Music by story").omitIfDefault().help("The first whose condition holds plays instead"),
        Row("ambienceWhen", "Ambience by story").omitIfDefault().help("The first whose condition holds loops instead"),
        Row("drift", "Land going past").omitIfDefault()
            .help("While it holds, the ground outside the floors slides past (a train)"),
        Row("roofs", "Roofs").omitIfDefault().help("Arched roofs over rectangles, gone while you stand under them"),
        Row("ambientSounds", "Ambient one-offs").omitIfDefault()
            .help("assets/sounds/<id>.wav, one now and then, panned somewhere"),
    });
}

TEST(MapFieldLists, GridAndPlacedObjects) {
    // Both fields of a tile key are required, but only the tile is looked up. The key is free
    // text, so an id check would be wrong for characters such as '#'.
    expectRows<TileKey>({Row("key", "Key").required(), Row("tile", "Tile").required().ref(RefKind::Tile)});
    // The three layers carry no limit and no flag, which is why odd bytes and short rows pass the
    // field checks.
    expectRows<MapLayers>({Row("ground", "Ground"), Row("floor", "Floor"), Row("walls", "Walls")});
    // Owner is the only row here that is left out at its default. The instance id is required but
    // has no reference kind, since it names this placement and nothing defined elsewhere.
    expectRows<ObjectPlacement>({
        Row("id", "Instance ID").required(),
        Row("template", "Template").required().ref(RefKind::Object),
        Row("pos", "Position"),
        Row("facing", "Facing"),
        Row("contents", "Contents (overrides template)"),
        Row("visibleWhen", "Visible when"),
        Row("owner", "Owner (faction)").ref(RefKind::Faction).omitIfDefault()
            .help("Taking from it is theft if a member watches"),
        Row("lock", "Lock").help("A key or a skill opens it (doors and containers)"),
    });
    // No row is required, so a lock may name just a key, just a skill, or a skill with an
    // alternative. Both values share the range 0 to 300; 301 is reported as too high.
    expectRows<LockDef>({
        Row("key", "Key").ref(RefKind::Item).omitIfDefault(),
        Row("skill", "Skill").ref(RefKind::Skill).omitIfDefault(),
        Row("value", "Skill needed").range(0, 300).omitIfDefault(),
        Row("orSkill", "Or skill").ref(RefKind::Skill).omitIfDefault(),
        Row("orValue", "Or skill needed").range(0, 300).omitIfDefault(),
    });
}

TEST(MapFieldLists, PointRecords) {
    // Overrides has no limit or reference in this list, so the row says nothing about which
    // template fields it may replace.
    expectRows<NpcPlacement>({
        Row("id", "Instance ID").required(),
        Row("template", "Template").required().ref(RefKind::NpcTemplate),
        Row("pos", "Position"),
        Row("facing", "Facing"),
        Row("overrides", "Overrides"),
        Row("visibleWhen", "Visible when"),
    });
    // Count has a lower limit and no upper one: 0 is reported, while a large pile passes.
    expectRows<ItemPlacement>({
        Row("id", "Instance ID").required(),
        Row("pos", "Position"),
        Row("item", "Item").required().ref(RefKind::Item),
        Row("count", "Count").atLeast(1),
        Row("visibleWhen", "Visible when"),
    });
    expectRows<SpawnPoint>({Row("id", "ID").required(), Row("pos", "Position")});
    // The target map is looked up but not required, because an exit may lead to the survey map
    // instead. An exit with an empty target therefore gives no line in the field checks. The
    // target spawn has no reference kind, as its id belongs to the other map, so only its form can
    // be tested here.
    expectRows<MapExit>({
        Row("id", "Exit ID").required(),
        Row("pos", "Position"),
        Row("targetMap", "Target map").ref(RefKind::Map),
        Row("targetSpawn", "Target spawn").help("Spawn point id on the target map"),
        Row("requiresItem", "Needs item").ref(RefKind::Item).omitIfDefault()
            .help("Locked unless a player carries it (a key)"),
        Row("worldMap", "To the survey map").omitIfDefault()
            .help("Leads out onto the world map instead of another map"),
        Row("when", "There when").omitIfDefault().help("Only there (drawn, usable) while this holds"),
    });
}

TEST(MapFieldLists, OverlaysZonesTriggers) {
    // Added objects are full placements with checks of their own, while removed objects are plain
    // ids. Those carry no reference kind, so an id that matches no object on the map is not
    // noticed by these rows.
    expectRows<MapOverlay>({
        Row("id", "Overlay ID").required(),
        Row("when", "Active when"),
        Row("layers", "Layers"),
        Row("objects", "Added objects").omitIfDefault(),
        Row("removeObjects", "Removed objects").omitIfDefault(),
    });
    // Only the zone id is required and only watchedBy is looked up. The corners may be given in
    // either order, so the list sets no rule between from and to. EjectTo names a spawn and has no
    // reference kind, so an unknown spawn passes the field checks. Hitch has no omitIfDefault
    // flag, unlike the optional settings around it.
    expectRows<MapZone>({
        Row("id", "Zone ID").required(),
        Row("from", "Corner"),
        Row("to", "Opposite corner"),
        Row("decor", "Decorations allowed").omitIfDefault().help("The player can set down decoration items in here"),
        Row("decorTags", "Only decorations of these kinds").omitIfDefault().help("Item tags; empty: any decoration"),
        Row("hitch", "Hitch facing")
            .help("Along a hull or a wall: decorations that hang off something (an awning, a tent, lights off the "
                  "hull) may be set down here, and face this way (away from it)"),
        Row("watchedBy", "Watched by (faction)").ref(RefKind::Faction).omitIfDefault()
            .help("Their people may see you in here"),
        Row("allowedWhen", "Allowed when").omitIfDefault().help("Holds: you may be here (papers, clothes); not watched"),
        Row("watchLine", "Seen: they say").omitIfDefault(),
        Row("ejectTo", "Seen: walked back to (spawn)").omitIfDefault(),
        Row("caughtEffects", "Seen: effects").omitIfDefault()
            .help("Run when someone's seen in here (a fine, a warning, things taken)"),
    });
    // The target is required but has no reference kind, because what it names depends on the
    // event: a zone, an instance or an item. A single kind in the row would reject valid targets
    // of the other events, so only an empty or malformed id is caught here.
    expectRows<MapTrigger>({
        Row("id", "Trigger ID").required(),
        Row("on", "On"),
        Row("target", "Target").required().help("Zone (enter_zone), instance (interact/talk/kill) or item (collect)"),
        Row("when", "Only when").omitIfDefault(),
        Row("effects", "Effects"),
        Row("repeat", "Fires"),
    });
}

TEST(MapFieldLists, MoodRecords) {
    // The tint is required in an entry of this list, whereas the map's own ambient tint may stay
    // empty: an entry that holds must have something to put in its place.
    expectRows<TintWhen>({Row("when", "When"), Row("ambient", "Tint").required().ref(RefKind::PaletteColour)});
    expectRows<MapLight>({Row("pos", "Position"), Row("light", "Light"), Row("when", "Lit when").omitIfDefault()});
    // The colour is required once a fog exists. A map without fog is not asked for one, because
    // the fog itself is optional.
    expectRows<FogDef>({
        Row("color", "Colour").required().ref(RefKind::PaletteColour),
        Row("density", "Density").range(0, 255),
        Row("zones", "Only in zones").omitIfDefault(),
    });
    // Music and ambience name sound files and have no reference kind, so the resolver is never
    // asked about them by these rows. The required flag still catches an entry that names nothing.
    expectRows<MusicWhen>({Row("when", "When"), Row("music", "Music").required().help("assets/music/<id>.ogg")});
    expectRows<AmbienceWhen>(
        {Row("when", "When"), Row("ambience", "Ambience").required().help("assets/sounds/<id>.wav")});
    // The range is the same on both sides because the sign carries the direction. The unit is a
    // tenth of a tile a second, so the limit of 400 means 40 tiles a second.
    expectRows<DriftDef>({Row("when", "While"), Row("speed", "Speed (tenths of a tile a second)").range(-400, 400)});
    // Eaves and rise have separate limits, 256 and 128, and both accept 0. Of all the fields only
    // the colour is required, so a default roof fails just on that.
    expectRows<RoofDef>({
        Row("from", "Corner"),
        Row("to", "Opposite corner"),
        Row("eaves", "Eaves height (px)").range(0, 256),
        Row("rise", "Arch rise (px)").range(0, 128),
        Row("ridgeAlongX", "Ridge along x").help("The ridge runs east-west; off: north-south"),
        Row("color", "Colour").required().ref(RefKind::PaletteColour),
    });
}

}  // namespace
}  // namespace bw
