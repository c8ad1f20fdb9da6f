// JSON writers of a map's mood records: tints, music and ambience by story, lights (and the light
// record they hold), fog, drift and roofs. Keys follow the records' field lists; a field flagged
// omit-if-default is left out at its default (a light's radius 48 is still written: it isn't flagged).
#pragma once

#include <vector>

#include "engine/content/map/map_mood.hpp"
#include "engine/content/types/light_def.hpp"
#include "schema/schema.hpp"

namespace bw {

// One object per record in list order; an empty list is [].
ordered_json writeTintWhens(const std::vector<TintWhen>& tints);
ordered_json writeMapLights(const std::vector<MapLight>& lights);
ordered_json writeMusicWhens(const std::vector<MusicWhen>& music);
ordered_json writeAmbienceWhens(const std::vector<AmbienceWhen>& ambience);
ordered_json writeRoofDefs(const std::vector<RoofDef>& roofs);

// One object each; `density` and `speed` are always written, their defaults included.
ordered_json writeFogDef(const FogDef& fog);
ordered_json writeDriftDef(const DriftDef& drift);

// Adds the light's keys to `out` (an empty object the caller owns): `color` and `radius` always,
// the rest unless at their defaults.
void writeLightDef(const LightDef& light, ordered_json& out);

}  // namespace bw
