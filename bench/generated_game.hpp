// A generator of large games for the loading benchmark: any number of content files, every record
// folder used, records of realistic size that reference each other and load with no diagnostics.
// Deterministic: the same count always gives the same files.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/db/memory_source.hpp"
#include "schema/tile_pos.hpp"

namespace bw::bench {

namespace detail {

// Makes the ids, so id("tile", 3) gives "tile_3". Records, file names and most references go
// through it, but the fixed JSON texts spell the same form by hand ("npc_0", "item_1", "var_2"),
// so a change to the separator has to be made there too.
inline std::string id(const char* stem, std::size_t n) { return std::string(stem) + "_" + std::to_string(n); }

// The text is fixed, yet it leans on the other generators: "npc_0" and "item_0" exist because each
// record folder gets at least one record, "var_0" to "var_2" come from the world state, the
// colours from both palettes, "grit" and "blades" from the stats. The spawn "gate" is declared by
// each generated map, so renaming it there means renaming it here.
inline std::string rootConfig() {
    return R"({
  "schemaVersion": 1,
  "game": {"title": "Generated", "saveFolder": "Generated"},
  "playerTemplate": "npc_0",
  "playerSpawn": "gate",
  "levelXp": [100, 250, 500, 900, 1400, 2000, 2700, 3500],
  "backgroundColor": "ui.black",
  "cursorColor": "ui.yellow",
  "playerColors": ["ui.yellow", "ui.green", "ui.red", "ui.blue"],
  "exitColor": "ui.green",
  "startingWater": 5,
  "startingKit": {"items": [{"item": "item_0", "count": 2}], "water": 2},
  "ticksPerDay": 7200,
  "combat": {"hpBase": 20, "bodyPlans": [{"id": "human", "zones": [{"id": "head", "name": "Head", "hitModifier": -20,
    "damagePercent": 200}, {"id": "torso", "name": "Torso"}, {"id": "legs", "name": "Legs", "apLoss": 1}]}]},
  "reputation": [{"id": "hated", "name": "Hated", "min": -100, "hostile": true},
                 {"id": "known", "name": "Known", "min": 0, "pricePercent": 100},
                 {"id": "liked", "name": "Liked", "min": 50, "pricePercent": 90}],
  "backgrounds": [{"id": "drifter", "name": "Drifter", "description": "Walked in from the flats.",
                   "attributes": [{"id": "grit", "value": 1}], "skills": [{"id": "blades", "value": 10}]}],
  "rumours": [{"text": "They say the pump is cursed."}, {"text": "Water is cheap up north.", "when": {"var": "var_1", "gte": 2}}],
  "priceVar": "var_0"
})";
}

// Both palettes get the same ten roles, so a colour such as "ui.black" or "land.sand" resolves
// under either prefix. The records use these role names literally; dropping one from the list
// leaves a reference to nothing.
inline std::string rootPalettes() {
    std::string roles;
    const char* names[] = {"black", "yellow", "green", "red", "blue", "sand", "rock", "lamp", "blood", "paper"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (i > 0) roles += ", ";
        // The colour is a decimal number written where hex digits go. It runs from 102030 to
        // 102093 for the ten roles, so it keeps exactly six characters, each a valid hex digit.
        roles += R"({"role": ")" + std::string(names[i]) + R"(", "hex": "#)" + std::to_string(102030 + i * 7) + R"("})";
    }
    return R"({"schemaVersion": 1, "palettes": [{"id": "ui", "name": "Interface", "colors": [)" + roles +
           R"(]}, {"id": "land", "name": "Land", "colors": [)" + roles + "]}]}";
}

// The ids here are the ones the other records name: "grit" and "wits" in people, "blades" in
// weapons, perks and death styles, "locks" in object tasks, "talk" in dialogue checks.
inline std::string rootStats() {
    return R"({"schemaVersion": 1,
  "attributes": [{"id": "grit", "name": "Grit", "min": 1, "max": 10, "default": 5, "description": "Staying power."},
                 {"id": "wits", "name": "Wits", "min": 1, "max": 10, "default": 5, "description": "Quick thinking."}],
  "skills": [{"id": "blades", "name": "Blades", "default": 10}, {"id": "locks", "name": "Locks", "minigame": "pick"},
             {"id": "talk", "name": "Talk", "default": 5}]})";
}

