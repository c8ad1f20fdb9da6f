// Reading item definitions with their use, weapon, armour and chem parts.
#include "engine/content/types/item_def.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/types/content_types2_support.hpp"

namespace bw::test {
namespace {

// Checks how an item document becomes an ItemDef with optional use, weapon, armor and chem parts,
// and what is reported on the way. Tables of cases pair a document with the change it makes to a
// starting item and with the exact lines expected. A part that is present but malformed still
// comes into being at its defaults, while an absent part stays empty. The last tests call the enum
// readers directly and compare the field rows, which hold the limits that reading does not apply.
TEST(ItemDefRead, EveryKeyReadsIntoItsMember) {
    // The values are picked to differ from the defaults, such as consumed false where the default
    // is true, so a key that is not read shows up as a difference.
    const auto item = readEveryKey<ItemDef>(readItemDef, R"({
      "schemaVersion": 2, "id": "flask", "name": "Flask", "description": "Dented.", "category": "medical",
      "value": 40, "weight": 3, "stackSize": 5, "equip": "trinket",
      "use": {"message": "You drink.", "effects": {"heal": 4}, "consumed": false},
      "weapon": {"apCost": 6, "fx": "blunt"},
      "armor": {"defense": 10, "reduction": 20, "worn": "hazard", "skills": [{"id": "grit", "value": 1}],
                "coversHead": true},
      "chem": {"hours": 8, "bonuses": [{"id": "nerve", "value": 2}], "ap": 1, "reduction": 5,
               "addiction": "drink", "addictionName": "The bottle", "addictionChance": 15,
               "withdrawal": [{"id": "nerve", "value": -2}], "withdrawalAp": -1, "cleanDays": 9},
      "color": "rig.amber", "sprite": "flask", "onlyOn": "bar", "decor": "shelf_flask",
      "tags": ["glass", "drink"], "grade": "Damaged", "boughtLine": "Bought a flask."})");

