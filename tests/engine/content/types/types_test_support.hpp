// Helpers for the content type tests: read a JSON text through a named reader into a default-made
// record, and compare the outcome (the record and the diagnostics as "error: file: path: message"
// lines) with a table case that says what must change from the default.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"
#include "schema/schema_testing.hpp"

namespace bw::types_test {

inline constexpr std::string_view kFile = "thing.json";

inline ordered_json parseOrFail(std::string_view text) {
    Diagnostics parse;
    auto value = parseJsonText(text, parse, kFile);
    EXPECT_TRUE(value.has_value()) << "fixture is not JSON: " << text;
    return value.value_or(ordered_json{});
}

template <class R>
using Reader = void (*)(const ordered_json&, R&, const ReadContext&, std::string_view);

template <class R>
struct ReadOutcome {
    R record{};
    std::vector<std::string> lines;
};

template <class R>
ReadOutcome<R> readText(Reader<R> reader, std::string_view text) {
    ReadOutcome<R> out;
    Diagnostics diagnostics;
    reader(parseOrFail(text), out.record, ReadContext{diagnostics, kFile}, "");
    out.lines = diagnosticLines(diagnostics);
    return out;
}

inline std::string error(std::string_view path, std::string_view message) {
    return "error: " + std::string(kFile) + ": " + std::string(path) + ": " + std::string(message);
}
inline std::string warning(std::string_view path, std::string_view message) {
    return "warning: " + std::string(kFile) + ": " + std::string(path) + ": " + std::string(message);
}
inline std::string unknownKey(std::string_view path) { return warning(path, kUnknownKeyMessage); }

// One row of an edge-case table: the document, the diagnostics it must give in order, and how the
// record must differ from a default-made one (nothing, when `change` is empty).
template <class R>
struct ReadCase {
    const char* name;
    const char* json;
    std::vector<std::string> lines;
    std::function<void(R&)> change;
};

template <class R>
void expectCases(Reader<R> reader, const std::vector<ReadCase<R>>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = readText(reader, c.json);
        R expected{};
        if (c.change) c.change(expected);
        EXPECT_EQ(got.lines, c.lines);
        EXPECT_TRUE(got.record == expected);
    }
}

// The keys of R's list whose member in `record` still equals a default-made record's.
template <Reflected R>
std::vector<std::string> keysLeftAtDefault(const R& record) {
    std::vector<std::string> keys;
    const R fresh{};
    R::reflect([&](const auto& row) {
        if (row.of(record) == row.of(fresh)) keys.emplace_back(row.info.key);
    });
    return keys;
}

// The row of R's list with this key; an empty row (and a test failure) when there is none.
template <Reflected R>
FieldInfo rowOf(std::string_view key) {
    for (const auto& info : fieldInfosOf<R>())
        if (info.key == key) return info;
    ADD_FAILURE() << "no field " << key;
    return {};
}

// A table row written as the tables read: Row("moveCost", "Move cost (%)").range(100, 1000).info
struct Row {
    FieldInfo info;
    Row(std::string_view key, std::string_view label) {
        info.key = key;
        info.label = label;
    }
    Row notOverridable() const {
        return with([](FieldInfo& i) { i.notOverridable = true; });
    }
    Row required() const {
        return with([](FieldInfo& i) { i.required = true; });
    }
    Row omitIfDefault() const {
        return with([](FieldInfo& i) { i.omitIfDefault = true; });
    }
    Row atLeast(std::int64_t low) const {
        return with([low](FieldInfo& i) { i.min = low; });
    }
    Row range(std::int64_t low, std::int64_t high) const {
        return with([=](FieldInfo& i) {
            i.min = low;
            i.max = high;
        });
    }
    Row ref(RefKind kind) const {
        return with([kind](FieldInfo& i) { i.refKind = kind; });
    }
    Row help(const char* text) const {
        return with([text](FieldInfo& i) { i.help = text; });
    }

private:
    template <class Change>
    Row with(Change change) const {
        Row copy = *this;
        change(copy.info);
        return copy;
    }
};

inline std::vector<std::string> keysOf(const std::vector<FieldInfo>& infos) {
    std::vector<std::string> keys;
    for (const auto& info : infos) keys.emplace_back(info.key);
    return keys;
}

}  // namespace bw::types_test
