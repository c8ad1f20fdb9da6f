// Setting decorations down and taking them back: the refusals in their order, the events and the
// decoration list through the pipeline, ids that are never handed out twice, hanging facings and
// the equipment slot a last piece leaves.
#include "engine/sim/items/decoration_commands.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/rules/map_view.hpp"
#include "engine/sim/dispatch/command_pipeline.hpp"
#include "engine/state/item_stacks.hpp"
#include "tests/engine/rules/decoration_fixture.hpp"

namespace bw::test {
namespace {

// Tests setting decorations down and taking them back, on the fixture's patio where decoration 5,
// a planter, already stands. The refusal tables and the facing test work on copies of the shared
// state, so their cases don't affect one another. The pipeline tests instead run several commands
// in a row on the state itself, and check that the decoration list, the carried items, the next id
// and the live map agree after each change.
class DecorationCommands : public DecorationFixture {
protected:
    DecorationCommands() {
        // Two planters let a test set one down and still carry one. The stool is carried but is no
        // decoration, so its refusal can't come from a missing item.
        kit(0).items = {{"planter", 2}, {"mat", 1}, {"awning_kit", 1}, {"stool", 1}};
    }

    // Dereferences the character and its inventory unchecked, so it is only for players that have
    // both.
    Kit& kit(std::uint8_t player) { return *state.playerCharacter(player)->inventory; }