// Declares var_0 to var_39, which the conditions and effects of all the other records draw on.
// Defaults cycle through 0 to 6, so var_2 starts at 2 and rule_0, which wants at least 3, does not
// hold until something has raised it.
inline std::string rootWorldState() {
    std::string variables;
    for (std::size_t i = 0; i < 40; ++i) {
        if (i > 0) variables += ",\n    ";
        variables += R"({"id": ")" + id("var", i) + R"(", "type": "int", "default": )" + std::to_string(i % 7) +
                     R"(, "category": "story", "description": "Generated variable.", "min": 0, "max": 100})";
    }
    return R"({"schemaVersion": 1, "variables": [
    )" + variables + R"(],
  "rules": [{"id": "rule_0", "when": {"var": "var_2", "gte": 3}, "effects": {"vars": [{"var": "var_3", "add": 1}]}}]})";
}

inline std::string rootWorldMap() {
    return R"({"schemaVersion": 1, "name": "Flats", "paper": "land.paper",
  "regions": [{"id": "flats", "name": "Flats", "from": {"x": 0, "y": 0}, "to": {"x": 39, "y": 23}, "color": "land.sand"}],
  "locations": [{"id": "wells", "name": "Wells", "pos": {"x": 4, "y": 5}}]})";
}

// Tiles whose number divides by five block movement: tile_0 blocks, tile_1 does not. The busy map
// relies on exactly these two for its rock and its ground. The move cost runs from 100 to 399 and
// starts over after 300 tiles.
inline std::string tile(std::size_t n) {
    return R"({"schemaVersion": 1, "id": ")" + id("tile", n) + R"(", "name": "Tile )" + std::to_string(n) +
           R"(", "blocksMovement": )" + (n % 5 == 0 ? "true" : "false") + R"(, "moveCost": )" +
           std::to_string(100 + n % 300) + R"(, "color": "land.sand", "sprite": "tile_sprite", "step": "sand_step"})";
}

// Each object carries a light, a container, a sign and a task at once, so a single record
// exercises all four parts. `items` is the number of item records and must not be zero; the modulo
// wraps the reference onto one that exists, so with 125 items object 130 holds item_5.
inline std::string object(std::size_t n, std::size_t items) {
    std::string text = R"({
  "schemaVersion": 1,
  "id": ")" + id("object", n) + R"(",
  "name": "Object )" + std::to_string(n) + R"(",
  "color": "land.rock",
  "sprite": "crate",
  "light": {"color": "land.lamp", "radius": 64, "pulseMs": 2000, "pulseDepth": 30, "flicker": 10,
            "colors": ["ui.yellow", "ui.red"], "cycleMs": 1500},
  "container": {"items": [{"item": ")" + id("item", n % items) + R"(", "count": 2}]},
  "sign": {"lines": [{"text": "CLOSED", "when": {"var": "var_1", "eq": 0}}, {"text": "OPEN"}]},
  "task": {"verb": "Repair", "minigame": "bolts", "skill": "locks", "seconds": 3,
           "effects": {"vars": [{"var": "var_4", "set": 1}], "xp": 50, "log": "Fixed."}}
})";
    return text;
}

// The three counts must be above zero, since each reference is wrapped by modulo onto an existing
// record. Levels run from 1 to 20, and every fourth person, starting with npc_0, is hostile. The
// second inventory entry takes the next item and wraps separately, so the last item is followed by
// item_0.
inline std::string npc(std::size_t n, std::size_t items, std::size_t dialogues, std::size_t factions) {
    return R"({
  "schemaVersion": 1,
  "id": ")" + id("npc", n) + R"(",
  "name": "Person )" + std::to_string(n) + R"(",
  "description": "Someone who lives here.",
  "voice": "Short and dry.",
  "color": "land.rock",
  "sprite": "person",
  "level": )" + std::to_string(1 + n % 20) + R"(,
  "attributes": [{"id": "grit", "value": 6}, {"id": "wits", "value": 4}],
  "skills": [{"id": "blades", "value": 30}, {"id": "talk", "value": 15}],
  "faction": ")" + id("faction", n % factions) + R"(",
  "dialogue": ")" + id("dialogue", n % dialogues) + R"(",
  "inventory": {"items": [{"item": ")" + id("item", n % items) + R"(", "count": 2},
                          {"item": ")" + id("item", (n + 1) % items) + R"("}], "water": 3},
  "barks": ["Hot today.", "Mind the pump.", "Water's dear."],
  "hostile": )" + (n % 4 == 0 ? "true" : "false") + R"(,
  "aggroRange": 5,
  "xpValue": 25,
  "body": "human"
})";
}

