// Test helpers shared by the sections of config.json: the presentation fixture read once per test,
// and the null check of one record through its named reader.
#pragma once

#include <string>
#include <string_view>

#include "tests/engine/content/config/config_reading.hpp"

namespace bw::test {

// presentation_full.json sets every key of these sections to a value unlike its default.
inline ConfigRead readPresentationFixture() { return readConfigText(configFixture("presentation_full.json")); }

template <class R>
using RecordReader = void (*)(const ordered_json&, R&, const ReadContext&, std::string_view);

// Reading {"key": null, ...} through `read` gives one error per field in list order, each worded by
// the field's kind, and leaves the record at R{}: catches a mistyped key, a wrong kind or order, and
// a named reader that reads some other record.
template <class R>
void expectNullsReportInListOrder(RecordReader<R> read, std::string_view path) {
    SCOPED_TRACE(std::string(path));
    Diagnostics got;
    R record;
    read(nullsDocument<R>(), record, ReadContext{got, "config.json"}, path);
    EXPECT_EQ(diagnosticLines(got), diagnosticLines(expectedNullDiagnostics<R>("config.json", path)));
    EXPECT_EQ(record, R{});
}

}  // namespace bw::test
