// What a character carries (`Kit`: item stacks, water, four equipment slots and what was taken off
// for place-bound clothes) and one stack of one item (`KitItem`), shared by the starting kits, NPC
// templates, containers and the running game's inventories.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

struct KitItem {
    std::string item;
    std::int32_t count = 1;  // a stack that doesn't say how many holds one

    bool operator==(const KitItem&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&KitItem::item, "item", "Item").required().ref(RefKind::Item));
        visit(field(&KitItem::count, "count", "Count").atLeast(1));
    }
};

struct Kit {
    std::vector<KitItem> items;  // may name one item more than once; kept as written
    std::int32_t water = 0;      // litres
    std::string weapon;          // the slots hold item ids; empty: nothing equipped there
    std::string armor;
    std::string head;
    std::string trinket;
    std::vector<std::string> changedOutOf;  // put back on when the place-bound clothes come off

    bool operator==(const Kit&) const = default;

    // Whether one of the four slots holds the item, compared as text; never for an empty id.
    bool isEquipped(std::string_view item) const;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&Kit::items, "items", "Items"));
        visit(field(&Kit::water, "water", "Water (litres)").atLeast(0));
        visit(idField(&Kit::weapon, "weapon", "Equipped weapon").ref(RefKind::Item).omitIfDefault());
        visit(idField(&Kit::armor, "armor", "Equipped armour").ref(RefKind::Item).omitIfDefault());
        visit(idField(&Kit::head, "head", "Equipped headgear").ref(RefKind::Item).omitIfDefault());
        visit(idField(&Kit::trinket, "trinket", "Equipped trinket").ref(RefKind::Item).omitIfDefault());
        visit(idListField(&Kit::changedOutOf, "changedOutOf", "Changed out of")
                  .help("Taken off for clothes worn only in one place; put back on after")
                  .omitIfDefault());
    }
};

void readKit(const ordered_json& value, Kit& target, const ReadContext& context, std::string_view path);
void readKitItem(const ordered_json& value, KitItem& target, const ReadContext& context, std::string_view path);
void readKitItemList(const ordered_json& value, std::vector<KitItem>& target, const ReadContext& context,
                     std::string_view path);
// For holders whose stack list may be absent altogether (a placed object's contents).
void readOptionalKitItemList(const ordered_json& value, std::optional<std::vector<KitItem>>& target,
                             const ReadContext& context, std::string_view path);

// {"item", "count"}, both always, a count of 1 included.
ordered_json writeKitItem(const KitItem& stack);
// One object per stack in list order; an empty list is [].
ordered_json writeKitItems(const std::vector<KitItem>& stacks);
// "must not be empty" when the field is required and the list is, then each stack's item and
// count at path[i].
void checkKitItemList(const std::vector<KitItem>& stacks, const FieldInfo& field, const ValidationContext& context,
                      std::string_view path);

}  // namespace bw
