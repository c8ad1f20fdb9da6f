// The two day-cycle keys around a moment and the blend between them.
#include "engine/content/config/day_cycle_blend.hpp"

#include <algorithm>
#include <cmath>

namespace bw {

DayCycleBlend blendDayCycle(const std::vector<DayCycleKey>& keys, double percentOfDay) {
    DayCycleBlend blend;
    if (keys.empty()) return blend;
    // A moment that isn't a number would make every blend of it one too: it counts as the day's start.
    if (std::isnan(percentOfDay)) percentOfDay = 0;
    blend.prev = &keys.back();
    blend.next = &keys.front();
    for (const DayCycleKey& key : keys) {
        if (key.at > percentOfDay) {
            blend.next = &key;
            break;
        }
        blend.prev = &key;
    }
    double span = static_cast<double>(blend.next->at) - blend.prev->at;
    if (span <= 0) span += 100;
    if (span > 0) {
        double d = percentOfDay - blend.prev->at;
        if (d < 0) d += 100;
        blend.t = std::clamp(d / span, 0.0, 1.0);
    }
    return blend;
}

}  // namespace bw
