// The checks of a map that look at more than one field: keys against the rows, ids against each
// other, positions against the grid, targets against what the map holds.
#include "engine/content/map/map_checks.hpp"

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/content/map/map_field_checks.hpp"
#include "engine/content/shared/condition_checks.hpp"

namespace bw {

namespace {

// Runs the checks of one map in a fixed order and files what they find as errors or warnings.
// validateMap builds a MapChecker for the call; its run() has the single fields checked, gives up
// if a side of the map is out of range, then goes through keys, rows, placed things, zones and
// triggers. Later steps rely on earlier ones: the key tables serve the rows and the objects, one
// set of instance ids grows across objects, NPCs, items and overlays, and the zone ids gathered on
// the way are what triggers are tested against.
constexpr char kEmptyCell = '.';
constexpr char kClearCell = '-';  // in an overlay row: the cell below is emptied
constexpr std::array<MapLayer, 3> kLayers = {MapLayer::Ground, MapLayer::Floor, MapLayer::Walls};

// Cells and keys are bytes: every table is indexed through unsigned char, so a row holding UTF-8
// is checked as the bytes it has.
using ByteFlags = std::array<bool, 256>;

// Any value other than Floor and Walls reads the ground rows, so a layer added to the enumeration
// needs its own case here.
const std::vector<std::string>& rowsOf(const MapLayers& layers, MapLayer layer) {
    switch (layer) {
        case MapLayer::Floor: return layers.floor;
        case MapLayer::Walls: return layers.walls;
        default: return layers.ground;
    }
}

// The byte itself between quotes, whatever it is: a message names the cell as the row holds it.
std::string quoted(char c) { return "'" + std::string(1, c) + "'"; }

// Only a key of one byte names a cell at all; of those, the ones that passed the key rules are
// "known" (base layers accept only these), while an overlay accepts any.
struct KeyTables {
    ByteFlags known{};
    ByteFlags anyKey{};
};

// Good for one run: the id sets and key tables fill up as it goes, and a second run on the same
// object would report every id as a duplicate. The map, the diagnostics and the text behind the
// file name are only referred to, so they must outlive it.
class MapChecker {
public:
    MapChecker(const MapDoc& map, const RefResolver* refs, Diagnostics& diagnostics, std::string_view file)
        : map_(map), refs_(refs), diagnostics_(diagnostics), file_(file) {}

    void run() {
        validateMapFields(map_, ValidationContext{refs_, &diagnostics_, file_}, "");
        // Everything below measures rows and positions against the two sides, and casts them to
        // size_t: a height of -1 would turn into a huge row count. With a bad side only the field
        // findings are reported.
        if (!sideInRange(map_.width) || !sideInRange(map_.height)) return;
        // Has to come before the layers, objects and overlays. With the key tables still empty,
        // every tile in a row would be an unknown key.
        checkTileKeys();
        checkBaseLayers();
        checkObjects();
        checkPlacements(map_.npcs, "npcs");
        checkPlacements(map_.items, "items");
        checkSpawns();
        // Comes after objects, NPCs and items, so an overlay object that reuses one of their ids
        // is the one reported, at the overlay's path.
        checkOverlays();
        checkExits();
        // Must precede the triggers, which look their zones up in the ids collected here.
        checkZones();
        checkTriggers();
    }

private:
    static bool sideInRange(std::int32_t side) { return side >= 1 && side <= kMaxMapSide; }

    void error(std::string path, std::string message) {
        diagnostics_.error(std::string(file_), std::move(path), std::move(message));
    }
    void warning(std::string path, std::string message) {
        diagnostics_.warning(std::string(file_), std::move(path), std::move(message));
    }

    // A non-empty id seen before in `seen` gets the error; otherwise it joins the set.
    void checkUnique(std::set<std::string>& seen, const std::string& id, const std::string& path,
                     std::string_view what) {
        if (id.empty()) return;
        // insert() answers false for an id already held, so the first use passes and each later
        // one is reported at its own path: three spawns called "door" give two errors, on the
        // second and the third. Empty ids are passed over here and never clash.
        if (!seen.insert(id).second) error(path, "duplicate " + std::string(what) + " id '" + id + "'");
    }

    void checkInside(TilePos pos, const std::string& path) {
        if (!map_.inBounds(pos)) error(path, "outside the map");
    }

