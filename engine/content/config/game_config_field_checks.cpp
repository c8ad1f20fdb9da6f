// The field walk of a whole config.json.
#include "engine/content/config/game_config_field_checks.hpp"

namespace bw {

void validateGameConfigFields(const GameConfig& config, const ValidationContext& context, std::string_view path) {
    validateFields(config, context, path);
}

}  // namespace bw
