// The field checks (range, id, required text), the names of reference kinds, and the validating
// walk over a record's field list.
#include <gtest/gtest.h>

#include <limits>

#include "engine/content/field_checks.hpp"
#include "tests/engine/content/shared/read_cases.hpp"

namespace bw::test {
namespace {

// Runs one check against a fresh Diagnostics and returns what it reported as lines. The context
// holds a pointer to the local collector and is itself a temporary, so a check must not keep
// either after it returns. Leaving out refs means validating without a resolver.
std::vector<std::string> run(const std::function<void(const ValidationContext&)>& check,
                             const RefResolver* refs = nullptr) {
    Diagnostics got;
    check(ValidationContext{refs, &got, kFile});
    return diagnosticLines(got);
}

TEST(RefKindName, NamesEveryKindAndFallsBackToReference) {
    // Plain integers pin the numeric value of each kind, so inserting a kind in the middle of the
    // enum shifts the names and fails here. 15 and 255 lie past the last named kind and must fall
    // back to "reference", the same text that 0 gives.
    const std::vector<std::pair<int, std::string_view>> cases = {
        {0, "reference"},  {1, "tile"},       {2, "object"},       {3, "map"},
        {4, "palette"},    {5, "palette colour"}, {6, "attribute"}, {7, "skill"},
        {8, "perk"},       {9, "NPC template"}, {10, "world-state variable"}, {11, "dialogue"},
        {12, "item"},      {13, "quest"},     {14, "faction"},     {15, "reference"},
        {255, "reference"},
    };
    for (const auto& [value, name] : cases) {
        EXPECT_EQ(refKindName(static_cast<RefKind>(value)), name) << value;
    }
}

TEST(CheckIntRange, ReportsEachLimitOnItsOwn) {
    struct Case {
        const char* name;
        // An empty optional means there is no limit on that side, which is different from a limit
        // of 0.
        std::optional<std::int64_t> min, max;
        // 64 bits wide, so values of signed and unsigned 32-bit members both fit without changing
        // sign.
        std::int64_t value;
        std::vector<std::string> lines;
    };
    // The two limits are inclusive and tested independently. With min 5 and max 3, the value 4 is
    // below one and above the other, so both lines appear, the lower limit first.
    const std::vector<Case> cases = {
        {"below min", 1, {}, 0, {errorLine("a.b", "must be at least 1")}},
        {"above max", {}, 10, 11, {errorLine("a.b", "must be at most 10")}},
        {"max itself passes", {}, 10, 10, {}},
        {"min itself passes", 1, 10, 1, {}},
        {"negative limit keeps its sign", -50, {}, -51, {errorLine("a.b", "must be at least -50")}},
        {"min above max reports both, at least first", 5, 3, 4,
         {errorLine("a.b", "must be at least 5"), errorLine("a.b", "must be at most 3")}},
        {"no limits never report", {}, {}, std::numeric_limits<std::int32_t>::min(), {}},
        // An unsigned member past 2^31 must not wrap to a negative number and slip under a max.
        {"unsigned above 2^31 is compared as itself", 0, 2147483647, 4294967295LL,
         {errorLine("a.b", "must be at most 2147483647")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FieldInfo info{.key = "b", .label = "B", .min = c.min, .max = c.max};
        // The path in the message comes from the last argument, not from the key in info: the key
        // is "b" while the lines name "a.b".
        EXPECT_EQ(run([&](const ValidationContext& ctx) { checkIntRange(c.value, info, ctx, "a.b"); }), c.lines);
    }
}

TEST(CheckId, SyntaxRequiredAndReference) {
    // Starts with the closing quote, so a row writes the opening quote and the id in front: "'9mm"
    // + badSyntax gives the whole message.
    const std::string badSyntax = "' is not a valid id (lowercase a-z, 0-9, '_' and '.')";
    struct Case {
        const char* name;
        std::string id;
        bool required;
        RefKind kind;
        bool withResolver;
        std::vector<std::string> lines;
        // Number of times the resolver must be asked. It separates an id that passed a lookup from
        // one that was never looked up, which the diagnostics alone cannot show.
        std::size_t lookups;
    };
    // The rows follow the stages of the check, each of which ends it: an empty id is reported only
    // if required, then bad syntax is reported, and a lookup happens only for an id with valid
    // syntax, a kind other than None and a resolver at hand. Thus "Knife" gives one syntax line
    // and no lookup, while "ghost" as an NPC template is asked for once and reported as unknown.
    const std::vector<Case> cases = {
        {"empty required id", "", true, RefKind::Item, true, {errorLine("p", "required id is empty")}, 0},
        {"empty optional id is not looked up", "", false, RefKind::Item, true, {}, 0},
        {"one letter", "a", false, RefKind::None, true, {}, 0},
        {"digits, underscores, dots after a letter", "k9_x.y.0", false, RefKind::None, true, {}, 0},
        {"upper-case start", "Knife", false, RefKind::Item, true, {errorLine("p", "'Knife" + badSyntax)}, 0},
        {"digit start", "9mm", false, RefKind::Item, true, {errorLine("p", "'9mm" + badSyntax)}, 0},
        {"underscore start", "_x", false, RefKind::Item, true, {errorLine("p", "'_x" + badSyntax)}, 0},
        {"dot start", ".x", false, RefKind::Item, true, {errorLine("p", "'.x" + badSyntax)}, 0},
        {"hyphen", "a-b", false, RefKind::Item, true, {errorLine("p", "'a-b" + badSyntax)}, 0},
        {"blank", "a b", false, RefKind::Item, true, {errorLine("p", "'a b" + badSyntax)}, 0},
        {"upper case later", "aB", false, RefKind::Item, true, {errorLine("p", "'aB" + badSyntax)}, 0},
        {"accented letter", "caf\xC3\xA9", false, RefKind::Item, true, {errorLine("p", "'caf\xC3\xA9" + badSyntax)}, 0},
        {"kind none is never looked up", "ghost", true, RefKind::None, true, {}, 0},
        {"no resolver: syntax only", "ghost", true, RefKind::NpcTemplate, false, {}, 0},
        {"unknown NPC template", "ghost", true, RefKind::NpcTemplate, true,
         {errorLine("p", "unknown NPC template 'ghost'")}, 1},
        {"known id passes", "knife", true, RefKind::Item, true, {}, 1},
        {"known id of another kind is unknown", "knife", false, RefKind::Perk, true,
         {errorLine("p", "unknown perk 'knife'")}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each row so that asked holds the lookups of this row only. It knows
        // "knife" as an item, and the perk row relies on the same id being unknown under another
        // kind.
        FakeResolver refs({{RefKind::Item, "knife"}});
        FieldInfo info{.key = "p", .label = "P", .required = c.required, .refKind = c.kind};
        EXPECT_EQ(run([&](const ValidationContext& ctx) { checkId(c.id, info, ctx, "p"); },
                      c.withResolver ? &refs : nullptr),
                  c.lines);
        EXPECT_EQ(refs.asked.size(), c.lookups);
        if (c.lookups == 1) {
            // The resolver must be asked with the field's own kind and the id unaltered.
            EXPECT_EQ(refs.asked[0], std::make_pair(c.kind, c.id));
        }
    }
}

// Only a text of length zero counts as empty. A single blank passes, so the check does not trim.
TEST(CheckRequiredString, OnlyAnEmptyRequiredTextReports) {
    const FieldInfo required{.key = "name", .label = "Name", .required = true};
    const FieldInfo optional{.key = "name", .label = "Name"};
    EXPECT_EQ(run([&](const ValidationContext& c) { checkRequiredString("", required, c, "x[2].name"); }),
              std::vector<std::string>{errorLine("x[2].name", "required field is empty")});
    EXPECT_EQ(run([&](const ValidationContext& c) { checkRequiredString("", optional, c, "name"); }),
              std::vector<std::string>{});
    EXPECT_EQ(run([&](const ValidationContext& c) { checkRequiredString(" ", required, c, "name"); }),
              std::vector<std::string>{});
}

// A record with one member of every kind the validator meets.
enum class Mood : std::uint8_t { Calm, Cross };

}  // namespace
}  // namespace bw::test

// A specialisation has to be declared in a namespace that encloses the template, which is why
// bw::test is closed before it and reopened after it. Mood sits in an unnamed namespace but can
// still be named as bw::test::Mood within this source file. The specialisation must come before
// the code that first uses the names of Mood.
template <>
struct bw::EnumNames<bw::test::Mood> {
    // Listed in the order of the enumerators, calm for 0 and cross for 1.
    static constexpr std::string_view names[] = {"calm", "cross"};
};

namespace bw::test {
namespace {

// The nested record, used in Sheet as a list element, an optional, a plain member and a custom
// field. One type in four places shows that the walk applies the same checks wherever a record is
// nested.
struct Part {
    std::string id;
    // The default lies within the range 1 to 5.
    std::int32_t n = 1;

    bool operator==(const Part&) const = default;

    // Calls the visitor once per field. The order of the calls decides the order of the
    // diagnostics, so id is reported before n.
    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&Part::id, "id", "ID").required().ref(RefKind::Item));
        visit(field(&Part::n, "n", "N").range(1, 5));
    }
};

void readPart(const ordered_json& value, Part& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// The defaults form a valid record as long as the resolver knows the map "camp" and the item
// "knife". Each test starts from them and spoils chosen members, so a default that broke a rule
// would add lines to several tests.
struct Sheet {
    std::int32_t level = 1;
    // Unsigned, so that it can hold values above the largest signed 32-bit number.
    std::uint32_t big = 0;
    std::string home = "camp";
    std::string name = "Ann";
    bool flag = false;
    Mood mood = Mood::Calm;
    std::optional<Mood> lastMood = Mood::Calm;
    std::vector<std::string> tags = {"knife"};
    std::vector<std::string> lines = {"hello"};
    std::vector<std::int32_t> steps;
    std::vector<Part> parts = {Part{"knife", 1}};
    std::optional<Part> spare = Part{"knife", 1};
    // Absent by default and not required; its lower limit matters only once a value is present.
    std::optional<std::int32_t> limit;
    Part main{"knife", 1};
    Part custom{"knife", 1};
    ordered_json extra;

    // Lists the fields in the order in which the tests expect their diagnostics and lookups.
    // Moving a line changes those expectations even though the record itself stays the same.
    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&Sheet::level, "level", "Level").range(1, 10));
        visit(field(&Sheet::big, "big", "Big").atMost(2147483647));
        visit(idField(&Sheet::home, "home", "Home").required().ref(RefKind::Map));
        visit(textField(&Sheet::name, "name", "Name").required());
        visit(field(&Sheet::flag, "flag", "Flag"));
        visit(field(&Sheet::mood, "mood", "Mood"));
        // On an optional, required means that a value must be present; otherwise the field is
        // reported as missing.
        visit(field(&Sheet::lastMood, "lastMood", "Last mood").required());
        // A required list without elements gives one line for the list itself. Elements are
        // checked one by one under their index, including the lookup of each id.
        visit(idListField(&Sheet::tags, "tags", "Tags").required().ref(RefKind::Item));
        visit(textListField(&Sheet::lines, "lines", "Lines").required());
        // The range applies to each number in the list, not to its length.
        visit(field(&Sheet::steps, "steps", "Steps").range(0, 3));
        visit(field(&Sheet::parts, "parts", "Parts").required());
        visit(field(&Sheet::spare, "spare", "Spare").required());
        visit(field(&Sheet::limit, "limit", "Limit").atLeast(0));
        visit(field(&Sheet::main, "main", "Main"));
        visit(customField(&Sheet::custom, "custom", "Custom", readPart));
        visit(field(&Sheet::extra, "extra", "Extra"));
    }
};

