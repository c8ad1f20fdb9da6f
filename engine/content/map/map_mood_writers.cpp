// Writing a map's mood records through their field lists.
#include "engine/content/map/map_mood_writers.hpp"

namespace bw {

// Turns a map's mood records into JSON by handing each to the schema's generic writers, which go
// by the record's own field list. Lists come back as arrays and single records as objects.
ordered_json writeTintWhens(const std::vector<TintWhen>& tints) { return writeRecordList(tints); }

ordered_json writeMapLights(const std::vector<MapLight>& lights) { return writeRecordList(lights); }

ordered_json writeMusicWhens(const std::vector<MusicWhen>& music) { return writeRecordList(music); }

ordered_json writeAmbienceWhens(const std::vector<AmbienceWhen>& ambience) { return writeRecordList(ambience); }

ordered_json writeRoofDefs(const std::vector<RoofDef>& roofs) { return writeRecordList(roofs); }

ordered_json writeFogDef(const FogDef& fog) { return writeRecord(fog); }

ordered_json writeDriftDef(const DriftDef& drift) { return writeRecord(drift); }

// Fills the caller's object instead of returning a new one, unlike the other writers here.
void writeLightDef(const LightDef& light, ordered_json& out) { writeFields(light, out); }

}  // namespace bw