    void checkTileKeys() {
        for (std::size_t i = 0; i < map_.tileKeys.size(); ++i) {
            const std::string& key = map_.tileKeys[i].key;
            const std::string path = indexKeyPath("tileKeys", i) + ".key";
            // Length is counted in bytes, so a single non-ASCII character in UTF-8 is refused too.
            // Such a key enters neither table.
            if (key.size() != 1) {
                error(path, "must be exactly one character");
                continue;
            }
            // char may be signed, and a byte above 127 would then be a negative index.
            const auto byte = static_cast<unsigned char>(key[0]);
            // Set before the rules below are applied, so a key they refuse still counts as
            // declared for overlay rows and for the cell under an object. It is not reported a
            // second time there.
            keys_.anyKey[byte] = true;
            // Needs its own branch: '.' is byte 46, inside the printable range 33 to 126, and
            // would otherwise be accepted as a key.
            if (key[0] == kEmptyCell) {
                error(path, "'.' is reserved for empty cells");
            } else if (byte < 33 || byte > 126 || key[0] == '"' || key[0] == kClearCell || key[0] == '\\') {
                // '-' is refused too: in an overlay row it empties a cell, so it can't name a tile.
                error(path, "must be printable ASCII, not a space, '\"' or '\\'");
            } else if (keys_.known[byte]) {
                // The first entry stays known, so rows that use the key still pass; only the
                // repeated entry is at fault.
                error(path, "duplicate key '" + key + "'");
            } else {
                keys_.known[byte] = true;
            }
        }
    }

    void checkBaseLayers() {
        for (const MapLayer layer : kLayers) {
            const auto& rows = rowsOf(map_.layers, layer);
            // A layer without rows is allowed and counts as left out, not as having the wrong
            // height.
            if (rows.empty()) continue;
            const std::string path = "layers." + std::string(layerName(layer));
            // A wrong row count skips this layer's cells but not the other layers. With height 10
            // and 9 rows the message is "has 9 rows, map height is 10".
            if (rows.size() != static_cast<std::size_t>(map_.height)) {
                error(path, "has " + std::to_string(rows.size()) + " rows, map height is " +
                                std::to_string(map_.height));
                continue;
            }
            for (std::size_t y = 0; y < rows.size(); ++y) checkBaseRow(rows[y], indexKeyPath(path, y));
        }
    }

    void checkBaseRow(const std::string& row, const std::string& path) {
        // Width is compared in bytes, as cells are. A row of the wrong length gets this one error
        // and its cells are not looked at; the next row is still checked.
        if (row.size() != static_cast<std::size_t>(map_.width)) {
            error(path, "row has " + std::to_string(row.size()) + " cells, map width is " +
                            std::to_string(map_.width));
            return;
        }
        for (std::size_t x = 0; x < row.size(); ++x) {
            const char c = row[x];
            // Base rows accept only keys that passed every rule, so a '-' is unknown here even if
            // tileKeys lists it. The first bad cell ends the row: in "aabb" with only 'a' known,
            // x=2 is reported and x=3 is not.
            if (c != kEmptyCell && !keys_.known[static_cast<unsigned char>(c)]) {
                error(path, "unknown tile key " + quoted(c) + " at x=" + std::to_string(x));
                return;
            }
        }
    }

    // Whether the layer's cell holds a tile key; off the grid, a missing row and a short row are empty.
    bool holdsTile(MapLayer layer, TilePos pos) const {
        const char c = map_.cellChar(layer, pos);
        // Uses anyKey, not known, so a cell whose key was refused still counts as holding a tile
        // and brings no extra warning for the object on it.
        return c != kEmptyCell && keys_.anyKey[static_cast<unsigned char>(c)];
    }

    void checkObjects() {
        for (std::size_t j = 0; j < map_.objects.size(); ++j) {
            const auto& object = map_.objects[j];
            const std::string path = indexKeyPath("objects", j);
            checkUnique(instanceIds_, object.id, path + ".id", "instance");
            // The bounds test goes first, so an object off the grid gets the error without the
            // empty-cell warning as well. Ground or floor is enough to stand on; a cell with only
            // a wall tile still warns. Only the base layers are consulted, not what an overlay
            // puts there.
            if (!map_.inBounds(object.pos)) {
                error(path + ".pos", "outside the map");
            } else if (!holdsTile(MapLayer::Ground, object.pos) && !holdsTile(MapLayer::Floor, object.pos)) {
                warning(path + ".pos", "object stands on an empty cell");
            }
        }
    }

