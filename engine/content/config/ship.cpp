// Readers of the `ship` section: the generic list and record readers over the field lists in
// ship.hpp. One stats reader serves the base, every bonus and every other ship.
#include "engine/content/config/ship.hpp"

namespace bw {

void readShipConfig(const ordered_json& value, ShipConfig& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readShipStats(const ordered_json& value, ShipStats& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readShipBonusList(const ordered_json& value, std::vector<ShipBonus>& target, const ReadContext& context,
                       std::string_view path) {
    readArray(value, target, context, path);
}

void readShipBonus(const ordered_json& value, ShipBonus& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readOtherShipList(const ordered_json& value, std::vector<OtherShip>& target, const ReadContext& context,
                       std::string_view path) {
    readArray(value, target, context, path);
}

void readOtherShip(const ordered_json& value, OtherShip& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

bool isKnownShipConfigKey(std::string_view key) { return isKnownKey<ShipConfig>(key); }
bool isKnownShipStatsKey(std::string_view key) { return isKnownKey<ShipStats>(key); }
bool isKnownShipBonusKey(std::string_view key) { return isKnownKey<ShipBonus>(key); }
bool isKnownOtherShipKey(std::string_view key) { return isKnownKey<OtherShip>(key); }

}  // namespace bw