TEST(FieldValidator, AValidRecordGivesNothingAndLooksUpEveryReference) {
    FakeResolver refs({{RefKind::Map, "camp"}, {RefKind::Item, "knife"}});
    EXPECT_EQ(validationLines(Sheet{}, &refs, "sheet"), std::vector<std::string>{});
    // home, tags[0], parts[0].id, spare.id, main.id, custom.id: in list order, depth first.
    const std::vector<std::pair<RefKind, std::string>> asked = {
        {RefKind::Map, "camp"},   {RefKind::Item, "knife"}, {RefKind::Item, "knife"},
        {RefKind::Item, "knife"}, {RefKind::Item, "knife"}, {RefKind::Item, "knife"}};
    // Compares the whole sequence, so a skipped, repeated or reordered lookup fails even when no
    // diagnostic results.
    EXPECT_EQ(refs.asked, asked);
}

TEST(FieldValidator, EmptyRecordReportsRequiredAndLimitsInListOrder) {
    Sheet sheet;
    sheet.level = 0;
    sheet.home.clear();
    sheet.name.clear();
    sheet.lastMood.reset();
    sheet.tags.clear();
    sheet.lines.clear();
    sheet.parts.clear();
    sheet.spare.reset();
    // Breaks the lower limit of n here and the upper one in custom, so that both sides are seen
    // through a nested record.
    sheet.main = Part{"", 0};
    sheet.custom = Part{"", 6};
    // No lines for steps and limit: the list is empty and the optional absent, but neither is
    // required. With no path given, top-level fields appear under their bare key, and nested ones
    // as main.id.
    const std::vector<std::string> expected = {
        errorLine("level", "must be at least 1"),
        errorLine("home", "required id is empty"),
        errorLine("name", "required field is empty"),
        errorLine("lastMood", "required field is missing"),
        errorLine("tags", "must not be empty"),
        errorLine("lines", "must not be empty"),
        errorLine("parts", "must not be empty"),
        errorLine("spare", "required field is missing"),
        errorLine("main.id", "required id is empty"),
        errorLine("main.n", "must be at least 1"),
        errorLine("custom.id", "required id is empty"),
        errorLine("custom.n", "must be at most 5"),
    };
    EXPECT_EQ(validationLines(sheet, nullptr), expected);
}

