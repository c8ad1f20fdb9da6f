// Fuzzes loading a whole game: the input is cut at NUL bytes into the contents of a fixed set of
// files (root files and one file in each record folder), and a database is built from them. Loading
// must not crash, must give the same database and messages twice, and every lookup must answer
// without failing, whatever the files hold. Each light's animation is sampled too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/db/memory_source.hpp"
#include "engine/content/types/light_animation.hpp"
#include "engine/content/types/palette_colors.hpp"

namespace {

constexpr const char* kPaths[] = {"config.json",        "palettes.json",     "stats.json",        "tiles/a.json",
                                  "objects/a.json",     "maps/a.json",       "perks/a.json",      "npcs/a.json",
                                  "dialogue/a.json",    "items/a.json",      "death_styles/a.json", "quests/a.json",
                                  "factions/a.json",    "achievements/a.json", "prefabs/a.json",  "worldmap.json",
                                  "worldstate.json"};

void lookEverywhere(const bw::ContentDB& db) {
    for (int kind = 0; kind <= 16; ++kind) {
        for (std::string_view id : {"", "a", "a.a", "ui.text"}) (void)db.exists(static_cast<bw::RefKind>(kind), id);
    }
    (void)db.findTile("a"), (void)db.findObject("a"), (void)db.findMap("a"), (void)db.findPerk("a");
    (void)db.findNpcTemplate("a"), (void)db.findDialogue("a"), (void)db.findItem("a"), (void)db.findFaction("a");
    (void)db.findQuest("a");
    for (const auto& palette : db.palettes.palettes) {
        for (const auto& color : palette.colors) (void)bw::paletteColor(db.palettes, palette.id + "." + color.role);
    }
    for (const auto& [id, object] : db.objects) {
        if (!object.light) continue;
        for (double t : {0.0, 1.25, -7.5, 1e300}) (void)bw::lightFrameAt(*object.light, t, 0x9E3779B9u);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    bw::MemorySource source;
    for (const char* path : kPaths) {
        if (rest.empty()) break;
        const std::size_t cut = rest.find('\0');
        source.add(path, std::string(rest.substr(0, cut)));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    const bw::ContentDB first(source);
    const bw::ContentDB second(source);
    if (!(first.diagnostics == second.diagnostics) || !(first.config == second.config) ||
        !(first.maps == second.maps) || !(first.objects == second.objects))
        std::abort();
    lookEverywhere(first);
    return 0;
}
