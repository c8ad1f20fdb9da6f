// Where a node sits in a content editor's graph view: a dialogue node's and a quest stage's `pos`.
// Only editors look at it; any whole numbers will do, negative ones included.
#pragma once

#include <cstdint>
#include <string_view>

#include "schema/schema.hpp"

namespace bw {

struct EditorPos {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const EditorPos&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&EditorPos::x, "x", "X"));
        visit(field(&EditorPos::y, "y", "Y"));
    }
};

void readEditorPos(const ordered_json& value, EditorPos& target, const ReadContext& context, std::string_view path);

}  // namespace bw
