// bw::ContentDB: the loaded content of one game, read in one go from a content source. It files
// every record under its id, keeps every problem found in `diagnostics`, answers as the
// RefResolver whether a referenced id exists, and finds records for the rest of the engine.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/config/game_config.hpp"
#include "engine/content/db/content_file.hpp"
#include "engine/content/map/map_doc.hpp"
#include "engine/content/ref_resolver.hpp"
#include "engine/content/types/achievement_def.hpp"
#include "engine/content/types/death_style.hpp"
#include "engine/content/types/dialogue.hpp"
#include "engine/content/types/faction_def.hpp"
#include "engine/content/types/item_def.hpp"
#include "engine/content/types/npc_template.hpp"
#include "engine/content/types/object_template.hpp"
#include "engine/content/types/palette_file.hpp"
#include "engine/content/types/perk_def.hpp"
#include "engine/content/types/quest_def.hpp"
#include "engine/content/types/stats_file.hpp"
#include "engine/content/types/survey_map.hpp"
#include "engine/content/types/tile_def.hpp"
#include "engine/content/types/world_state.hpp"
#include "schema/content_source.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// Read-only once built: any number of threads may then call `exists` and the finders, which
// allocate nothing. Records live in their tables' nodes, so a finder's pointer stays valid as long
// as the database. Construction never stops early and never fails on content: whether the content
// is usable is judged by `diagnostics` (errorCount()).
class ContentDB final : public RefResolver {
public:
    // Reads config.json over the defaults, palettes.json, stats.json if present, the record folders
    // (tiles, objects, maps, perks, npcs, dialogue, items, death_styles, quests, factions,
    // achievements, prefabs), then worldmap.json and worldstate.json if present, and last runs the
    // validate-all pass (validate_content.hpp) into `diagnostics`. The source is not kept.
    explicit ContentDB(const IContentSource& source);
    ~ContentDB() override;

    ContentDB(const ContentDB&) = delete;
    ContentDB& operator=(const ContentDB&) = delete;

    // Whether an id of the kind is loaded: tables by id, palette colours by "palette.role", stats
    // and world-state variables by a walk of their lists. None answers true for any id; a value
    // past the last kind answers false.
    bool exists(RefKind kind, std::string_view id) const override;

    // Unique among the databases of this run: what is cached for one database is never taken for
    // one built later at the same address.
    std::uint64_t generation() const { return generation_; }

    const TileDef* findTile(std::string_view id) const;
    const ObjectTemplate* findObject(std::string_view id) const;
    // Maps only: a prefab of the same id is never found here.
    const MapDoc* findMap(std::string_view id) const;
    const PerkDef* findPerk(std::string_view id) const;
    // The template as read, without any placement's overrides.
    const NpcTemplate* findNpcTemplate(std::string_view id) const;
    const Dialogue* findDialogue(std::string_view id) const;
    const ItemDef* findItem(std::string_view id) const;
    const FactionDef* findFaction(std::string_view id) const;
    const QuestDef* findQuest(std::string_view id) const;

    GameConfig config;
    PaletteFile palettes;
    RecordTable<TileDef> tiles;
    RecordTable<ObjectTemplate> objects;
    RecordTable<MapDoc> maps;
    StatsFile stats;
    RecordTable<PerkDef> perks;
    RecordTable<NpcTemplate> npcTemplates;
    WorldState worldState;
    RecordTable<Dialogue> dialogues;
    RecordTable<ItemDef> items;
    RecordTable<DeathStyle> deathStyles;
    RecordTable<QuestDef> quests;
    RecordTable<FactionDef> factions;
    RecordTable<AchievementDef> achievements;
    RecordTable<MapDoc> prefabs;  // apart from `maps`: an id may stand in both
    SurveyMap surveyMap;
    Diagnostics diagnostics;

private:
    std::uint64_t generation_;
};

}  // namespace bw
