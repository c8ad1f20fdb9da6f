// JSON text written token by token: each string, number and nesting against the library's own
// dump of the same value, and the text handed over in pieces adding up to the whole.
#include "schema/json_text_out.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace bw {
namespace {

// Runs `write` on a new writer and returns the whole text. The parameter is a plain function
// pointer, so the lambdas passed here must capture nothing.
std::string written(JsonLayout layout, void (*write)(JsonTextOut&)) {
    JsonTextOut out(layout);
    write(out);
    return out.take();
}

TEST(JsonTextOut, StringsAreEscapedAsTheLibraryEscapesThem) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Built one character at a time because the first one is the zero byte, at which a string made
    // from a literal would end.
    std::string controls;
    for (char c = 0; c < 0x20; ++c) controls += c;
    // The names say what each text is for. The limits sit side by side: f4 8f bf bf is U+10FFFF,
    // the last code point there is, while f4 90 80 80 would be the one after it and counts as
    // invalid. For the invalid texts the point is how many bytes each replacement stands for.
    const Case cases[] = {
        {"empty", ""},
        {"plain", "dock_gate-2"},
        {"every control character", controls},
        {"quote, backslash, slash and DEL", "\"a\\b/c\x7f"},
        {"two, three and four byte UTF-8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\xb5 \xf4\x8f\xbf\xbf"},
        {"UTF-8 beside escapes", "\xc3\xa9\n\xc3\xa9\t\""},
        {"a stray continuation byte", "a\x80z"},
        {"a lead byte cut short at the end", "ab\xe2\x82"},
        {"a lead byte cut short before ASCII", "\xe2\x82z"},
        {"an overlong form", "\xc0\x80\xe0\x80\x80"},
        {"a surrogate", "\xed\xa0\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80 \xf5\x80\x80\x80"},
        {"0xff alone", "\xff"},
        {"invalid among controls", "\x01\xff\n"},
    };
    for (const Case& c : cases) {
        JsonTextOut out(JsonLayout::Compact);
        out.value(c.text);
        EXPECT_EQ(out.take(), dumpJsonCompact(ordered_json(c.text))) << c.name;
    }
}

TEST(JsonTextOut, NumbersAndBooleansAsTheLibraryWritesThem) {
    JsonTextOut out(JsonLayout::Compact);
    // Filled in step with `out`, so each number is compared with the library's print of the same
    // number.
    ordered_json same = ordered_json::array();
    out.openArray();
    // The smallest 64-bit value has no positive counterpart in its type, so code that negates
    // before printing digits would overflow on it.
    const std::int64_t signedCases[] = {0, -1, 7, std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::max()};
    for (const std::int64_t v : signedCases) {
        // Each array element is announced with item() before its value is written, the first one
        // included; object members are announced by their key instead.
        out.item();
        out.value(v);
        same.push_back(v);
    }
    // The largest value here lies above the signed range and would come out as -1 if it were
    // treated as signed.
    const std::uint64_t unsignedCases[] = {0, 10, std::numeric_limits<std::uint64_t>::max()};
    for (const std::uint64_t v : unsignedCases) {
        out.item();
        out.value(v);
        same.push_back(v);
    }
    out.item();
    out.value(std::numeric_limits<std::int32_t>::min());
    same.push_back(std::numeric_limits<std::int32_t>::min());
    out.item();
    // A bool converts to an integer without a word from the compiler, so this checks that `true`
    // is printed and not 1.
    out.value(true);
    same.push_back(true);
    out.item();
    out.value(false);
    same.push_back(false);
    out.closeArray();
    EXPECT_EQ(out.take(), dumpJsonCompact(same));
}

TEST(JsonTextOut, NestingInBothForms) {
    // Holds the shapes where commas and line breaks are easily misplaced: empty containers as
    // members and as elements, an object inside an array inside an object, and a member that
    // follows a closed container.
    const ordered_json value = ordered_json::parse(
        R"({"a":{},"b":[],"c":[[],{}],"d":{"e":[1,{"f":"g"}]},"k\"ey":{"h":[{"i":null,"j":2.5}]}})");
    // The calls follow `value` from left to right, so the two must be changed together.
    const auto write = [](JsonTextOut& out) {
        out.openObject();
        out.key("a");
        out.openObject();
        out.closeObject();
        out.plainKey("b");
        out.openArray();
        out.closeArray();
        out.plainKey("c");
        out.openArray();
        out.item();
        out.openArray();
        out.closeArray();
        out.item();
        out.openObject();
        out.closeObject();
        out.closeArray();
        out.plainKey("d");
        out.openObject();
        out.plainKey("e");
        out.openArray();
        out.item();
        out.value(std::int32_t{1});
        out.item();
        out.openObject();
        out.key("f");
        out.value("g");
        out.closeObject();
        out.closeArray();
        out.closeObject();
        out.key("k\"ey");  // a key that needs escaping goes through `key`
        // A ready JSON value placed one level down: in the pretty form its lines must be indented
        // from this depth, not from the margin.
        out.json(ordered_json::parse(R"({"h":[{"i":null,"j":2.5}]})"));
        out.closeObject();
    };
    EXPECT_EQ(written(JsonLayout::Compact, write), dumpJsonCompact(value));
    EXPECT_EQ(written(JsonLayout::Pretty, write), dumpJsonPretty(value));
    // A single value with no container around it still gets the closing newline of the pretty
    // form.
    EXPECT_EQ(written(JsonLayout::Pretty, [](JsonTextOut& out) { out.value("top"); }), "\"top\"\n");
}

// Text far longer than the writer's buffer, with single strings longer than it too: the pieces
// handed over add up to the text kept whole, and a writer made for the measured length gives it.
TEST(JsonTextOut, PiecesAddUpToTheWholeText) {
    const auto write = [](JsonTextOut& out) {
        out.openArray();
        for (int i = 0; i < 30000; ++i) {
            out.item();
            out.openObject();
            out.plainKey("n");
            out.value(std::int32_t{i});
            out.plainKey("s");
            // Thirty of the strings, at 0, 1000 and so on up to 29000, are 200000 characters long.
            // The others contain a newline, so escaping also happens wherever a piece happens to
            // end.
            out.value(i % 1000 == 0 ? std::string(200000, 'x') : "line\n" + std::to_string(i));
            out.closeObject();
        }
        out.closeArray();
    };
    for (const JsonLayout layout : {JsonLayout::Compact, JsonLayout::Pretty}) {
        std::vector<std::string> pieces;
        // The piece is a view that owns no characters, so its text is copied before the callback
        // returns.
        JsonTextOut piecewise(layout, [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
        write(piecewise);
        // Ends the piecewise text; the pieces may be joined only after this.
        piecewise.finish();
        std::string joined;
        for (const std::string& piece : pieces) joined += piece;
        const std::string whole = written(layout, write);
        // A writer that handed over everything in one go would pass the comparison below, so the
        // number of pieces is checked as well.
        EXPECT_GT(pieces.size(), 10u);
        EXPECT_EQ(joined, whole);
        JsonTextOut measured(layout, whole.size());
        write(measured);
        EXPECT_EQ(measured.take(), whole);
    }
}

}  // namespace
}  // namespace bw
