// Field-list rows for the member types that only the game state has: player indices (one byte),
// clock ticks and generator words (64 bits), lists of entity ids and an optional player index.
// Content never holds them and no state is ever read back, so they have no reader of their own:
// they are custom rows without a read function, and the state's writer writes them by their type.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "render/schema/field.hpp"

namespace bw {

template <class M>
concept StateUnsigned = std::is_same_v<M, std::uint8_t> || std::is_same_v<M, std::uint64_t> ||
                        std::is_same_v<M, std::optional<std::uint8_t>> ||
                        std::is_same_v<M, std::vector<std::uint32_t>>;

template <class R, StateUnsigned M>
constexpr auto unsignedField(M R::*member, std::string_view key, std::string_view label) {
    FieldInfo info;
    info.key = key;
    info.label = label;
    return Field<R, M, kind::Custom<M>>{info, member, kind::Custom<M>{nullptr}};
}

}  // namespace bw
