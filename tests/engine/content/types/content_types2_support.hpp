// Helpers for the tests of dialogue, item, faction, death-style, quest, world-state, achievement and
// survey-map records, on top of the shared reading cases: a record's list as keys, one row of it,
// and the baseline every record's list must meet (nulls in list order, `{}` as the default).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/engine/content/shared/read_cases.hpp"
#include "schema/schema.hpp"

namespace bw::test {

// A record type with the named reader that reads it, for typed tests over many records.
template <class R, auto Read>
struct Named {
    using Record = R;
    static constexpr auto read = Read;
};

// The keys of R's list, in list order.
template <Reflected R>
std::vector<std::string> listKeys() {
    std::vector<std::string> keys;
    for (const auto& info : fieldInfosOf<R>()) keys.emplace_back(info.key);
    return keys;
}

// The row of R's list with this key; an empty row, and a failure, when there is none.
template <Reflected R>
FieldInfo listRow(std::string_view key) {
    for (const auto& info : fieldInfosOf<R>())
        if (info.key == key) return info;
    ADD_FAILURE() << "no field " << key;
    return {};
}

// The keys whose member in `record` still equals a default-made record's: after reading a
// document that sets every key, this must be empty.
template <Reflected R>
std::vector<std::string> keysStillAtDefault(const R& record) {
    std::vector<std::string> keys;
    const R fresh{};
    R::reflect([&](const auto& row) {
        if (row.of(record) == row.of(fresh)) keys.emplace_back(row.info.key);
    });
    return keys;
}

// A default-made T changed by `change`: an expected record without spelling out every member.
template <class T, class Change>
T made(Change change) {
    T record{};
    change(record);
    return record;
}

// Reads a document that sets every key: no diagnostics, no member left at its default.
template <Reflected R, class Reader>
R readEveryKey(Reader read, const char* json) {
    R record = readClean<R>(read, json);
    EXPECT_EQ(keysStillAtDefault(record), std::vector<std::string>{});
    return record;
}

}  // namespace bw::test
