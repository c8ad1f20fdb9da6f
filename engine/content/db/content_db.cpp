// Building the content database from a source, and its lookups.
#include "engine/content/db/content_db.hpp"

#include <atomic>
#include <optional>
#include <string>

#include "engine/content/types/palette_colors.hpp"
#include "engine/content/checks/validate_content.hpp"

namespace bw {

namespace {

// A root file: one the game must have is reported "file not found" when the source lacks it; an
// optional one is silently absent.
template <class T>
void loadRootFile(const IContentSource& source, std::string_view path, T& target, Diagnostics& diagnostics,
                  ReadFn<T> read, IfAbsent ifAbsent = IfAbsent::Report) {
    // With no document, `target` keeps its default values and loading goes on. IfAbsent::Skip
    // silences a missing file only: one that is there but broken is still reported by
    // readContentFile.
    if (const auto document = readContentFile(source, path, diagnostics, ifAbsent))
        read(*document, target, ReadContext{diagnostics, path}, "");
}

// fetch_add returns the value before the addition, so the first database gets 1, the next 2, and 0
// is left free. Relaxed order is enough: the numbers need only differ between threads, and no
// other data is published through the counter.
std::uint64_t nextGeneration() {
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Turns the table's end iterator into a null pointer. The result points at the record inside its
// map node, so it must not outlive the table.
template <class T>
const T* findIn(const RecordTable<T>& table, std::string_view id) {
    const auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

// Each load fills its own member and adds its problems to the shared `diagnostics`, so one bad
// file costs only its own content. `diagnostics` is a member too, made before this body runs.
ContentDB::ContentDB(const IContentSource& source) : generation_(nextGeneration()) {
    loadRootFile(source, "config.json", config, diagnostics, readGameConfig);
    loadRootFile(source, "palettes.json", palettes, diagnostics, readPaletteFile);
    loadRootFile(source, "stats.json", stats, diagnostics, readStatsFile, IfAbsent::Skip);
    loadRecordDir(source, "tiles", tiles, diagnostics, readTileDef);
    loadRecordDir(source, "objects", objects, diagnostics, readObjectTemplate);
    loadMapDir(source, "maps", maps, diagnostics);
    loadRecordDir(source, "perks", perks, diagnostics, readPerkDef);
    loadRecordDir(source, "npcs", npcTemplates, diagnostics, readNpcTemplate);
    loadRecordDir(source, "dialogue", dialogues, diagnostics, readDialogue);
    loadRecordDir(source, "items", items, diagnostics, readItemDef);
    loadRecordDir(source, "death_styles", deathStyles, diagnostics, readDeathStyle);
    loadRecordDir(source, "quests", quests, diagnostics, readQuestDef);
    loadRecordDir(source, "factions", factions, diagnostics, readFactionDef);
    loadRecordDir(source, "achievements", achievements, diagnostics, readAchievementDef);
    // Prefabs are read exactly as maps are, but into their own table, which keeps them out of
    // findMap and of the Map case in `exists`.
    loadMapDir(source, "prefabs", prefabs, diagnostics);
    loadRootFile(source, "worldmap.json", surveyMap, diagnostics, readSurveyMap, IfAbsent::Skip);
    loadRootFile(source, "worldstate.json", worldState, diagnostics, readWorldState, IfAbsent::Skip);
    // Must stay after the last load. It is handed the database itself, and a lookup made earlier
    // would answer false for ids whose files were not yet read. A new kind of content has to be
    // loaded above this line.
    validateContent(*this, diagnostics);
}

ContentDB::~ContentDB() = default;

bool ContentDB::exists(RefKind kind, std::string_view id) const {
    // There is no default case, so a compiler's switch warning can point out a RefKind added
    // without an answer here.
    switch (kind) {
        case RefKind::None: return true;
        case RefKind::Tile: return tiles.contains(id);
        case RefKind::Object: return objects.contains(id);
        case RefKind::Map: return maps.contains(id);
        // Palettes are a list in one file, not a table by id, so they are compared one by one.
        case RefKind::Palette:
            for (const Palette& palette : palettes.palettes)
                if (palette.id == id) return true;
            return false;
        case RefKind::PaletteColour: return findPaletteColor(palettes, id) != nullptr;
        case RefKind::Attribute: return findStatDef(stats.attributes, id) != nullptr;
        case RefKind::Skill: return findStatDef(stats.skills, id) != nullptr;
        case RefKind::Perk: return perks.contains(id);
        case RefKind::NpcTemplate: return npcTemplates.contains(id);
        case RefKind::WorldVariable: return worldState.findVariable(id) != nullptr;
        case RefKind::Dialogue: return dialogues.contains(id);
        case RefKind::Item: return items.contains(id);
        case RefKind::Quest: return quests.contains(id);
        case RefKind::Faction: return factions.contains(id);
    }
    return false;
}

// The finders return null for an unknown id, so callers check before use, as itemName does when it
// falls back on the id.
const TileDef* ContentDB::findTile(std::string_view id) const { return findIn(tiles, id); }
const ObjectTemplate* ContentDB::findObject(std::string_view id) const { return findIn(objects, id); }
const MapDoc* ContentDB::findMap(std::string_view id) const { return findIn(maps, id); }
const PerkDef* ContentDB::findPerk(std::string_view id) const { return findIn(perks, id); }
const NpcTemplate* ContentDB::findNpcTemplate(std::string_view id) const { return findIn(npcTemplates, id); }
const Dialogue* ContentDB::findDialogue(std::string_view id) const { return findIn(dialogues, id); }
const ItemDef* ContentDB::findItem(std::string_view id) const { return findIn(items, id); }
const FactionDef* ContentDB::findFaction(std::string_view id) const { return findIn(factions, id); }
const QuestDef* ContentDB::findQuest(std::string_view id) const { return findIn(quests, id); }

}  // namespace bw
