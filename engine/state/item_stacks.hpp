// Stack arithmetic of inventories and containers: counting, adding in stacks of the item's size,
// removing from the last stack back, putting clothes back on, and the weight carried.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/content/shared/kit.hpp"

namespace bw {

class ContentDB;

// The stack size every item keeps to, whatever a hand-made record says.
inline constexpr std::int32_t kMinStackSize = 1;
inline constexpr std::int32_t kMaxStackSize = 9999;

// How many of the item the stacks hold together, clamped to the int32 range.
std::int32_t countItem(const std::vector<KitItem>& stacks, std::string_view item);

// How many carried pieces have the tag: the counts of the stacks whose item the content defines with
// it, clamped to the int32 range. Stacks of unknown items, the equipped slots and the water add nothing.
std::int32_t countTagged(const ContentDB& db, const Kit& kit, std::string_view tag);

// How many more of the item the stacks can take before their total reaches INT32_MAX: a move
// between two holders takes no more than this, so what can't be added stays where it was.
std::int32_t roomFor(const std::vector<KitItem>& stacks, std::string_view item);

// Tops up the item's stacks that hold fewer than its stack size, in list order, then appends full
// stacks and a last partial one. n <= 0 adds nothing; the item's total never passes INT32_MAX (the
// rest is not added). An item the content lacks stacks one to a stack.
void addItems(std::vector<KitItem>& stacks, const ContentDB& db, std::string_view item, std::int32_t n);

// Takes up to n of the item from the last stack back, erasing the stacks it empties; returns how
// many it took (less than n when there were not that many). A stack of 0 or fewer that it comes to
// gives nothing and is erased.
std::int32_t removeItems(std::vector<KitItem>& stacks, std::string_view item, std::int32_t n);

// Takes one of the item from its first stack (the one in hand), erasing that stack when it held 1
// or fewer; nothing when no stack holds the item.
void takeOneFromFirstStack(std::vector<KitItem>& stacks, std::string_view item);

// Empties each slot (weapon, armour, head, trinket) whose item is no longer carried, so nothing is
// worn or held that was given away, taken or used up.
void unequipMissing(Kit& kit);

// Puts each item of `changedOutOf` back into its empty slot when it is still carried, then empties
// `changedOutOf`, whether or not everything went back on.
void reequipChangedOutOf(const ContentDB& db, Kit& kit);

// count x weight over the stacks of known items, in tenths of a kilogram, clamped to the int32 range.
std::int32_t itemsWeight(const std::vector<KitItem>& stacks, const ContentDB& db);

}  // namespace bw