    const auto expected = made<ItemDef>([](ItemDef& i) {
        i.schemaVersion = 2;
        i.id = "flask";
        i.name = "Flask";
        i.description = "Dented.";
        i.category = ItemCategory::Medical;
        i.value = 40;
        i.weight = 3;
        i.stackSize = 5;
        i.equip = EquipSlot::Trinket;
        // The sample gives just some keys of the effects and of the weapon, so this shows that the
        // nested readers are reached and leave the rest at default.
        i.use = made<ItemUse>([](ItemUse& u) {
            u.message = "You drink.";
            u.effects.heal = 4;
            u.consumed = false;
        });
        i.weapon = made<AttackProfile>([](AttackProfile& w) {
            w.apCost = 6;
            w.fx = "blunt";
        });
        // Positional: defense 10, reduction 20, the worn look, the skills, then coversHead.
        // Reordering the members of ArmorDef could swap the two numbers and still compile.
        i.armor = ArmorDef{10, 20, "hazard", {IdValue{"grit", 1}}, true};
        // Positional as well, with hours 8, ap 1, reduction 5, addictionChance 15, withdrawalAp -1
        // and cleanDays 9 all different, so a mix-up between the numbers shows.
        i.chem = ChemDef{8, {IdValue{"nerve", 2}}, 1, 5, "drink", "The bottle", 15, {IdValue{"nerve", -2}}, -1, 9};
        i.color = "rig.amber";
        i.sprite = "flask";
        i.onlyOn = "bar";
        i.decor = "shelf_flask";
        i.boughtLine = "Bought a flask.";
        i.tags = {"glass", "drink"};
        i.grade = "Damaged";
    });
    EXPECT_TRUE(item == expected);
    // These three checks guard the sample itself: a key added to one of these parts but left out
    // of the document would be listed here. The weapon has no such check, since the sample sets
    // just two of its keys.
    EXPECT_EQ(keysStillAtDefault(*item.use), std::vector<std::string>{});
    EXPECT_EQ(keysStillAtDefault(*item.armor), std::vector<std::string>{});
    EXPECT_EQ(keysStillAtDefault(*item.chem), std::vector<std::string>{});
}

TEST(ItemDefRead, DefaultMadeItemIsJunkOfValueOneWithNoParts) {
    // These defaults matter to the reader too, because a missing key leaves its member as it was.
    // The case with required keys only relies on that.
    const ItemDef item;
    EXPECT_EQ(item.schemaVersion, 1);
    EXPECT_EQ(item.category, ItemCategory::Junk);
    EXPECT_EQ(item.value, 1);
    EXPECT_EQ(item.weight, 1);
    EXPECT_EQ(item.stackSize, 1);
    // One part or slot that is set makes the whole expression true, so this single check covers
    // all five optional members.
    EXPECT_FALSE(item.equip || item.use || item.weapon || item.armor || item.chem);
    EXPECT_TRUE(ItemUse{}.consumed);
    EXPECT_EQ(ChemDef{}.hours, 4);
    EXPECT_EQ(ChemDef{}.cleanDays, 5);
    EXPECT_TRUE(ArmorDef{} == (ArmorDef{0, 0, "", {}, false}));
}

TEST(ItemDefRead, EdgeCases) {
    // The returned function holds its own copy of the slot, so it stays valid after this call
    // ends. It serves both as an expected change and as a starting state.
    const auto withSlot = [](EquipSlot slot) { return [slot](ItemDef& i) { i.equip = slot; }; };
    // The optional fifth entry prepares the item before reading. The equip cases start at Head
    // because a default item has no slot: only then does null visibly clear one, and only then
    // does the unknown name 'hat' show that the old slot is replaced by Weapon and not kept.
    const std::vector<ReadCase<ItemDef>> cases = {
        {"required keys only", R"({"schemaVersion": 1, "id": "rag", "name": "Rag", "color": "p.grey"})",
         [](ItemDef& i) {
             i.id = "rag";
             i.name = "Rag";
             i.color = "p.grey";
         }},
        {"equip null empties the slot", R"({"equip": null})", [](ItemDef& i) { i.equip.reset(); }, {},
         withSlot(EquipSlot::Head)},
        {"unknown equip name still leaves the slot weapon", R"({"equip": "hat"})", withSlot(EquipSlot::Weapon),
         {errorLine("equip", "unknown value 'hat' (allowed: weapon, armor, head, trinket)")},
         withSlot(EquipSlot::Head)},
        {"equip a number leaves the slot weapon", R"({"equip": 3})", withSlot(EquipSlot::Weapon),
         {mismatchLine("equip", "a string", "number")}},
        {"unknown category keeps junk", R"({"category": "food"})", {},
         {errorLine("category",
                    "unknown value 'food' (allowed: weapon, armor, medical, ammo, grenade, tool, quest, junk, rare, "
                    "decor)")}},
        {"category names compare case and all", R"({"category": "Weapon"})", {},
         {errorLine("category",
                    "unknown value 'Weapon' (allowed: weapon, armor, medical, ammo, grenade, tool, quest, junk, "
                    "rare, decor)")}},
        {"empty use and weapon take their defaults", R"({"use": {}, "weapon": {}})",
         [](ItemDef& i) {
             // An empty object is enough to make a part present. An engaged optional at its
             // defaults is not equal to an empty one, so these assignments are needed.
             i.use = ItemUse{};
             i.weapon = AttackProfile{};
         }},
        {"armor an array: present at its defaults", R"({"armor": []})", [](ItemDef& i) { i.armor = ArmorDef{}; },
         {mismatchLine("armor", "an object", "array")}},
        {"ranges are not the reader's", R"({"stackSize": 0, "value": 200000})",
         [](ItemDef& i) {
             // A stack size of 0 is below the minimum of 1 in the field row, yet it is stored
             // without a line. Code that uses a freshly read item cannot count on the limits.
             i.stackSize = 0;
             i.value = 200000;
         }},
        {"fractional value keeps 1", R"({"value": 2.5})", {}, {mismatchLine("value", "an integer", "number")}},
        {"a number among tags", R"({"tags": ["metal", 7]})", [](ItemDef& i) { i.tags = {"metal", ""}; },
         {mismatchLine("tags[1]", "an id string", "number")}},
        {"wrong-case and label-spelt keys warn in document order", R"({"colour": "p.red", "Category": "ammo"})", {},
         {warningLine("colour"), warningLine("Category")}},
        {"unknown key inside use", R"({"use": {"msg": "x"}})", [](ItemDef& i) { i.use = ItemUse{}; },
         {warningLine("use.msg")}},
        {"nested paths of use effects and weapon", R"({"use": {"effects": {"xp": "lots"}}, "weapon": {"apCost": true}})",
         [](ItemDef& i) {
             // A bad member deep inside a part drops neither the part nor the rest of the item.
             // The path joins the keys with dots, so the error names use.effects.xp and not just
             // xp.
             i.use = ItemUse{};
             i.weapon = AttackProfile{};
         },
         {mismatchLine("use.effects.xp", "an integer", "string"), mismatchLine("weapon.apCost", "an integer", "boolean")}},
        {"not an object", "7", {}, {errorLine("", "expected an object, got number")}},
    };
    runReadCases<ItemDef>(readItemDef, cases, "");
}

TEST(ArmorChemRead, EdgeCases) {
    // Both parts are read through the whole item, so the reported paths begin with armor or chem,
    // as they would for a real item document.
    const std::vector<ReadCase<ItemDef>> cases = {
        {"empty parts take their defaults", R"({"chem": {}, "armor": {}})",
         [](ItemDef& i) {
             i.chem = ChemDef{};
             i.armor = ArmorDef{};
         }},
        {"ranges are not the reader's", R"({"chem": {"hours": 0, "ap": -7, "withdrawalAp": 3}, "armor": {"defense": 95}})",
         [](ItemDef& i) {
             // All three values are stored as given, although the row for withdrawalAp allows -5
             // to 0 and the document gives 3.
             i.chem = made<ChemDef>([](ChemDef& c) {
                 c.hours = 0;
                 c.ap = -7;
                 c.withdrawalAp = 3;
             });
             // The other armour members stay at their defaults, so one given key does not require
             // the rest.
             i.armor = made<ArmorDef>([](ArmorDef& a) { a.defense = 95; });
         }},
        {"a bad bonus still takes its place", R"({"armor": {"skills": [{"id": "grit"}, 5]}})",
         [](ItemDef& i) { i.armor = made<ArmorDef>([](ArmorDef& a) { a.skills = {IdValue{"grit", 0}, IdValue{}}; }); },
         {mismatchLine("armor.skills[1]", "an object", "number")}},
        {"coversHead as text", R"({"armor": {"coversHead": "yes"}})", [](ItemDef& i) { i.armor = ArmorDef{}; },
         {mismatchLine("armor.coversHead", "true or false", "string")}},
        {"duration is not hours", R"({"chem": {"duration": 8}})", [](ItemDef& i) { i.chem = ChemDef{}; },
         {warningLine("chem.duration")}},
        {"chem a string: present at its defaults", R"({"chem": "beer"})", [](ItemDef& i) { i.chem = ChemDef{}; },
         {mismatchLine("chem", "an object", "string")}},
        {"chem fields in list order", R"({"chem": {"cleanDays": "x", "withdrawal": {}, "bonuses": [{"value": 1.5}]}})",
         [](ItemDef& i) { i.chem = made<ChemDef>([](ChemDef& c) { c.bonuses = {IdValue{}}; }); },
         {mismatchLine("chem.bonuses[0].value", "an integer", "number"),
          mismatchLine("chem.withdrawal", "an array", "object"), mismatchLine("chem.cleanDays", "an integer", "string")}},
    };
    // In the last case cleanDays comes first in the document but is reported last, after bonuses
    // and withdrawal, because reports follow the field list. The bonus with value 1.5 still yields
    // one entry, with an empty id and its default value.
    runReadCases<ItemDef>(readItemDef, cases, "");
}

TEST(ItemDefRead, EnumReadersAlone) {
    // Both reads share one Diagnostics, so a report from either would show in the final check.
    // Each variable starts at a value other than the expected one, so a reader that did nothing
    // would fail.
    Diagnostics got;
    ItemCategory category = ItemCategory::Junk;
    readItemCategory(parseCaseJson(R"("decor")"), category, ReadContext{got, kFile}, "category");
    EXPECT_EQ(category, ItemCategory::Decor);
    EquipSlot slot = EquipSlot::Weapon;
    readEquipSlot(parseCaseJson(R"("head")"), slot, ReadContext{got, kFile}, "equip");
    EXPECT_EQ(slot, EquipSlot::Head);
    EXPECT_EQ(diagnosticLines(got), std::vector<std::string>{});
}

TEST(ItemDefRows, KeysInListOrderAndRowsHoldTheirLabelsLimitsAndReferences) {
    // Adding or moving a field changes this list on purpose: the order here is also the order in
    // which reading reports bad fields.
    EXPECT_EQ(listKeys<ItemDef>(),
              (std::vector<std::string>{"schemaVersion", "id", "name", "description", "category", "value", "weight",
                                        "stackSize", "equip", "use", "weapon", "armor", "chem", "color", "sprite",
                                        "onlyOn", "decor", "tags", "grade", "boughtLine"}));
    EXPECT_EQ(listKeys<ArmorDef>(), (std::vector<std::string>{"defense", "reduction", "worn", "skills", "coversHead"}));
    EXPECT_EQ(listKeys<ChemDef>(),
              (std::vector<std::string>{"hours", "bonuses", "ap", "reduction", "addiction", "addictionName",
                                        "addictionChance", "withdrawal", "withdrawalAp", "cleanDays"}));
    // Rows are compared whole, so a member not named here must be at its default. An extra limit
    // or help text on the row fails the check just as a missing one does.
    EXPECT_EQ(listRow<ItemDef>("color"), (FieldInfo{.key = "color",
                                                    .label = "Placeholder colour",
                                                    .required = true,
                                                    .refKind = RefKind::PaletteColour}));
    EXPECT_EQ(listRow<ItemDef>("stackSize"), (FieldInfo{.key = "stackSize", .label = "Stack size", .min = 1, .max = 9999}));
    EXPECT_EQ(listRow<ItemDef>("decor"),
              (FieldInfo{.key = "decor",
                         .label = "Decoration (object)",
                         .refKind = RefKind::Object,
                         .help = "Set down in a decor zone it becomes this object; picked up, the item again",
                         .omitIfDefault = true}));
    // The help text says a chem needs a Use, but reading does not enforce it: the cases above read
    // a chem without one and report nothing about that.
    EXPECT_EQ(listRow<ItemDef>("chem"),
              (FieldInfo{.key = "chem", .label = "Chem / drink", .help = "Needs a Use; bonuses for a while, maybe a habit"}));
    // Only the kind of reference is compared here, so the label and help of this row can change
    // without failing the test.
    EXPECT_EQ(listRow<ItemDef>("onlyOn").refKind, RefKind::Map);
    EXPECT_EQ(listRow<ItemUse>("consumed"), (FieldInfo{.key = "consumed", .label = "Used up"}));
    EXPECT_EQ(listRow<ArmorDef>("worn"),
              (FieldInfo{.key = "worn",
                         .label = "Worn look",
                         .help = "combat, hazard, lifter... the wearer's sprite becomes <sprite>.<this> if the atlas "
                                 "has it",
                         .omitIfDefault = true}));
    // The range ends at 0, so a withdrawal can cost action points but not grant them by these
    // limits. The default lies inside the range and is left out when written.
    EXPECT_EQ(listRow<ChemDef>("withdrawalAp"),
              (FieldInfo{.key = "withdrawalAp", .label = "Withdrawal AP", .min = -5, .max = 0, .omitIfDefault = true}));
    EXPECT_EQ(listRow<ChemDef>("addictionChance"),
              (FieldInfo{.key = "addictionChance", .label = "Hook chance %", .min = 0, .max = 100, .omitIfDefault = true}));
}

}  // namespace
}  // namespace bw::test
