// Readers of the `town` and `train` sections and of dashboard alert lists: the generic list and
// record readers over the field lists in town_train.hpp.
#include "engine/content/config/town_train.hpp"

namespace bw {

void readTownConfig(const ordered_json& value, TownConfig& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readTrainConfig(const ordered_json& value, TrainConfig& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readDashAlertList(const ordered_json& value, std::vector<DashAlert>& target, const ReadContext& context,
                       std::string_view path) {
    readArray(value, target, context, path);
}

void readDashAlert(const ordered_json& value, DashAlert& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

bool isKnownTownConfigKey(std::string_view key) { return isKnownKey<TownConfig>(key); }
bool isKnownTrainConfigKey(std::string_view key) { return isKnownKey<TrainConfig>(key); }
bool isKnownDashAlertKey(std::string_view key) { return isKnownKey<DashAlert>(key); }

}  // namespace bw
