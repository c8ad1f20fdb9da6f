// The sample game under tests/data/sample_game: a small but complete game that loads with no
// diagnostics, the fixture of every engine test that needs real content.
#pragma once

#include <string>

#include "engine/content/db/folder_source.hpp"
#include "engine/content/db/memory_source.hpp"

namespace bw::test {

inline std::string sampleGameFolder() { return std::string(BW_TEST_DATA_DIR) + "/sample_game"; }

// The sample game copied into memory, in the folder's order, so a test can add, replace or
// drop files without touching the folder.
inline MemorySource sampleGameInMemory() {
    const FolderSource folder(sampleGameFolder());
    MemorySource memory;
    for (const char* sub : {"", "tiles", "objects", "maps", "perks", "npcs", "dialogue", "items", "death_styles",
                            "quests", "factions", "achievements", "prefabs"}) {
        const std::string prefix = *sub ? std::string(sub) + "/" : std::string();
        for (const std::string& name : folder.list(sub))
            memory.add(prefix + name, folder.read(prefix + name).value_or(std::string()));
    }
    return memory;
}

}  // namespace bw::test