    // NPCs and loose items: a shared instance id and a cell on the grid.
    template <class Placement>
    void checkPlacements(const std::vector<Placement>& list, std::string_view name) {
        for (std::size_t j = 0; j < list.size(); ++j) {
            const std::string path = indexKeyPath(name, j);
            checkUnique(instanceIds_, list[j].id, path + ".id", "instance");
            checkInside(list[j].pos, path + ".pos");
        }
    }

    void checkSpawns() {
        // Spawns have a set of their own, so a spawn may share its id with an object or an NPC.
        // Exits and triggers are kept apart in the same way.
        std::set<std::string> spawnIds;
        for (std::size_t j = 0; j < map_.spawns.size(); ++j) {
            const std::string path = indexKeyPath("spawns", j);
            checkUnique(spawnIds, map_.spawns[j].id, path + ".id", "spawn");
            checkInside(map_.spawns[j].pos, path + ".pos");
        }
    }

    void checkOverlays() {
        for (std::size_t j = 0; j < map_.overlays.size(); ++j) {
            const auto& overlay = map_.overlays[j];
            const std::string path = indexKeyPath("overlays", j);
            for (const MapLayer layer : kLayers) {
                checkOverlayLayer(overlay.layers, layer, path + ".layers." + std::string(layerName(layer)));
            }
            for (std::size_t l = 0; l < overlay.objects.size(); ++l) {
                // The set is shared by all overlays too, so two overlays can't add objects under
                // the same id, even if they are meant as alternatives.
                checkUnique(instanceIds_, overlay.objects[l].id, indexKeyPath(path + ".objects", l) + ".id",
                            "instance");
            }
            for (std::size_t l = 0; l < overlay.removeObjects.size(); ++l) {
                const std::string& id = overlay.removeObjects[l];
                // Looks only at the map's own objects: naming an object that another overlay adds
                // gets the warning too.
                if (!hasId(map_.objects, id)) {
                    warning(indexKeyPath(path + ".removeObjects", l), "no base object '" + id + "'");
                }
            }
        }
    }

    void checkOverlayLayer(const MapLayers& layers, MapLayer layer, const std::string& path) {
        const auto& rows = rowsOf(layers, layer);
        // An overlay that leaves a layer out has no rows for it and nothing to check.
        if (rows.empty()) return;
        if (rows.size() != static_cast<std::size_t>(map_.height)) {
            error(path, "needs " + std::to_string(map_.height) + " rows");
            return;
        }
        for (std::size_t l = 0; l < rows.size(); ++l) {
            const std::string& row = rows[l];
            if (row.size() != static_cast<std::size_t>(map_.width)) {
                error(indexKeyPath(path, l), "needs " + std::to_string(map_.width) + " characters");
                // A row of the wrong width ends the whole layer, while an unknown key further down
                // ends only its own row. A layer with several short rows therefore reports the
                // first of them.
                return;
            }
            for (const char c : row) {
                // '-' and '.' pass without being declared; any other byte needs an entry in
                // tileKeys, though not one that passed the key rules.
                if (c != kClearCell && c != kEmptyCell && !keys_.anyKey[static_cast<unsigned char>(c)]) {
                    error(indexKeyPath(path, l), "unknown tile key " + quoted(c));
                    break;
                }
            }
        }
    }

    void checkExits() {
        std::set<std::string> exitIds;
        for (std::size_t j = 0; j < map_.exits.size(); ++j) {
            const auto& exit = map_.exits[j];
            const std::string path = indexKeyPath("exits", j);
            checkUnique(exitIds, exit.id, path + ".id", "exit");
            checkInside(exit.pos, path + ".pos");
            // An exit to the world map needs no target. Any other needs both map and spawn, and
            // gets one error whether one or both are empty. That the target exists is not tested
            // here.
            if (!exit.worldMap && (exit.targetMap.empty() || exit.targetSpawn.empty())) {
                error(path, "an exit needs a target map and spawn (or 'To the survey map')");
            }
        }
    }

