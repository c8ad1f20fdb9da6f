// Readers of the `neighbourhood` section: the generic list and record readers over the field lists
// in neighbourhood.hpp; the noticeboard is a dashboard alert list (town_train.hpp).
#include "engine/content/config/neighbourhood.hpp"

namespace bw {

void readNeighbourhoodConfig(const ordered_json& value, NeighbourhoodConfig& target, const ReadContext& context,
                             std::string_view path) {
    readObject(value, target, context, path);
}

void readNeighbourList(const ordered_json& value, std::vector<Neighbour>& target, const ReadContext& context,
                       std::string_view path) {
    readArray(value, target, context, path);
}

void readNeighbour(const ordered_json& value, Neighbour& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

bool isKnownNeighbourhoodConfigKey(std::string_view key) { return isKnownKey<NeighbourhoodConfig>(key); }
bool isKnownNeighbourKey(std::string_view key) { return isKnownKey<Neighbour>(key); }

}  // namespace bw
