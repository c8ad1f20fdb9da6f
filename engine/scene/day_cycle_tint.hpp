// The day's tint and lamp light at a moment, blended between the configured day-cycle keys; a
// game may pass them to the scene as its tint and lamp level.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/content/db/content_db.hpp"

namespace bw {

struct DayTint {
    std::uint32_t tint = 0;  // opaque
    std::int32_t lamp = 0;  // 0..255 for keys in range

    bool operator==(const DayTint&) const = default;
};

// percentOfDay runs 0..100; the keys are taken in list order and wrap from the last key of one day
// to the first of the next. None without keys.
std::optional<DayTint> dayCycleTint(const ContentDB& db, double percentOfDay);

}  // namespace bw
