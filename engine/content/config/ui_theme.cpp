// Stand-in readers of the sections declared in ui_theme.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/ui_theme.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readUiTheme(const ordered_json& value, UiTheme& target, const ReadContext& context, std::string_view path) {
    (void)target;
    checkSectionIsObject(value, context, path);
}

}  // namespace bw
