// Stand-in readers of the sections declared in town_train.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/town_train.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readTownConfig(const ordered_json& value, TownConfig& target, const ReadContext& context, std::string_view path) {
    (void)target;
    checkSectionIsObject(value, context, path);
}

void readTrainConfig(const ordered_json& value, TrainConfig& target, const ReadContext& context, std::string_view path) {
    (void)target;
    checkSectionIsObject(value, context, path);
}

}  // namespace bw
