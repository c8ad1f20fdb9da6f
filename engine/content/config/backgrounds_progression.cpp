// Stand-in readers of the sections declared in backgrounds_progression.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/backgrounds_progression.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readBackgroundList(const ordered_json& value, std::vector<Background>& target, const ReadContext& context,
                        std::string_view path) {
    (void)target;
    checkSectionIsArray(value, context, path);
}

void readProgression(const ordered_json& value, Progression& target, const ReadContext& context, std::string_view path) {
    (void)target;
    checkSectionIsObject(value, context, path);
}

}  // namespace bw
