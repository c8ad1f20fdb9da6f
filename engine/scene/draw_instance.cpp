// The depth order of the scene's draw instances.
#include "engine/scene/draw_instance.hpp"

#include <algorithm>

namespace bw {

namespace {

bool isFlat(const DrawInstance& d) { return d.sortKind <= SortKind::Floor; }
// Wide enough that cells far outside any grid still compare correctly.
std::int64_t depthOf(const DrawInstance& d) { return std::int64_t{d.cell.x} + d.cell.y; }

}  // namespace

bool drawsBefore(const DrawInstance& a, const DrawInstance& b) {
    const bool flatA = isFlat(a), flatB = isFlat(b);
    if (flatA != flatB) return flatA;
    if (flatA) {
        if (a.sortKind != b.sortKind) return a.sortKind < b.sortKind;
        if (depthOf(a) != depthOf(b)) return depthOf(a) < depthOf(b);
        return a.cell.x < b.cell.x;
    }
    if (depthOf(a) != depthOf(b)) return depthOf(a) < depthOf(b);
    if (a.sortKind != b.sortKind) return a.sortKind < b.sortKind;
    if (a.order != b.order) return a.order < b.order;
    return a.cell.x < b.cell.x;
}

void sortDrawInstances(std::vector<DrawInstance>& instances) {
    std::stable_sort(instances.begin(), instances.end(), drawsBefore);
}

}  // namespace bw
