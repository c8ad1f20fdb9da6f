// The named readers of placed objects and their locks.
#include "engine/content/map/object_placement.hpp"

namespace bw {

// Reads placed objects and their locks from JSON through the schema's generic readers, which
// follow each record's field list. No lock field is flagged required, so a lock may name just a
// key.
void readLockDef(const ordered_json& value, LockDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readObjectPlacement(const ordered_json& value, ObjectPlacement& target, const ReadContext& context,
                         std::string_view path) {
    readObject(value, target, context, path);
}

// The list form serves any array of placements, such as an overlay's added objects.
void readObjectPlacementList(const ordered_json& value, std::vector<ObjectPlacement>& target,
                             const ReadContext& context, std::string_view path) {
    readArray(value, target, context, path);
}

}  // namespace bw
