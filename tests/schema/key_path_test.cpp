// Key paths: joining keys and indices, and the builder that writes a record's or a list's child
// paths into one buffer.
#include <gtest/gtest.h>

#include "schema/key_path.hpp"

namespace bw {
namespace {

TEST(ChildPathBuilder, GivesWhatJoinAndIndexGive) {
    for (std::string_view parent : {"", "a", "nodes[2].choices", "very.long.parent.path.that.needs.the.heap"}) {
        ChildPathBuilder paths(parent);
        for (std::string_view key : {"id", "x", "a_much_longer_key_than_fits_inline"})
            EXPECT_EQ(paths.key(key), joinKeyPath(parent, key)) << parent << " " << key;
        for (std::uint64_t index : {0ull, 7ull, 10ull, 18446744073709551615ull})
            EXPECT_EQ(paths.index(index), indexKeyPath(parent, index)) << parent << " " << index;
        EXPECT_EQ(paths.key("back"), joinKeyPath(parent, "back")) << parent;  // keys again after indices
    }
}

}  // namespace
}  // namespace bw
