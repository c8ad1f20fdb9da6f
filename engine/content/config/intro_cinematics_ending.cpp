// Stand-in readers of the sections declared in intro_cinematics_ending.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/intro_cinematics_ending.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readIntroCardList(const ordered_json& value, std::vector<IntroCard>& target, const ReadContext& context,
                       std::string_view path) {
    (void)target;
    checkSectionIsArray(value, context, path);
}

void readCinematicList(const ordered_json& value, std::vector<Cinematic>& target, const ReadContext& context,
                       std::string_view path) {
    (void)target;
    checkSectionIsArray(value, context, path);
}

void readEndingSlideList(const ordered_json& value, std::vector<EndingSlide>& target, const ReadContext& context,
                         std::string_view path) {
    (void)target;
    checkSectionIsArray(value, context, path);
}

}  // namespace bw
