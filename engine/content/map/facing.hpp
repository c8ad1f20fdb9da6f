// The way a placed thing faces: objects and NPCs stand facing one of four directions, and a zone
// along a hull or wall names the way hanging decorations face.
#pragma once

#include <cstdint>
#include <string_view>

#include "schema/schema.hpp"

namespace bw {

enum class Facing : std::uint8_t { North, East, South, West };

template <>
struct EnumNames<Facing> {
    static constexpr std::string_view names[] = {"north", "east", "south", "west"};
};

void readFacing(const ordered_json& value, Facing& target, const ReadContext& context, std::string_view path);

}  // namespace bw