// One item in three is a weapon and the rest are usable canteens. item_0 is therefore a knife,
// which the starting kit hands out, and item_1 a canteen, which the busy map's people carry.
inline std::string item(std::size_t n) {
    if (n % 3 == 0) {
        return R"({"schemaVersion": 1, "id": ")" + id("item", n) + R"(", "name": "Knife )" + std::to_string(n) +
               R"(", "description": "Sharp enough.", "category": "weapon", "value": 12, "weight": 3, "equip": "weapon",
  "weapon": {"skill": "blades", "apCost": 2, "damageMin": 1, "damageMax": 4, "range": 1, "crit": 5},
  "color": "land.rock", "sprite": "knife", "tags": ["blade", "metal"]})";
    }
    return R"({"schemaVersion": 1, "id": ")" + id("item", n) + R"(", "name": "Canteen )" + std::to_string(n) +
           R"(", "description": "Dented, but it holds.", "category": "medical", "value": 5, "weight": 8, "stackSize": 5,
  "use": {"message": "You drink.", "effects": {"water": 1, "vars": [{"var": "var_5", "add": 1}]}, "consumed": true},
  "color": "land.rock", "sprite": "canteen", "tags": ["drink"]})";
}

// A small graph of four nodes: "hello" leads to "work" by choice, or to "cheap" or "no" by the
// outcome of a skill check. Each `next`, `success` and `failure` has to name a node in the same
// record. The quest reference wraps by `quests`, which must not be zero, and its stage "asked" is
// one that every generated quest has.
inline std::string dialogue(std::size_t n, std::size_t quests) {
    const std::string quest = id("quest", n % quests);
    return R"({
  "schemaVersion": 1,
  "id": ")" + id("dialogue", n) + R"(",
  "start": "hello",
  "nodes": [
    {"id": "hello", "text": "What do you want?", "choices": [
      {"text": "Work.", "next": "work"},
      {"text": "Talk me down the price.", "check": {"skill": "talk", "value": 30}, "success": "cheap", "failure": "no"},
      {"text": "Nothing.", "showWhen": {"var": "var_6", "lte": 3}}]},
    {"id": "work", "text": "Fix the pump and we're square.",
     "effects": {"quests": [{"quest": ")" + quest + R"(", "stage": "asked"}]},
     "choices": [{"text": "Fine.", "effects": {"vars": [{"var": "var_7", "add": 1}]}}]},
    {"id": "cheap", "text": "Fine, forty.", "effects": {"vars": [{"var": "var_0", "set": 40}]}, "choices": [{"text": "Thanks."}]},
    {"id": "no", "text": "Fifty. Take it or leave it.", "choices": [{"text": "Leave it."}]}
  ]
})";
}

// Three stages in a chain, each `to` naming a later stage of the same quest. The conditions read
// shared variables and not ones of the quest's own, so all generated quests watch the same var_2
// and var_3. With var_2 starting at 2, a single increase meets the first condition.
inline std::string quest(std::size_t n) {
    return R"({
  "schemaVersion": 1,
  "id": ")" + id("quest", n) + R"(",
  "title": "Errand )" + std::to_string(n) + R"(",
  "stages": [
    {"id": "asked", "log": "Someone wants a job done.", "objective": "Do the job, {var_2} so far",
     "advanceWhen": [{"when": {"var": "var_2", "gte": 3}, "to": "working"}]},
    {"id": "working", "log": "Halfway there.", "effects": {"xp": 25},
     "advanceWhen": [{"when": {"all": [{"var": "var_2", "gte": 6}, {"var": "var_3", "eq": 1}]}, "to": "done"}]},
    {"id": "done", "log": "Done.", "final": true, "outcome": "Done", "effects": {"xp": 100}}
  ]
})";
}

// The two ranks ask for rising values of the same skill, 20 and then 40, and only the second adds
// a stat modifier, so both shapes of `effects` occur in each perk.
inline std::string perk(std::size_t n) {
    return R"({"schemaVersion": 1, "id": ")" + id("perk", n) + R"(", "name": "Perk )" + std::to_string(n) +
           R"(", "description": "Does a thing.", "category": "combat", "ranks": [
  {"name": "One", "description": "+5 to hit.", "requires": {"skill": "blades", "gte": 20}, "effects": {"hitChance": 5}},
  {"name": "Two", "description": "+10 to hit.", "requires": {"skill": "blades", "gte": 40}, "effects": {"hitChance": 10,
   "statModifiers": [{"skill": "blades", "amount": 5}]}}]})";
}

