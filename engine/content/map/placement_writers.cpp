// Writing facings, placed objects and locks through their field lists.
#include "engine/content/map/placement_writers.hpp"

namespace bw {

ordered_json writeFacing(Facing facing) { return writeEnum(facing); }

ordered_json writeObjectPlacements(const std::vector<ObjectPlacement>& placements) {
    return writeRecordList(placements);
}

ordered_json writeLockDef(const LockDef& lock) { return writeRecord(lock); }

}  // namespace bw
