// A light cast into the scene: the `light` of an object template and of a map light. Both start
// from the same defaults, so a present light that says nothing is a steady 48-pixel glow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

struct LightDef {
    std::string color;         // "palette.role"
    std::int32_t radius = 48;  // pixels
    bool additive = false;
    std::int32_t strength = 0;     // 0: follows the day's lamps
    std::int32_t pulseMs = 0;      // 0: steady
    std::int32_t pulseDepth = 50;  // per cent of brightness lost at the bottom of a breath
    std::int32_t flicker = 0;
    std::vector<std::string> colors;  // "palette.role" each, run through after `color`
    std::int32_t cycleMs = 1200;      // how long each colour holds

    bool operator==(const LightDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&LightDef::color, "color", "Colour").required().ref(RefKind::PaletteColour));
        visit(field(&LightDef::radius, "radius", "Radius (px)").range(4, 400));
        visit(field(&LightDef::additive, "additive", "Additive (neon)")
                  .omitIfDefault()
                  .help("Light added to the scene instead of laid over it"));
        visit(field(&LightDef::strength, "strength", "Strength")
                  .range(0, 255)
                  .omitIfDefault()
                  .help("0: follows the day's lamps; else always this bright"));
        visit(field(&LightDef::pulseMs, "pulseMs", "Pulse (ms)")
                  .range(0, 60000)
                  .omitIfDefault()
                  .help("One breath this long; 0: steady"));
        visit(field(&LightDef::pulseDepth, "pulseDepth", "Pulse depth (%)").range(0, 100).omitIfDefault());
        visit(field(&LightDef::flicker, "flicker", "Flicker")
                  .range(0, 100)
                  .omitIfDefault()
                  .help("How often a tired tube drops out"));
        visit(idListField(&LightDef::colors, "colors", "More colours")
                  .omitIfDefault()
                  .ref(RefKind::PaletteColour)
                  .help("Runs through these after Colour"));
        visit(field(&LightDef::cycleMs, "cycleMs", "Colour hold (ms)").range(50, 60000).omitIfDefault());
    }
};

void readLightDef(const ordered_json& value, LightDef& target, const ReadContext& context, std::string_view path);
// Field checks through the validating walk: the required colour, the limits, every colour's reference.
void validateLightDefFields(const LightDef& light, const ValidationContext& context, std::string_view path);

}  // namespace bw