    // The decoration objects the live map shows, by id and cell.
    std::vector<std::string> decorObjects() const {
        std::vector<std::string> shown;
        // Reads the map as the game sees it now, so decorations appear only if they are turned
        // into objects named "decor_" and their id.
        const MapView view = currentMapDoc(state, db);
        for (const ObjectPlacement& object : view.map()->objects)
            if (object.id.starts_with("decor_"))
                shown.push_back(object.id + "@" + std::to_string(object.pos.x) + "," + std::to_string(object.pos.y));
        return shown;
    }
};

CommandVerdict verdictOf(const char* expected) {
    // Reads the first character at once, so an accepted case needs an empty string and not a null
    // pointer.
    return *expected ? CommandVerdict::refuse(expected) : CommandVerdict::accept();
}

TEST_F(DecorationCommands, PlaceRefusalsInTheirOrder) {
    struct Case {
        const char* expected;  // empty: accepted
        PlaceDecoration command;
        std::function<void(GameState&)> change;
    };
    const auto same = [](GameState&) {};
    const PlaceDecoration planter{"planter", {2, 1}, 0};
    // Where a fight and a conversation meet, the fight is named first. Another player's trade
    // doesn't count. The id cases mark the limits: the largest int32 is refused because the next
    // id couldn't be stored, one less still works and moves the counter to the largest, and 0 is
    // the lowest id accepted.
    const std::vector<Case> cases = {
        {"", planter, same},
        {"you can't", planter, [](GameState& s) { s.players.erase(s.players.begin()); }},
        {"you can't", planter, [](GameState& s) { s.playerCharacter(0)->combat->dead = true; }},
        {"you can't", planter, [](GameState& s) { s.playerCharacter(0)->combat.reset(); }},
        {"you can't", planter, [](GameState& s) { s.onWorldMap = true; }},
        {"not in a fight", planter, [](GameState& s) { s.battle.emplace(); }},
        {"not in a fight", planter,
         [](GameState& s) {
             s.battle.emplace();
             s.conversation.emplace().player = 0;
         }},
        {"busy", planter, [](GameState& s) { s.conversation.emplace().player = 0; }},
        {"busy", planter, [](GameState& s) { s.trade.emplace().player = 0; }},
        {"", planter, [](GameState& s) { s.trade.emplace().player = 1; }},
        {"that's not a decoration", {"stool", {2, 1}, 0}, same},
        {"that's not a decoration", {"nothing", {2, 1}, 0}, same},
        {"not carrying that", planter, [](GameState& s) { s.playerCharacter(0)->inventory->items.clear(); }},
        {"not carrying that", planter, [](GameState& s) { s.playerCharacter(0)->inventory.reset(); }},
        {"you can't", planter, [](GameState& s) { s.map = "nowhere"; }},
        {"something's in the way", {"planter", {4, 0}, 0}, same},
        {"it would block the way", {"planter", kDoorway, 0}, same},
        // The kinds a zone takes are asked last of all.
        {"that doesn't go there", {"mat", kBedCell, 0}, same},
        {"something's in the way", {"mat", kBedWall, 0}, same},
        {"", {"planter", kBedCell, 0}, same},
        // A saved game whose next id has no room left to grow, or can't be named to take it back.
        {"you can't", planter, [](GameState& s) { s.nextDecorId = std::numeric_limits<std::int32_t>::max(); }},
        {"you can't", planter, [](GameState& s) { s.nextDecorId = -1; }},
        {"", planter, [](GameState& s) { s.nextDecorId = std::numeric_limits<std::int32_t>::max() - 1; }},
        {"", planter, [](GameState& s) { s.nextDecorId = 0; }},
    };
    for (const Case& c : cases) {
        // A copy, so that a case which erases a player or starts a fight leaves the fixture's
        // state as it was.
        GameState changed = state;
        c.change(changed);
        EXPECT_EQ(validatePlaceDecoration({changed, db, 0}, c.command), verdictOf(c.expected))
            << c.expected << " " << c.command.item << " at " << c.command.pos.x << "," << c.command.pos.y;
    }
}

TEST_F(DecorationCommands, PlacedAndTakenBackWithIdsNeverReused) {
    CommandVerdict verdict;
    // The new piece gets id 6, the next after the fixture's 5. The 1 in the event is the entity of
    // player 0.
    EXPECT_EQ(applyCommand(state, db, PlaceDecoration{"planter", {2, 1}, 1}, 0, &verdict),
              (EventList{DecorationChanged{1, 6, "planter", true}}))
        << verdict.reason;
    EXPECT_EQ(applyCommand(state, db, PlaceDecoration{"mat", {3, 1}, 3}, 0, &verdict),
              (EventList{DecorationChanged{1, 7, "mat", true}}))
        << verdict.reason;
    // New pieces go to the end of the list. The facing codes 1 and 3 are stored as east and west.
    EXPECT_EQ(state.decor, (std::vector<Decoration>{{5, "patio", "planter", kPlanter, Facing::South},
                                                    {6, "patio", "planter", {2, 1}, Facing::East},
                                                    {7, "patio", "mat", {3, 1}, Facing::West}}));
    EXPECT_EQ(state.nextDecorId, 8);
    EXPECT_EQ(countItem(kit(0).items, "planter"), 1);
    EXPECT_EQ(countItem(kit(0).items, "mat"), 0);
    // The live map follows the list straight away, with each piece at its own cell.
    EXPECT_EQ(decorObjects(), (std::vector<std::string>{"decor_5@1,2", "decor_6@2,1", "decor_7@3,1"}));
    EXPECT_EQ(validateCommand(state, db, PlaceDecoration{"planter", {2, 1}, 0}, 0),
              CommandVerdict::refuse("something's in the way"))
        << "a decoration stands in the way of the next";

    // The one in the middle goes; the others keep their order.
    EXPECT_EQ(applyCommand(state, db, TakeDecoration{6}, 0, &verdict),
              (EventList{DecorationChanged{1, 6, "planter", false}}))
        << verdict.reason;
    EXPECT_EQ(state.decor, (std::vector<Decoration>{{5, "patio", "planter", kPlanter, Facing::South},
                                                    {7, "patio", "mat", {3, 1}, Facing::West}}));
    EXPECT_EQ(countItem(kit(0).items, "planter"), 2);
    EXPECT_EQ(decorObjects(), (std::vector<std::string>{"decor_5@1,2", "decor_7@3,1"}));

    // Taking it a second time is refused, so no events come back and the count of planters can't
    // grow twice.
    EXPECT_EQ(applyCommand(state, db, TakeDecoration{6}, 0, &verdict), EventList{});
    EXPECT_EQ(verdict, CommandVerdict::refuse("nothing of yours there")) << "taken already";
    // The cell is free again, yet the piece gets 8 and not the freed 6. An old command that still
    // names 6 therefore can't pick up a different decoration.
    EXPECT_EQ(applyCommand(state, db, PlaceDecoration{"planter", {2, 1}, 2}, 0, &verdict),
              (EventList{DecorationChanged{1, 8, "planter", true}}))
        << "the id taken back is not handed out again";
    EXPECT_EQ(state.nextDecorId, 9);
}

TEST_F(DecorationCommands, AnyPlayerTakesBackWhatAnotherSetDown) {
    // The piece goes to whoever takes it, here player 1 with entity 2; player 0 keeps the two
    // planters it had.
    EXPECT_EQ(applyCommand(state, db, TakeDecoration{5}, 1), (EventList{DecorationChanged{2, 5, "planter", false}}));
    EXPECT_EQ(kit(1).items, (std::vector<KitItem>{{"planter", 1}}));
    EXPECT_EQ(countItem(kit(0).items, "planter"), 2);
    EXPECT_TRUE(state.decor.empty());
}

TEST_F(DecorationCommands, TakeRefusalsInTheirOrder) {
    // A piece that does exist, but on another map, so its refusal comes from the map and not from
    // an unknown id.
    state.decor.push_back({2, "elsewhere", "mat", {2, 1}, Facing::South});
    struct Case {
        const char* expected;  // empty: accepted
        std::uint32_t decoration;
        std::function<void(GameState&)> change;
    };
    const auto same = [](GameState&) {};
    // A missing inventory gives "you can't" here, while placing answers "not carrying that". The
    // busy case with 99 shows that the player's state is judged before the decoration is looked
    // up. The large id has its top bit set; without that bit it would be 5, the piece that is
    // there.
    const std::vector<Case> cases = {
        {"", 5, same},
        {"nothing of yours there", 2, same},  // on another map
        {"nothing of yours there", 99, same},
        {"nothing of yours there", 0x80000005u, same},  // no int32 id is this
        {"you can't", 5, [](GameState& s) { s.players.erase(s.players.begin()); }},
        {"you can't", 5, [](GameState& s) { s.playerCharacter(0)->combat->dead = true; }},
        {"you can't", 5, [](GameState& s) { s.playerCharacter(0)->inventory.reset(); }},
        {"you can't", 5, [](GameState& s) { s.onWorldMap = true; }},
        {"not in a fight", 5, [](GameState& s) { s.battle.emplace(); }},
        {"busy", 5, [](GameState& s) { s.trade.emplace().player = 0; }},
        {"busy", 99, [](GameState& s) { s.conversation.emplace().player = 0; }},
        {"", 5, [](GameState& s) { s.conversation.emplace().player = 1; }},
    };
    for (const Case& c : cases) {
        GameState changed = state;
        c.change(changed);
        EXPECT_EQ(validateTakeDecoration({changed, db, 0}, {c.decoration}), verdictOf(c.expected))
            << c.expected << " " << c.decoration;
    }
}

TEST_F(DecorationCommands, StoredFacing) {
    struct Case {
        const char* what;
        PlaceDecoration command;
        Facing stored;
    };
    // The awning is set down with code 0, which would be south, and is stored facing east, so the
    // zone overrides the command. The mat's code 3 is kept, and 9 lies outside 0 to 3 and becomes
    // south.
    const std::vector<Case> cases = {
        {"a hanging thing faces the way its zone says", {"awning_kit", kHullCell, 0}, Facing::East},
        {"anything else faces the way it was set down", {"mat", {2, 1}, 3}, Facing::West},
        {"a code past west is the default south", {"mat", {2, 1}, 9}, Facing::South},
    };
    for (const Case& c : cases) {
        GameState placed = state;
        // Fatal on purpose: if the command were refused, the last decoration read below would be
        // the older planter and not the new piece.
        ASSERT_EQ(validatePlaceDecoration({placed, db, 0}, c.command), CommandVerdict::accept()) << c.what;
        applyPlaceDecoration({placed, db, 0}, c.command);
        EXPECT_EQ(placed.decor.back().facing, c.stored) << c.what;
    }
}

TEST_F(DecorationCommands, TheLastPieceLeavesItsSlot) {
    // The slot only names the item, so it may stay filled for as long as one planter is still
    // carried.
    kit(0).trinket = "planter";
    applyPlaceDecoration({state, db, 0}, {"planter", {2, 1}, 0});
    EXPECT_EQ(kit(0).trinket, "planter") << "one of two set down";
    // Needs another cell, since the first planter now stands at (2,1).
    applyPlaceDecoration({state, db, 0}, {"planter", {3, 1}, 0});
    // Two set down out of two: none are left, and the slot must not go on naming an item that
    // isn't carried.
    EXPECT_EQ(kit(0).trinket, "");
    EXPECT_EQ(countItem(kit(0).items, "planter"), 0);
}

}  // namespace
}  // namespace bw::test
