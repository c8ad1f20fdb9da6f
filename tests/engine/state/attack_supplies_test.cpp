// What attacks use up: a player's ammunition from the last stack back, a thrown weapon from the
// first stack, with the weapon slot emptied once the last one is gone.
#include "engine/state/attack_supplies.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/content/shared/attack_profile.hpp"
#include "engine/state/game_state.hpp"

namespace bw {
namespace {

using Stacks = std::vector<KitItem>;

// Builds a state whose one entity has id 7, so the tests pass 7 as the attacker and read the
// result from entities[0]. With the default empty instance it counts as a player's character; a
// test that wants an NPC passes an instance id.
GameState oneActor(Stacks items, const char* weapon, const char* instance = "") {
    Entity actor;
    actor.id = 7;
    actor.instance = instance;
    // The kit has to be put in place first, because the next two lines write through inventory.
    actor.inventory = Kit{};
    actor.inventory->items = std::move(items);
    actor.inventory->weapon = weapon;
    GameState state;
    state.entities.push_back(actor);
    return state;
}

AttackProfile gun() {
    AttackProfile profile;
    profile.ammo = "bullet";
    return profile;
}

AttackProfile grenade() {
    AttackProfile profile;
    profile.thrown = true;
    return profile;
}

TEST(SpendAmmo, OneRoundFromTheLastStackOfAPlayersCharacterOnly) {
    // The knife between the two bullet stacks shows by position which one is used: the last stack
    // goes from 2 to 1, then from 1 to 0 and is dropped from the list, while the 4 in front stay.
    GameState state = oneActor({{"bullet", 4}, {"knife", 1}, {"bullet", 2}}, "pistol");
    spendAmmo(state, 7, gun());
    EXPECT_EQ(state.entities[0].inventory->items, (Stacks{{"bullet", 4}, {"knife", 1}, {"bullet", 1}}));
    spendAmmo(state, 7, gun());
    EXPECT_EQ(state.entities[0].inventory->items, (Stacks{{"bullet", 4}, {"knife", 1}}));

    GameState npc = oneActor({{"bullet", 4}}, "pistol", "guard_1");
    spendAmmo(npc, 7, gun());
    EXPECT_EQ(npc.entities[0].inventory->items, (Stacks{{"bullet", 4}})) << "NPCs never run dry";

    GameState companion = oneActor({{"bullet", 4}}, "pistol");
    // The companion has an empty instance too, just like the player's character, so this flag
    // alone is what spares its ammunition.
    companion.entities[0].companion = true;
    spendAmmo(companion, 7, gun());
    EXPECT_EQ(companion.entities[0].inventory->items, (Stacks{{"bullet", 4}}));

    spendAmmo(state, 8, gun());  // no such attacker
    spendAmmo(state, 7, AttackProfile{});  // no ammunition named
    EXPECT_EQ(state.entities[0].inventory->items, (Stacks{{"bullet", 4}, {"knife", 1}}));
}

TEST(UseUpThrown, FirstStackFirstAndTheSlotEmptiesWithTheLast) {
    GameState state = oneActor({{"grenade", 2}, {"knife", 1}, {"grenade", 1}}, "grenade");
    state.useUpThrown(7, grenade());
    EXPECT_EQ(state.entities[0].inventory->items, (Stacks{{"grenade", 1}, {"knife", 1}, {"grenade", 1}}));
    state.useUpThrown(7, grenade());
    EXPECT_EQ(state.entities[0].inventory->items, (Stacks{{"knife", 1}, {"grenade", 1}}));
    // One grenade is left behind the knife, so the slot must keep naming it even though the first
    // stack is gone.
    EXPECT_EQ(state.entities[0].inventory->weapon, "grenade");
    state.useUpThrown(7, grenade());
    EXPECT_EQ(state.entities[0].inventory->items, (Stacks{{"knife", 1}}));
    EXPECT_EQ(state.entities[0].inventory->weapon, "") << "the last grenade thrown";

    GameState npc = oneActor({{"grenade", 1}}, "grenade", "raider_1");
    npc.useUpThrown(7, grenade());
    EXPECT_EQ(npc.entities[0].inventory->items, Stacks{}) << "NPCs use up thrown weapons too";

    GameState notThrown = oneActor({{"knife", 1}}, "knife");
    // The profile from gun() doesn't set thrown, so the call must neither take the carried knife
    // nor clear the slot that names it.
    notThrown.useUpThrown(7, gun());
    EXPECT_EQ(notThrown.entities[0].inventory->items, (Stacks{{"knife", 1}}));
    EXPECT_EQ(notThrown.entities[0].inventory->weapon, "knife");

    GameState notCarried = oneActor({{"knife", 1}}, "grenade");
    notCarried.useUpThrown(7, grenade());
    EXPECT_EQ(notCarried.entities[0].inventory->items, (Stacks{{"knife", 1}}));
    EXPECT_EQ(notCarried.entities[0].inventory->weapon, "") << "a slot naming nothing carried is cleared";
}

}  // namespace
}  // namespace bw
