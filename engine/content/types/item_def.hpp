// An item definition (items/<id>.json): anything carried, bought, sold, worn, wielded, used or set
// down, with the optional parts that make it a weapon, armour, a chem or something usable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/attack_profile.hpp"
#include "engine/content/shared/effects.hpp"
#include "engine/content/types/armor_chem.hpp"
#include "schema/schema.hpp"

namespace bw {

// No enumerator has an explicit number, so its position is its value, and the name table below
// relies on that. Add a new category to both lists at the same place.
enum class ItemCategory : std::uint8_t { Weapon, Armor, Medical, Ammo, Grenade, Tool, Quest, Junk, Rare, Decor };

template <>
struct EnumNames<ItemCategory> {
    // Indexed by the enumerator's value: Tool is 5 and names[5] is "tool". Inserting into one list
    // only would pair each later enumerator with the wrong word.
    static constexpr std::string_view names[] = {"weapon", "armor", "medical", "ammo", "grenade",
                                                 "tool",   "quest", "junk",    "rare", "decor"};
};

// A separate type from ItemCategory although both have Weapon and Armor: an item of category
// Weapon has no slot until `equip` is set too.
enum class EquipSlot : std::uint8_t { Weapon, Armor, Head, Trinket };

template <>
struct EnumNames<EquipSlot> {
    // Same rule as for the categories: the order here must stay that of the enumerators.
    static constexpr std::string_view names[] = {"weapon", "armor", "head", "trinket"};
};

struct ItemUse {
    std::string message;
    Effects effects;
    // An item that is to survive its use has to say so with "consumed": false.
    bool consumed = true;

    bool operator==(const ItemUse&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(textField(&ItemUse::message, "message", "Message"));
        visit(field(&ItemUse::effects, "effects", "Effects"));
        visit(field(&ItemUse::consumed, "consumed", "Used up"));
    }
};

// The category and the optional parts are stored independently: nothing in this struct makes a
// Weapon item carry an attack profile, or stops one item from holding both `weapon` and `armor`.
// Code that needs a part must test that part, not the category.
struct ItemDef {
    std::int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    std::string description;
    // Set by hand because the enumeration's zero value is Weapon; an item that names no category
    // is junk.
    ItemCategory category = ItemCategory::Junk;
    std::int32_t value = 1;   // in water
    // Whole tenths avoid fractions: 1 is 0.1 kg and 25 is 2.5 kg.
    std::int32_t weight = 1;  // tenths of a kilogram
    // 1 means that no two of them share a stack. The range in reflect starts at 1 as well, since a
    // stack of 0 could hold nothing.
    std::int32_t stackSize = 1;
    // A value that fails to read still leaves a slot: "weapon", the enumeration's first.
    std::optional<EquipSlot> equip;
    std::optional<ItemUse> use;
    std::optional<AttackProfile> weapon;
    std::optional<ArmorDef> armor;
    // Goes together with `use`, as the help text in reflect says, yet the two are separate
    // optionals and either can be present alone.
    std::optional<ChemDef> chem;
    std::string color;  // palette colour of the placeholder
    std::string sprite;
    std::string onlyOn;  // the map it may only be worn on
    std::string decor;   // the object it becomes in a decor zone
    std::string boughtLine;  // declared here, listed last
    // Free words with no reference kind. A TraderTaste names its goods by the same sort of tag, so
    // the spelling has to agree on both sides.
    std::vector<std::string> tags;
    std::string grade;

    // Covers the optional parts too: an item without a `use` differs from one whose `use` holds
    // nothing but defaults.
    bool operator==(const ItemDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using I = ItemDef;
        visit(field(&I::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(idField(&I::id, "id", "ID").notOverridable().required());
        visit(textField(&I::name, "name", "Name").required());
        visit(textField(&I::description, "description", "Description"));
        visit(field(&I::category, "category", "Category"));
        // 0 is allowed, so an item may be worth nothing.
        visit(field(&I::value, "value", "Value (water)").range(0, 100000));
        visit(field(&I::weight, "weight", "Weight (0.1 kg)").range(0, 100000));
        visit(field(&I::stackSize, "stackSize", "Stack size").range(1, 9999));
        visit(field(&I::equip, "equip", "Equip slot"));
        visit(field(&I::use, "use", "Use"));
        visit(field(&I::weapon, "weapon", "Weapon"));
        visit(field(&I::armor, "armor", "Armour"));
        visit(field(&I::chem, "chem", "Chem / drink").help("Needs a Use; bonuses for a while, maybe a habit"));
        // Id, name and this colour are the only required members. The colour is among them because
        // an item without a sprite is drawn as a placeholder.
        visit(idField(&I::color, "color", "Placeholder colour").required().ref(RefKind::PaletteColour));
        visit(idField(&I::sprite, "sprite", "Sprite")
                  .omitIfDefault()
                  .help("Sprite id in the atlas (bwt atlas). Missing: placeholder"));
        // Left empty, the item is tied to no map.
        visit(idField(&I::onlyOn, "onlyOn", "Only worn on")
                  .omitIfDefault()
                  .ref(RefKind::Map)
                  .help("Can only be put on there, and comes off on the way out"));
        // Refers to an object, not to another item: the object stands in for the item while it is
        // set down.
        visit(idField(&I::decor, "decor", "Decoration (object)")
                  .omitIfDefault()
                  .ref(RefKind::Object)
                  .help("Set down in a decor zone it becomes this object; picked up, the item again"));
        visit(idListField(&I::tags, "tags", "Kinds (tags)")
                  .omitIfDefault()
                  .help("What it is, for buyers, markets and contracts: metal, component, restricted..."));
        visit(textField(&I::grade, "grade", "Grade")
                  .omitIfDefault()
                  .help("The state it's in, shown by the appraisal: Intact, Damaged, Scrap"));
        visit(textField(&I::boughtLine, "boughtLine", "When bought")
                  .omitIfDefault()
                  .help("A line in the log when it's bought (a delivery note)"));
    }
};

// One named reader for each type this header defines, so an item, its use or a single enumeration
// value can be read without the others.
void readItemDef(const ordered_json& value, ItemDef& target, const ReadContext& context, std::string_view path);
void readItemUse(const ordered_json& value, ItemUse& target, const ReadContext& context, std::string_view path);
void readItemCategory(const ordered_json& value, ItemCategory& target, const ReadContext& context,
                      std::string_view path);
void readEquipSlot(const ordered_json& value, EquipSlot& target, const ReadContext& context, std::string_view path);

}  // namespace bw
