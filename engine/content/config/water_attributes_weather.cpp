// Readers of the `upkeep`, `attributeEffects` and `weather` sections: the generic record reader over
// the field lists in water_attributes_weather.hpp.
#include "engine/content/config/water_attributes_weather.hpp"

namespace bw {

void readWaterUpkeep(const ordered_json& value, WaterUpkeep& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readAttributeEffects(const ordered_json& value, AttributeEffects& target, const ReadContext& context,
                          std::string_view path) {
    readObject(value, target, context, path);
}

void readWeatherRules(const ordered_json& value, WeatherRules& target, const ReadContext& context,
                      std::string_view path) {
    readObject(value, target, context, path);
}

bool isKnownWaterUpkeepKey(std::string_view key) { return isKnownKey<WaterUpkeep>(key); }
bool isKnownAttributeEffectsKey(std::string_view key) { return isKnownKey<AttributeEffects>(key); }
bool isKnownWeatherRulesKey(std::string_view key) { return isKnownKey<WeatherRules>(key); }

}  // namespace bw
