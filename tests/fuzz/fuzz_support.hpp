// What the content fuzzers share: a check that ends the run on a broken promise, and a resolver
// that answers both ways.
#pragma once

#include <cstdlib>
#include <string_view>

#include "engine/content/ref_resolver.hpp"

namespace bw::fuzz {

inline void require(bool condition) {
    if (!condition) std::abort();
}

// Knows every id of even length, so both answers occur.
class EvenResolver : public RefResolver {
public:
    bool exists(RefKind, std::string_view id) const override { return id.size() % 2 == 0; }
};

}  // namespace bw::fuzz
