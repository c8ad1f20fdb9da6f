// bw::MapDoc: one map document (a file under maps/ or prefabs/): a grid of three layers of key
// characters, the table binding keys to tiles, and everything placed on or attached to the map.
// Members are declared in an order of their own (the sounds, drift and roofs before `haze`); the
// field list gives the JSON order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/map/facing.hpp"
#include "engine/content/map/map_grid.hpp"
#include "engine/content/map/map_mood.hpp"
#include "engine/content/map/map_overlay.hpp"
#include "engine/content/map/map_trigger.hpp"
#include "engine/content/map/map_zone.hpp"
#include "engine/content/map/object_placement.hpp"
#include "engine/content/map/point_placements.hpp"
#include "schema/schema.hpp"

namespace bw {

// The widest and highest map the checks accept, and the largest grid an edit will build.
inline constexpr std::int32_t kMaxMapSide = 512;

struct MapDoc {
    std::int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    std::string palette;
    std::int32_t width = 0;   // cells
    std::int32_t height = 0;  // cells
    std::vector<TileKey> tileKeys;
    MapLayers layers;
    std::vector<ObjectPlacement> objects;
    std::vector<NpcPlacement> npcs;
    std::vector<ItemPlacement> items;
    std::vector<SpawnPoint> spawns;
    std::vector<MapExit> exits;
    std::vector<MapOverlay> overlays;
    std::vector<MapZone> zones;
    std::vector<MapTrigger> triggers;
    std::string ambient;  // "palette.role"
    std::vector<TintWhen> ambientWhen;
    std::vector<MapLight> lights;
    std::string ambience;
    std::string music;
    std::vector<MusicWhen> musicWhen;
    std::vector<AmbienceWhen> ambienceWhen;
    std::optional<DriftDef> drift;
    std::vector<RoofDef> roofs;
    std::vector<std::string> ambientSounds;
    std::string haze;  // "palette.role"
    std::optional<FogDef> fog;
    bool indoors = false;
    bool adrift = false;
    std::int32_t scalePercent = -1;  // -1: the configuration's level scaling
    std::string place;

    MapDoc() = default;
    MapDoc(std::string mapId, std::string mapName, std::int32_t mapWidth, std::int32_t mapHeight,
           std::string paletteId);

    bool operator==(const MapDoc&) const = default;

    // ---- Grid queries: none reports or throws; what isn't there reads as an empty cell ----------

    bool inBounds(TilePos pos) const;
    // The layer's rows: Floor and Walls select theirs, any other value the ground.
    std::vector<std::string>& layerRows(MapLayer layer);
    const std::vector<std::string>& layerRows(MapLayer layer) const;
    // The cell's key character; '.' off the grid, past the rows, past the row's end.
    char cellChar(MapLayer layer, TilePos pos) const;

    // The tile bound to a key character (the first one-character entry with it), or null; the
    // tile of a cell, or null. The pointer is into `tileKeys` and short-lived: setTile and
    // allocTileKey may grow the table and leave it dangling, so copy the id before editing.
    const std::string* findTileKey(char key) const;
    const std::string* tileAt(MapLayer layer, TilePos pos) const;

    // The key character of a tile, appending a new TileKey when it has none; '.' when every
    // usable character is taken (nothing is added then).
    char allocTileKey(std::string_view tile);
    // Sets a cell to a tile (an empty id clears it). False, with no cell changed, off the grid,
    // when no key is free, when the layer's rows don't reach the cell, and on a map whose width
    // or height lies outside 1..kMaxMapSide. A layer with no rows is first filled with '.'.
    bool setTile(MapLayer layer, TilePos pos, std::string_view tile);

    // The hitch of the first zone that allows decorations, has a hitch and holds the cell.
    std::optional<Facing> hitchFacingAt(TilePos pos) const;

