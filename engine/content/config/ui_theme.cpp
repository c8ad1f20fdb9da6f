// Reader of the interface theme: the generic record reader over the field list in ui_theme.hpp.
#include "engine/content/config/ui_theme.hpp"

namespace bw {

void readUiTheme(const ordered_json& value, UiTheme& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

bool isKnownUiThemeKey(std::string_view key) { return isKnownKey<UiTheme>(key); }

}  // namespace bw
