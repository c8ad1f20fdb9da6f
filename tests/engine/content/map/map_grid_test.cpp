// The grid queries and edits of a map document: cells off the grid, past the rows or past a row's
// end read as empty; keys bind by their one character, first entry winning; new keys come from
// the tile's first letter, its capital, then the candidate list; setTile fills only an unpainted
// layer and refuses a map too large to fill. Key bytes of 128 and above are data, never an index.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/map/map_doc.hpp"

namespace bw {
namespace {

// Every character allocTileKey hands out, in its candidate order.
const std::string kHandedOut =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#~=+*%&@$!?^_<>|/:;,()[]{}'`";

// Builds a table that binds each character of the list except the spared one, giving each a tile
// of its own such as "t_a". Passing '\0' spares nothing, as that character is not in the list, and
// so gives a full table of 90 entries.
std::vector<TileKey> allKeysBut(char spared) {
    std::vector<TileKey> keys;
    for (const char c : kHandedOut)
        if (c != spared) keys.push_back({std::string(1, c), std::string("t_") + c});
    return keys;
}

// Turns the pointer answer into a value, so that a null compares as "no tile" and a found id
// compares by its text instead of by its address.
std::optional<std::string> tileOr(const std::string* tile) {
    return tile ? std::optional<std::string>(*tile) : std::nullopt;
}

TEST(MapGrid, DefaultAndConstructedDocuments) {
    const MapDoc fresh;
    EXPECT_EQ(fresh.schemaVersion, 1);
    EXPECT_EQ(fresh.scalePercent, -1);
    EXPECT_EQ(fresh.width, 0);
    EXPECT_EQ(fresh.height, 0);
    EXPECT_FALSE(fresh.drift || fresh.fog || fresh.indoors || fresh.adrift);
    EXPECT_TRUE(fresh.id.empty() && fresh.tileKeys.empty() && fresh.layers == MapLayers{} && fresh.objects.empty() &&
                fresh.zones.empty() && fresh.ambientSounds.empty() && fresh.place.empty());
    // With a width and height of 0 even the first cell lies outside.
    EXPECT_FALSE(fresh.inBounds({0, 0}));

    const MapDoc made("yard", "The Yard", 4, 3, "dusk");
    // Comparing whole documents shows that the constructor sets these five fields and leaves the
    // others at their defaults.
    MapDoc expected;
    expected.id = "yard";
    expected.name = "The Yard";
    expected.width = 4;
    expected.height = 3;
    expected.palette = "dusk";
    EXPECT_EQ(made, expected);
}

TEST(MapGrid, InBoundsAndLayerNames) {
    // Valid cells run from 0 up to, but not including, the size: with 4 by 3 the last one is {3,
    // 2}, and both {4, 0} and {0, 3} are outside.
    const MapDoc map("m", "M", 4, 3, "p");
    const std::vector<std::pair<TilePos, bool>> cells = {
        {{-1, 0}, false}, {{0, -1}, false}, {{4, 0}, false}, {{0, 3}, false}, {{0, 0}, true}, {{3, 2}, true}};
    for (const auto& [pos, inside] : cells) EXPECT_EQ(map.inBounds(pos), inside) << pos.x << "," << pos.y;

    EXPECT_EQ(layerName(MapLayer::Ground), "ground");
    EXPECT_EQ(layerName(MapLayer::Floor), "floor");
    EXPECT_EQ(layerName(MapLayer::Walls), "walls");
    // Values outside the enumeration get a placeholder name, so a bad cast still gives printable
    // text.
    EXPECT_EQ(layerName(static_cast<MapLayer>(3)), "?");
    EXPECT_EQ(layerName(static_cast<MapLayer>(255)), "?");
}

TEST(MapGrid, CellCharAndTileAt) {
    MapDoc map("m", "M", 5, 3, "p");
    // The rows are 3, 0 and 7 characters long against a width of 5, which gives one short, one
    // empty and one overlong row.
    map.layers.ground = {"abc", "", "abcdefg"};
    map.layers.walls = {"\xC3\xA9\xFF.."};  // UTF-8 and a stray byte: data like any other
    // The table holds the awkward entries on purpose: a two-character key that can match no cell,
    // a second entry for 'a' that must lose to the first, and a key byte of 0xFF that would be
    // negative as an index where char is signed.
    map.tileKeys = {{"a", "ash"}, {"bc", "brick"}, {"a", "second_ash"}, {"\xFF", "odd"}, {"c", "clay"}};

    struct Case {
        const char* name;
        MapLayer layer;
        TilePos pos;
        char cell;
        std::optional<std::string> tile;
    };
    // Cell {5, 2} shows that the map's size is tested before the row: the third row has an 'f' at
    // index 5, but the width of 5 puts that cell outside and '.' comes back. A cell may also hold
    // a character with no entry, and then the character is returned while the tile is missing.
    const std::vector<Case> cases = {
        {"a bound key, first entry wins", MapLayer::Ground, {0, 0}, 'a', "ash"},
        {"a key only a two-character entry holds", MapLayer::Ground, {1, 0}, 'b', std::nullopt},
        {"past a short row", MapLayer::Ground, {3, 0}, '.', std::nullopt},
        {"at the end of a short row", MapLayer::Ground, {4, 0}, '.', std::nullopt},
        {"an empty row", MapLayer::Ground, {0, 1}, '.', std::nullopt},
        {"a row longer than the map is cut at its width", MapLayer::Ground, {5, 2}, '.', std::nullopt},
        {"off the grid to the left", MapLayer::Ground, {-1, 0}, '.', std::nullopt},
        {"below the grid", MapLayer::Ground, {0, 3}, '.', std::nullopt},
        {"a layer without rows", MapLayer::Floor, {2, 2}, '.', std::nullopt},
        {"any other layer value reads the ground", static_cast<MapLayer>(7), {2, 0}, 'c', "clay"},
        {"a UTF-8 byte that no key binds", MapLayer::Walls, {0, 0}, '\xC3', std::nullopt},
        {"a high byte a one-byte key binds", MapLayer::Walls, {2, 0}, '\xFF', "odd"},
        {"a '.' cell", MapLayer::Walls, {3, 0}, '.', std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(map.cellChar(c.layer, c.pos), c.cell);
        EXPECT_EQ(tileOr(map.tileAt(c.layer, c.pos)), c.tile);
    }
    EXPECT_EQ(map.findTileKey('.'), nullptr);
    EXPECT_EQ(map.findTileKey('z'), nullptr);
    // The answer is the entry's own string, not a copy.
    EXPECT_EQ(map.findTileKey('c'), &map.tileKeys[4].tile);
}

TEST(MapGrid, LayerRowsSelectsTheLayer) {
    MapDoc map;
    map.layerRows(MapLayer::Floor).push_back("f");
    map.layerRows(MapLayer::Walls).push_back("w");
    // A layer value outside the enumeration falls back to the ground, for writing as for reading,
    // so "g" lands there.
    map.layerRows(static_cast<MapLayer>(9)).push_back("g");
    // The const reference picks the read-only overload of layerRows, so both overloads must agree
    // on the layer.
    const MapDoc& view = map;
    EXPECT_EQ(view.layerRows(MapLayer::Ground), std::vector<std::string>{"g"});
    EXPECT_EQ(view.layerRows(MapLayer::Floor), std::vector<std::string>{"f"});
    EXPECT_EQ(view.layerRows(MapLayer::Walls), std::vector<std::string>{"w"});
}

TEST(MapGrid, AllocTileKey) {
    struct Case {
        const char* name;
        std::vector<TileKey> start;
        std::string tile;
        char key;
        std::vector<TileKey> after;
    };
    // A tile that already has a one-character key gets that key back, and only then is a new one
    // sought. For "cobble" with 'c' taken the answer is 'C'; for "clay" with both taken it is 'a',
    // the first free one of the list. First characters that are not in the list, such as '.', '-'
    // or a quote, go straight to the list. When nothing is free the answer is '.', the character
    // of an empty cell, which callers must treat as a failure.
    const std::vector<Case> cases = {
        {"an empty table: the id's first letter", {}, "crate", 'c', {{"c", "crate"}}},
        {"asked again: the same key, nothing added", {{"c", "crate"}}, "crate", 'c', {{"c", "crate"}}},
        {"first letter taken: its capital", {{"c", "crate"}}, "cobble", 'C', {{"c", "crate"}, {"C", "cobble"}}},
        {"both taken: the first free of the list",
         {{"c", "crate"}, {"C", "cobble"}}, "clay", 'a', {{"c", "crate"}, {"C", "cobble"}, {"a", "clay"}}},
        {"an entry with a longer key is passed over", {{"ab", "wood"}}, "wood", 'w', {{"ab", "wood"}, {"w", "wood"}}},
        {"a longer key takes no character", {{"ab", "x"}}, "apple", 'a', {{"ab", "x"}, {"a", "apple"}}},
        {"a capital is no lower-case letter", {{"X", "x1"}}, "Xeno", 'a', {{"X", "x1"}, {"a", "Xeno"}}},
        {"a digit first", {}, "3rd", '3', {{"3", "3rd"}}},
        {"'.' first", {}, ".hole", 'a', {{"a", ".hole"}}},
        {"'-' first", {}, "-dash", 'a', {{"a", "-dash"}}},
        {"a double quote first", {}, "\"q", 'a', {{"a", "\"q"}}},
        {"a backslash first", {}, "\\b", 'a', {{"a", "\\b"}}},
        {"a space first", {}, " s", 'a', {{"a", " s"}}},
        {"a DEL byte first", {}, "\x7F" "del", 'a', {{"a", "\x7F" "del"}}},
        {"a UTF-8 byte first", {}, "\xC3\xA9t\xC3\xA9", 'a', {{"a", "\xC3\xA9t\xC3\xA9"}}},
        {"a high-byte key in the table", {{"\xFF", "odd"}}, "\xFF" "odd2", 'a', {{"\xFF", "odd"}, {"a", "\xFF" "odd2"}}},
        {"an empty id gets the first free of the list", {{"a", "ash"}}, "", 'b', {{"a", "ash"}, {"b", ""}}},
        {"only the backtick left", allKeysBut('`'), "zinc", '`', [] {
             // The lambda is called on the spot to build the expected table: 89 entries plus the
             // backtick for zinc, in the order the new entry is appended.
             auto keys = allKeysBut('`');
             keys.push_back({"`", "zinc"});
             return keys;
         }()},
        {"every key taken: '.' and nothing added", allKeysBut('\0'), "zinc", '.', allKeysBut('\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapDoc map;
        map.tileKeys = c.start;
        EXPECT_EQ(map.allocTileKey(c.tile), c.key);
        // The table is checked as well as the answer, because a failed or repeated request must
        // leave it as it was.
        EXPECT_EQ(map.tileKeys, c.after);
    }
    // 26 small letters, 26 capitals, 10 digits and 28 signs. This is the most tiles one map can
    // bind to keys given out here.
    EXPECT_EQ(kHandedOut.size(), 90u);
}

// Ids whose first character is never handed out take the candidates one by one, in their order.
TEST(MapGrid, AllocTileKeyWalksTheCandidatesInOrder) {
    MapDoc map;
    std::string keys;
    // The ids "-0", "-1" and so on are all different, so none can reuse a key, and their leading
    // '-' is never given out. Each call must therefore take the next free candidate.
    for (std::size_t i = 0; i < kHandedOut.size(); ++i) keys += map.allocTileKey("-" + std::to_string(i));
    EXPECT_EQ(keys, kHandedOut);
    // All 90 keys are in use by now, so the 91st tile gets '.' and the table below has not grown.
    EXPECT_EQ(map.allocTileKey("-last"), '.');
    EXPECT_EQ(map.tileKeys.size(), kHandedOut.size());
}

TEST(MapGrid, SetTile) {
    struct Case {
        const char* name;
        std::int32_t width, height;
        std::vector<std::string> rowsBefore;  // of the layer set
        std::vector<TileKey> keysBefore;
        MapLayer layer;
        TilePos pos;
        std::string tile;
        bool set;
        std::vector<std::string> rowsAfter;
        std::vector<TileKey> keysAfter;
    };
    // The order of the steps shows in what a refusal leaves behind. A cell off the grid or a map
    // over 512 on a side is refused before a key is made, so the table stays empty. A missing row
    // is found only afterwards, so "wood" keeps its new key 'w' although nothing was painted. An
    // empty tile id clears the cell; on an unpainted layer that succeeds without building rows.
    // The size limit applies to clearing too, as the 600 wide map shows.
    const std::vector<Case> cases = {
        {"an unpainted layer is filled with '.' first", 4, 3, {}, {}, MapLayer::Floor, {2, 1}, "rock", true,
         {"....", "..r.", "...."}, {{"r", "rock"}}},
        {"clearing a cell of an unpainted layer builds nothing", 4, 3, {}, {}, MapLayer::Walls, {1, 1}, "", true, {}, {}},
        {"clearing a painted cell", 3, 1, {"abc"}, {}, MapLayer::Walls, {1, 0}, "", true, {"a.c"}, {}},
        {"a known tile reuses its key", 3, 1, {"..."}, {{"s", "sand"}}, MapLayer::Ground, {0, 0}, "sand", true,
         {"s.."}, {{"s", "sand"}}},
        {"rows short of the cell: refused, but the new key stays", 3, 3, {"...", "..."}, {}, MapLayer::Ground,
         {0, 2}, "wood", false, {"...", "..."}, {{"w", "wood"}}},
        {"a row short of the cell is never padded", 3, 1, {"."}, {}, MapLayer::Ground, {2, 0}, "", false, {"."}, {}},
        {"off the grid", 3, 1, {"..."}, {}, MapLayer::Ground, {3, 0}, "wood", false, {"..."}, {}},
        {"no key free", 2, 1, {".."}, allKeysBut('\0'), MapLayer::Ground, {0, 0}, "zinc", false, {".."},
         allKeysBut('\0')},
        {"the widest map that is filled", 512, 1, {}, {}, MapLayer::Ground, {511, 0}, "wood", true,
         {std::string(511, '.') + "w"}, {{"w", "wood"}}},
        {"a map too wide to fill", 513, 1, {}, {}, MapLayer::Ground, {0, 0}, "wood", false, {}, {}},
        {"a map too high to fill", 1, 513, {}, {}, MapLayer::Ground, {0, 0}, "wood", false, {}, {}},
        {"two thousand million cells each way", 2000000000, 2000000000, {}, {}, MapLayer::Ground, {5, 5}, "wood",
         false, {}, {}},
        {"a too large map is not edited even where painted", 600, 1, {"..."}, {}, MapLayer::Ground, {0, 0}, "", false,
         {"..."}, {}},
        {"a map of no cells", 0, 0, {}, {}, MapLayer::Ground, {0, 0}, "wood", false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapDoc map("m", "M", c.width, c.height, "p");
        map.layerRows(c.layer) = c.rowsBefore;
        map.tileKeys = c.keysBefore;
        // The copy is taken after the layer and the table are prepared and before the edit, so the
        // loop below can tell whether another layer changed.
        const MapDoc before = map;
        EXPECT_EQ(map.setTile(c.layer, c.pos, c.tile), c.set);
        EXPECT_EQ(map.layerRows(c.layer), c.rowsAfter);
        EXPECT_EQ(map.tileKeys, c.keysAfter);
        // The other layers are never touched.
        for (const auto other : {MapLayer::Ground, MapLayer::Floor, MapLayer::Walls}) {
            if (other != c.layer) {
                EXPECT_EQ(map.layerRows(other), before.layerRows(other));
            }
        }
    }
}

// tileAt hands out a pointer into the key table, which setTile and allocTileKey may grow: copy the
// id before editing, and ask again afterwards. Run under ASan, this shows the pattern is sound.
TEST(MapGrid, TileIdsOutliveEditsWhenCopied) {
    // The width equals the number of keys that can be given out, so one row with a different tile
    // in each cell uses up the whole table.
    MapDoc map("m", "M", 90, 1, "p");
    ASSERT_TRUE(map.setTile(MapLayer::Ground, {0, 0}, "sand"));
    // The id is copied out of the table here. Keeping the pointer instead would leave it dangling
    // once the table grows in the loop below.
    const std::string sand = *map.tileAt(MapLayer::Ground, {0, 0});
    // The 89 tiles added here and "sand" make 90. They take keys in mixed order: tile_1 gets 't',
    // tile_2 gets 'T', and tile_3 falls back to 'a'.
    for (int x = 1; x < 90; ++x) ASSERT_TRUE(map.setTile(MapLayer::Ground, {x, 0}, "tile_" + std::to_string(x)));
    EXPECT_EQ(map.tileKeys.size(), 90u);
    EXPECT_EQ(sand, "sand");
    EXPECT_EQ(tileOr(map.tileAt(MapLayer::Ground, {0, 0})), "sand");
    EXPECT_EQ(tileOr(map.tileAt(MapLayer::Ground, {89, 0})), "tile_89");
    // The cell is on the grid and the floor is still unpainted, so the refusal comes from the full
    // key table alone.
    EXPECT_FALSE(map.setTile(MapLayer::Floor, {0, 0}, "one_too_many"));
}

TEST(MapGrid, ZoneContains) {
    MapZone zone;
    // The first corner is the larger one on both axes, so the test fails if the corners are not
    // put in order. The zone covers x 2 to 5 and y 3 to 5 with both ends included, and {5, 3} is a
    // corner that neither field names.
    zone.from = {5, 5};
    zone.to = {2, 3};
    const std::vector<std::pair<TilePos, bool>> cells = {{{2, 3}, true},  {{5, 5}, true},  {{3, 4}, true},
                                                         {{6, 4}, false}, {{1, 4}, false}, {{3, 2}, false},
                                                         {{3, 6}, false}, {{5, 3}, true}};
    for (const auto& [pos, inside] : cells) EXPECT_EQ(zone.zoneContains(pos), inside) << pos.x << "," << pos.y;
}

TEST(MapGrid, HitchFacingAt) {
    const auto zone = [](TilePos from, TilePos to, bool decor, std::optional<Facing> hitch) {
        MapZone z;
        z.from = from;
        z.to = to;
        z.decor = decor;
        z.hitch = hitch;
        return z;
    };
    MapDoc map("m", "M", 10, 10, "p");
    // A zone counts only if it contains the cell, allows decorations and has a hitch, and the
    // first such zone decides. Cell {2, 2} lies in the second zone too, but that one has no hitch
    // and is passed over, so the answer is East. At {3, 3} the last two zones both qualify and the
    // earlier one wins. At {5, 0} only the first zone matches, and without decorations it gives
    // nothing.
    map.zones = {
        zone({0, 0}, {9, 0}, false, Facing::North),  // a hitch without decorations
        zone({0, 0}, {2, 2}, true, std::nullopt),    // decorations without a hitch
        zone({1, 1}, {4, 4}, true, Facing::East),
        zone({3, 3}, {6, 6}, true, Facing::West),  // overlaps the one before
    };
    const std::vector<std::pair<TilePos, std::optional<Facing>>> cells = {
        {{5, 0}, std::nullopt}, {{0, 1}, std::nullopt}, {{2, 2}, Facing::East},
        {{3, 3}, Facing::East}, {{6, 6}, Facing::West}, {{8, 8}, std::nullopt}};
    for (const auto& [pos, facing] : cells) EXPECT_EQ(map.hitchFacingAt(pos), facing) << pos.x << "," << pos.y;
}

}  // namespace
}  // namespace bw
