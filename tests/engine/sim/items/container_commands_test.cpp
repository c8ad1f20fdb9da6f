// Taking from and putting into containers: reach, the refusals in their order, what moves and what
// is reported, the hold's limit counted on what actually moves, each co-op player's own copy, and
// the theft check after a take from a faction's container.
#include "engine/sim/items/container_commands.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/state/item_stacks.hpp"
#include "engine/state/object_states.hpp"
#include "engine/state/state_writer.hpp"
#include "tests/engine/rules/trade_fixture.hpp"
#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

// store (10 x 6 of dirt), interactRange 2, player 0's character (entity 1) at P:
//   . C . . . . . . . .    C "chest" (closed; knife, letter)
//   . P B . . . . . . .    B "barrel" (no container)
//   . . . . . . . . . .
//   S # . A F . . . . .    S "safe" (open, the wardens': knife, 3 canteens)   # a brick wall
//   . . . . . . . . . .    A "bin" (open, two cells off diagonally: 10 ore, a knife, 5 ore)
//   . . . . . . . . . .    F "far_bin" (open, three cells off: a knife)
// The hold holds 100; ore is cargo in stacks of 10. NPC placements "w1".."w4" are wardens (ally:
// keepers), "r1" a raider. Theft: seen at 30 % + 5 % per point of the witness's wits - the thief's
// locks / 2, within 6 cells; caught costs 15.
class Containers : public TradeFixture {
protected:
    // The reaches are measured from here: the bin at (3,3) is two cells off on both axes and
    // counts as 2, the far bin at (4,3) as 3.
    static constexpr TilePos kThief{1, 1};

    // The test framework builds a new fixture for each test, so a test may change the theft rules
    // or the maps in db without touching the next one.
    Containers() {
        addHold(100);
        db.config.interactRange = 2;
        std::vector<std::string> walls(6, std::string(10, '.'));
        // Rows come first in the text grid, so this is the cell x 1, y 3, the reverse of the order
        // in a TilePos.
        walls[3][1] = '#';
        MapDoc store = gridMap("store", std::vector<std::string>(6, std::string(10, 'd')), walls);
        ObjectPlacement bin = placed("bin", "crate", {3, 3});
        // Two ore stacks with a knife between them make it visible which stack a take draws from
        // and whether the order of the rest is kept.
        bin.contents = std::vector<KitItem>{{"ore", 10}, {"knife", 1}, {"ore", 5}};
        ObjectPlacement safe = placed("safe", "crate", {0, 3});
        safe.contents = std::vector<KitItem>{{"knife", 1}, {"canteen", 3}};
        // The owner is what makes a take from here a possible theft; the bin has the same crate
        // type and no owner.
        safe.owner = "wardens";
        store.objects = {placed("chest", "chest", {1, 0}), placed("barrel", "barrel", {2, 1}), bin,
                         placed("far_bin", "crate", {4, 3}), safe};
        for (const char* id : {"w1", "w2", "w3", "w4", "r1"}) {
            NpcPlacement npc;
            npc.id = id;
            // The first letter of the id picks the template, so "r1" is the only raider among the
            // five.
            npc.template_ = id[0] == 'r' ? "raider" : "warden";
            store.npcs.push_back(npc);
        }
        db.maps["store"] = store;
        // A copy of the warden with another id and faction, so a raider that is passed over as a
        // witness can only be passed over for its faction.
        NpcTemplate raider = *db.findNpcTemplate("warden");
        raider.id = "raider";
        raider.faction = "raiders";
        db.npcTemplates["raider"] = raider;
        FactionDef keepers;
        keepers.id = "keepers";
        keepers.name = "Keepers";
        db.factions["keepers"] = keepers;
        // The alliance gives a caught theft a second effect: the keepers' standing drops too, by
        // half as much.
        db.factions["wardens"].allies = {"keepers"};
        db.config.theft = TheftRules{6, 30, 5, 2, -15, "wits", "locks"};
    }

