// Fuzzes reading a whole config.json: any bytes are parsed and whatever value comes out is read into
// a fresh GameConfig. Reading must neither crash nor depend on anything but its input, and a value
// that is no object must give exactly one error and leave every default.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/content/config/game_config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bw::Diagnostics parseErrors;
    const auto document = bw::parseJsonText(text, parseErrors, "config.json");
    if (!document) return 0;

    bw::Diagnostics first;
    bw::GameConfig config;
    bw::readGameConfig(*document, config, bw::ReadContext{first, "config.json"}, "");

    bw::Diagnostics second;
    bw::GameConfig again;
    bw::readGameConfig(*document, again, bw::ReadContext{second, "config.json"}, "");
    if (!(again == config) || !(second == first)) std::abort();

    if (!document->is_object() && (first.size() != 1 || !(config == bw::GameConfig{}))) std::abort();
    return 0;
}
