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

// The paths of the members of one record, or of the elements of one list, built in one buffer that
// each call overwrites: a reader that walks many children pays for one string, not one per child.
// A view stays valid until the next call or the builder's end.
class ChildPathBuilder {
public:
    explicit ChildPathBuilder(std::string_view parent) : parent_(parent) {}

    // joinKeyPath(parent, key); under the root, the key itself (no copy).
    std::string_view key(std::string_view key);
    // indexKeyPath(parent, index).
    std::string_view index(std::uint64_t index);

private:
    // Makes text_ the parent and the separator, once, so each child only rewrites its own part.
    void startChild(char separator);

    std::string_view parent_;
    std::string text_;            // the parent, the separator, then the child's part
    std::size_t prefixSize_ = 0;  // the parent and the separator; 0 until the first child
};

}  // namespace bw
