// Readers of kits and item stacks, the writers of item stacks, and the field check of a list of stacks.
#include "engine/content/shared/kit.hpp"

#include "engine/content/field_checks.hpp"

namespace bw {

// Tells whether an item sits in one of a kit's slots, and passes kits and stacks to the schema's
// readers, writers and checks. The keys and limits come from the field lists in the header, so
// these functions hold no rules of their own.
bool Kit::isEquipped(std::string_view item) const {
    // A free slot holds an empty id, so without this line an empty `item` would match it and count
    // as equipped.
    if (item.empty()) return false;
    return weapon == item || armor == item || head == item || trinket == item;
}

void readKit(const ordered_json& value, Kit& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readKitItem(const ordered_json& value, KitItem& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readKitItemList(const ordered_json& value, std::vector<KitItem>& target, const ReadContext& context,
                     std::string_view path) {
    readArray(value, target, context, path);
}

void readOptionalKitItemList(const ordered_json& value, std::optional<std::vector<KitItem>>& target,
                             const ReadContext& context, std::string_view path) {
    readOptional(value, target, context, path);
}

ordered_json writeKitItem(const KitItem& stack) { return writeRecord(stack); }

ordered_json writeKitItems(const std::vector<KitItem>& stacks) { return writeRecordList(stacks); }
void checkKitItemList(const std::vector<KitItem>& stacks, const FieldInfo& field, const ValidationContext& context,
                      std::string_view path) {
    checkNonEmpty(stacks, field, context, path);
}

}  // namespace bw
