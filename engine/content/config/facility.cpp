// Readers of the `facility` section: the generic list and record readers over the field lists in
// facility.hpp; the tannoy is a dashboard alert list (town_train.hpp).
#include "engine/content/config/facility.hpp"

namespace bw {

// Binds the facility structs to the generic schema readers. FacilityConfig is read as one record,
// while its schedule and meters have a list reader and a record reader each. The functions add no
// checks of their own; ranges, references and defaults come from the field lists.
void readFacilityConfig(const ordered_json& value, FacilityConfig& target, const ReadContext& context,
                        std::string_view path) {
    readObject(value, target, context, path);
}

void readScheduleEntryList(const ordered_json& value, std::vector<ScheduleEntry>& target, const ReadContext& context,
                           std::string_view path) {
    readArray(value, target, context, path);
}

void readScheduleEntry(const ordered_json& value, ScheduleEntry& target, const ReadContext& context,
                       std::string_view path) {
    readObject(value, target, context, path);
}

void readFacilityMeterList(const ordered_json& value, std::vector<FacilityMeter>& target, const ReadContext& context,
                           std::string_view path) {
    readArray(value, target, context, path);
}

void readFacilityMeter(const ordered_json& value, FacilityMeter& target, const ReadContext& context,
                       std::string_view path) {
    readObject(value, target, context, path);
}

// A key is known per struct, not per section: `label` is a key of ScheduleEntry and FacilityMeter,
// but at the top level only `debtLabel`, `sentenceLabel` and `alertLabel` exist.
bool isKnownFacilityConfigKey(std::string_view key) { return isKnownKey<FacilityConfig>(key); }
bool isKnownScheduleEntryKey(std::string_view key) { return isKnownKey<ScheduleEntry>(key); }
bool isKnownFacilityMeterKey(std::string_view key) { return isKnownKey<FacilityMeter>(key); }

}  // namespace bw
