// Reading a map document's root, tile keys, layers and placed objects: the faults reading
// lets through to the checks read as they are, wrong kinds keep the default, and messages come
// in list order with the root's unknown keys last.
#include <gtest/gtest.h>

#include "engine/content/map/map_doc.hpp"
#include "tests/engine/content/types/content_types2_support.hpp"

namespace bw::test {
namespace {

// The names follow the order in which the reader lists them, and a message matches only if the
// whole text agrees. Matching is by exact case, so North is refused just as sideways is.
const std::string kFacingNames = "(allowed: north, east, south, west)";

ObjectPlacement object(std::function<void(ObjectPlacement&)> change) { return made<ObjectPlacement>(change); }

// Numbers meet three fates. An integer that fits 32 bits is kept however odd it is (600, -7); a
// fraction or another kind leaves the default with a mismatch message; an integer that does not
// fit leaves the default with an out of range error.
TEST(MapRootRead, RootFields) {
    // The last two cases pin the message order. Width differs from width in case, so it is an
    // unknown key, and although it comes first in the text its warning comes last, after the one
    // from inside objects[0]. In the nested case name is reported before objects[0].pos because
    // the root's field list decides, and zzz waits until the known fields of its own object are
    // done.
    const std::vector<ReadCase<MapDoc>> cases = {
        {"a root array is refused whole", "[1]", {}, {mismatchLine("", "an object", "array")}},
        {"a fractional width keeps 0", R"({"width": 1.5})", {}, {mismatchLine("width", "an integer", "number")}},
        {"a width past the checks' limit still reads", R"({"width": 600})", [](MapDoc& m) { m.width = 600; }},
        {"a height past 32 bits", R"({"height": 3000000000})", {},
         {errorLine("height", "number 3000000000 is out of range")}},
        {"indoors a number", R"({"indoors": 1})", {}, {mismatchLine("indoors", "true or false", "number")}},
        {"id a number, name null", R"({"id": 12, "name": null})", {},
         {mismatchLine("id", "an id string", "number"), mismatchLine("name", "a string", "null")}},
        {"scalePercent below -1 reads", R"({"scalePercent": -7})", [](MapDoc& m) { m.scalePercent = -7; }},
        {"ambientSounds keeps a place for a non-string", R"({"ambientSounds": ["bell", false]})",
         [](MapDoc& m) { m.ambientSounds = {"bell", ""}; },
         {mismatchLine("ambientSounds[1]", "an id string", "boolean")}},
        {"keys differing in case warn after every field message",
         R"({"Width": 5, "width": "x", "objects": [{"extra": 1}]})", [](MapDoc& m) { m.objects.resize(1); },
         {mismatchLine("width", "an integer", "string"), warningLine("objects[0].extra"), warningLine("Width")}},
        {"a nested record's unknown keys come last among its messages",
         R"({"objects": [{"zzz": 1, "pos": "x", "id": "a"}], "name": 3})",
         [](MapDoc& m) { m.objects = {object([](ObjectPlacement& o) { o.id = "a"; })}; },
         {mismatchLine("name", "a string", "number"), mismatchLine("objects[0].pos", "an object", "string"),
          warningLine("objects[0].zzz")}},
    };
    // With an empty base path a fault of the root itself has an empty path too, as the first case
    // expects.
    runReadCases<MapDoc>(readMapDoc, cases, "");
}

TEST(MapRootRead, TileKeysAndLayers) {
    // A refused element leaves an empty string in its place. In ["ab", 3, "cd"] row 1 becomes ""
    // and "cd" stays row 2; dropping the bad row would move "cd" up to row 1 and make later
    // messages point at the wrong row. Likewise a refused floor does not stop walls from being
    // read.
    const std::vector<ReadCase<MapDoc>> cases = {
        {"a two-character key is kept as it is", R"({"tileKeys": [{"key": "ab", "tile": "wood"}]})",
         [](MapDoc& m) { m.tileKeys = {{"ab", "wood"}}; }},
        {"a key given as a number stays empty", R"({"tileKeys": [{"key": 7, "tile": "wood"}]})",
         [](MapDoc& m) { m.tileKeys = {{"", "wood"}}; }, {mismatchLine("tileKeys[0].key", "a string", "number")}},
        {"a bad row keeps the later rows' numbers", R"({"layers": {"ground": ["ab", 3, "cd"]}})",
         [](MapDoc& m) { m.layers.ground = {"ab", "", "cd"}; }, {mismatchLine("layers.ground[1]", "a string", "number")}},
        {"a layer that is not an array stays empty", R"({"layers": {"floor": "....", "walls": ["#"]}})",
         [](MapDoc& m) { m.layers.walls = {"#"}; }, {mismatchLine("layers.floor", "an array", "string")}},
        {"layers null", R"({"layers": null})", {}, {mismatchLine("layers", "an object", "null")}},
        {"rows are not held to width and height", R"({"width": 2, "height": 1, "layers": {"ground": ["aaaa", "b"]}})",
         [](MapDoc& m) {
             // The map claims 2 by 1, yet the row of four characters and the second row are both
             // kept without a message. Code that indexes rows by width and height cannot rely on
             // reading alone to make them agree.
             m.width = 2;
             m.height = 1;
             m.layers.ground = {"aaaa", "b"};
         }},
        {"an unknown layer", R"({"layers": {"roof": []}})", {}, {warningLine("layers.roof")}},
    };
    runReadCases<MapDoc>(readMapDoc, cases, "");
}

// Contents, lock and visibleWhen are optional, and null is what leaves them absent. A value of the
// wrong kind is reported but still makes the field present with its defaults, so a lock given as
// "key" yields a LockDef{} and not an object without a lock.
TEST(MapRootRead, PlacedObjects) {
    // One bad field does not spoil its record: in the lock with value 999 and a numeric key, the
    // key stays empty while 999 is still read. An unknown key such as colour costs a warning and
    // the element is appended all the same.
    const std::vector<ReadCase<MapDoc>> cases = {
        {"an unknown facing keeps south", R"({"objects": [{"facing": "sideways"}, {"facing": "North"}]})",
         [](MapDoc& m) { m.objects.resize(2); },
         {errorLine("objects[0].facing", "unknown value 'sideways' " + kFacingNames),
          errorLine("objects[1].facing", "unknown value 'North' " + kFacingNames)}},
        {"contents: null none, [] present and empty", R"({"objects": [{"contents": null}, {"contents": []}]})",
         [](MapDoc& m) {
             // The first object holds no contents and the second holds an empty list. The two
             // compare unequal as optionals, so a reader that folded [] into absent would fail
             // here.
             m.objects = {ObjectPlacement{}, object([](ObjectPlacement& o) { o.contents.emplace(); })};
         }},
        {"contents an object is present and empty", R"({"objects": [{"contents": {"item": "rope"}}]})",
         [](MapDoc& m) { m.objects = {object([](ObjectPlacement& o) { o.contents.emplace(); })}; },
         {mismatchLine("objects[0].contents", "an array", "object")}},
        {"a content stack without count is one", R"({"objects": [{"contents": [{"item": "rope"}]}]})",
         [](MapDoc& m) { m.objects = {object([](ObjectPlacement& o) { o.contents = {{"rope", 1}}; })}; }},
        {"lock: {} a present lock, null none", R"({"objects": [{"lock": {}}, {"lock": null}]})",
         [](MapDoc& m) { m.objects = {object([](ObjectPlacement& o) { o.lock = LockDef{}; }), ObjectPlacement{}}; }},
        {"lock a string is present with its defaults", R"({"objects": [{"lock": "key"}]})",
         [](MapDoc& m) { m.objects = {object([](ObjectPlacement& o) { o.lock = LockDef{}; })}; },
         {mismatchLine("objects[0].lock", "an object", "string")}},
        {"lock value past its limit reads; a bad key", R"({"objects": [{"lock": {"value": 999, "key": 1}}]})",
         [](MapDoc& m) { m.objects = {object([](ObjectPlacement& o) { o.lock = LockDef{"", "", 999, "", 0}; })}; },
         {mismatchLine("objects[0].lock.key", "an id string", "number")}},
        {"visibleWhen a number is an empty condition", R"({"objects": [{"visibleWhen": 4}]})",
         [](MapDoc& m) { m.objects = {object([](ObjectPlacement& o) { o.visibleWhen = Condition{}; })}; },
         {mismatchLine("objects[0].visibleWhen", "an object", "number")}},
        {"an element with an extra key is still appended", R"({"objects": [{"id": "door_1", "colour": "red"}]})",
         [](MapDoc& m) { m.objects = {object([](ObjectPlacement& o) { o.id = "door_1"; })}; },
         {warningLine("objects[0].colour")}},
    };
    runReadCases<MapDoc>(readMapDoc, cases, "");
}

// The same reader runs below a base path other than the root, as it would when a map sits inside a
// larger document.
TEST(MapRootRead, PathsHangOffTheReadersPath) {
    // Each level adds its own step to the path it was given: prefab, then .objects, [0], .lock and
    // .orValue. The unknown root key Id gets the prefix as well and still comes last.
    const std::vector<ReadCase<MapDoc>> cases = {
        {"nested", R"({"objects": [{"lock": {"orValue": "x"}}], "Id": 1})",
         [](MapDoc& m) { m.objects = {object([](ObjectPlacement& o) { o.lock = LockDef{}; })}; },
         {mismatchLine("prefab.objects[0].lock.orValue", "an integer", "string"), warningLine("prefab.Id")}},
    };
    // The base path is given without a trailing dot; the reader puts in the separator itself.
    runReadCases<MapDoc>(readMapDoc, cases, "prefab");
}

}  // namespace
}  // namespace bw::test
