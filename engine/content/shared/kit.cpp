// Readers of kits and item stacks, and the writers of item stacks.
#include "engine/content/shared/kit.hpp"

namespace bw {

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

}  // namespace bw