    void checkZones() {
        for (std::size_t j = 0; j < map_.zones.size(); ++j) {
            const auto& zone = map_.zones[j];
            const std::string path = indexKeyPath("zones", j);
            checkUnique(zoneIds_, zone.id, path + ".id", "zone");
            // Both corners are tested but share one error on the zone itself, even when both lie
            // outside.
            if (!map_.inBounds(zone.from) || !map_.inBounds(zone.to)) error(path, "outside the map");
            if (zone.allowedWhen) validateCondition(*zone.allowedWhen, diagnostics_, file_, path + ".allowedWhen");
            // ejectTo matters only for a watched zone; without watchers it may be empty or name
            // anything.
            if (!zone.watchedBy.empty()) checkEjectTo(zone, path + ".ejectTo");
        }
    }

    // Where the watchers walk people they catch: a spawn of this map, outside the zone.
    void checkEjectTo(const MapZone& zone, const std::string& path) {
        if (zone.ejectTo.empty()) {
            error(path, "a watched zone needs a spawn to walk people back to");
            return;
        }
        for (const auto& spawn : map_.spawns) {
            // The first spawn with the id decides, in line with first-wins lookup elsewhere; a
            // later spawn of the same id is never tested against the zone.
            if (spawn.id != zone.ejectTo) continue;
            if (zone.zoneContains(spawn.pos)) error(path, "the spawn people are walked back to is inside the zone");
            return;
        }
        error(path, "no spawn '" + zone.ejectTo + "' on this map");
    }

    void checkTriggers() {
        std::set<std::string> triggerIds;
        for (std::size_t j = 0; j < map_.triggers.size(); ++j) {
            const auto& trigger = map_.triggers[j];
            const std::string path = indexKeyPath("triggers", j);
            checkUnique(triggerIds, trigger.id, path + ".id", "trigger");
            if (trigger.when) validateCondition(*trigger.when, diagnostics_, file_, path + ".when");
            // A trigger without a target passes here whatever its event.
            if (!trigger.target.empty() && !targetExists(trigger.on, trigger.target)) {
                error(path + ".target", "no " + std::string(enumName(trigger.on)) + " target '" + trigger.target +
                                            "' on this map");
            }
        }
    }

    bool targetExists(TriggerEvent on, const std::string& target) const {
        switch (on) {
            // Answered from the set checkZones filled, so it holds every non-empty zone id of the
            // map.
            case TriggerEvent::EnterZone: return zoneIds_.count(target) > 0;
            // An object counts if the map or any overlay places it, because an overlay may add it
            // later; no overlay has to be active.
            case TriggerEvent::Interact: return hasObjectAnywhere(target);
            case TriggerEvent::Talk:
            case TriggerEvent::Kill: return hasId(map_.npcs, target);
            // Items belong to no map, so the resolver is asked; without one the target is taken as
            // existing and no error is raised.
            case TriggerEvent::Collect: return refs_ == nullptr || refs_->exists(RefKind::Item, target);
        }
        // Reached only by a value that is none of the events above; its target is then reported as
        // not found.
        return false;
    }

    bool hasObjectAnywhere(const std::string& id) const {
        if (hasId(map_.objects, id)) return true;
        for (const auto& overlay : map_.overlays) {
            if (hasId(overlay.objects, id)) return true;
        }
        return false;
    }

    template <class Record>
    static bool hasId(const std::vector<Record>& list, const std::string& id) {
        for (const auto& entry : list) {
            if (entry.id == id) return true;
        }
        return false;
    }

    const MapDoc& map_;
    const RefResolver* refs_;
    Diagnostics& diagnostics_;
    std::string_view file_;
    // Starts with every flag false and is filled by checkTileKeys alone.
    KeyTables keys_;
    std::set<std::string> instanceIds_;  // objects, NPCs, loose items, then objects overlays add
    std::set<std::string> zoneIds_;      // also what an enter_zone trigger may name
};

}  // namespace

// The checker is a temporary, so every call starts with empty sets and tables and maps can't
// affect each other. Findings are added to the caller's diagnostics; a null refs skips the lookup
// of collected items here.
void validateMap(const MapDoc& map, const RefResolver* refs, Diagnostics& diagnostics, std::string_view file) {
    MapChecker(map, refs, diagnostics, file).run();
}

}  // namespace bw