inline std::string faction(std::size_t n) {
    return R"({"schemaVersion": 1, "id": ")" + id("faction", n) + R"(", "name": "Faction )" + std::to_string(n) +
           R"(", "description": "Keepers.", "color": "ui.green", "startingReputation": 10,
  "whyExists": "Someone has to.", "eats": "A cut.", "money": "Pumps.", "whoJoins": "The thirsty.",
  "whoHates": "Everyone else.", "wantsNow": "More pumps.", "internalSplit": "The price."})";
}

// The condition reads var_8, whose default is 8 % 7 = 1, so it already holds with the variables at
// their starting values.
inline std::string achievement(std::size_t n) {
    return R"({"schemaVersion": 1, "id": ")" + id("achievement", n) + R"(", "name": "Feat )" + std::to_string(n) +
           R"(", "description": "Did it.", "category": "story", "rarity": "rare", "when": {"var": "var_8", "gte": 1}})";
}

// The braces in "{target}" are plain characters of the raw string; nothing in this function fills
// them in. The id stem is "death" although the files go into the death_styles folder.
inline std::string deathStyle(std::size_t n) {
    return R"({"schemaVersion": 1, "id": ")" + id("death", n) +
           R"(", "logLine": "{target} falls.", "skills": ["blades"], "tier": 3, "weight": 20, "decal": "land.blood",
  "dyingFrames": 4})";
}

// Serves maps and prefabs alike; `stem` changes nothing but the id. The four counts are the
// numbers of existing records, each used as a modulus, so none may be zero. The same `n` shifts
// the ground pattern and picks the templates, which makes neighbouring maps differ.
inline std::string map(const char* stem, std::size_t n, std::size_t tiles, std::size_t objects,
                       std::size_t npcs, std::size_t items) {
    // The JSON below writes 24 and 16 out again as width and height, and the fixed positions in it
    // assume this size. Change them together, or the rows no longer match the declared measures.
    constexpr int kWidth = 24, kHeight = 16;
    std::string ground, walls;
    for (int y = 0; y < kHeight; ++y) {
        // The comma operator puts both additions under the one `if`, so the two layers get their
        // separators in step and neither starts with one.
        if (y > 0) ground += ", ", walls += ", ";
        std::string row(kWidth, 'a'), wall(kWidth, '.');
        // Picks one of four tile keys in a diagonal pattern. For n = 0 the first row repeats
        // "adcb" and the second "dcba", so all four keys occur in every row and each entry in
        // `tileKeys` is used.
        for (int x = 0; x < kWidth; ++x) row[static_cast<std::size_t>(x)] = "abcd"[(x * 7 + y * 3 + n) % 4];
        // Only the top and bottom rows are walled; the others stay all dots. The exit at x = 0, y
        // = 1 and the spawn beside it thus lie outside the wall rows.
        if (y == 0 || y == kHeight - 1) wall.assign(kWidth, 'w');
        ground += "\"" + row + "\"";
        walls += "\"" + wall + "\"";
    }
    // Keys a to d stand for four consecutive tiles starting at tile n, wrapped to the tiles that
    // exist, so a very small game may map two keys to one tile. Each of these entries ends in a
    // comma because the entry for "w" always follows.
    std::string keys;
    for (std::size_t k = 0; k < 4; ++k)
        keys += R"({"key": ")" + std::string(1, "abcd"[k]) + R"(", "tile": ")" + id("tile", (n + k) % tiles) + R"("}, )";
    keys += R"({"key": "w", "tile": ")" + id("tile", (n + 4) % tiles) + R"("})";
    std::string placed;
    // Six objects at x = 2, 5, 8, 11, 14 and 17 on row 3, all within the 24 columns. Their ids
    // start again at thing_0 in each map, so they are unique only inside it. The std::string
    // around the literal is needed because two C strings cannot be added.
    for (std::size_t k = 0; k < 6; ++k) {
        placed += (k ? ", " : "") + std::string(R"({"id": ")") + id("thing", k) + R"(", "template": ")" +
                  id("object", (n + k) % objects) + R"(", "pos": {"x": )" + std::to_string(2 + 3 * k) +
                  R"(, "y": 3}, "facing": "south"})";
    }
    std::string people;
    // Four people at x = 3, 7, 11 and 15 on row 8, clear of the objects on row 3. Each overrides
    // its template's level, so every placement also carries an override.
    for (std::size_t k = 0; k < 4; ++k) {
        people += (k ? ", " : "") + std::string(R"({"id": ")") + id("person", k) + R"(", "template": ")" +
                  id("npc", (n + k) % npcs) + R"(", "pos": {"x": )" + std::to_string(3 + 4 * k) +
                  R"(, "y": 8}, "overrides": {"level": 4}})";
    }
    // The trigger "enter" refers to the zone "yard" of the same map, and both are fixed names, as
    // are the spawns and the exit. Only the ids, tiles and templates vary with `n`.
    return R"({
  "schemaVersion": 1,
  "id": ")" + id(stem, n) + R"(",
  "name": "Place )" + std::to_string(n) + R"(",
  "palette": "land",
  "width": 24,
  "height": 16,
  "tileKeys": [)" + keys + R"(],
  "layers": {"ground": [)" + ground + R"(], "walls": [)" + walls + R"(]},
  "objects": [)" + placed + R"(],
  "npcs": [)" + people + R"(],
  "items": [{"id": "loose_1", "pos": {"x": 5, "y": 12}, "item": ")" + id("item", n % items) + R"(", "count": 2}],
  "spawns": [{"id": "gate", "pos": {"x": 1, "y": 1}}, {"id": "back", "pos": {"x": 22, "y": 14}}],
  "exits": [{"id": "out", "pos": {"x": 0, "y": 1}, "worldMap": true}],
  "zones": [{"id": "yard", "from": {"x": 2, "y": 2}, "to": {"x": 10, "y": 6}}],
  "triggers": [{"id": "enter", "on": "enter_zone", "target": "yard", "effects": {"log": "A yard."}}],
  "lights": [{"pos": {"x": 4, "y": 4}, "light": {"color": "land.lamp", "radius": 80, "flicker": 20}}],
  "ambient": "land.sand"
})";
}

}  // namespace detail

