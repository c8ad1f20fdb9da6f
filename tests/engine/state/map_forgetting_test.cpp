// Forgetting a map drops every record kept under that map id, only those, and keeps the order of
// what remains; decorations and lists not tied to a map survive.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/state/game_state.hpp"

namespace bw::test {
namespace {

template <class Record>
Record on(std::string map) {
    Record record;
    record.map = std::move(map);
    return record;
}

template <class Record>
std::vector<std::string> mapsOf(const std::vector<Record>& records) {
    std::vector<std::string> maps;
    for (const Record& record : records) maps.push_back(record.map);
    return maps;
}

TEST(ForgetMap, DropsEveryRecordOfThatMapAndKeepsTheRestInOrder) {
    GameState state;
    state.map = "wells";
    // "wellsx" shares a prefix: only the exact id is forgotten.
    for (const auto& [map, instance] : std::vector<std::pair<std::string, std::string>>{
             {"camp", "a"}, {"camp", "b"}, {"wells", "osk"}, {"wellsx", "c"}})
        state.npcStates.emplace_back(on<NpcState>(map)).instance = instance;
    for (const char* map : {"camp", "wells", "wells"}) state.objects.push_back(on<ObjectState>(map));
    for (const auto& [id, map] : std::vector<std::pair<std::string, std::string>>{
             {"i1", "wells"}, {"i2", "camp"}, {"i3", "wells"}, {"i4", "yard"}})
        state.ground.emplace_back(on<GroundItem>(map)).id = id;
    for (const char* map : {"wells", "yard", "camp"}) state.triggers.push_back(on<TriggerState>(map));
    for (const char* map : {"camp", "wells", "camp"}) state.decals.push_back(on<Decal>(map));
    state.visitedMaps = {"camp", "wells", "wellsx", "yard"};
    state.decor = {on<Decoration>("wells"), on<Decoration>("camp")};
    state.eventsHappened = {"camp"};

    state.forgetMap("wells");

    EXPECT_EQ(mapsOf(state.npcStates), (std::vector<std::string>{"camp", "camp", "wellsx"}));
    EXPECT_EQ(state.npcStates[1].instance, "b");
    EXPECT_EQ(mapsOf(state.objects), (std::vector<std::string>{"camp"}));
    EXPECT_EQ(mapsOf(state.ground), (std::vector<std::string>{"camp", "yard"}));
    EXPECT_EQ(state.ground[0].id, "i2");
    EXPECT_EQ(mapsOf(state.triggers), (std::vector<std::string>{"yard", "camp"}));
    EXPECT_EQ(mapsOf(state.decals), (std::vector<std::string>{"camp", "camp"}));
    EXPECT_EQ(state.visitedMaps, (std::vector<std::string>{"camp", "wellsx", "yard"}));
    EXPECT_EQ(mapsOf(state.decor), (std::vector<std::string>{"wells", "camp"})) << "decorations stay";
    EXPECT_EQ(state.eventsHappened, (std::vector<std::string>{"camp"}));
    EXPECT_EQ(state.map, "wells");

    // A map the state never kept anything of, or the empty id, changes nothing.
    const std::vector<std::string> visited = state.visitedMaps;
    state.forgetMap("nowhere");
    state.forgetMap("");
    EXPECT_EQ(state.visitedMaps, visited);
    EXPECT_EQ(state.npcStates.size(), 3u);
}

}  // namespace
}  // namespace bw::test
