// Writing zones, triggers and the trigger enumerations through their field lists.
#include "engine/content/map/zone_trigger_writers.hpp"

namespace bw {

ordered_json writeMapZones(const std::vector<MapZone>& zones) { return writeRecordList(zones); }

ordered_json writeMapTriggers(const std::vector<MapTrigger>& triggers) { return writeRecordList(triggers); }

ordered_json writeTriggerEvent(TriggerEvent event) { return writeEnum(event); }

ordered_json writeTriggerRepeat(TriggerRepeat repeat) { return writeEnum(repeat); }

}  // namespace bw