// A game of exactly `fileCount` content files (at least 17): five root files and the rest spread
// over the twelve record folders.
inline MemorySource generateGame(std::size_t fileCount) {
    using namespace detail;
    MemorySource game;
    game.add("config.json", rootConfig());
    game.add("palettes.json", rootPalettes());
    game.add("stats.json", rootStats());
    game.add("worldstate.json", rootWorldState());
    game.add("worldmap.json", rootWorldMap());

    // Shares of the records, in per cent.
    const std::size_t records = fileCount > 5 ? fileCount - 5 : 0;
    // The shares add up to 100, and their order is that of the names bound from `count` below. A
    // folder added or moved must change in both places, and the index 3 that receives the
    // remainder must still be the items.
    const std::array<std::size_t, 12> share = {9, 13, 18, 19, 10, 8, 5, 4, 3, 3, 7, 1};
    std::array<std::size_t, 12> count{};
    std::size_t given = 0;
    // Division rounds down, and the floor of one keeps every folder filled and every modulus in
    // the generators above zero. For 640 files there are 635 records: 57 tiles, 82 objects, 114
    // people, 120 items and so on, 630 in all, and the 5 left over bring the items to 125.
    for (std::size_t i = 0; i < share.size(); ++i) given += count[i] = std::max<std::size_t>(1, records * share[i] / 100);
    // The comparison comes first because the counts are unsigned: where the floors of one have
    // pushed `given` past `records`, the plain difference would wrap to a huge number.
    count[3] += records > given ? records - given : 0;  // the rounding's rest goes to items
    const auto [tiles, objects, npcs, items, dialogues, quests, perks, factions, achievements, deaths, maps, prefabs] =
        count;

    // From here on each file name is built from the same id as the record inside it. The
    // generators receive the final counts, so a record may point to one that is added further
    // down, as objects do to items, and still find it once the source is full.
    for (std::size_t n = 0; n < tiles; ++n) game.add("tiles/" + id("tile", n) + ".json", tile(n));
    for (std::size_t n = 0; n < objects; ++n) game.add("objects/" + id("object", n) + ".json", object(n, items));
    for (std::size_t n = 0; n < npcs; ++n)
        game.add("npcs/" + id("npc", n) + ".json", npc(n, items, dialogues, factions));
    for (std::size_t n = 0; n < items; ++n) game.add("items/" + id("item", n) + ".json", item(n));
    for (std::size_t n = 0; n < dialogues; ++n)
        game.add("dialogue/" + id("dialogue", n) + ".json", dialogue(n, quests));
    for (std::size_t n = 0; n < quests; ++n) game.add("quests/" + id("quest", n) + ".json", quest(n));
    for (std::size_t n = 0; n < perks; ++n) game.add("perks/" + id("perk", n) + ".json", perk(n));
    for (std::size_t n = 0; n < factions; ++n) game.add("factions/" + id("faction", n) + ".json", faction(n));
    for (std::size_t n = 0; n < achievements; ++n)
        game.add("achievements/" + id("achievement", n) + ".json", achievement(n));
    for (std::size_t n = 0; n < deaths; ++n) game.add("death_styles/" + id("death", n) + ".json", deathStyle(n));
    for (std::size_t n = 0; n < maps; ++n)
        game.add("maps/" + id("map", n) + ".json", map("map", n, tiles, objects, npcs, items));
    for (std::size_t n = 0; n < prefabs; ++n)
        game.add("prefabs/" + id("prefab", n) + ".json", map("prefab", n, tiles, objects, npcs, items));
    return game;
}

