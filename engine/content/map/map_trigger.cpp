// The named readers of triggers and their two enumerations.
#include "engine/content/map/map_trigger.hpp"

namespace bw {

// Reads triggers and their two enumerations from JSON by passing each value, with its context and
// path, to the schema's generic array, object or enum reader.
void readMapTriggerList(const ordered_json& value, std::vector<MapTrigger>& target, const ReadContext& context,
                        std::string_view path) {
    readArray(value, target, context, path);
}

void readMapTrigger(const ordered_json& value, MapTrigger& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// Names pair with enumerators by position in EnumNames, so both must keep the same order: "kill"
// is at index 3, as Kill is.
void readTriggerEvent(const ordered_json& value, TriggerEvent& target, const ReadContext& context,
                      std::string_view path) {
    readEnum(value, target, context, path);
}

void readTriggerRepeat(const ordered_json& value, TriggerRepeat& target, const ReadContext& context,
                       std::string_view path) {
    readEnum(value, target, context, path);
}

}  // namespace bw
