// JSON writers of a map's zones and triggers, and the names of the trigger enumerations.
#pragma once

#include <vector>

#include "engine/content/map/map_trigger.hpp"
#include "engine/content/map/map_zone.hpp"
#include "schema/schema.hpp"

namespace bw {

// One object per zone in list order: `id`, `from` and `to` always; `hitch` and `allowedWhen` when
// present; `caughtEffects` unless it equals a default-made outcome; the rest unless empty or false.
ordered_json writeMapZones(const std::vector<MapZone>& zones);

// One object per trigger in list order: every key always (`effects` as {} when it does nothing)
// except `when`, written only when present.
ordered_json writeMapTriggers(const std::vector<MapTrigger>& triggers);

// The value's name; the empty string for a value outside the table, which the reader refuses.
ordered_json writeTriggerEvent(TriggerEvent event);
ordered_json writeTriggerRepeat(TriggerRepeat repeat);

}  // namespace bw
