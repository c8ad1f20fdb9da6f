// Temporary: proves the schema headers compile together.
#include <gtest/gtest.h>

#include "render/schema/schema.hpp"
#include "render/schema/schema_testing.hpp"

namespace {
// Reads a small self-nesting type from JSON through its reflect function and compares the
// diagnostics with exact lines.
enum class Mood : std::uint8_t { Calm, Cross };
}
// A specialization has to sit in a namespace enclosing bw, so the unnamed namespace is closed
// around it.
template <> struct bw::EnumNames<Mood> { static constexpr std::string_view names[] = {"calm", "cross"}; };
namespace {
struct Node {
    std::string id;
    std::int32_t n = 1;
    std::vector<Node> kids;
    std::optional<Mood> mood;
    bw::TilePos at;
    template <class V>
    static constexpr void reflect(V&& v) {
        v(bw::idField(&Node::id, "id", "ID").required().ref(bw::RefKind::Item));
        v(bw::field(&Node::n, "n", "N").range(1, 5));
        v(bw::field(&Node::kids, "kids", "Kids"));
        v(bw::field(&Node::mood, "mood", "Mood"));
        v(bw::customField(&Node::at, "at", "At", bw::readTilePos));
    }
};
TEST(Smoke, Reads) {
    bw::Diagnostics d;
    auto j = bw::parseJsonText(R"({"id":"a","kids":[{"n":3},{"zz":1}],"mood":"cross"})", d, "f");
    ASSERT_TRUE(j);
    Node n;
    bw::readObject(*j, n, bw::ReadContext{d, "f"}, "");
    EXPECT_EQ(n.kids.size(), 2u);
    // The unknown key costs one warning, and its kid is still kept. Neither kid has an id, yet the
    // exact list holds no line about that.
    EXPECT_EQ(bw::diagnosticLines(d), std::vector<std::string>{"warning: f: kids[1].zz: unknown key, ignored (typo?)"});
    bw::Diagnostics e;
    Node m;
    bw::readObject(bw::nullsDocument<Node>(), m, bw::ReadContext{e, "f"}, "");
    EXPECT_EQ(bw::diagnosticLines(e), bw::diagnosticLines(bw::expectedNullDiagnostics<Node>("f")));
    // One entry for each v call in reflect; a new field changes this number.
    EXPECT_EQ(bw::fieldInfosOf<Node>().size(), 5u);
}
}  // namespace
