// The direction an actor or a decoration faces, one byte, written by name.
#pragma once

#include <cstdint>
#include <string_view>

#include "render/schema/field.hpp"

namespace bw {

enum class Facing : std::uint8_t { North, East, South, West };

template <>
struct EnumNames<Facing> {
    static constexpr std::string_view names[] = {"north", "east", "south", "west"};
};

}  // namespace bw
