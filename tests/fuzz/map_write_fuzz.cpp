// Arbitrary bytes read as a map document, then written and read again: whatever the first read
// kept, the written text reads back into an equal document, and writing that gives the same text.
// The one word the second read may say is "nested too deeply": a record past the depth limit is
// refused, but its list or optional keeps a default-made one in its place, written as {} at the
// same depth. Seeds and dictionary are the map reader's (symbolic links).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/content/map/map_doc.hpp"
#include "engine/content/map/map_writer.hpp"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bw::Diagnostics ignored;
    const auto value =
        bw::parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), ignored, "fuzz.json");
    if (!value) return 0;
    bw::MapDoc map;
    bw::readMapDoc(*value, map, bw::ReadContext{ignored, "fuzz.json"}, "");

    const std::string text = bw::mapToJsonText(map);
    bw::Diagnostics again;
    const auto written = bw::parseJsonText(text, again, "written.json");
    check(written.has_value());
    bw::MapDoc reread;
    bw::readMapDoc(*written, reread, bw::ReadContext{again, "written.json"}, "");
    for (const auto& entry : again) check(entry.message == bw::kTooDeepMessage);
    check(reread == map);
    check(bw::mapToJsonText(reread) == text);
    return 0;
}