    // The first spawn point with exactly this id, or null.
    const SpawnPoint* findSpawn(std::string_view spawnId) const;
    // The first exit standing on the cell, or null.
    const MapExit* exitAt(TilePos pos) const;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using M = MapDoc;
        visit(field(&M::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(idField(&M::id, "id", "ID").required().notOverridable());
        visit(textField(&M::name, "name", "Name").required());
        visit(idField(&M::palette, "palette", "Palette").required().ref(RefKind::Palette));
        visit(field(&M::width, "width", "Width").range(1, kMaxMapSide));
        visit(field(&M::height, "height", "Height").range(1, kMaxMapSide));
        visit(field(&M::tileKeys, "tileKeys", "Tile keys"));
        visit(field(&M::layers, "layers", "Layers"));
        visit(field(&M::objects, "objects", "Objects"));
        visit(field(&M::npcs, "npcs", "NPCs"));
        visit(field(&M::items, "items", "Loose items").omitIfDefault());
        visit(field(&M::spawns, "spawns", "Spawn points"));
        visit(field(&M::exits, "exits", "Exits"));
        visit(field(&M::overlays, "overlays", "Overlays").omitIfDefault());
        visit(field(&M::zones, "zones", "Zones").omitIfDefault());
        visit(field(&M::triggers, "triggers", "Triggers").omitIfDefault());
        visit(idField(&M::ambient, "ambient", "Ambient tint")
                  .ref(RefKind::PaletteColour)
                  .omitIfDefault()
                  .help("Multiplied over everything. Interiors: darker"));
        visit(field(&M::ambientWhen, "ambientWhen", "Tint by story")
                  .omitIfDefault()
                  .help("The first whose condition holds tints instead"));
        visit(field(&M::lights, "lights", "Lights")
                  .omitIfDefault()
                  .help("Lights with no object: washes, spots, a stage rig; switched by the story"));
        visit(idField(&M::haze, "haze", "Haze")
                  .ref(RefKind::PaletteColour)
                  .omitIfDefault()
                  .help("Dust haze fading down from the top of the screen"));
        visit(field(&M::fog, "fog", "Fog").omitIfDefault());
        visit(field(&M::indoors, "indoors", "Indoors").omitIfDefault().help("No day/wind tint; lamps always lit"));
        visit(field(&M::adrift, "adrift", "Adrift (in space)")
                  .omitIfDefault()
                  .help("Nothing past the edge: the ground doesn't carry on into the dark"));
        visit(field(&M::scalePercent, "scalePercent", "Level scaling (%)")
                  .range(-1, 100)
                  .omitIfDefault()
                  .help("How far NPCs here grow toward the player's level; -1: config"));
        visit(textField(&M::place, "place", "Place (HUD)")
                  .omitIfDefault()
                  .help("Shown on the HUD's dash while you're on this map, e.g. 14 \u00b7 THE LOWER DOCKS"));
        visit(idField(&M::ambience, "ambience", "Ambience (sound loop)")
                  .omitIfDefault()
                  .help("assets/sounds/<id>.wav, looped while you're here"));
        visit(idField(&M::music, "music", "Music")
                  .omitIfDefault()
                  .help("assets/music/<id>.ogg, crossfaded in while you're here"));
        visit(field(&M::musicWhen, "musicWhen", "Music by story")
                  .omitIfDefault()
                  .help("The first whose condition holds plays instead"));
        visit(field(&M::ambienceWhen, "ambienceWhen", "Ambience by story")
                  .omitIfDefault()
                  .help("The first whose condition holds loops instead"));
        visit(field(&M::drift, "drift", "Land going past")
                  .omitIfDefault()
                  .help("While it holds, the ground outside the floors slides past (a train)"));
        visit(field(&M::roofs, "roofs", "Roofs")
                  .omitIfDefault()
                  .help("Arched roofs over rectangles, gone while you stand under them"));
        visit(idListField(&M::ambientSounds, "ambientSounds", "Ambient one-offs")
                  .omitIfDefault()
                  .help("assets/sounds/<id>.wav, one now and then, panned somewhere"));
    }
};

void readMapDoc(const ordered_json& value, MapDoc& target, const ReadContext& context, std::string_view path);

}  // namespace bw