    static GameState storeGame() {
        GameState state;
        state.map = "store";
        addPlayer(state, 0, standingCharacter(1, kThief));
        return state;
    }

    // A warden (or, for "r1", a raider) standing at the cell with its wits.
    static Entity witness(std::uint32_t id, std::string instance, TilePos pos, std::int32_t wits = 5) {
        // The instance is the id of an NPC placement on the map, which ties the entity to the
        // warden or raider template listed there.
        Entity npc = standingCharacter(id, pos, std::move(instance));
        npc.sheet->attributes = {IdValue{"wits", wits}};
        return npc;
    }

    ObjectPlacement placement(const std::string& id) const {
        for (const ObjectPlacement& object : db.findMap("store")->objects)
            if (object.id == id) return object;
        // An unknown id gives a default placement instead of failing here.
        return {};
    }
    // Contents are asked for per player, because each player has a copy of its own; slot 0 is
    // assumed unless a test says otherwise.
    std::vector<KitItem> contentsOf(const GameState& state, const std::string& id,
                                    std::optional<std::uint8_t> player = 0) const {
        return containerContents(state, db, "store", placement(id), player);
    }

    // Takes either command, so one table can mix both. Any other command would make std::get
    // throw.
    CommandVerdict validate(const GameState& state, const Command& command, std::uint8_t player = 0) const {
        if (const auto* take = std::get_if<TakeFromContainer>(&command))
            return validateTakeFromContainer({state, db, player}, *take);
        return validatePutInContainer({state, db, player}, std::get<PutInContainer>(command));
    }
    // The check is an EXPECT because the fatal ASSERT forms can't be used in a function that
    // returns a value. The apply therefore runs even when the command was refused, and the test
    // reports both results.
    EventList take(GameState& state, TakeFromContainer command, std::uint8_t player = 0) const {
        EXPECT_EQ(validateTakeFromContainer({state, db, player}, command), CommandVerdict::accept());
        return applyTakeFromContainer({state, db, player}, command);
    }
    EventList put(GameState& state, PutInContainer command) const {
        EXPECT_EQ(validatePutInContainer({state, db, 0}, command), CommandVerdict::accept());
        return applyPutInContainer({state, db, 0}, command);
    }
};

constexpr auto kTaken = ItemsMovedReason::TakenFromContainer;

