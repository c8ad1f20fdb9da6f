// The day's tint and lamp light between the day-cycle keys.
#include "engine/scene/day_cycle_tint.hpp"

#include "engine/content/config/day_cycle_blend.hpp"
#include "engine/scene/palette_argb.hpp"
#include "render/colour.hpp"

namespace bw {

std::optional<DayTint> dayCycleTint(const ContentDB& db, double percentOfDay) {
    const DayCycleBlend blend = blendDayCycle(db.config.dayCycle, percentOfDay);
    // No previous key means there are no keys to blend. Past this point next is used without a
    // test, so the blend must set both together.
    if (!blend.prev) return std::nullopt;
    const std::uint32_t from = paletteArgb(db, blend.prev->tint), to = paletteArgb(db, blend.next->tint);
    const auto mix = [&](std::uint8_t p, std::uint8_t n) {
        // Adding 0.5 rounds to the nearest: from 100 to 201 at t 0.5 gives 151.
        return static_cast<std::uint8_t>(p + (static_cast<double>(n) - p) * blend.t + 0.5);
    };
    DayTint out;
    out.tint = packColour(mix(redOf(from), redOf(to)), mix(greenOf(from), greenOf(to)), mix(blueOf(from), blueOf(to)));
    // The lamp is cut, not rounded: from 10 to 15 at t 0.5 gives 12.
    out.lamp = static_cast<std::int32_t>(blend.prev->light +
                                         (static_cast<double>(blend.next->light) - blend.prev->light) * blend.t);
    return out;
}

}  // namespace bw
