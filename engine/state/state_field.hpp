// Field-list rows for the member types that only the game state has: player indices (one byte),
// clock ticks and generator words (64 bits), lists of entity ids and an optional player index.
// Content never holds them and no state is ever read back, so they are custom rows with a write
// function and no reader; all of them are written as unsigned JSON numbers (a uint64 at or above
// 2^63 stays positive).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "schema/field.hpp"
#include "schema/json_text.hpp"
#include "schema/json_text_out.hpp"

namespace bw {

template <class M>
concept StateUnsigned = std::is_same_v<M, std::uint8_t> || std::is_same_v<M, std::uint64_t> ||
                        std::is_same_v<M, std::optional<std::uint8_t>> ||
                        std::is_same_v<M, std::vector<std::uint32_t>>;

// The JSON of one such member; an optional is only handed over when present.
template <StateUnsigned M>
ordered_json writeUnsignedMember(const M& value) {
    if constexpr (std::is_same_v<M, std::optional<std::uint8_t>>) {
        return ordered_json(static_cast<std::uint64_t>(*value));
    } else if constexpr (std::is_same_v<M, std::vector<std::uint32_t>>) {
        ordered_json out = ordered_json::array();
        for (const std::uint32_t v : value) out.push_back(static_cast<std::uint64_t>(v));
        return out;
    } else {
        return ordered_json(static_cast<std::uint64_t>(value));
    }
}

// Its text, the bytes of the value's dump: every state has several of these per record.
template <StateUnsigned M>
void writeUnsignedText(const M& value, JsonTextOut& out) {
    if constexpr (std::is_same_v<M, std::optional<std::uint8_t>>) {
        out.value(static_cast<std::uint64_t>(*value));
    } else if constexpr (std::is_same_v<M, std::vector<std::uint32_t>>) {
        out.openArray();
        for (const std::uint32_t v : value) {
            out.item();
            out.value(static_cast<std::uint64_t>(v));
        }
        out.closeArray();
    } else {
        out.value(static_cast<std::uint64_t>(value));
    }
}

template <class R, StateUnsigned M>
constexpr auto unsignedField(M R::*member, std::string_view key, std::string_view label) {
    FieldInfo info;
    info.key = key;
    info.label = label;
    return Field<R, M, kind::Custom<M>>{info, member,
                                        kind::Custom<M>{nullptr, &writeUnsignedMember<M>, &writeUnsignedText<M>}};
}

}  // namespace bw
