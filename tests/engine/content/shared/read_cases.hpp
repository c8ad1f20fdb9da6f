// Table-driven reading and validation for the shared record tests: a case is a JSON text, what
// the record must hold afterwards (as a change to a starting record) and the exact diagnostics
// lines, which carry severity, file, path and message in report order.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/field_checks.hpp"
#include "schema/schema_testing.hpp"

namespace bw::test {

inline constexpr std::string_view kFile = "content/sample.json";

template <class T>
struct ReadCase {
    const char* name;                     // the fault the case catches
    const char* json;                     // the value handed to the reader
    std::function<void(T&)> expect = {};  // applied to the starting value gives the expected one
    std::vector<std::string> diagnostics = {};
    std::function<void(T&)> start = {};  // the target before reading; default: T{}
};

// "error: content/sample.json: <path>: <message>"
inline std::string errorLine(std::string_view path, std::string_view message) {
    std::string line = "error: " + std::string(kFile) + ": ";
    if (!path.empty()) line += std::string(path) + ": ";
    return line + std::string(message);
}
inline std::string warningLine(std::string_view path, std::string_view message = "unknown key, ignored (typo?)") {
    return "warning: " + std::string(kFile) + ": " + std::string(path) + ": " + std::string(message);
}
inline std::string mismatchLine(std::string_view path, std::string_view expected, std::string_view got) {
    return errorLine(path, "expected " + std::string(expected) + ", got " + std::string(got));
}

inline ordered_json parseCaseJson(const char* text) { return ordered_json::parse(text); }

// Reads every case with `read` at `path` and compares the value and the diagnostics.
template <class T, class Reader>
void runReadCases(Reader read, const std::vector<ReadCase<T>>& cases, std::string_view path) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        T target{};
        if (c.start) c.start(target);
        T expected = target;
        if (c.expect) c.expect(expected);
        Diagnostics got;
        read(parseCaseJson(c.json), target, ReadContext{got, kFile}, path);
        EXPECT_EQ(diagnosticLines(got), c.diagnostics);
        EXPECT_TRUE(target == expected);
    }
}

// A resolver that knows a fixed set of (kind, id) and remembers every question.
class FakeResolver : public RefResolver {
public:
    explicit FakeResolver(std::set<std::pair<RefKind, std::string>> known = {}) : known_(std::move(known)) {}
    bool exists(RefKind kind, std::string_view id) const override {
        asked.emplace_back(kind, std::string(id));
        return known_.count({kind, std::string(id)}) > 0;
    }
    mutable std::vector<std::pair<RefKind, std::string>> asked;

private:
    std::set<std::pair<RefKind, std::string>> known_;
};

// Validates `record` at `path` and gives the diagnostics lines.
template <class R>
std::vector<std::string> validationLines(const R& record, const RefResolver* refs, std::string_view path = "") {
    Diagnostics got;
    validateFields(record, ValidationContext{refs, &got, kFile}, path);
    return diagnosticLines(got);
}

// Reads a document that must read cleanly.
template <class R, class Reader>
R readClean(Reader read, const char* json) {
    R target{};
    Diagnostics got;
    read(parseCaseJson(json), target, ReadContext{got, kFile}, "");
    EXPECT_EQ(diagnosticLines(got), std::vector<std::string>{});
    return target;
}

// Null in every key gives one error per field, worded by its kind, in list order; the record
// keeps its defaults (optionals take null as "absent").
template <class R, class Reader>
void expectNullsReadInListOrder(Reader read) {
    Diagnostics got;
    R target{};
    read(nullsDocument<R>(), target, ReadContext{got, kFile}, "rec");
    EXPECT_EQ(diagnosticLines(got), diagnosticLines(expectedNullDiagnostics<R>(kFile, "rec")));
    EXPECT_TRUE(target == R{});
}

}  // namespace bw::test