TEST_F(Containers, EachRefusalInItsOrder) {
    struct Case {
        const char* name;
        Command command;
        std::function<void(GameState&)> change;
        std::string refusal;  // empty: accepted
    };
    const auto nothing = [](GameState&) {};
    // The order shows where two faults meet: a missing inventory is reported before a placement
    // the map lacks, and putting a knife that isn't carried before the far bin being out of reach.
    // Counts differ between the commands: 0 takes all there is but puts nothing and is refused,
    // and a negative count is accepted for a take and refused for a put.
    const std::vector<Case> cases = {
        {"two cells off diagonally is within reach", TakeFromContainer{"bin", "knife", 1}, nothing, ""},
        {"three cells off is not", TakeFromContainer{"far_bin", "knife", 1}, nothing, "no open container in reach"},
        {"a closed container", TakeFromContainer{"chest", "knife", 1}, nothing, "no open container in reach"},
        {"and once opened", TakeFromContainer{"chest", "knife", 1},
         [](GameState& s) { s.setObjectOpen("store", "chest", true); }, ""},
        {"an object without a container part", TakeFromContainer{"barrel", "", 0}, nothing,
         "no open container in reach"},
        {"a placement the map lacks", TakeFromContainer{"nowhere", "", 0}, nothing, "no open container in reach"},
        {"no inventory comes first", TakeFromContainer{"nowhere", "", 0},
         [](GameState& s) { s.playerCharacter(0)->inventory.reset(); }, "no inventory"},
        {"nor without a character", TakeFromContainer{"bin", "", 0}, [](GameState& s) { s.players.clear(); },
         "no inventory"},
        {"an emptied container", TakeFromContainer{"bin", "knife", 1},
         [this](GameState& s) { s.setContainerContents(db, "store", placement("bin"), 0, {}); }, "it's empty"},
        {"an item it doesn't hold", TakeFromContainer{"bin", "canteen", 0}, nothing, "not in there"},
        {"more than it holds", TakeFromContainer{"bin", "knife", 2}, nothing, "not in there"},
        {"count 0 takes all there is", TakeFromContainer{"bin", "knife", 0}, nothing, ""},
        {"a negative count is let through", TakeFromContainer{"bin", "knife", -4}, nothing, ""},
        {"putting nothing", PutInContainer{"bin", "canteen", 0}, nothing, "not carrying that"},
        {"putting a negative count", PutInContainer{"bin", "canteen", -1}, nothing, "not carrying that"},
        {"putting more than carried", PutInContainer{"bin", "canteen", 3}, nothing, "not carrying that"},
        {"carrying is asked before reach", PutInContainer{"far_bin", "knife", 1}, nothing, "not carrying that"},
        {"putting out of reach", PutInContainer{"far_bin", "canteen", 1}, nothing, "no open container in reach"},
        {"putting into a closed one", PutInContainer{"chest", "canteen", 1}, nothing, "no open container in reach"},
        {"putting without an inventory", PutInContainer{"bin", "canteen", 1},
         [](GameState& s) { s.playerCharacter(0)->inventory.reset(); }, "no inventory"},
        {"putting within reach", PutInContainer{"bin", "canteen", 2}, nothing, ""},
    };
    for (const Case& c : cases) {
        GameState state = storeGame();
        // Two canteens make putting 2 the last count that passes and 3 the first that doesn't.
        kitOf(state, 1).items = {KitItem{"canteen", 2}};
        c.change(state);
        // Hashed after the case's own change, so any difference later comes from validating.
        const std::uint64_t hash = stateHash(state);
        const CommandVerdict expected = c.refusal.empty() ? CommandVerdict::accept() : CommandVerdict::refuse(c.refusal);
        EXPECT_EQ(validate(state, c.command), expected) << c.name;
        EXPECT_EQ(stateHash(state), hash) << c.name << ": validating changes nothing";
    }
}

TEST_F(Containers, TakingEverythingMovesEveryStackAndReportsEachOne) {
    GameState state = storeGame();
    // One event per stack and not per item: the ore is reported as 10 and 5.
    EXPECT_EQ(take(state, {"bin", "", 0}),
              (EventList{ItemsMoved{1, "ore", 10, kTaken}, ItemsMoved{1, "knife", 1, kTaken},
                         ItemsMoved{1, "ore", 5, kTaken}}));
    EXPECT_EQ(kitOf(state, 1).items, (std::vector<KitItem>{{"ore", 10}, {"knife", 1}, {"ore", 5}}));
    // The emptied state is stored as such and doesn't fall back to the contents listed on the map.
    EXPECT_EQ(contentsOf(state, "bin"), std::vector<KitItem>{});
    EXPECT_EQ(validate(state, TakeFromContainer{"bin", "", 0}), CommandVerdict::refuse("it's empty"))
        << "an emptied container stays empty";
}

TEST_F(Containers, TakingSomeTakesFromTheLastStackAndTopsUpTheCarriedOnes) {
    GameState state = storeGame();
    kitOf(state, 1).items = {KitItem{"ore", 4}};
    // The 8 ore come out of two stacks but are reported as one move, since a single item was asked
    // for.
    EXPECT_EQ(take(state, {"bin", "ore", 8}), (EventList{ItemsMoved{1, "ore", 8, kTaken}}));
    // The last ore stack gives its 5 and disappears, then the first gives the other 3 and keeps 7.
    EXPECT_EQ(contentsOf(state, "bin"), (std::vector<KitItem>{{"ore", 7}, {"knife", 1}}));
    // 4 carried and 8 taken make 12: the carried stack is topped up to its limit of 10 and the
    // other 2 start a new one.
    EXPECT_EQ(kitOf(state, 1).items, (std::vector<KitItem>{{"ore", 10}, {"ore", 2}}));

    EXPECT_EQ(take(state, {"bin", "ore", 0}), (EventList{ItemsMoved{1, "ore", 7, kTaken}})) << "count 0: all of it";
    EXPECT_EQ(contentsOf(state, "bin"), (std::vector<KitItem>{{"knife", 1}}));
}

