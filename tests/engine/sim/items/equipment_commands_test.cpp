// Equipping and taking off: the refusals, the slot an item names, and clothes worn only on one map
// that remember what they replaced and put it back on when they come off.
#include "engine/sim/items/equipment_commands.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/rules/perk_effects.hpp"
#include "engine/sim/dispatch/command_pipeline.hpp"
#include "tests/engine/rules/combat_fixture.hpp"
#include "tests/engine/sim/sim_fixture.hpp"

namespace bw::test {
namespace {

// coat: armour; robe: armour worn only on the sample map "wells"; gown: armour only on "keep";
// hat: head; ring: trinket; rock: no slot. The sample's knife is a weapon.
std::unique_ptr<ContentDB> wardrobe() {
    auto db = sampleGame();
    addItem(*db, "coat").equip = EquipSlot::Armor;
    addItem(*db, "robe").equip = EquipSlot::Armor;
    db->items["robe"].onlyOn = "wells";
    addItem(*db, "gown").equip = EquipSlot::Armor;
    db->items["gown"].onlyOn = "keep";
    addItem(*db, "hat").equip = EquipSlot::Head;
    addItem(*db, "ring").equip = EquipSlot::Trinket;
    // No slot is set here, so equipping it has to be refused even while it is carried.
    addItem(*db, "rock");
    return db;
}

// The list replaces the kit's stacks. The knife is left out, so a case can ask for a real weapon
// that isn't carried, while the ghost is carried without being in the content.
GameState dressed(const ContentDB& db) {
    GameState state = gameWithPlayers(db);
    kitOf(state).items = {{"coat", 1}, {"robe", 1}, {"gown", 1}, {"hat", 1}, {"ring", 1}, {"rock", 1}, {"ghost", 1}};
    return state;
}

TEST(Equip, Refusals) {
    auto db = wardrobe();
    struct Case {
        const char* expected;  // empty: accepted
        const char* item;
        // The defaults are a situation in which a coat is accepted. Rows fill the fields by
        // position, so one that sets onRoad must spell out inventory first.
        bool inventory = true, onRoad = false;
        const char* map = "wells";
    };
    const std::vector<Case> cases = {
        {"", "coat"},
        {"no inventory", "coat", false},
        {"not carrying that", "knife"},
        {"can't be equipped", "rock"},
        {"can't be equipped", "ghost"},  // carried, but the content lacks it
        {"", "robe"},
        {"not out here", "gown"},
        {"not out here", "robe", true, false, "keep"},
        {"not out here", "robe", true, true},
    };
    for (const Case& c : cases) {
        GameState state = dressed(*db);
        // This removes the whole inventory, not just its stacks, so the answer is "no inventory"
        // rather than "not carrying that".
        if (!c.inventory) state.entities[0].inventory.reset();
        state.onWorldMap = c.onRoad;
        state.map = c.map;
        // The first character decides: an empty string starts with its terminator, which reads as
        // false and so expects acceptance.
        EXPECT_EQ(validateEquip({state, *db, 0}, {c.item}),
                  *c.expected ? CommandVerdict::refuse(c.expected) : CommandVerdict::accept())
            << c.item << " " << c.expected;
    }
    // Player 0 no longer exists, and the check must answer with a refusal instead of reaching for
    // a missing character.
    GameState nobody = dressed(*db);
    nobody.players.clear();
    EXPECT_EQ(validateEquip({nobody, *db, 0}, {"coat"}), CommandVerdict::refuse("no inventory"));
}

TEST(Equip, PlaceBoundClothesRememberTheArmourAndGiveItBack) {
    auto db = wardrobe();
    GameState state = dressed(*db);
    const ApplyContext context{state, *db, 0};
    // A reference into the state, so the expectations below see what each apply call changes.
    Kit& kit = kitOf(state);
    EXPECT_EQ(applyEquip(context, {"coat"}), (EventList{EquipmentChanged{1, "coat", EquipSlot::Armor}}));
    EXPECT_TRUE(kit.changedOutOf.empty()) << "ordinary clothes remember nothing";

    EXPECT_EQ(applyEquip(context, {"robe"}), (EventList{EquipmentChanged{1, "robe", EquipSlot::Armor}}));
    EXPECT_EQ(kit.armor, "robe");
    EXPECT_EQ(kit.changedOutOf, std::vector<std::string>{"coat"});

    // Slot 1 is armour. The event names the coat that came back on, not the robe that came off.
    EXPECT_EQ(applyUnequip(context, {1}), (EventList{EquipmentChanged{1, "coat", EquipSlot::Armor}}));
    EXPECT_EQ(kit.armor, "coat");
    EXPECT_TRUE(kit.changedOutOf.empty());

    // The first robe remembers the coat. The second finds the robe in the slot, drops the coat's
    // entry and adds none, so taking it off leaves the slot empty.
    applyEquip(context, {"robe"});
    applyEquip(context, {"robe"});
    EXPECT_EQ(kit.changedOutOf, std::vector<std::string>{})
        << "the robe never remembers itself, and forgets what its slot held before";
    EXPECT_EQ(applyUnequip(context, {1}), (EventList{EquipmentChanged{1, "", EquipSlot::Armor}}));
    applyEquip(context, {"coat"});
    EXPECT_EQ(applyUnequip(context, {1}), (EventList{EquipmentChanged{1, "", EquipSlot::Armor}}))
        << "ordinary clothes put nothing back";
    EXPECT_EQ(kit.armor, "");
}

// Of the five old entries, the coat goes because it is armour like the robe, the rock because it
// has no slot and the ghost because the content lacks it. The hat and the ring belong to other
// slots and stay.
TEST(Equip, PlaceBoundClothesForgetEntriesOfTheirSlotAndOnesThatCantGoBack) {
    auto db = wardrobe();
    GameState state = dressed(*db);
    Kit& kit = kitOf(state);
    kit.armor = "gown";  // place-bound itself: not remembered
    kit.changedOutOf = {"hat", "coat", "rock", "ghost", "ring"};
    applyEquip({state, *db, 0}, {"robe"});
    EXPECT_EQ(kit.changedOutOf, (std::vector<std::string>{"hat", "ring"})) << "other slots stay, in order";
}

// Weapon and trinket are filled, armour and head are empty. Slots 1 and 2 are therefore refused
// and 0 and 3 accepted, while 4 and 255 are accepted because numbers past the last slot count as
// the trinket.
TEST(Unequip, NothingEquippedAndTheSlotNumbers) {
    auto db = wardrobe();
    GameState state = dressed(*db);
    Kit& kit = kitOf(state);
    kit.weapon = "knife";
    kit.trinket = "ring";
    // The unary plus in the message prints the slot as a number; a bare uint8_t would be streamed
    // as a character.
    for (std::uint8_t slot : {std::uint8_t{1}, std::uint8_t{2}})
        EXPECT_EQ(validateUnequip({state, *db, 0}, {slot}), CommandVerdict::refuse("nothing equipped")) << +slot;
    for (std::uint8_t slot : {std::uint8_t{0}, std::uint8_t{3}, std::uint8_t{4}, std::uint8_t{255}})
        EXPECT_TRUE(validateUnequip({state, *db, 0}, {slot}).ok) << +slot;

    // 200 is past the last slot, so the ring comes off and the knife stays in hand.
    EXPECT_EQ(applyUnequip({state, *db, 0}, {200}), (EventList{EquipmentChanged{1, "", EquipSlot::Trinket}}));
    EXPECT_EQ(kit.trinket, "");
    EXPECT_EQ(kit.weapon, "knife");

    // With no inventory or no player the answer is still "nothing equipped", unlike equipping,
    // which says "no inventory".
    state.entities[0].inventory.reset();
    EXPECT_EQ(validateUnequip({state, *db, 0}, {0}), CommandVerdict::refuse("nothing equipped"));
    state.players.clear();
    EXPECT_EQ(validateUnequip({state, *db, 0}, {0}), CommandVerdict::refuse("nothing equipped"));
}

// This one goes through applyCommand and then reads the character's sheet, so it covers the worn
// skills as well as the kit.
TEST(Equip, ThroughThePipelineWornArmourLendsItsSkillsUntilTakenOff) {
    auto db = wardrobe();
    db->items["coat"].armor.emplace().skills = {{"blades", 5}};
    GameState state = dressed(*db);
    // Measured before the coat goes on, so the test holds whatever skill the sample character
    // starts with.
    const std::int32_t bare = skillValue(*db, sheetOf(state), "blades");
    EXPECT_EQ(applyCommand(state, *db, Equip{"coat"}, 0), (EventList{EquipmentChanged{1, "coat", EquipSlot::Armor}}));
    EXPECT_EQ(sheetOf(state).worn, (std::vector<IdValue>{{"blades", 5}}));
    EXPECT_EQ(skillValue(*db, sheetOf(state), "blades"), bare + 5);
    applyCommand(state, *db, Unequip{1}, 0);
    EXPECT_TRUE(sheetOf(state).worn.empty());
    EXPECT_EQ(skillValue(*db, sheetOf(state), "blades"), bare);
}

}  // namespace
}  // namespace bw::test