TEST(FieldValidator, ListElementsAndOptionalsAreCheckedAtTheirOwnPaths) {
    Sheet sheet;
    // Fits the unsigned member but exceeds the maximum of 2147483647. Taken as a signed 32-bit
    // number it would be -294967296 and slip under that limit.
    sheet.big = 4000000000u;
    // One element for each outcome in turn: known, empty, badly written, and well written but
    // unknown. An error in one element must not end the walk over the rest.
    sheet.tags = {"knife", "", "Bad", "rope"};
    sheet.lines = {"a", ""};
    sheet.steps = {0, 4, -1};
    // The first part is valid, so both lines must carry index 1, one for the unknown id and one
    // for the number.
    sheet.parts = {Part{"knife", 1}, Part{"rope", 9}};
    sheet.spare = Part{"x y", 1};
    sheet.limit = -3;
    // Knows the defaults left in home, main and custom, which therefore add nothing to the
    // expected lines.
    FakeResolver refs({{RefKind::Map, "camp"}, {RefKind::Item, "knife"}});
    const std::vector<std::string> expected = {
        errorLine("s.big", "must be at most 2147483647"),
        errorLine("s.tags[1]", "required id is empty"),
        errorLine("s.tags[2]", "'Bad' is not a valid id (lowercase a-z, 0-9, '_' and '.')"),
        errorLine("s.tags[3]", "unknown item 'rope'"),
        errorLine("s.lines[1]", "required field is empty"),
        errorLine("s.steps[1]", "must be at most 3"),
        errorLine("s.steps[2]", "must be at least 0"),
        errorLine("s.parts[1].id", "unknown item 'rope'"),
        errorLine("s.parts[1].n", "must be at most 5"),
        errorLine("s.spare.id", "'x y' is not a valid id (lowercase a-z, 0-9, '_' and '.')"),
        errorLine("s.limit", "must be at least 0"),
    };
    EXPECT_EQ(validationLines(sheet, &refs, "s"), expected);
}

// The ids are unknown but well written, so they could fail only in a lookup. Passing a null
// resolver must skip that step for single ids, id lists and nested records alike.
TEST(FieldValidator, WithoutResolverNothingIsLookedUp) {
    Sheet sheet;
    sheet.home = "nowhere";
    sheet.tags = {"ghost"};
    sheet.parts = {Part{"ghost", 1}};
    EXPECT_EQ(validationLines(sheet, nullptr), std::vector<std::string>{});
}

}  // namespace
}  // namespace bw::test
