// Light animation: pulse, flicker and colour cycling. Doubles become integers only through trunc or
// floor followed by a Euclidean modulo, so no time or seed can make a conversion overflow.
#include "engine/content/types/light_animation.hpp"

#include <algorithm>
#include <cmath>

namespace bw {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kDropOutLevel = 0.12f;
constexpr double kFlickerStepMs = 80.0;

// The low 32 bits of an integer-valued double, as two's complement would keep them.
std::uint32_t low32Bits(double whole) {
    constexpr double kModulus = 4294967296.0;
    double rest = std::fmod(whole, kModulus);
    if (rest < 0) rest += kModulus;
    return static_cast<std::uint32_t>(rest);
}

// An integer-valued double modulo a positive count, never negative.
std::uint64_t euclideanModulo(double whole, std::uint64_t count) {
    const double modulus = static_cast<double>(count);
    double rest = std::fmod(whole, modulus);
    if (rest < 0) rest += modulus;
    return static_cast<std::uint64_t>(rest);
}

// A step's flicker hash, 0..999: the same step and seed always give the same answer.
std::uint32_t flickerHash(std::uint32_t step, std::uint32_t seed) {
    std::uint32_t x = (step * 0x9E3779B1u) ^ (seed * 40503u);
    x ^= x >> 15;
    x *= 0x85EBCA77u;
    x ^= x >> 13;
    return x % 1000u;
}

}  // namespace

LightFrame lightFrameAt(const LightDef& light, double seconds, std::uint32_t seed) {
    LightFrame frame;
    double ms = seconds * 1000.0;
    if (!std::isfinite(ms)) ms = 0.0;
    const double s = static_cast<double>(static_cast<std::int32_t>(seed));

    float dropOutLevel = kDropOutLevel;
    if (light.pulseMs > 0) {
        const double period = light.pulseMs;
        const double phase = std::fmod(137.0 * s + ms, period) / period * kTwoPi;
        const double wave = 0.5 * std::cos(phase) + 0.5;  // 1 at the start of a breath, 0 half-way
        const double depth = std::clamp(light.pulseDepth, 0, 100);
        frame.brightness = static_cast<float>(depth / -100.0 * (1.0 - wave) + 1.0);
        dropOutLevel = frame.brightness * kDropOutLevel;
    }

    if (light.flicker > 0) {
        const std::uint32_t f = static_cast<std::uint32_t>(std::min(light.flicker, 100));
        const std::uint32_t step = low32Bits(std::trunc(ms / kFlickerStepMs));
        const std::uint32_t now = flickerHash(step, seed);
        // A drop-out may run on into the next step, more readily than it starts.
        if (now < 3 * f || (flickerHash(step - 1, seed) < 3 * f && now < 12 * f)) frame.brightness = dropOutLevel;
    }

    if (!light.colors.empty()) {
        const double hold = std::max(light.cycleMs, 50);
        frame.colorIndex = euclideanModulo(std::floor((311.0 * s + ms) / hold), light.colors.size() + 1);
    }
    return frame;
}

}  // namespace bw
