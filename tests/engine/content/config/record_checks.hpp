// Test helper for a record's field list: reading a document with every key set to null must give one
// error per field in list order, worded by the field's kind, and leave the record fresh. Catches a
// mistyped key, a wrong kind, a wrong order and a missing or extra row (with the field count).
#pragma once

#include <cstddef>
#include <string_view>

#include <gtest/gtest.h>

#include "render/schema/schema_testing.hpp"

namespace bw::test {

template <Reflected R>
void expectNullsRefusedInListOrder(std::string_view path, std::size_t fieldCount) {
    SCOPED_TRACE(path);
    Diagnostics got;
    R record;
    readObject(nullsDocument<R>(), record, ReadContext{got, "config.json"}, path);
    EXPECT_EQ(diagnosticLines(got), diagnosticLines(expectedNullDiagnostics<R>("config.json", path)));
    EXPECT_EQ(record, R{});
    EXPECT_EQ(fieldInfosOf<R>().size(), fieldCount);
}

}  // namespace bw::test
