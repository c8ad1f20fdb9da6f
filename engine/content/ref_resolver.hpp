// The question validation asks of loaded content: does an id of this kind exist? The content
// database answers it; the field checks only ever read it, and may be given none.
#pragma once

#include <string_view>

#include "schema/field_info.hpp"

namespace bw {

class RefResolver {
public:
    virtual ~RefResolver() = default;

    // Whether an entry of `kind` with exactly this id (byte for byte) is loaded. Adds no
    // diagnostics, changes nothing, never fails; a kind it doesn't know answers false.
    virtual bool exists(RefKind kind, std::string_view id) const = 0;
};

}  // namespace bw
