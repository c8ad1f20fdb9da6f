// The `intro`, `cinematics` and `ending` sections of config.json: intro cards, short films and the
// ending slides.
//
// TO BE FILLED: until these records get their field lists, the root only checks the section's JSON
// type (see section_placeholder.hpp). Give each type its members and a static reflect, and make
// its reader the generic one.
#pragma once

#include <string_view>
#include <vector>

#include "render/schema/schema.hpp"

namespace bw {

struct IntroCard {
    bool operator==(const IntroCard&) const = default;
};

struct Cinematic {
    bool operator==(const Cinematic&) const = default;
};

struct EndingSlide {
    bool operator==(const EndingSlide&) const = default;
};

void readIntroCardList(const ordered_json& value, std::vector<IntroCard>& target, const ReadContext& context,
                       std::string_view path);
void readCinematicList(const ordered_json& value, std::vector<Cinematic>& target, const ReadContext& context,
                       std::string_view path);
void readEndingSlideList(const ordered_json& value, std::vector<EndingSlide>& target, const ReadContext& context,
                         std::string_view path);

}  // namespace bw
