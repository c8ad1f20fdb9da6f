// What every map record's list must give through its named reader: null in every key is one error
// per field in list order, worded by the field's kind; `{}` is the default-made record without a
// word; a value that is not an object is refused at the record's own path and leaves it alone.
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/content/map/map_doc.hpp"
#include "tests/engine/content/types/content_types2_support.hpp"

namespace bw::test {
namespace {

template <class T>
class MapRecordList : public ::testing::Test {};

using Records = ::testing::Types<
    Named<MapDoc, readMapDoc>, Named<TileKey, readTileKey>, Named<MapLayers, readMapLayers>,
    Named<ObjectPlacement, readObjectPlacement>, Named<LockDef, readLockDef>, Named<NpcPlacement, readNpcPlacement>,
    Named<ItemPlacement, readItemPlacement>, Named<SpawnPoint, readSpawnPoint>, Named<MapExit, readMapExit>,
    Named<MapOverlay, readMapOverlay>, Named<MapZone, readMapZone>, Named<MapTrigger, readMapTrigger>,
    Named<TintWhen, readTintWhen>, Named<MapLight, readMapLight>, Named<FogDef, readFogDef>,
    Named<MusicWhen, readMusicWhen>, Named<AmbienceWhen, readAmbienceWhen>, Named<DriftDef, readDriftDef>,
    Named<RoofDef, readRoofDef>>;
TYPED_TEST_SUITE(MapRecordList, Records);

// What a record holds after reading nulls: its defaults, but an NPC placement keeps its overrides
// as written, null included.
template <class R>
R afterNulls() {
    R record{};
    if constexpr (std::is_same_v<R, NpcPlacement>) record.overrides = nullptr;
    return record;
}

TYPED_TEST(MapRecordList, NullsGiveOneErrorPerFieldInListOrder) {
    using R = typename TypeParam::Record;
    Diagnostics got;
    R record{};
    TypeParam::read(nullsDocument<R>(), record, ReadContext{got, kFile}, "rec");
    EXPECT_EQ(diagnosticLines(got), diagnosticLines(expectedNullDiagnostics<R>(kFile, "rec")));
    EXPECT_TRUE(record == afterNulls<R>());
}

TYPED_TEST(MapRecordList, EmptyObjectIsTheDefaultRecord) {
    using R = typename TypeParam::Record;
    EXPECT_TRUE(readClean<R>(TypeParam::read, "{}") == R{});
}

TYPED_TEST(MapRecordList, NotAnObjectLeavesTheRecordAlone) {
    using R = typename TypeParam::Record;
    const std::vector<ReadCase<R>> cases = {
        {"array", "[]", {}, {mismatchLine("at", "an object", "array")}},
        {"number", "7", {}, {mismatchLine("at", "an object", "number")}},
    };
    runReadCases<R>(TypeParam::read, cases, "at");
}

// The named list readers of the map records: not an array is refused, an array replaces the list.
TEST(MapRecordLists, ListReadersReplaceOrRefuse) {
    const auto check = [](auto read, auto keep) {
        using List = decltype(keep);
        List list = keep;
        Diagnostics got;
        read(parseCaseJson("{}"), list, ReadContext{got, kFile}, "list");
        EXPECT_EQ(diagnosticLines(got), std::vector<std::string>{mismatchLine("list", "an array", "object")});
        EXPECT_EQ(list, keep);
        read(parseCaseJson("[{}, {}]"), list, ReadContext{got, kFile}, "list");
        EXPECT_EQ(list, List(2));
    };
    check(readObjectPlacementList, std::vector<ObjectPlacement>(1));
    check(readNpcPlacementList, std::vector<NpcPlacement>(1));
    check(readItemPlacementList, std::vector<ItemPlacement>(1));
    check(readSpawnPointList, std::vector<SpawnPoint>(1));
    check(readMapExitList, std::vector<MapExit>(1));
    check(readMapOverlayList, std::vector<MapOverlay>(1));
    check(readMapZoneList, std::vector<MapZone>(1));
    check(readMapTriggerList, std::vector<MapTrigger>(1));
}

}  // namespace
}  // namespace bw::test
