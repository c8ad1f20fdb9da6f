// Choosing a destination on the survey map: the refusals in their order (known places judged for
// player 0 whoever asks), the map's last cell inside and the next outside, and a new destination
// that replaces the journey under way and waits for the next tick.
#include "engine/sim/start/travel_command.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sim/dispatch/command_pipeline.hpp"
#include "engine/state/state_writer.hpp"
#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

SurveyLocation location(std::string id, TilePos pos, std::string map) {
    SurveyLocation place;
    place.id = std::move(id);
    place.name = place.id;
    place.pos = pos;
    place.map = std::move(map);
    return place;
}

// The sample survey map (40 x 24, "wells" at (4, 5)) with a hidden ruin far off, a camp known only
// to one who carries a knife, and a place that leads nowhere yet. Player 1 carries the knife.
class TravelToTest : public ::testing::Test {
protected:
    TravelToTest() : db(sampleGame()) {
        SurveyLocation ruin = location("ruin", {30, 20}, "wells");
        ruin.hidden = true;
        Condition knife;
        knife.item = "knife";
        knife.gte = 1;
        SurveyLocation camp = location("camp", {10, 10}, "wells");
        camp.visibleWhen = knife;
        SurveyLocation hidden = location("hollow", {20, 2}, "wells");
        hidden.hidden = true;
        hidden.visibleWhen = knife;
        db->surveyMap.locations.push_back(ruin);
        db->surveyMap.locations.push_back(camp);
        db->surveyMap.locations.push_back(hidden);
        db->surveyMap.locations.push_back(location("dunes", {12, 3}, ""));

        state = wellsGame();
        addPlayer(state, 1, standingCharacter(3, {1, 1}));
        state.playerCharacter(1)->inventory->items.push_back(KitItem{"knife", 1});
        state.onWorldMap = true;
        state.worldPos = {4, 5};
        state.chartAround(db->surveyMap, state.worldPos, 2);
    }

    CommandVerdict verdict(const TravelTo& command, std::uint8_t player = 0) const {
        return validateCommand(state, *db, command, player);
    }

    std::unique_ptr<ContentDB> db;
    GameState state;
};

TEST_F(TravelToTest, RefusesInOrderAndChangesNothing) {
    struct Case {
        const char* name;
        TravelTo command;
        std::uint8_t player;
        std::string refusal;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {"a slot nobody holds", {"wells", {}}, 2, "no such player"},
        {"an unknown place", {"atlantis", {}}, 0, "no such place"},
        {"a place without a map", {"dunes", {}}, 0, "nothing there you can reach yet"},
        {"hidden and not charted", {"ruin", {}}, 0, "you don't know the way"},
        // Player 1 carries the knife, but player 0 is the one who must know the way.
        {"known to player 1 only", {"camp", {}}, 1, "you don't know the way"},
        {"no place and no cell", {"", {}}, 0, "nowhere"},
        {"past the right edge", {"", TilePos{40, 0}}, 0, "off the map"},
        {"past the bottom edge", {"", TilePos{0, 24}}, 0, "off the map"},
        {"left of the map", {"", TilePos{-1, 3}}, 0, "off the map"},
        {"above the map", {"", TilePos{3, -1}}, 0, "off the map"},
        {"a known place", {"wells", {}}, 0, ""},
        {"the last cell", {"", TilePos{39, 23}}, 1, ""},
        {"an unknown place beside a good cell", {"atlantis", TilePos{3, 3}}, 0, "no such place"},
    };
    for (const Case& c : cases) {
        const std::string before = stateToJsonText(state);
        GameState copy = state;
        CommandVerdict given;
        const EventList events = applyCommand(copy, *db, c.command, c.player, &given);
        EXPECT_EQ(given, c.refusal.empty() ? CommandVerdict::accept() : CommandVerdict::refuse(c.refusal)) << c.name;
        EXPECT_EQ(events, EventList{}) << c.name;
        if (!c.refusal.empty()) {
            EXPECT_EQ(stateToJsonText(copy), before) << c.name;
        }
    }
}

TEST_F(TravelToTest, OffTheSurveyMapNothingIsChecked) {
    state.onWorldMap = false;
    EXPECT_EQ(verdict({"wells", {}}), CommandVerdict::refuse("not on the survey map"));
    // The validator itself says so too, not only the gate before it.
    EXPECT_EQ(validateTravelTo(CommandContext{state, *db, 2}, TravelTo{"atlantis", {}}),
              CommandVerdict::refuse("not on the survey map"));
}

TEST_F(TravelToTest, HiddenPlacesNeedTheirCellChartedEvenWhenTheirConditionHolds) {
    state.playerCharacter(0)->inventory->items.push_back(KitItem{"knife", 1});
    EXPECT_EQ(verdict({"camp", {}}), CommandVerdict::accept());
    EXPECT_EQ(verdict({"hollow", {}}), CommandVerdict::refuse("you don't know the way"));
    state.chartAround(db->surveyMap, {20, 2}, 0);
    EXPECT_EQ(verdict({"hollow", {}}), CommandVerdict::accept());
    state.chartAround(db->surveyMap, {30, 20}, 0);
    EXPECT_EQ(verdict({"ruin", {}}), CommandVerdict::accept());
}

TEST_F(TravelToTest, ANewDestinationReplacesTheJourneyAndTheFirstStepComesNextTick) {
    state.travelTarget = "camp";
    state.travelCooldown = 4;
    EXPECT_EQ(applyCommand(state, *db, TravelTo{"", TilePos{7, 8}}, 1), EventList{});
    EXPECT_EQ(state.travelTarget, "");
    EXPECT_EQ(state.travelCell, (TilePos{7, 8}));
    EXPECT_EQ(state.travelCooldown, 0);

    state.travelCooldown = 3;
    // A cell sent with a location is dropped: the location is where the party goes.
    EXPECT_EQ(applyCommand(state, *db, TravelTo{"wells", TilePos{1, 1}}, 0), EventList{});
    EXPECT_EQ(state.travelTarget, "wells");
    EXPECT_EQ(state.travelCell, std::nullopt);
    EXPECT_EQ(state.travelCooldown, 0);
    EXPECT_EQ(state.worldPos, (TilePos{4, 5})) << "nothing moves before the tick";
}

}  // namespace
}  // namespace bw::test
