// Reads arbitrary bytes as settings.json: loading never fails, an install folder is only ever
// absolute, and saving and loading again gives the same settings.
// fuzz links: bw_launcher
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "launcher/settings.hpp"
#include "platform/folders.hpp"
#include "tests/fuzz/fuzz_scratch.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bw::launcher;
    using bw::fuzz::require;
    static const bw::fuzz::Scratch scratch;
    const auto file = scratch.write("settings.json", std::string_view(reinterpret_cast<const char*>(data), size));
    const Settings settings = loadSettings(file);
    require(settings.installRoot.empty() || bw::platform::isAbsoluteFolder(settings.installRoot));

    const auto copy = scratch.root() / "copy.json";
    require(saveSettings(copy, settings).ok());
    require(loadSettings(copy) == settings);
    return 0;
}
