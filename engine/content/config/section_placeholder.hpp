// Stand-in readers for config.json sections whose records are not written yet: the section's key is
// already known to the root (so it never warns as a typo) and its value's JSON type is checked, but
// nothing inside it is read. Each section's own reader replaces its stand-in.
#pragma once

#include <string_view>

#include "render/schema/schema.hpp"

namespace bw {

inline void checkSectionIsObject(const ordered_json& value, const ReadContext& context, std::string_view path) {
    if (!value.is_object()) reportTypeMismatch(context, path, "an object", value);
}

inline void checkSectionIsArray(const ordered_json& value, const ReadContext& context, std::string_view path) {
    if (!value.is_array()) reportTypeMismatch(context, path, "an array", value);
}

}  // namespace bw
