// Readers of config.json's root record and its `game` section: the generic record reader over the
// field lists in game_config.hpp, which hand each section to the reader of its type.
#include "engine/content/config/game_config.hpp"

namespace bw {

void readGameConfig(const ordered_json& value, GameConfig& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readGameInfo(const ordered_json& value, GameInfo& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

bool isKnownGameConfigKey(std::string_view key) { return isKnownKey<GameConfig>(key); }
bool isKnownGameInfoKey(std::string_view key) { return isKnownKey<GameInfo>(key); }

}  // namespace bw