// ---- The busiest map ---------------------------------------------------------------------------

// The busy map's measures, which the tick benchmark walks by.
struct BusyMap {
    // Cells run from 0 to 511 both ways. The position functions below hold their own offsets and
    // steps, which do not follow this value, so a smaller side would leave some of them outside
    // the map.
    static constexpr std::int32_t kSide = 512;
    static constexpr std::size_t kWalkers = 120;    // townsfolk walking rounds, "walker_<n>"
    static constexpr std::size_t kBystanders = 60;  // townsfolk standing about, "bystander_<n>"
    static constexpr std::size_t kRaiders = 20;     // hostile, camped in the lower right, "raider_<n>"
    static constexpr std::size_t kZones = 50;       // each with a trigger
    static constexpr std::size_t kRules = 100;
    // Every 32nd row from 16 on is rock with a gap of four every 64 cells.
    static constexpr bool rock(std::int32_t x, std::int32_t y) { return y % 32 == 16 && x % 64 > 3; }
    // Fills rows of 24, 21 cells apart, with 90 cells between rows. Walker 50 has column 2 and row
    // 2, which gives x = 62, y = 220. The 120 walkers take five rows, and the last column is at x
    // = 503.
    static TilePos walkerHome(std::size_t n) {
        return {static_cast<std::int32_t>(20 + (n % 24) * 21), static_cast<std::int32_t>(40 + (n / 24) * 90)};
    }
    // One line on row 28, eight cells apart, ending at x = 477 for bystander 59. Only the first 64
    // numbers stay inside the map.
    static TilePos bystanderCell(std::size_t n) { return {static_cast<std::int32_t>(5 + n * 8), 28}; }
    // Two rows of ten at y = 500 and 504, x from 470 to 506, just below the last rock row at y =
    // 496.
    static TilePos raiderCell(std::size_t n) {
        return {static_cast<std::int32_t>(470 + (n % 10) * 4), static_cast<std::int32_t>(500 + (n / 10) * 4)};
    }
    // The players' homes and the far ends of their rounds; zones lie across their ways.
    static TilePos playerHome(std::size_t p) { return {static_cast<std::int32_t>(60 + p * 120), 100}; }
    // Valid for p from 0 to 3: player 3 ends at x = 460, while p = 4 would give 580, beyond the
    // side of 512. The zones are laid out for the same four players.
    static TilePos playerFar(std::size_t p) { return {static_cast<std::int32_t>(100 + p * 120), 470}; }
};

namespace detail {

// Takes the place of rootWorldState for the busy game. It keeps var_0 to var_39 with the same
// defaults, because the generated records still refer to them, but lifts their maximum from 100 to
// 1000000 and adds "zone_visits", which the busy map's triggers count up.
inline std::string busyWorldState() {
    std::string variables = R"({"id": "zone_visits", "type": "int", "default": 0, "category": "story",
    "description": "Zones entered.", "min": 0, "max": 1000000})";
    for (std::size_t i = 0; i < 40; ++i)
        variables += R"(, {"id": ")" + id("var", i) + R"(", "type": "int", "default": )" + std::to_string(i % 7) +
                     R"(, "category": "story", "description": "Generated variable.", "min": 0, "max": 1000000})";
    std::string rules;
    // Even rules open as visits grow, rule 0 at 5 and rule 98 at 495; odd rules hold only while
    // visits are still low. Rule 3 wants var_3 at 2 or more, which its default of 3 meets, and at
    // most 9 visits; it adds 1 to var_21 and may repeat. As 7 and 40 share no factor, any 40
    // consecutive rules raise 40 different variables.
    for (std::size_t n = 0; n < BusyMap::kRules; ++n) {
        // Rising with the zones entered, or held by generated variables; each moves a variable on.
        const std::string when =
            n % 2 == 0 ? R"({"var": "zone_visits", "gte": )" + std::to_string(5 * (n + 1)) + "}"
                       : R"({"all": [{"var": ")" + id("var", n % 40) + R"(", "gte": 2}, {"var": "zone_visits", "lte": )" +
                             std::to_string(3 * n) + "}]}";
        rules += (n ? ",\n    " : "") + std::string(R"({"id": ")") + id("rule", n) + R"(", "when": )" + when +
                 R"(, "effects": {"vars": [{"var": ")" + id("var", (n * 7) % 40) + R"(", "add": 1}]}, "repeat": ")" +
                 (n % 3 == 0 ? "every_time" : "once") + R"("})";
    }
    return R"({"schemaVersion": 1, "variables": [)" + variables + R"(],
  "rules": [
    )" + rules + "]}";
}

