// Key paths name one value of a document: keys joined by dots, array indices in brackets
// ("glyphs[3].advance"); the root is the empty path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bw {

// "parent.key", or the key alone under the root.
std::string joinKeyPath(std::string_view parent, std::string_view key);

// "parent[index]", or "[index]" under the root.
std::string indexKeyPath(std::string_view parent, std::uint64_t index);

}  // namespace bw
