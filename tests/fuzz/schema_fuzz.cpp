// Reads arbitrary bytes as JSON text and then as records of every field kind: nothing may crash,
// throw, leak or recurse without bound, and written JSON must parse back to the same value. A record
// read from anything, written and read again, reads into an equal record, saying nothing but
// "nested too deeply" (a refused record past the depth limit stays in its list as {}).
// fuzz links: bw_schema
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "schema/schema.hpp"
#include "tests/schema/sample_records.hpp"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bw;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Diagnostics diagnostics;
    const auto value = parseJsonText(text, diagnostics, "fuzz.json");
    if (!value) {
        require(diagnostics.size() == 1 && diagnostics.errorCount() == 1);
        return 0;
    }
    require(diagnostics.empty());

    const std::string compact = dumpJsonCompact(*value);
    Diagnostics again;
    const auto reparsed = parseJsonText(compact, again, "fuzz.json");
    require(reparsed.has_value() && *reparsed == *value);
    (void)dumpJsonPretty(*value);

    const ReadContext context{diagnostics, "fuzz.json"};
    sample::Everything everything;
    readObject(*value, everything, context, "");
    std::vector<sample::Check> checks;
    readArray(*value, checks, context, "checks");
    std::optional<sample::Weather> weather;
    readOptional(*value, weather, context, "weather");
    TilePos pos;
    readTilePos(*value, pos, context, "pos");
    std::vector<std::string> ids;
    readIdList(*value, ids, context, "ids");

    for (const auto& entry : diagnostics) require(entry.file == "fuzz.json" && !entry.message.empty());

    Diagnostics rereading;
    sample::Everything reread;
    readObject(writeRecord(everything), reread, {rereading, "written.json"}, "");
    require(reread == everything);
    std::vector<sample::Check> rereadChecks;
    readArray(writeRecordList(checks), rereadChecks, {rereading, "written.json"}, "checks");
    require(rereadChecks == checks);
    for (const auto& entry : rereading) require(entry.message == kTooDeepMessage);
    (void)diagnostics.containsText("range");
    return 0;
}
