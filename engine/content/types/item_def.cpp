// The readers of an item definition, its use and its two enumerations.
#include "engine/content/types/item_def.hpp"

namespace bw {

void readItemDef(const ordered_json& value, ItemDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readItemUse(const ordered_json& value, ItemUse& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// The words come from EnumNames<ItemCategory>, whose order matches the enumerators: "junk" is the
// eighth name and Junk the eighth enumerator.
void readItemCategory(const ordered_json& value, ItemCategory& target, const ReadContext& context,
                      std::string_view path) {
    readEnum(value, target, context, path);
}

// Handles a slot that is present; that an item may have none is expressed by the optional around
// ItemDef::equip, not by an extra enumerator.
void readEquipSlot(const ordered_json& value, EquipSlot& target, const ReadContext& context, std::string_view path) {
    readEnum(value, target, context, path);
}

}  // namespace bw
