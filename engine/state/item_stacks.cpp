// Counting, adding, removing and weighing item stacks. Sums run in 64 bits and are clamped, so an
// inventory of valid content, however heavy, never overflows.
#include "engine/state/item_stacks.hpp"

#include <algorithm>
#include <limits>

#include "engine/content/clamped_int32.hpp"
#include "engine/content/db/content_db.hpp"
#include "engine/state/equipment_slots.hpp"

namespace bw {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The plain sum, left for the callers to clamp. Counts below 0 are summed as they stand: stacks of
// 5 and -2 give 3.
std::int64_t total(const std::vector<KitItem>& stacks, std::string_view item) {
    std::int64_t sum = 0;  // overflowing would take 2^32 stacks of INT32_MAX: more than memory holds
    for (const KitItem& stack : stacks)
        if (stack.item == item) sum += stack.count;
    return sum;
}

}  // namespace

std::int32_t countItem(const std::vector<KitItem>& stacks, std::string_view item) {
    return clampedInt32(total(stacks, item));
}

std::int32_t countTagged(const ContentDB& db, const Kit& kit, std::string_view tag) {
    std::int64_t sum = 0;
    for (const KitItem& stack : kit.items) {
        const ItemDef* def = db.findItem(stack.item);
        // The tag is only looked for, so an item that lists it twice still adds its count once.
        if (def && std::find(def->tags.begin(), def->tags.end(), tag) != def->tags.end()) sum += stack.count;
    }
    return clampedInt32(sum);
}

std::int32_t roomFor(const std::vector<KitItem>& stacks, std::string_view item) {
    // A total past INT32_MAX leaves no room rather than a negative one; a total below 0 would
    // leave more than INT32_MAX, which the upper bound keeps within the cast.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(kInt32Max - total(stacks, item), 0, kInt32Max));
}

void addItems(std::vector<KitItem>& stacks, const ContentDB& db, std::string_view item, std::int32_t n) {
    if (n <= 0) return;
    const ItemDef* def = db.findItem(item);
    // At least 1, or the appending loop below would take nothing off `left` and never end.
    const std::int64_t size = def ? std::clamp(def->stackSize, kMinStackSize, kMaxStackSize) : 1;
    // A total below 0 counts as 0 here. When the stacks already hold INT32_MAX or more, `left` is
    // 0 or less and neither loop adds anything.
    std::int64_t left = std::min<std::int64_t>(n, kInt32Max - std::max<std::int64_t>(0, total(stacks, item)));
    for (KitItem& stack : stacks) {
        if (left <= 0) break;
        if (stack.item != item || stack.count >= size) continue;
        const std::int64_t add = std::min(size - stack.count, left);
        stack.count = static_cast<std::int32_t>(stack.count + add);
        left -= add;
    }
    // With a stack size of 10, adding 15 to a stack of 7 first fills it with 3; the 12 left over
    // become new stacks of 10 and 2.
    while (left > 0) {
        const std::int64_t add = std::min(size, left);
        stacks.push_back(KitItem{std::string(item), static_cast<std::int32_t>(add)});
        left -= add;
    }
}

void takeOneFromFirstStack(std::vector<KitItem>& stacks, std::string_view item) {
    const auto first = std::find_if(stacks.begin(), stacks.end(), [&](const KitItem& stack) { return stack.item == item; });
    if (first == stacks.end()) return;
    if (first->count <= 1)
        stacks.erase(first);
    else
        --first->count;
}

std::int32_t removeItems(std::vector<KitItem>& stacks, std::string_view item, std::int32_t n) {
    if (n <= 0 || stacks.empty()) return 0;
    std::int64_t taken = 0;
    // Walking backwards, an erase shifts only stacks already visited, so the lower indices stay
    // valid. Taking 4 from stacks of 5 and 3 erases the last and leaves 4 in the first.
    for (std::size_t i = stacks.size(); i-- > 0 && taken < n;) {
        KitItem& stack = stacks[i];
        if (stack.item != item) continue;
        const std::int64_t wanted = n - taken;
        // A stack of 0 or fewer holds nothing to take: counted in, it would make the answer smaller
        // than what was really taken, even negative.
        const std::int64_t take = std::clamp<std::int64_t>(stack.count, 0, wanted);
        taken += take;
        if (stack.count <= wanted)
            stacks.erase(stacks.begin() + static_cast<std::ptrdiff_t>(i));
        else
            stack.count = static_cast<std::int32_t>(stack.count - take);
    }
    return clampedInt32(taken);
}

void unequipMissing(Kit& kit) {
    // Pointers, so that clearing changes the kit's own slots. The check reads `items`, so it
    // belongs after the stacks have changed.
    for (std::string* slot : {&kit.weapon, &kit.armor, &kit.head, &kit.trinket})
        if (!slot->empty() && countItem(kit.items, *slot) == 0) slot->clear();
}

void reequipChangedOutOf(const ContentDB& db, Kit& kit) {
    for (const std::string& id : kit.changedOutOf) {
        const ItemDef* def = db.findItem(id);
        if (!def || !def->equip) continue;
        std::string& slot = slotItem(kit, *def->equip);
        // The slot gets only the id; the stack stays in `items`. Of two ids for the same slot, the
        // earlier one still carried wins, since the later finds the slot filled.
        if (slot.empty() && countItem(kit.items, id) > 0) slot = id;
    }
    kit.changedOutOf.clear();
}

std::int32_t itemsWeight(const std::vector<KitItem>& stacks, const ContentDB& db) {
    std::int64_t sum = 0;
    for (const KitItem& stack : stacks) {
        // The count is widened before multiplying, so the product is worked out in 64 bits. 3
        // pieces of weight 25 and 2 of weight 10 give 95.
        if (const ItemDef* def = db.findItem(stack.item))
            sum = saturatedSum(sum, static_cast<std::int64_t>(stack.count) * def->weight);
    }
    return clampedInt32(sum);
}

}  // namespace bw
