// The diagnostics list: its one-line text form, counting, searching and appending.
#include <gtest/gtest.h>

#include "schema/diagnostics.hpp"

namespace bw {
namespace {

// Checks the list that collects errors and warnings, first the text of a single entry and then the
// list as a whole. Entries must keep the order they were reported in, since other tests compare
// complete lists of lines. A small mixed list made by one helper serves both the counting and the
// appending tests.
TEST(DiagnosticText, LeavesOutEmptyFileAndPathWithTheirSeparators) {
    struct Case {
        const char* name;
        Diagnostic entry;
        const char* text;
    };
    const Case cases[] = {
        {"bare error", {Severity::Error, "", "", "invalid JSON (syntax error)"}, "error: invalid JSON (syntax error)"},
        {"bare warning", {Severity::Warning, "", "", "unknown key, ignored (typo?)"},
         "warning: unknown key, ignored (typo?)"},
        {"file only: one separator", {Severity::Warning, "fonts/a.json", "", "m"}, "warning: fonts/a.json: m"},
        {"path only", {Severity::Error, "", "glyphs[3].advance", "m"}, "error: glyphs[3].advance: m"},
        {"both", {Severity::Error, "a.json", "x", "m"}, "error: a.json: x: m"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.entry.toText(), c.text) << c.name;
}

// Severities alternate, so a list that grouped errors apart from warnings would fail the index
// checks.
Diagnostics twoErrorsThreeWarnings() {
    Diagnostics list;
    list.warning("f", "a", "w1");
    list.error("f", "b", "e1");
    list.warning("f", "c", "w2");
    list.error("g", "d", "e2");
    list.warning("g", "e", "w3");
    return list;
}

TEST(Diagnostics, CountsAndKeepsReportOrder) {
    const Diagnostics list = twoErrorsThreeWarnings();
    EXPECT_EQ(list.errorCount(), 2u);
    EXPECT_EQ(list.warningCount(), 3u);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0], (Diagnostic{Severity::Warning, "f", "a", "w1"}));
    EXPECT_EQ(list[3], (Diagnostic{Severity::Error, "g", "d", "e2"}));
    EXPECT_EQ(Diagnostics{}.warningCount(), 0u);
}

TEST(Diagnostics, ContainsTextSearchesMessagesAndPathsButNotFiles) {
    Diagnostics list;
    list.error("secret.json", "items[2].count", "number 3000000000 is out of range");
    struct Case {
        const char* text;
        bool found;
    };
    // Empty text matches as soon as there is an entry to search, but not in an empty list, as
    // checked below. "secret" occurs in the file name alone, and "Out of range" fails because case
    // counts.
    const Case cases[] = {
        {"", true}, {"out of range", true}, {"items[2]", true}, {"secret", false}, {"Out of range", false},
    };
    for (const auto& c : cases) EXPECT_EQ(list.containsText(c.text), c.found) << c.text;
    EXPECT_FALSE(Diagnostics{}.containsText(""));
    EXPECT_FALSE(Diagnostics{}.containsText("x"));
}

TEST(Diagnostics, AppendCopiesEveryEntryInOrderAndLeavesTheSourceAlone) {
    Diagnostics target;
    target.error("t", "", "first");
    const Diagnostics source = twoErrorsThreeWarnings();
    target.append(source);
    ASSERT_EQ(target.size(), 6u);
    EXPECT_EQ(target[0].message, "first");
    // The target's own entry holds index 0, so the source's entry i lands at i + 1.
    for (std::size_t i = 0; i < source.size(); ++i) EXPECT_EQ(target[i + 1], source[i]);
    EXPECT_EQ(source.size(), 5u);
    target.append(target);  // appending itself doubles it rather than looping
    // 6 + 6 = 12: the number to copy must be settled before the list starts growing.
    EXPECT_EQ(target.size(), 12u);
}

}  // namespace
}  // namespace bw