TEST_F(Containers, TheHoldCountsOnlyTheCargoThatWouldMove) {
    // A hold of 10 and the character carries 2 ore: 8 left. The bin holds ore as 10 and 5.
    struct Case {
        const char* name;
        TakeFromContainer command;
        std::vector<KitItem> contents;
        bool full;
    };
    const std::vector<KitItem> ore = {{"ore", 10}, {"knife", 1}, {"ore", 5}};
    // With 8 free, a take of 8 passes and one of 9 is refused as a whole, not cut down to what
    // fits. Taking everything adds up the ore stacks and leaves out the 30 bolts: 8 passes, 8 and
    // 1 don't.
    const std::vector<Case> cases = {
        {"8 of 15 count 8", {"bin", "ore", 8}, ore, false},
        {"9 don't fit", {"bin", "ore", 9}, ore, true},
        {"count 0 counts all 15", {"bin", "ore", 0}, ore, true},
        {"count 0 of only 8", {"bin", "ore", 0}, {{"ore", 8}}, false},
        {"everything counts the cargo stacks only", {"bin", "", 0}, {{"ore", 8}, {"bolt", 30}}, false},
        {"and all of them", {"bin", "", 0}, {{"ore", 8}, {"bolt", 30}, {"ore", 1}}, true},
        {"what is not cargo never fills it", {"bin", "knife", 1}, ore, false},
        {"a negative count moves nothing", {"bin", "ore", -20}, ore, false},
    };
    for (const Case& c : cases) {
        GameState state = storeGame();
        // Lowers the hold from the fixture's 100 through the stored variable, so the limit is read
        // from the state.
        storeVar(state, "hold", 10);
        kitOf(state, 1).items = {KitItem{"ore", 2}};
        state.setContainerContents(db, "store", placement("bin"), 0, c.contents);
        EXPECT_EQ(validate(state, c.command),
                  c.full ? CommandVerdict::refuse("the hold's full") : CommandVerdict::accept())
            << c.name;
    }
}

TEST_F(Containers, ATakeThatMovesNothingReportsNothingChangesNothingAndIsNoTheft) {
    // With a chance this high a witness would be sure to catch the thief, so an empty event list
    // means that no theft check was made.
    db.config.theft.baseChance = 100;
    GameState state = storeGame();
    // One cell from the thief and in plain sight, so the lack of a witness can't be the reason
    // that nothing happens.
    addEntity(state, witness(10, "w1", {2, 2}));
    const std::string before = stateToJsonText(state);
    EXPECT_EQ(take(state, {"safe", "knife", -1}), EventList{});
    EXPECT_EQ(stateToJsonText(state), before);
}

TEST_F(Containers, PuttingAwayMovesItsCountAndEmptiesTheSlotThatHeldIt) {
    GameState state = storeGame();
    Kit& kit = kitOf(state, 1);
    kit.items = {KitItem{"knife", 1}, KitItem{"canteen", 5}};
    // The slot holds an item id, and the item itself stays in the list. Once the last knife is put
    // away the slot would name something no longer carried, so it has to be emptied.
    kit.weapon = "knife";
    EXPECT_EQ(put(state, {"bin", "knife", 1}),
              (EventList{ItemsMoved{1, "knife", 1, ItemsMovedReason::PutInContainer}}));
    EXPECT_EQ(kit.weapon, "");
    EXPECT_EQ(put(state, {"bin", "canteen", 2}),
              (EventList{ItemsMoved{1, "canteen", 2, ItemsMovedReason::PutInContainer}}));
    EXPECT_EQ(kit.items, (std::vector<KitItem>{{"canteen", 3}}));
    // What is put in goes to the end of the list: the knife becomes a second stack of one instead
    // of joining the knife already there.
    EXPECT_EQ(contentsOf(state, "bin"), (std::vector<KitItem>{{"ore", 10}, {"knife", 1}, {"ore", 5}, {"knife", 1}, {"canteen", 2}}));
}

