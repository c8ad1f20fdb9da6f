// Reads arbitrary bytes as the library document for both platform keys: nothing may crash or
// throw, an accepted library holds only entries that pass every rule, and a refusal is one short
// message.
// fuzz links: bw_launcher
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "launcher/library.hpp"
#include "launcher/rules.hpp"
#include "tests/fuzz/fuzz_scratch.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bw::launcher;
    using bw::fuzz::require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* platform : {"linux", "windows"}) {
        const auto library = parseLibrary(text, platform);
        if (!library) {
            // Quoted values from the document are cut, so a message stays readable.
            require(!library.error().empty() && library.error().size() < 400);
            continue;
        }
        require(library->schema == 1);
        std::set<std::string> ids;
        for (const GameEntry& game : library->games) {
            require(isValidGameId(game.id) && ids.insert(game.id).second);
            require(!game.title.empty());
            require(game.manifest.empty() || game.manifest.starts_with("https://"));
            require(game.page.empty() || game.page.starts_with("https://"));
            require(game.exe.empty() || isSafeRelativePath(game.exe));
        }
    }
    return 0;
}
