// Overriding records through their field lists, over a record with every field kind: each member
// an override names is replaced whole by what its reader makes of the value on a default-made
// member, the rest stay, and reading's findings (depth included) are those of reading the record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema/field_overrides.hpp"
#include "schema/schema_testing.hpp"
#include "tests/schema/sample_records.hpp"

namespace bw::sample {
namespace {

using Lines = std::vector<std::string>;

// Compares applyFieldOverrides with plain reading: the same JSON is read into a default-made
// record, and both the values and the findings must agree. The stored record here differs from a
// default one in many members, so a leftover from it is visible. Findings pass through
// diagnosticLines, which lets the tests compare text and order together. An error leaves the
// stored record wholly unchanged.
Everything stored() {
    Everything e;
    e.id = "barrel";
    e.name = "Barrel";
    e.level = 9;
    e.hidden = true;
    e.tags = {"wood"};
    e.stacks = {{"nail", 4}};
    e.spare = Stack{"knife", 2};
    e.limit = 5;
    e.when.var = "v";
    e.when.gte = 3;
    e.extra = ordered_json::parse(R"({"a": 1})");
    e.home = {1, 2};
    return e;
}

// Gives the reference result, starting from a default-made record with an empty path; the caller's
// lines are replaced, not added to.
Everything read(const ordered_json& document, Lines& lines) {
    Diagnostics diagnostics;
    Everything record;
    readObject(document, record, {diagnostics, "f.json"}, "");
    lines = diagnosticLines(diagnostics);
    return record;
}

TEST(ApplyFieldOverrides, EveryOverridableKindIsReplacedAsItsReaderReadsIt) {
    const ordered_json overrides = ordered_json::parse(R"({
      "name": "Keg", "level": 2, "colour": 7, "hidden": false, "weather": "storm", "tags": ["iron"],
      "lines": ["a"], "steps": [1, 2], "at": {"x": 3}, "stacks": [{"item": "rope"}], "spare": null,
      "limit": 8, "forecast": "clear", "contents": [], "note": "n", "when": {"gte": 1},
      "extra": [1], "home": {"y": 4}})");
    Lines lines;
    Everything expected = read(overrides, lines);
    ASSERT_EQ(lines, Lines{});
    // The overrides do not name id, so the stored one has to survive; it is the one member taken
    // from the stored record.
    expected.id = "barrel";
    Diagnostics diagnostics;
    EXPECT_EQ(applyFieldOverrides(stored(), overrides, diagnostics, "f.json", "p"), expected);
    EXPECT_EQ(diagnosticLines(diagnostics), Lines{});
    // The stored check had var "v" and gte 3; var is gone because the override gives gte alone.
    EXPECT_EQ(expected.when, (Check{{}, {}, "", 1})) << "a nested record is replaced, not merged";
    // Override y is 4 and x is 7, not the stored 1.
    EXPECT_EQ(expected.home, (TilePos{7, 4})) << "a custom member starts from the default-made record's";
}

TEST(ApplyFieldOverrides, ReadingFindingsAreThoseOfReadingTheRecordUnderTheOverridesPath) {
    // Nested one level deeper than reading takes, counted from the record as in a whole file.
    ordered_json deep = ordered_json::object();
    // Builds from the inside out: a turn wraps the previous value in an object holding a
    // one-element array.
    for (std::uint32_t i = 0; i < kMaxReadDepth; ++i) deep = ordered_json{{"all", ordered_json::array({deep})}};
    const ordered_json overrides = {{"when", deep}, {"level", 2}, {"stacks", {{{"item", 1}, {"typo", 0}}}}};
    Lines whole;
    read(overrides, whole);
    ASSERT_EQ(whole.size(), 3u);

    Diagnostics diagnostics;
    // The valid level of 2 is dropped as well, and the stored 9 stays: overrides apply together or
    // not at all.
    EXPECT_EQ(applyFieldOverrides(stored(), overrides, diagnostics, "f.json", "p"), stored());
    Lines prefixed;
    for (const std::string& line : whole) {
        const std::size_t colon = line.find(": f.json: ");
        // The separator ": f.json: " is 10 characters long, so "error: f.json: level: ..." becomes
        // "error: f.json: p.level: ...". This needs findings that have a path.
        prefixed.push_back(line.substr(0, colon + 10) + "p." + line.substr(colon + 10));
    }
    EXPECT_EQ(diagnosticLines(diagnostics), prefixed);
}

TEST(ApplyFieldOverrides, KeysThatAreNotOverridableAreSkippedAndReportedFirst) {
    Diagnostics diagnostics;
    const Everything result = applyFieldOverrides(
        stored(), ordered_json::parse(R"({"level": "x", "id": "other", "nmae": "y"})"), diagnostics, "f.json", "");
    EXPECT_EQ(result, stored());
    // Level stands first in the JSON but is reported last, since keys are checked before values
    // are read.
    EXPECT_EQ(diagnosticLines(diagnostics), (Lines{"error: f.json: id: not an overridable field",
                                                   "error: f.json: nmae: not an overridable field",
                                                   "error: f.json: level: expected an integer, got string"}));
    EXPECT_TRUE(isOverridableField<Everything>("home"));
    EXPECT_FALSE(isOverridableField<Everything>("id"));
    // x is a key inside a position value, not a field of the record itself.
    EXPECT_FALSE(isOverridableField<Everything>("x"));
}

}  // namespace
}  // namespace bw::sample