TEST_F(Containers, WhatTheOtherSideCannotHoldStaysWhereItWas) {
    // An inventory or a container holds at most INT32_MAX of one item: the rest of a move stays put
    // instead of vanishing between the two, and only what moved is reported.
    constexpr std::int32_t kFull = INT32_MAX;
    const std::vector<KitItem> bolts = {{"bolt", 10}, {"knife", 1}, {"bolt", 5}};
    {
        GameState state = storeGame();
        // Leaves room for exactly 3 more bolts.
        kitOf(state, 1).items = {KitItem{"bolt", kFull - 3}};
        state.setContainerContents(db, "store", placement("bin"), 0, bolts);
        // Validation accepts the full 8, since the bin holds them; the cut to 3 is made when the
        // command is applied.
        EXPECT_EQ(take(state, {"bin", "bolt", 8}), (EventList{ItemsMoved{1, "bolt", 3, kTaken}}));
        // The 3 bolts form a stack of their own, so the limit counts the total over all stacks and
        // not the size of one.
        EXPECT_EQ(kitOf(state, 1).items, (std::vector<KitItem>{{"bolt", kFull - 3}, {"bolt", 3}}));
        // The 3 come off the last stack, which goes from 5 to 2, as in any take of a named item.
        EXPECT_EQ(contentsOf(state, "bin"), (std::vector<KitItem>{{"bolt", 10}, {"knife", 1}, {"bolt", 2}}));
    }
    {
        GameState state = storeGame();
        kitOf(state, 1).items = {KitItem{"bolt", kFull - 3}};
        state.setContainerContents(db, "store", placement("bin"), 0, bolts);
        // Stacks are handled one by one: 3 of the first 10 bolts fit, then the knife, then none of
        // the last 5. A stack that moves nothing gets no event.
        EXPECT_EQ(take(state, {"bin", "", 0}),
                  (EventList{ItemsMoved{1, "bolt", 3, kTaken}, ItemsMoved{1, "knife", 1, kTaken}}));
        EXPECT_EQ(countItem(kitOf(state, 1).items, "bolt"), kFull);
        // Taking everything works from the front, so here the first stack is short, 10 down to 7,
        // while the named take above drew from the last.
        EXPECT_EQ(contentsOf(state, "bin"), (std::vector<KitItem>{{"bolt", 7}, {"bolt", 5}}));
    }
    {
        db.config.theft.baseChance = 100;
        GameState state = storeGame();
        addEntity(state, witness(10, "w1", {2, 2}));
        kitOf(state, 1).items = {KitItem{"knife", kFull}};
        const std::string before = stateToJsonText(state);
        // The take helper also expects an accepted verdict: a full inventory is no refusal, only a
        // move of nothing.
        EXPECT_EQ(take(state, {"safe", "knife", 0}), EventList{}) << "nothing fits: no take and no theft";
        EXPECT_EQ(stateToJsonText(state), before);
    }
    {
        GameState state = storeGame();
        kitOf(state, 1).items = {KitItem{"bolt", 5}};
        state.setContainerContents(db, "store", placement("bin"), 0, {{"bolt", kFull - 2}});
        // Of 5 bolts 2 fit; the other 3 stay with the character, so none are lost.
        EXPECT_EQ(put(state, {"bin", "bolt", 5}),
                  (EventList{ItemsMoved{1, "bolt", 2, ItemsMovedReason::PutInContainer}}));
        EXPECT_EQ(kitOf(state, 1).items, (std::vector<KitItem>{{"bolt", 3}}));
        EXPECT_EQ(contentsOf(state, "bin"), (std::vector<KitItem>{{"bolt", kFull - 2}, {"bolt", 2}}));
        EXPECT_EQ(put(state, {"bin", "bolt", 3}), EventList{}) << "nothing fits: no put";
        EXPECT_EQ(kitOf(state, 1).items, (std::vector<KitItem>{{"bolt", 3}}));
    }
}

