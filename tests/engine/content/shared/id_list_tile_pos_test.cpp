// Id lists and grid positions as the content records read and validate them.
#include <gtest/gtest.h>

#include "tests/engine/content/shared/read_cases.hpp"

namespace bw::test {
namespace {

// A holder as content records declare them: an id list with a non-empty default, a position and
// an optional position.
struct Placement {
    // Not empty by default, so the cases can tell a list that was emptied from one left alone: []
    // must clear it, while a mismatch such as "a" must leave {"default"}.
    std::vector<std::string> tags = {"default"};
    TilePos pos;
    std::optional<TilePos> start;

    bool operator==(const Placement&) const = default;

    // The keys given here are the last part of the expected paths, as in p.tags. The reference
    // kind on the id list is what makes validation look its elements up as items.
    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idListField(&Placement::tags, "tags", "Tags").ref(RefKind::Item));
        visit(field(&Placement::pos, "pos", "Position"));
        visit(field(&Placement::start, "start", "Start"));
    }
};

// Gives the generic readObject the argument order that runReadCases calls: value, target, context,
// path.
void readPlacement(const ordered_json& value, Placement& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

TEST(IdListAndTilePos, Read) {
    // A case without an expect function must leave the target as it started, which is Placement{}
    // unless a start function is given. Position {5, 6} and cell {1, 1} are set that way, since a
    // kept or replaced value could not be told from a default otherwise.
    const std::vector<ReadCase<Placement>> cases = {
        {"empty array empties a non-empty default", R"({"tags": []})", [](Placement& p) { p.tags.clear(); }},
        {"string instead of a list", R"({"tags": "a"})", {}, {mismatchLine("p.tags", "an array", "string")}},
        {"object instead of a list", R"({"tags": {}})", {}, {mismatchLine("p.tags", "an array", "object")}},
        {"number instead of a list", R"({"tags": 1})", {}, {mismatchLine("p.tags", "an array", "number")}},
        {"null instead of a list", R"({"tags": null})", {}, {mismatchLine("p.tags", "an array", "null")}},
        {"non-string element keeps its index as an empty id", R"({"tags": ["a", 3, "b"]})",
         [](Placement& p) { p.tags = {"a", "", "b"}; }, {mismatchLine("p.tags[1]", "an id string", "number")}},
        {"ids kept as written, duplicates too", R"({"tags": ["Big Hat", "x", "x"]})",
         [](Placement& p) { p.tags = {"Big Hat", "x", "x"}; }},
        {"position with only x", R"({"pos": {"x": 4}})", [](Placement& p) { p.pos = {4, 0}; }},
        {"position with an extra key", R"({"pos": {"x": 1, "z": 9, "y": 2}})", [](Placement& p) { p.pos = {1, 2}; },
         {warningLine("p.pos.z")}},
        {"position as an array", R"({"pos": [1, 2]})", {}, {mismatchLine("p.pos", "an object", "array")},
         [](Placement& p) { p.pos = {5, 6}; }},
        {"coordinates are not limited", R"({"pos": {"x": -7, "y": 2147483647}})",
         [](Placement& p) { p.pos = {-7, 2147483647}; }},
        {"optional position null", R"({"start": null})", [](Placement& p) { p.start.reset(); }, {},
         [](Placement& p) { p.start = TilePos{1, 1}; }},
        {"optional position not an object: a fresh cell", R"({"start": true})",
         [](Placement& p) { p.start = TilePos{}; }, {mismatchLine("p.start", "an object", "boolean")},
         [](Placement& p) { p.start = TilePos{1, 1}; }},
    };
    runReadCases<Placement>(readPlacement, cases, "p");
}

TEST(IdListAndTilePos, Validate) {
    Placement p;
    // One element per outcome: rope is known, the empty id passes, Rope fails the syntax rule and
    // gets no second line about being unknown, and ghost is well formed but not known to the
    // resolver.
    p.tags = {"rope", "", "Rope", "ghost"};
    // The position adds no line to the expected list, even at these coordinates.
    p.pos = {-100000, 100000};
    FakeResolver refs({{RefKind::Item, "rope"}});
    // The list's own row applies to each element: an empty id in a list that is not required passes.
    const std::vector<std::string> expected = {
        errorLine("p.tags[2]", "'Rope' is not a valid id (lowercase a-z, 0-9, '_' and '.')"),
        errorLine("p.tags[3]", "unknown item 'ghost'"),
    };
    EXPECT_EQ(validationLines(p, &refs, "p"), expected);
}

}  // namespace
}  // namespace bw::test
