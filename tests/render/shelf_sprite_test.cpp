// Shelf packing of atlas rectangles and finding sprites by id.
#include <gtest/gtest.h>

#include "render/shelf_pack.hpp"
#include "render/sprite_atlas.hpp"

namespace bw {
namespace {

// Checks packAtlasShelves on small inputs worked out by hand, and findSprite on a short list of
// ids. The packer takes named sizes, a page width and a page height, where 0 sets no limit, and
// returns nothing when an item can't fit on an empty page.
TEST(PackAtlasShelves, PlacesTallestFirstOnePixelApart) {
    const auto packed = packAtlasShelves({{"c", 4, 2}, {"b", 4, 4}, {"a", 4, 4}}, 10, 0);
    ASSERT_TRUE(packed);
    // Sorted a, b, c: a and b share the first shelf, c starts the next one below the gap.
    EXPECT_EQ(packed->positions, (std::vector<std::pair<int, int>>{{0, 5}, {5, 0}, {0, 0}}));
    EXPECT_EQ(packed->pages, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(packed->pageCount, 1);
    EXPECT_EQ(packed->width, 10);
    EXPECT_EQ(packed->height, 8) << "used height 7, rounded up to a power of two";
}

TEST(PackAtlasShelves, StartsPagesWhenFullAndRefusesItemsThatNeverFit) {
    const auto paged = packAtlasShelves({{"a", 8, 6}, {"b", 8, 6}, {"c", 8, 3}}, 10, 8);
    ASSERT_TRUE(paged);
    EXPECT_EQ(paged->pages, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(paged->positions, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(paged->pageCount, 3);
    // The tallest page uses 6, rounded up to 8; the last uses 3 and would give 4.
    EXPECT_EQ(paged->height, 8) << "the tallest page counts, not the last";

    const auto empty = packAtlasShelves({}, 16, 0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->pageCount, 1);
    EXPECT_EQ(empty->height, 1);

    EXPECT_FALSE(packAtlasShelves({{"wide", 11, 1}}, 10, 0));
    EXPECT_FALSE(packAtlasShelves({{"tall", 1, 9}}, 10, 8));
}

TEST(FindSprite, FindsExactIdsOnlyInByteOrder) {
    SpriteAtlas atlas;
    // Added in ascending order of unsigned bytes; as signed values 0xC3 would come first. Keep new
    // ids in that order.
    for (const char* id : {"cover", "cover.big", "ui.logo", "\xC3\xA9t\xC3\xA9"}) atlas.sprites.push_back({id});
    ASSERT_NE(findSprite(atlas, "cover.big"), nullptr);
    EXPECT_EQ(findSprite(atlas, "cover.big")->id, "cover.big");
    EXPECT_EQ(findSprite(atlas, "cover")->id, "cover");
    EXPECT_NE(findSprite(atlas, "\xC3\xA9t\xC3\xA9"), nullptr) << "bytes above 0x7f sort last";
    // "ui" sorts right before "ui.logo", so taking the nearest id without comparing it would
    // wrongly match.
    EXPECT_EQ(findSprite(atlas, "ui"), nullptr) << "a prefix is not a match";
    EXPECT_EQ(findSprite(atlas, ""), nullptr);
    EXPECT_EQ(findSprite(SpriteAtlas{}, "cover"), nullptr);
}

}  // namespace
}  // namespace bw
