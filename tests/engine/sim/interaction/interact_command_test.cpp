// Using things through the Interact command: the refusals in order, walking to what is out of reach
// (and off the cell of what fills it), and each kind of use with its exact events: doors and
// containers (locked ones too), signs, tasks, beds, seats, items on the ground, corpses and NPCs.
#include "engine/sim/interaction/interact_command.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/find_by_id.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/sim/dispatch/command_pipeline.hpp"
#include "engine/sim/interaction/interaction.hpp"
#include "engine/state/item_stacks.hpp"
#include "engine/state/line_of_sight.hpp"
#include "tests/engine/sim/interact_fixture.hpp"

namespace bw::test {
namespace {

// Builds a talk whose dialogue and node are fixed, so a test picks who is in it. The first number
// is a player index and the second an entity id: talking(0, 2) ties up player 0 with Warden Osk,
// entity 2, and blocks that player's own uses, while talking(1, 2) leaves player 0 free.
Conversation talking(std::uint8_t player, std::uint32_t npc) {
    Conversation conversation;
    conversation.player = player;
    conversation.npc = npc;
    conversation.dialogue = "warden_greeting";
    conversation.node = "hello";
    return conversation;
}

// Turns a table's text into the verdict to compare with. It looks at the first character, so an
// empty string means accepted and the pointer must not be null.
CommandVerdict verdict(const char* refusal) {
    return *refusal ? CommandVerdict::refuse(refusal) : CommandVerdict::accept();
}

// Appends a new stack without merging it into one already carried, and expects the entity to have
// an inventory. Giving the same item twice therefore leaves two entries.
void give(Entity& entity, const std::string& item, std::int32_t count = 1) {
    entity.inventory->items.push_back(KitItem{item, count});
}

using Interacting = InteractYard;

TEST_F(Interacting, RefusalsInOrder) {
    struct Case {
        const char* expected;  // empty: accepted
        std::string target;
        std::function<void(GameState&)> change;
    };
    // With (0, 1) and (2, 1) filled, no walk can begin. The distant cellar and Osk must then be
    // refused during validation, before any path is set, while the box, already in reach, is still
    // accepted because the path search does not matter to it.
    const auto walledIn = [](GameState& state) {  // the two free cells beside the player taken
        addEntity(state, standingCharacter(7, {0, 1}, "left"));
        addEntity(state, standingCharacter(8, {2, 1}, "right"));
    };
    // The first two rows reach the same refusal by different routes: no player slot at all, and a
    // slot whose entity, the first in the list, no longer exists. The rows on trades and talks
    // matter because both are tied to a player index, here 0.
    const std::vector<Case> cases = {
        {"player has no character", "box", [](GameState& s) { s.players.clear(); }},
        {"player has no character", "box", [](GameState& s) { s.entities.erase(s.entities.begin()); }},
        {"you're dead", "box", [](GameState& s) { character(s).combat->dead = true; }},
        {"in a conversation", "box", [](GameState& s) { s.conversation = talking(0, 2); }},
        {"", "box", [](GameState& s) { s.conversation = talking(1, 2); }},  // another player's talk
        {"trading", "box", [](GameState& s) { s.trade = TradeSession{0, 3}; }},
        {"not during a fight", "box", [](GameState& s) { s.battle.emplace(); }},
        {"current map is not loaded", "box", [](GameState& s) { s.map = "nowhere"; }},
        {"nothing to use there", "nobody", [](GameState&) {}},
        {"nothing to use there", "crates", [](GameState&) {}},  // a placement with no use
        {"can't get close enough", "cellar", walledIn},
        {"", "box", walledIn},   // within reach, no walk needed
        {"can't get close enough", "osk", walledIn},
        {"", "osk", [](GameState&) {}},     // out of reach, but there is a way
        {"", "cellar", [](GameState&) {}},
    };
    // Each case gets its own yard and makes its change before validating, so no refusal can be
    // left over from the row before.
    for (const Case& c : cases) {
        GameState state = yardGame();
        c.change(state);
        EXPECT_EQ(validate(state, c.target), verdict(c.expected)) << c.target << " expecting " << c.expected;
    }
}

// The same use sent through the general entry point. The trailing 0 is a player index, not entity
// id 1. A refused command yields an empty event list, so the reason reaches the caller through the
// optional verdict pointer.
TEST_F(Interacting, RunsThroughTheCommandPipeline) {
    GameState state = yardGame();
    EXPECT_EQ(applyCommand(state, db, Interact{"box"}, 0), (EventList{ContainerToggled{"box", true}}));
    CommandVerdict refused;
    EXPECT_EQ(applyCommand(state, db, Interact{"nobody"}, 0, &refused), EventList{});
    EXPECT_EQ(refused, verdict("nothing to use there"));
}

TEST_F(Interacting, OutOfReachTheCharacterWalksAndStandsUpFirst) {
    GameState state = yardGame();
    character(state).seat = "bench";
    // The cellar is too far off, so this call sets up a walk and leaves the use itself for the
    // arrival. The events show the order: the bench is left before the move starts.
    const EventList events = apply(state, "cellar");
    const Entity& walker = character(state);
    ASSERT_FALSE(walker.path.empty());
    EXPECT_EQ(events, (EventList{SeatChanged{1, "bench", false}, MoveStarted{1, walker.path}}));
    // The target stays on the character as the pending use. Without it the walk would end beside
    // the cellar with nothing left to do there.
    EXPECT_EQ(walker.interactTarget, "cellar");
    EXPECT_EQ(walker.stepCooldown, 0);
    // Reach counts diagonals as one step: from (6, 2) to the cellar at (7, 3) the distance is
    // max(1, 1) = 1, which is near enough. The path may end on whichever such cell it finds, so
    // the test does not name one.
    EXPECT_LE(chebyshevDistance(walker.path.back(), {7, 3}), 1);
    EXPECT_TRUE(walker.seat.empty());
}

TEST_F(Interacting, StandingOnAClosedDoorStepsOffItFirst) {
    GameState state = yardGame();
    // The door's own cell. Distance 0 would count as within reach, but opening or closing a door
    // needs its cell free, the user's body included.
    character(state).pos = {2, 0};
    EXPECT_EQ(validate(state, "front"), CommandVerdict::accept());
    // A single step to (3, 0) is all that happens now. The door remains closed and its id waits in
    // interactTarget, to be used from the neighbouring cell.
    EXPECT_EQ(apply(state, "front"), (EventList{MoveStarted{1, {{3, 0}}}}));
    EXPECT_EQ(character(state).interactTarget, "front");
    EXPECT_FALSE(state.isObjectOpen(db, "yard", *findById(db.findMap("yard")->objects, "front")));
}

TEST_F(Interacting, DoorsOpenAndCloseButNotOnSomebody) {
    GameState state = yardGame();
    // The placement belongs to the content database and not to the game state, so this reference
    // stays good across the uses below. The lookup is dereferenced unchecked: the yard must
    // contain the door.
    const ObjectPlacement& front = *findById(db.findMap("yard")->objects, "front");
    EXPECT_EQ(apply(state, "front"), (EventList{DoorToggled{"front", true}}));
    EXPECT_TRUE(state.isObjectOpen(db, "yard", front));

    state.entities[2].pos = front.pos;  // the hawker steps into the doorway
    // Closing onto an occupied cell is refused with an event, not by the validation, and the door
    // keeps its open state. Once the hawker has moved to (3, 2) the same use closes it.
    EXPECT_EQ(apply(state, "front"), (EventList{Refused{1, "front", "someone is in the doorway"}}));
    EXPECT_TRUE(state.isObjectOpen(db, "yard", front));

    state.entities[2].pos = {3, 2};
    EXPECT_EQ(apply(state, "front"), (EventList{DoorToggled{"front", false}}));
    EXPECT_FALSE(state.isObjectOpen(db, "yard", front));
}

TEST_F(Interacting, ContainersToggleAndLockedOnesNeedTheirKey) {
    GameState state = yardGame();
    EXPECT_EQ(apply(state, "box"), (EventList{ContainerToggled{"box", true}}));
    EXPECT_EQ(apply(state, "box"), (EventList{ContainerToggled{"box", false}}));

    // The cellar is at (7, 3), one diagonal step away, so the use takes effect at once and no walk
    // hides the lock's answer.
    character(state).pos = {6, 2};
    EXPECT_EQ(apply(state, "cellar"), (EventList{Refused{1, "cellar", "locked (the cellar key)"}}));
    EXPECT_FALSE(state.isObjectUnlocked("yard", "cellar"));
    // A refused lock may leave no record or a closed one. The box was closed again above, so
    // whichever record is last must read closed; an open one would mean the lid had moved despite
    // the refusal.
    EXPECT_TRUE(state.objects.empty() || !state.objects.back().open);

    give(character(state), "cellar_key");
    // One use both unlocks and opens, in that order. The true in Unlocked says that a key did it
    // and not a skill.
    EXPECT_EQ(apply(state, "cellar"), (EventList{LogLine{"Unlocked with the cellar key."}, Unlocked{1, "cellar", true},
                                                 ContainerToggled{"cellar", true}}));
    // Open, or closed again, it no longer asks for the key.
    character(state).inventory->items.clear();
    EXPECT_EQ(apply(state, "cellar"), (EventList{ContainerToggled{"cellar", false}}));
    EXPECT_EQ(apply(state, "cellar"), (EventList{ContainerToggled{"cellar", true}}));
}

// The sign's text is chosen anew at each use from what the reader carries at that moment: picking
// up a knife changes the answer with no other change to the sign.
TEST_F(Interacting, SignsShowTheirFirstLineThatHolds) {
    GameState state = yardGame();
    EXPECT_EQ(apply(state, "notice"), (EventList{SignRead{"notice", "Welcome to the yard"}}));
    give(character(state), "knife");
    EXPECT_EQ(apply(state, "notice"), (EventList{SignRead{"notice", "Knives out, friend"}}));
}

TEST_F(Interacting, TasksPromptWhenAllowedAndTooledElseTheNextUseApplies) {
    GameState state = yardGame();
    character(state).pos = {6, 2};
    // The missing tool is named by its display name, not by the id "hammer" that the inventory
    // holds.
    EXPECT_EQ(apply(state, "anvil"), (EventList{Refused{1, "anvil", "you'd need Smith's hammer"}}));
    give(character(state), "hammer");
    character(state).path = {{6, 1}};  // a walk under way is given up for the job
    // Using a task gives a prompt for the acting entity. The old path has to go, or the character
    // would walk away from the anvil while the prompt is up.
    EXPECT_EQ(apply(state, "anvil"), (EventList{TaskPrompt{1, "anvil"}}));
    EXPECT_TRUE(character(state).path.empty());

    // The still's task is only for a hand without a knife; with one, its sign is what there is.
    EXPECT_EQ(apply(state, "still"), (EventList{TaskPrompt{1, "still"}}));
    give(character(state), "knife");
    EXPECT_EQ(apply(state, "still"), (EventList{SignRead{"still", "Keep blades off the copper"}}));
}

// The clock advances by hours * ticksPerDay / 24. With 8 hours and 7200 ticks that is 57600 / 24 =
// 2400. Health is restored to the maximum worked out from the sheet, whatever the clock does.
TEST_F(Interacting, BedsPassTheNightAndHeal) {
    struct Case {
        std::int32_t ticksPerDay;
        std::uint64_t clockBefore;
        std::uint64_t clockAfter;
    };
    // With the largest int32 day, 8 * 2147483647 / 24 rounds down to 715827882, and the product
    // needs 64 bits. Added to kTop - 10 it would wrap round to 715827871 and throw the clock far
    // back, so the sum is held at kTop.
    constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();
    const std::vector<Case> cases = {
        {7200, 0, 2400},
        {0, 5, 5},  // no day clock: the time stands, the rest still heals
        // Hours times ticks per day leaves the int32 range, and the clock stops at its top.
        {std::numeric_limits<std::int32_t>::max(), 0, 715827882},
        {std::numeric_limits<std::int32_t>::max(), kTop - 10, kTop},
    };
    for (const Case& c : cases) {
        db.config.ticksPerDay = c.ticksPerDay;
        GameState state = yardGame();
        state.clockOffset = c.clockBefore;
        character(state).combat->hp = 1;
        EXPECT_EQ(apply(state, "cot"), (EventList{Rested{1, 8, "You sleep like a stone."}}));
        EXPECT_EQ(state.clockOffset, c.clockAfter) << c.ticksPerDay;
        EXPECT_EQ(character(state).combat->hp, maxHp(db, *character(state).sheet));
    }
}

// The command's validation already refuses during a fight, so this test calls the arrival step
// directly. That is the case of a character who set off for the bed before the fight began: the
// rest must be refused again on arrival, with clock and health untouched.
TEST_F(Interacting, NoRestWithAFightOn) {
    GameState state = yardGame();
    state.battle.emplace();
    character(state).combat->hp = 1;
    const MapView view = currentMapDoc(state, db);
    // The last argument is the index of the player who is looking. The assertion below guards the
    // dereference of the optional result.
    const auto target = findInteractTarget(state, db, *view.map(), "cot", 0);
    ASSERT_TRUE(target);
    EventList events;
    interactOnArrival(state, db, *view.map(), 1, *target, "cot", events);
    EXPECT_EQ(events, (EventList{Refused{1, "cot", "not with a fight on"}}));
    EXPECT_EQ(state.clockOffset, 0u);
    EXPECT_EQ(character(state).combat->hp, 1);
}

// Using one's own seat means standing up, and moving to another gives two events, the old seat
// left before the new one is taken.
TEST_F(Interacting, SeatsSitStandAndSwitch) {
    GameState state = yardGame();
    EXPECT_EQ(apply(state, "stool"), (EventList{SeatChanged{1, "stool", true}}));
    EXPECT_EQ(character(state).seat, "stool");
    EXPECT_EQ(apply(state, "stool"), (EventList{SeatChanged{1, "stool", false}}));
    EXPECT_TRUE(character(state).seat.empty());

    apply(state, "stool");
    EXPECT_EQ(apply(state, "bench"), (EventList{SeatChanged{1, "stool", false}, SeatChanged{1, "bench", true}}));

    state.entities[2].seat = "stool";  // the hawker takes the stool
    // The bench is left before the stool is found to be taken, so the refusal does not restore the
    // old seat: the player ends up standing.
    EXPECT_EQ(apply(state, "stool"), (EventList{SeatChanged{1, "bench", false}, Refused{1, "stool", "somebody's sitting there"}}));
    EXPECT_TRUE(character(state).seat.empty());
}

TEST_F(Interacting, GroundItemsArePickedUpFromTheirOwnCell) {
    GameState state = yardGame();
    // After the item and its count come the player it is reserved for, if there is one, and the
    // water lying with it. This knife is free to anyone and has 5 litres.
    const GroundItem knife{"dropped_1", "yard", {1, 1}, {"knife", 2}, std::nullopt, 5};
    const GroundItem letter{"dropped_2", "yard", {1, 1}, {"letter", 1}, std::uint8_t{1}, 0};  // player 2's alone
    state.ground = {letter, knife};
    character(state).inventory->water = 3;
    // An item reserved for someone else is answered like a missing one, so the refusal does not
    // give away that it is there.
    EXPECT_EQ(validate(state, "dropped_2"), verdict("nothing to use there"));
    // The reserved letter comes first in the list, so the knife must be removed by its id and not
    // by position. Both units go over in one event, then the water: 3 + 5 = 8.
    EXPECT_EQ(apply(state, "dropped_1"),
              (EventList{ItemsMoved{1, "knife", 2, ItemsMovedReason::PickedUp}, WaterChanged{1, 5}}));
    EXPECT_EQ(state.ground, (std::vector<GroundItem>{letter}));
    EXPECT_EQ(countItem(character(state).inventory->items, "knife"), 2);
    EXPECT_EQ(character(state).inventory->water, 8);

    // A puddle of water alone moves no items.
    state.ground.push_back(GroundItem{"dropped_3", "yard", {2, 1}, {"", 1}, std::nullopt, 4});
    // The stack has an empty item id, so its count of 1 moves nothing, and the water event stands
    // alone.
    EXPECT_EQ(apply(state, "dropped_3"), (EventList{WaterChanged{1, 4}}));
}

class Looting : public InteractYard {
protected:
    // A dead bandit beside the player, on (2, 1).
    GameState withCorpse(std::int32_t water) const {
        GameState state = yardGame();
        // The yard's own people use ids 1 to 3, so the body gets 4. Its last argument is the
        // placement id, the name by which the tests target it.
        Entity bandit = standingCharacter(4, {2, 1}, "bandit");
        bandit.combat->dead = true;
        bandit.inventory->water = water;
        addEntity(state, bandit);
        return state;
    }
};

TEST_F(Looting, ItemsAndWaterAtTheBodyAreTaken) {
    GameState state = withCorpse(7);
    const GroundItem knife{"dropped_1", "yard", {2, 1}, {"knife", 1}, std::nullopt, 0};
    const GroundItem coins{"dropped_2", "yard", {2, 1}, {"", 1}, std::nullopt, 5};
    const GroundItem theirs{"dropped_3", "yard", {2, 1}, {"letter", 1}, std::uint8_t{1}, 3};
    const GroundItem apart{"dropped_4", "yard", {3, 2}, {"knife", 1}, std::nullopt, 0};
    // The list covers each way an item can count or not: free on the body's cell, reserved for
    // player index 1, water with no item, and free but on another cell.
    state.ground = {knife, theirs, coins, apart};
    // The body's 7 litres and the 5 lying on its cell are reported as one sum of 12. The 3 litres
    // reserved with the letter stay out of it.
    EXPECT_EQ(apply(state, "bandit"), (EventList{ItemsMoved{1, "knife", 1, ItemsMovedReason::PickedUp},
                                                 LogLine{"Found 12 litres of water on the body."}}));
    EXPECT_EQ(state.ground, (std::vector<GroundItem>{theirs, apart}));
    EXPECT_EQ(character(state).inventory->water, 12);
    EXPECT_EQ(state.findEntity(4)->inventory->water, 0);

    // The letter still lies on that cell, yet this player is told nothing is left, because what is
    // reserved for another does not count.
    EXPECT_EQ(apply(state, "bandit"), (EventList{LogLine{"Nothing left on them worth taking."}}));
}

TEST_F(Looting, TheLineNamesTheMoneyAndIsLeftOutWhenOnlyItemsWereFound) {
    db.config.ui.moneyNoun = "drops";
    GameState state = withCorpse(12);
    character(state).pos = {2, 1};  // standing on the body is close enough
    EXPECT_EQ(apply(state, "bandit"), (EventList{LogLine{"Found 12 drops on the body."}}));

    // The first use emptied the body of its 12, so just the knife is left to find and no line
    // about money follows.
    state.ground = {GroundItem{"dropped_1", "yard", {2, 1}, {"knife", 1}, std::nullopt, 0}};
    EXPECT_EQ(apply(state, "bandit"), (EventList{ItemsMoved{1, "knife", 1, ItemsMovedReason::PickedUp}}));
}

// A fallen co-op partner has no placement id, like every player's character and companion: an
// empty target must not name them, or their water could be taken off them.
TEST_F(Looting, AnEmptyTargetNamesNobody) {
    GameState state = yardGame();
    Entity partner = standingCharacter(4, {2, 1});
    partner.combat->dead = true;
    partner.inventory->water = 30;
    // The partner joins as player index 1 with entity id 4. An empty target compared with
    // placement ids would match this body, which lies within reach.
    addPlayer(state, 1, partner);
    EXPECT_EQ(validate(state, ""), verdict("nothing to use there"));
    EXPECT_EQ(apply(state, ""), EventList{});
    EXPECT_EQ(state.findEntity(4)->inventory->water, 30);
}

TEST_F(Interacting, NpcsBarkTalkOrRefuse) {
    GameState state = yardGame();
    // Standing between the two lets both be used with no walk, so the events hold just the meeting
    // and what comes of it. At tick 0 the hawker, entity 3, says line (0 + 3) mod 2 = 1; at tick 7
    // it is (1 + 3) mod 2 = 0.
    character(state).pos = {4, 1};  // between the hawker and the warden
    // No rumours: bark number (tick / 7 + entity id) mod 2.
    EXPECT_EQ(apply(state, "hawk"), (EventList{NpcReached{1, 3, "hawk"}, Bark{3, "Cheap cups!"}}));
    state.tick = 7;
    EXPECT_EQ(apply(state, "hawk"), (EventList{NpcReached{1, 3, "hawk"}, Bark{3, "Fresh water!"}}));

    // The two events count differently: NpcReached carries the entity id 1, ConversationStarted
    // the player index 0.
    EXPECT_EQ(apply(state, "osk"), (EventList{NpcReached{1, 2, "osk"}, ConversationStarted{0, 2}}));
    ASSERT_TRUE(state.conversation);
    EXPECT_EQ(state.conversation->node, "hello");

    state.conversation.reset();
    // All tiers are made to refuse, so the result does not depend on where the player stands with
    // the wardens. In the line just the first {npc} is filled in, and the faction with its tier is
    // added at the end.
    for (ReputationTier& tier : db.config.reputation) {
        tier.refusesTalk = true;
        tier.refuseLine = "{npc} spits. {npc} won't talk.";
    }
    EXPECT_EQ(apply(state, "osk"),
              (EventList{NpcReached{1, 2, "osk"}, NpcSays{2, "Warden Osk spits. {npc} won't talk. (The Wardens: Known)"}}));
    EXPECT_FALSE(state.conversation);
}

// Another player's talk does not stop the use itself, so the NPC is still reached; it is the
// second conversation that is turned down. The message counts players from 1, so index 0 reads as
// Player 1.
TEST_F(Interacting, OneConversationAtATime) {
    GameState state = yardGame();
    addPlayer(state, 1, standingCharacter(4, {4, 1}));
    state.conversation = talking(0, 3);
    EXPECT_EQ(apply(state, "osk", 1),
              (EventList{NpcReached{4, 2, "osk"}, LogLine{"Player 1 is talking. One conversation at a time."}}));
}

TEST_F(Interacting, ABeatenNpcIsPutInIrons) {
    // The config names which item serves as irons, so here a plain letter does. Being downed takes
    // precedence over talking: the use makes a prisoner and starts no conversation.
    db.config.combat.restraint = "letter";
    GameState state = yardGame();
    character(state).pos = {4, 1};
    give(character(state), "letter");
    state.findEntity(2)->combat->downed = 2;
    EXPECT_EQ(apply(state, "osk"), (EventList{LogLine{"Irons on Warden Osk."}, Ironed{2, "warden"}}));
    EXPECT_TRUE(state.findEntity(2)->prisoner);
}

// NPCs and companions walking to things (sent by the story or a task) use them as NPCs: they meet
// people without talking, open doors and lids, and leave the players' tasks and seats alone.
TEST_F(Interacting, OthersThanPlayersOnlyReachAndOpen) {
    GameState state = yardGame();
    const MapView view = currentMapDoc(state, db);
    // Goes straight to the arrival step, so neither distance nor a path plays a part. Passing no
    // player index makes the lookup that of an NPC. The result is dereferenced unchecked, so the
    // ids must exist in the yard.
    const auto use = [&](std::uint32_t actor, const std::string& id) {
        EventList events;
        interactOnArrival(state, db, *view.map(), actor, *findInteractTarget(state, db, *view.map(), id, std::nullopt),
                          id, events);
        return events;
    };
    EXPECT_EQ(use(3, "osk"), (EventList{NpcReached{3, 2, "osk"}}));
    EXPECT_EQ(use(3, "box"), (EventList{ContainerToggled{"box", true}}));
    EXPECT_EQ(use(3, "anvil"), EventList{});
    EXPECT_EQ(use(3, "stool"), EventList{});
    EXPECT_TRUE(state.entities[2].seat.empty());
    // The task is closed to an NPC, so the use falls through to the still's sign, as it does for a
    // player holding a knife.
    EXPECT_EQ(use(3, "still"), (EventList{SignRead{"still", "Keep blades off the copper"}}));
}

}  // namespace
}  // namespace bw::test