// `name` becomes both the id and the shown name, so the file name and the `template` strings in
// busyMap must use the same word. `faction` is a full id such as "faction_0", not a number.
inline std::string busyNpc(const char* name, bool hostile, const std::string& faction) {
    return R"({"schemaVersion": 1, "id": ")" + std::string(name) + R"(", "name": ")" + name +
           R"(", "description": "Lives here.", "voice": "Few words.", "color": "land.rock", "sprite": "person", "level": 2,
  "attributes": [{"id": "grit", "value": 5}], "skills": [{"id": "blades", "value": 25}], "faction": ")" + faction +
           R"(", "inventory": {"items": [{"item": "item_1", "count": 1}], "water": 2}, "hostile": )" +
           (hostile ? "true" : "false") + R"(, "aggroRange": 5, "xpValue": 10, "body": "human"})";
}

// `objects` must be the number of object records in the game, and not zero: the lamps take their
// templates from it by modulo, and too large a value could name objects that do not exist.
inline std::string busyMap(std::size_t objects) {
    const auto side = static_cast<std::size_t>(BusyMap::kSide);
    std::string ground, walls;
    for (std::size_t y = 0; y < side; ++y) {
        std::string wall(side, '.');
        for (std::size_t x = 0; x < side; ++x)
            if (BusyMap::rock(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y))) wall[x] = 'r';
        ground += (y ? ", \"" : "\"") + std::string(side, 's') + "\"";
        walls += (y ? ", \"" : "\"") + wall + "\"";
    }
    const auto cell = [](TilePos at) {
        return R"({"x": )" + std::to_string(at.x) + R"(, "y": )" + std::to_string(at.y) + "}";
    };
    std::string npcs;
    // Appends one placed person to `npcs`, adding a separator unless it is the first. `overrides`
    // is pasted in as it stands, so it has to be a complete JSON object, "{}" when nothing differs
    // from the template.
    const auto person = [&](const std::string& instance, const char* npcTemplate, TilePos at, const char* overrides) {
        npcs += (npcs.empty() ? "" : ",\n    ") + std::string(R"({"id": ")") + instance + R"(", "template": ")" +
                npcTemplate + R"(", "pos": )" + cell(at) + R"(, "overrides": )" + overrides + "}";
    };
    for (std::size_t n = 0; n < BusyMap::kWalkers; ++n)
        person(id("walker", n), "townsfolk", BusyMap::walkerHome(n), n % 3 == 0 ? R"({"level": 4})" : "{}");
    for (std::size_t n = 0; n < BusyMap::kBystanders; ++n)
        person(id("bystander", n), "townsfolk", BusyMap::bystanderCell(n), n % 2 == 0 ? R"({"name": "Idler"})" : "{}");
    for (std::size_t n = 0; n < BusyMap::kRaiders; ++n)
        person(id("raider", n), "camp_raider", BusyMap::raiderCell(n), n % 4 == 0 ? R"({"aggroRange": 7})" : "{}");
    // Zones in bands across the players' ways down, twelve to a player, and two more by the camp.
    std::string zones, triggers;
    // For the first 48, `p` is the player and `band` the step down. Zone 5 has p = 1 and band = 1,
    // so its corners are (150, 140) and (240, 143). The width of 90 covers both ends of that
    // player's round, x = 180 and 220, and the bands from y = 110 to 440 lie between home at 100
    // and the far end at 470.
    for (std::size_t n = 0; n < BusyMap::kZones; ++n) {
        const std::size_t p = n % 4, band = n / 4;
        const bool crossed = n < 48;
        const TilePos from = crossed ? TilePos{static_cast<std::int32_t>(30 + p * 120), static_cast<std::int32_t>(110 + band * 30)}
                                     : TilePos{static_cast<std::int32_t>(400 + (n - 48) * 50), 480};
        const TilePos to{from.x + (crossed ? 90 : 40), from.y + 3};
        zones += (n ? ", " : "") + std::string(R"({"id": ")") + id("zone", n) + R"(", "from": )" + cell(from) +
                 R"(, "to": )" + cell(to) + "}";
        // Most fire on entering their zone, every time; a few wait for a talk, a kill, a use or a pick-up.
        const char* on = n % 12 == 11 ? (n % 4 == 0 ? "talk" : n % 4 == 1 ? "kill" : n % 4 == 2 ? "interact" : "collect")
                                      : "enter_zone";
        // `on` is wrapped in a std::string for each test because comparing two C strings with ==
        // compares addresses. A trigger on entering aims at the zone with its own number, which
        // ties the two lists together.
        const std::string target = std::string(on) == "enter_zone" ? id("zone", n)
                                   : std::string(on) == "talk"     ? id("walker", n)
                                   : std::string(on) == "kill"     ? id("raider", n % BusyMap::kRaiders)
                                   : std::string(on) == "interact" ? id("lamp", n % objects)
                                                                   : std::string("item_1");
        // Each firing adds 1 to "zone_visits", the variable that the rules of busyWorldState test,
        // so moving players keep the world rules changing.
        triggers += (n ? ",\n    " : "") + std::string(R"({"id": ")") + id("trigger", n) + R"(", "on": ")" + on +
                    R"(", "target": ")" + target + R"(", "effects": {"vars": [{"var": "zone_visits", "add": 1}]}, "repeat": "every_time"})";
    }
    std::string placed;
    // Twenty objects along row 8, from x = 10 to 485 in steps of 25, clear of the first rock row
    // at y = 16.
    for (std::size_t n = 0; n < 20; ++n)
        placed += (n ? ", " : "") + std::string(R"({"id": ")") + id("lamp", n) + R"(", "template": ")" +
                  id("object", n % objects) + R"(", "pos": )" + cell({static_cast<std::int32_t>(10 + n * 25), 8}) + "}";
    // The ground key stands for tile_1 and the rock key for tile_0, since tile() makes the first
    // passable and the second blocking. The spawn keeps the name "gate" that the root config asks
    // for, here at player 0's home.
    return R"({
  "schemaVersion": 1,
  "id": "busy",
  "name": "The Flats",
  "palette": "land",
  "width": )" + std::to_string(side) + R"(,
  "height": )" + std::to_string(side) + R"(,
  "tileKeys": [{"key": "s", "tile": "tile_1"}, {"key": "r", "tile": "tile_0"}],
  "layers": {"ground": [)" + ground + R"(], "walls": [)" + walls + R"(]},
  "objects": [)" + placed + R"(],
  "npcs": [
    )" + npcs + R"(],
  "spawns": [{"id": "gate", "pos": )" + cell(BusyMap::playerHome(0)) + R"(}],
  "exits": [{"id": "out", "pos": {"x": 0, "y": 300}, "worldMap": true}],
  "zones": [)" + zones + R"(],
  "triggers": [
    )" + triggers + R"(]
})";
}

}  // namespace detail

// A generated game (with its 50 quests among 640 files) around the busiest map: `BusyMap` says
// what stands where. The townsfolk belong to a faction the players are known to, the raiders to
// another; the world rules rise with the zones entered and with the generated variables.
inline MemorySource generateBusyGame() {
    using namespace detail;
    MemorySource game = generateGame(640);
    // The generated world state goes out before the busy one comes in under the same name, so a
    // single worldstate.json remains. The other root files are kept as generated.
    game.remove("worldstate.json");
    game.add("worldstate.json", busyWorldState());
    game.add("npcs/townsfolk.json", busyNpc("townsfolk", false, id("faction", 0)));
    game.add("npcs/camp_raider.json", busyNpc("camp_raider", true, id("faction", 1)));
    // Repeats the arithmetic of generateGame for the objects' share: 635 * 13 / 100 gives 82. If
    // the file count, the number of root files or that share changes, this line has to change with
    // it.
    game.add("maps/busy.json", busyMap(std::max<std::size_t>(1, (640 - 5) * 13 / 100)));
    return game;
}

}  // namespace bw::bench
