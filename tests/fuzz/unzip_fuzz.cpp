// Unpacks arbitrary bytes as a zip archive into a folder of its own: nothing may crash, and
// nothing may land anywhere but inside that folder, as a file or a folder (never a link).
// fuzz links: bw_platform
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "platform/zip/zip_unpack.hpp"
#include "tests/fuzz/fuzz_scratch.hpp"

namespace {

namespace fs = std::filesystem;

// The names directly in `folder`.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.insert(item.path().filename().string());
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using bw::fuzz::require;
    // root/game.zip is unpacked into root/box/out: a name that climbs out lands in box or root.
    static const bw::fuzz::Scratch scratch;
    const fs::path archive = scratch.write("game.zip", std::string_view(reinterpret_cast<const char*>(data), size));
    const fs::path box = scratch.root() / "box";
    const fs::path out = box / "out";
    fs::create_directories(box);

    const bw::Status result = bw::platform::unzipTo(archive, out);
    require(result.ok() || !result.error().empty());
    // A quoted name is cut, so a message stays readable whatever the archive holds.
    require(result.error().size() < 400 + out.string().size());

    require(namesIn(scratch.root()) == std::set<std::string>{"box", "game.zip"});
    const std::set<std::string> inBox = namesIn(box);
    require(inBox.empty() || inBox == std::set<std::string>{"out"});
    if (!inBox.empty()) {
        for (const auto& item : fs::recursive_directory_iterator(out)) {
            const fs::file_status status = item.symlink_status();
            require(fs::is_regular_file(status) || fs::is_directory(status));
        }
        fs::remove_all(out);
    }
    return 0;
}
