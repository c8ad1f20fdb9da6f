// JSON writers of what a map and its overlays share with other content: facings, placed objects
// and their locks. Keys follow the records' field lists.
#pragma once

#include <vector>

#include "engine/content/map/facing.hpp"
#include "engine/content/map/object_placement.hpp"
#include "schema/schema.hpp"

namespace bw {

// "north", "east", "south", "west"; the empty string for a value outside the table.
ordered_json writeFacing(Facing facing);

// One object per placement in list order. `facing` is always written (south included); `contents`
// and `lock` when present (a present empty contents is []); `owner` unless empty.
ordered_json writeObjectPlacements(const std::vector<ObjectPlacement>& placements);

// Every key left out at its default (empty id, 0): a lock needing only a key is {"key": ...}.
ordered_json writeLockDef(const LockDef& lock);

}  // namespace bw
