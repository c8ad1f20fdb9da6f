// How a light looks at a moment: its brightness (a slow breath, the drop-outs of a tired tube) and
// which of its colours shows. A pure function of the light, the time and a per-light seed, so each
// light keeps its own phase and two runs drawing the same moment draw the same frame.
#pragma once

#include <cstdint>

#include "engine/content/types/light_def.hpp"

namespace bw {

struct LightFrame {
    // 0: the light's own `color`; i >= 1: entry i - 1 of `colors`.
    std::uint64_t colorIndex = 0;
    // 1 is full strength.
    float brightness = 1.0f;

    bool operator==(const LightFrame&) const = default;
};

// `seconds` is game time; a time that is not finite (or overflows once in milliseconds) counts as
// 0. The seed is read as a signed 32-bit number for the phase shifts. No allocation, no state.
LightFrame lightFrameAt(const LightDef& light, double seconds, std::uint32_t seed);

}  // namespace bw
