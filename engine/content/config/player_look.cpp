// Stand-in readers of the sections declared in player_look.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/player_look.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readPlayerLook(const ordered_json& value, PlayerLook& target, const ReadContext& context, std::string_view path) {
    (void)target;
    checkSectionIsObject(value, context, path);
}

}  // namespace bw
