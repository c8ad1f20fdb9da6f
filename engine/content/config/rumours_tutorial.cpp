// Stand-in readers of the sections declared in rumours_tutorial.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/rumours_tutorial.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readRumourList(const ordered_json& value, std::vector<Rumour>& target, const ReadContext& context,
                    std::string_view path) {
    (void)target;
    checkSectionIsArray(value, context, path);
}

void readTutorialTipList(const ordered_json& value, std::vector<TutorialTip>& target, const ReadContext& context,
                         std::string_view path) {
    (void)target;
    checkSectionIsArray(value, context, path);
}

}  // namespace bw
