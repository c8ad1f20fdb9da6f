// The tag of a variant alternative as a compile-time number: commands and events are read by the
// game program by these numbers, so code names them by type and never writes the number out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <variant>

namespace bw {

template <class T, class Variant>
struct VariantTag;

template <class T, class... Alternatives>
struct VariantTag<T, std::variant<Alternatives...>> {
    static_assert((std::is_same_v<T, Alternatives> + ...) == 1, "T must be exactly one alternative of the variant");
    static constexpr std::uint32_t value = [] {
        constexpr bool matches[] = {std::is_same_v<T, Alternatives>...};
        std::uint32_t index = 0;
        while (!matches[index]) ++index;
        return index;
    }();
};

}  // namespace bw
