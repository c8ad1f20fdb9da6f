// The named readers of the mood records.
#include "engine/content/map/map_mood.hpp"

namespace bw {

// Each reader hands its JSON value to readObject, where the target's type selects the field list
// to follow; context and path pass through unchanged.
void readTintWhen(const ordered_json& value, TintWhen& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// `when` is optional here, unlike in the tint, music, ambience and drift records.
void readMapLight(const ordered_json& value, MapLight& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readFogDef(const ordered_json& value, FogDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readMusicWhen(const ordered_json& value, MusicWhen& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readAmbienceWhen(const ordered_json& value, AmbienceWhen& target, const ReadContext& context,
                      std::string_view path) {
    readObject(value, target, context, path);
}

// A speed of 30 is three tiles a second, and -30 the same pace the other way.
void readDriftDef(const ordered_json& value, DriftDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// The corners are not put in order here.
void readRoofDef(const ordered_json& value, RoofDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