TEST_F(Containers, InCoopATakeEmptiesOnlyTheTakersOwnCopy) {
    GameState state = storeGame();
    // Entity 2 at (2,2) is next to the bin, so the second player is in reach as well.
    addPlayer(state, 1, standingCharacter(2, {2, 2}));
    take(state, {"bin", "knife", 1}, 1);
    EXPECT_EQ(contentsOf(state, "bin", 1), (std::vector<KitItem>{{"ore", 10}, {"ore", 5}}));
    // The knife that player 1 took is still there for player 0.
    EXPECT_EQ(contentsOf(state, "bin", 0), (std::vector<KitItem>{{"ore", 10}, {"knife", 1}, {"ore", 5}}));
    EXPECT_EQ(kitOf(state, 2).items, (std::vector<KitItem>{{"knife", 1}}));
}

TEST_F(Containers, TakingFromAnOwnedContainerInNobodysSightIsNoTheft) {
    struct Case {
        const char* name;
        Entity npc;
    };
    Entity dead = witness(10, "w1", {2, 2});
    dead.combat->dead = true;
    Entity unfought = witness(10, "w1", {2, 2});
    // An entity without combat data can't be checked for being alive and is not taken as a
    // witness.
    unfought.combat.reset();
    Entity companion = witness(10, "", {2, 2});
    // It stands in plain sight with a warden's template, so only being a companion rules it out.
    companion.companion = true;
    companion.template_ = "warden";
    // The first case is one cell past the range of 6. The second is within range, four cells off,
    // with the brick wall at (1,3) on the straight line to the thief.
    const std::vector<Case> cases = {
        {"a warden seven cells off", witness(10, "w1", {8, 1})},
        {"a warden behind the wall", witness(10, "w1", {1, 5})},
        {"a raider at hand", witness(10, "r1", {2, 2})},
        {"a dead warden", dead},
        {"a warden without a combat record", unfought},
        {"a companion, whatever its template", companion},
    };
    for (const Case& c : cases) {
        db.config.theft.baseChance = 100;
        GameState state = storeGame();
        addEntity(state, c.npc);
        // Copied before the take, to show that without a witness no random number is drawn; an
        // extra draw would shift each later roll of the game.
        const Rng rng = state.rng;
        EXPECT_EQ(take(state, {"safe", "knife", 1}), (EventList{ItemsMoved{1, "knife", 1, kTaken}})) << c.name;
        EXPECT_EQ(state.rng, rng) << c.name;
        EXPECT_TRUE(state.reputation.empty()) << c.name;
    }

    // The same warden in plain sight sees a take from the safe, never one from an unowned bin.
    db.config.theft.baseChance = 0;
    // Base 0, no share for wits and 2 off for the thief's locks would be below zero, and the
    // chance is held at 0. The thief is still seen, so the event appears with caught set to false.
    db.config.theft.perWits = 0;
    GameState state = storeGame();
    addEntity(state, witness(10, "w1", {2, 2}));
    EXPECT_EQ(take(state, {"bin", "knife", 1}), (EventList{ItemsMoved{1, "knife", 1, kTaken}}));
    EXPECT_EQ(take(state, {"safe", "knife", 1}),
              (EventList{ItemsMoved{1, "knife", 1, kTaken}, TheftSeen{1, 10, "wardens", 0, false}}));
}

