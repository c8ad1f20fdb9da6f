// Where a moment of the day falls between the configured day-cycle keys: the key before it, the
// key after it and how far along it is. The lamp light of the clock and the scene's day tint both
// blend between these two keys.
#pragma once

#include <vector>

#include "engine/content/config/reputation_day_cycle.hpp"

namespace bw {

struct DayCycleBlend {
    const DayCycleKey* prev = nullptr;
    const DayCycleKey* next = nullptr;
    double t = 0;  // 0 at prev, 1 at next
};

// Keys are taken in list order, as written: prev is the last key at or before the moment (the last
// key of the list, from the day before, when none is), next the first key after it (the first of
// the list, on the next day, when none is). The span between them wraps past 100; a span that is
// still not positive gives t = 0. A moment that is not a number counts as 0. Both pointers are
// null when there are no keys.
DayCycleBlend blendDayCycle(const std::vector<DayCycleKey>& keys, double percentOfDay);

}  // namespace bw
