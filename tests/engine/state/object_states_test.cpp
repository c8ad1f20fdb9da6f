// Doors, locks and containers: the open default of a template, what the state records over it,
// where a container's contents come from, and co-op looting where every player takes ordinary
// items from a copy of their own while a quest item exists once.
#include "engine/state/object_states.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/state/world_fixture.hpp"

namespace bw {
namespace {

using Stacks = std::vector<KitItem>;

class ObjectStates : public ::testing::Test {
protected:
    ObjectStates() : db(test::worldSource()) {
        MapDoc map = test::openMap("yard", 4, 4);
        map.objects = {test::placed("front", "door", {1, 0}), test::placed("back", "gate", {2, 0}),
                       test::placed("box", "crate", {0, 1}), test::placed("trunk", "chest", {1, 1}),
                       test::placed("keg", "barrel", {2, 1}), test::placed("lost", "nowhere", {3, 1})};
        db.maps.emplace("yard", map);
    }
    const ObjectPlacement& placement(std::string_view id) const {
        for (const ObjectPlacement& p : db.findMap("yard")->objects)
            if (p.id == id) return p;
        throw std::logic_error("no placement");
    }

    ContentDB db;
    GameState state;
};

TEST_F(ObjectStates, OpenFollowsTheTemplateUntilTheStateSaysOtherwise) {
    // A door's flag, else a container's, else closed (also for a missing template).
    const std::vector<std::pair<std::string, bool>> defaults = {
        {"front", false}, {"back", true}, {"box", true}, {"trunk", false}, {"keg", false}, {"lost", false}};
    for (const auto& [id, open] : defaults) EXPECT_EQ(state.isObjectOpen(db, "yard", placement(id)), open) << id;
    EXPECT_TRUE(state.objects.empty());  // asking records nothing

    state.setObjectOpen("yard", "back", false);
    state.setObjectOpen("yard", "front", true);
    EXPECT_FALSE(state.isObjectOpen(db, "yard", placement("back")));
    EXPECT_TRUE(state.isObjectOpen(db, "yard", placement("front")));
    // The same placement id on another map is another object.
    EXPECT_TRUE(state.isObjectOpen(db, "cellar", placement("back")));
}

TEST_F(ObjectStates, UnlockingKeepsItsOwnFlagAndStartsAnUntouchedRecordClosed) {
    EXPECT_FALSE(state.isObjectUnlocked("yard", "back"));
    state.unlockObject("yard", "back");
    EXPECT_TRUE(state.isObjectUnlocked("yard", "back"));
    EXPECT_FALSE(state.isObjectUnlocked("yard", "front"));
    // Made without the content, the record of a gate that starts open reads closed.
    EXPECT_FALSE(state.isObjectOpen(db, "yard", placement("back")));
}

TEST_F(ObjectStates, RecordsStaySortedByMapThenInstance) {
    objectStateFor(state, nullptr, "yard", "m");
    objectStateFor(state, nullptr, "cellar", "z");
    objectStateFor(state, nullptr, "yard", "a");
    objectStateFor(state, nullptr, "yard", "m").unlocked = true;  // found, not made again
    ASSERT_EQ(state.objects.size(), 3u);
    EXPECT_EQ(state.objects[0].map + "/" + state.objects[0].instance, "cellar/z");
    EXPECT_EQ(state.objects[1].instance, "a");
    EXPECT_EQ(state.objects[2].instance, "m");
    EXPECT_TRUE(state.objects[2].unlocked);

    // With the content, a new record opens as its placement starts.
    EXPECT_TRUE(objectStateFor(state, &db, "yard", "back").open);
    EXPECT_FALSE(objectStateFor(state, &db, "yard", "front").open);
    EXPECT_FALSE(objectStateFor(state, &db, "nowhere_map", "back").open);
}

TEST_F(ObjectStates, CommonContentsComeFromTheStateThenThePlacementThenTheTemplate) {
    ObjectPlacement own = placement("trunk");
    own.contents = Stacks{{"canteen", 2}};
    EXPECT_EQ(baseContainerContents(state, db, "yard", placement("trunk")), (Stacks{{"knife", 1}, {"letter", 1}}));
    EXPECT_EQ(baseContainerContents(state, db, "yard", own), (Stacks{{"canteen", 2}}));
    EXPECT_EQ(baseContainerContents(state, db, "yard", placement("keg")), Stacks{});

    state.setContainerContents(db, "yard", own, std::nullopt, {});  // emptied stays empty
    EXPECT_EQ(baseContainerContents(state, db, "yard", own), Stacks{});
    EXPECT_EQ(baseContainerContents(state, db, "yard", placement("trunk")), Stacks{});
}

TEST_F(ObjectStates, OnePlayerGamesIgnoreThePlayer) {
    state.players = {{0, 1}};
    state.setContainerContents(db, "yard", placement("trunk"), 0, {{"letter", 1}});
    const ObjectState* record = findObjectState(state, "yard", "trunk");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->contents, (Stacks{{"letter", 1}}));
    EXPECT_TRUE(record->personal.empty());
    EXPECT_EQ(containerContents(state, db, "yard", placement("trunk"), 0), (Stacks{{"letter", 1}}));
}

// Each step: who takes, what they leave behind, then what every player sees.
TEST_F(ObjectStates, CoopPlayersLootOrdinaryItemsApartAndShareQuestItems) {
    state.players = {{0, 1}, {1, 2}};
    struct Step {
        const char* what;
        std::uint8_t player;
        Stacks left;
        Stacks seenBy0, seenBy1;
    };
    const std::vector<Step> steps = {
        {"player 1 takes both", 0, {}, {}, {{"knife", 1}}},
        {"player 2 takes the knife too", 1, {}, {}, {}},
        {"player 2 puts a canteen in", 1, {{"canteen", 1}}, {}, {{"canteen", 1}}},
        {"player 1 gives the letter back", 0, {{"letter", 1}}, {{"letter", 1}}, {{"canteen", 1}, {"letter", 1}}},
    };
    for (const Step& step : steps) {
        state.setContainerContents(db, "yard", placement("trunk"), step.player, step.left);
        EXPECT_EQ(containerContents(state, db, "yard", placement("trunk"), 0), step.seenBy0) << step.what;
        EXPECT_EQ(containerContents(state, db, "yard", placement("trunk"), 1), step.seenBy1) << step.what;
    }
    // Without a player the common contents show: nobody's own copy.
    EXPECT_EQ(containerContents(state, db, "yard", placement("trunk"), std::nullopt),
              (Stacks{{"knife", 1}, {"letter", 1}}));
}

}  // namespace
}  // namespace bw