TEST_F(Containers, TheWitnessIsTheSharpestThenTheNearestThenTheFirst) {
    db.config.theft.baseChance = 0;
    db.config.theft.perWits = 0;  // chance 0: nobody is caught and nothing is drawn
    struct Case {
        const char* name;
        std::vector<Entity> npcs;
        std::uint32_t witness;
    };
    // The cells (2,2) and (5,1) are one and four steps from the thief; (3,1) and (3,2) both count
    // as two by the longer axis, which leaves the order to decide. The raider has the sharpest
    // wits of its case and is left out before wits are compared.
    const std::vector<Case> cases = {
        {"sharper wits win over nearness", {witness(10, "w1", {2, 2}, 4), witness(11, "w2", {5, 1}, 6)}, 11},
        {"on equal wits the nearer", {witness(10, "w1", {5, 1}), witness(11, "w2", {2, 2})}, 11},
        {"on equal distance the first", {witness(10, "w1", {3, 1}), witness(11, "w2", {3, 2})}, 10},
        {"a raider's wits don't count", {witness(10, "r1", {2, 2}, 9), witness(11, "w2", {5, 1}, 1)}, 11},
    };
    for (const Case& c : cases) {
        GameState state = storeGame();
        // Entities are added in the order listed, so "first" means first in the state.
        for (const Entity& npc : c.npcs) addEntity(state, npc);
        EXPECT_EQ(take(state, {"safe", "knife", 1}),
                  (EventList{ItemsMoved{1, "knife", 1, kTaken}, TheftSeen{1, c.witness, "wardens", 0, false}}))
            << c.name;
    }
}

TEST_F(Containers, ASeenThiefIsToldOfEitherWayAndOnlyACaughtOneLosesStanding) {
    // The witness's wits 5 and the thief's locks 5: 30 + 25 - 2 = 53 %.
    struct Case {
        const char* name;
        std::int32_t baseChance;
        std::int32_t chance;
        std::optional<bool> certain;  // none: the state's generator decides
    };
    // Base 100 gives 100 + 25 - 2 = 123, held at 100, and base -60 gives -37, held at 0. At both
    // ends the outcome is fixed and no number is drawn. The locks' half is rounded down, 5 / 2 =
    // 2.
    const std::vector<Case> cases = {
        {"a sure catch draws nothing", 100, 100, true},
        {"a hopeless one draws nothing either", -60, 0, false},
        {"otherwise the generator decides", 30, 53, std::nullopt},
    };
    for (const Case& c : cases) {
        db.config.theft.baseChance = c.baseChance;
        GameState state = storeGame();
        addEntity(state, witness(10, "w1", {2, 2}));
        // A copy of the generator that makes the same draw as the command should. In the certain
        // cases it is left alone, so comparing the two afterwards shows that nothing was drawn
        // there.
        Rng expectedRng = state.rng;
        const bool caught = c.certain ? *c.certain : expectedRng.chance(c.chance);
        EventList expected{ItemsMoved{1, "knife", 1, kTaken}, TheftSeen{1, 10, "wardens", c.chance, caught}};
        if (caught) {
            // The wardens go from 10 to -5, the full 15. The keepers lose half of it, 7.5 cut to
            // 7, and go from 0 to -7.
            expected.push_back(ReputationChanged{"wardens", 10, -5});
            expected.push_back(ReputationChanged{"keepers", 0, -7});
        }
        EXPECT_EQ(take(state, {"safe", "knife", 1}), expected) << c.name;
        EXPECT_EQ(state.rng, expectedRng) << c.name;
    }

    // Stealth counts against the witness: locks 41 takes 20 off.
    db.config.theft.baseChance = 30;
    GameState state = storeGame();
    // 41 / 2 is 20 after rounding, so the chance is 30 + 25 - 20 = 35.
    state.playerCharacter(0)->sheet->skills = {IdValue{"locks", 41}};
    addEntity(state, witness(10, "w1", {2, 2}));
    const EventList events = take(state, {"safe", "knife", 1});
    // Makes sure the second event exists before it is indexed. Whether the thief is caught depends
    // on the roll, so more events may follow and only the chance is compared.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(std::get<TheftSeen>(events[1]).chance, 35);
}

}  // namespace
}  // namespace bw::test
