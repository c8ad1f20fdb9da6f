// The bonuses of worn things: armour, head and trinket slots summed per id in slot order, the
// weapon never counting, rebuilt for every sheet; and the slots by number.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "tests/engine/content/sample_game.hpp"
#include "engine/state/equipment_slots.hpp"
#include "engine/state/game_state.hpp"

namespace bw {
namespace {

using Bonuses = std::vector<IdValue>;

// Indexing creates the item when the id is new; for an id the sample game already has, only its id
// and armour part are replaced.
void addWorn(ContentDB& db, const char* id, Bonuses skills) {
    ItemDef& item = db.items[id];
    item.id = id;
    item.armor = ArmorDef{};
    item.armor->skills = std::move(skills);
}

// An empty string leaves that slot empty. Sheet and inventory are both present, so a test resets
// the one it wants missing.
Entity wearing(std::uint32_t id, const char* weapon, const char* armour, const char* head, const char* trinket) {
    Entity entity;
    entity.id = id;
    entity.sheet = CharacterSheet{};
    entity.inventory = Kit{};
    entity.inventory->weapon = weapon;
    entity.inventory->armor = armour;
    entity.inventory->head = head;
    entity.inventory->trinket = trinket;
    return entity;
}

TEST(UpdateWornBonuses, SlotsInOrderSummedPerIdWithoutTheWeapon) {
    ContentDB db(test::sampleGameInMemory());
    // The repeated id adds up within one item, 2 + 3 = 5, and keeps the place where it first
    // appeared, ahead of grit.
    addWorn(db, "coat", {{"locks", 2}, {"grit", 1}, {"locks", 3}});
    addWorn(db, "hat", {{"wits", 1}, {"grit", 4}});
    // One past INT_MAX must stay at INT_MAX instead of overflowing.
    addWorn(db, "charm", {{"luck", INT_MAX}, {"luck", 1}});
    addWorn(db, "shield", {{"blades", 9}});  // armour bonuses on a weapon-slot item
    db.items["plain"].id = "plain";         // no armour part

    GameState state;
    // The second actor has the coat in its trinket slot, where its bonuses still count: the slot
    // decides, not the item.
    state.entities = {wearing(1, "shield", "coat", "hat", "charm"), wearing(2, "", "plain", "", "coat"),
                      wearing(3, "", "", "", "")};
    state.entities[2].inventory.reset();
    state.entities[2].sheet->worn = {{"locks", 5}};  // left over from clothes it no longer has
    // With a coat but no sheet there is nowhere to put bonuses, and the update must not create a
    // sheet.
    Entity sheetless = wearing(4, "", "coat", "", "");
    sheetless.sheet.reset();
    state.entities.push_back(sheetless);

    state.updateWornBonuses(db);
    // Vectors compare in order, so this also checks the sequence: coat, hat, then charm. Grit is 1
    // + 4 = 5, and blades is absent because the shield sits in the weapon slot.
    EXPECT_EQ(state.entities[0].sheet->worn, (Bonuses{{"locks", 5}, {"grit", 5}, {"wits", 1}, {"luck", INT_MAX}}));
    EXPECT_EQ(state.entities[1].sheet->worn, (Bonuses{{"locks", 5}, {"grit", 1}}));
    EXPECT_EQ(state.entities[2].sheet->worn, Bonuses{}) << "no inventory: nothing worn";
    EXPECT_FALSE(state.entities[3].sheet.has_value());
}

TEST(EquipmentSlots, NumbersAboveThreeNameTheTrinket) {
    Kit kit;
    kit.weapon = "w";
    kit.armor = "a";
    kit.head = "h";
    kit.trinket = "t";
    const std::vector<std::pair<std::uint8_t, const char*>> cases = {{0, "w"}, {1, "a"}, {2, "h"},
                                                                     {3, "t"}, {4, "t"}, {255, "t"}};
    // The cast prints the index as a number; a uint8_t would be streamed as a character.
    for (const auto& [index, held] : cases) EXPECT_EQ(slotItem(kit, equipSlotFromIndex(index)), held) << int(index);
}

}  // namespace
}  // namespace bw
