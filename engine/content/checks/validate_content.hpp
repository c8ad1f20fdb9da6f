// The validate-all pass: every record of a loaded database checked against its field list, against
// itself and against the rest of the content, file by file in one fixed order, into one list.
#pragma once

#include "engine/content/db/content_db.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// Runs every step whatever the earlier ones found, and changes nothing. The order: config.json,
// factions, palettes.json, tiles, object templates, the configuration's mumbling voices, NPC
// templates, maps (with their exits and their NPC placements as resolved), prefabs, stats.json,
// the dialogues' minigames, quests, the cross-file references, achievements, worldmap.json, death
// styles, items, worldstate.json, dialogues, perks; each table in id order. Each finding carries
// the file of the record it is about ("quests/<id>.json", "config.json", ...). The database's
// constructor calls it with its own `diagnostics`; `diagnostics` may be another list.
void validateContent(const ContentDB& db, Diagnostics& diagnostics);

}  // namespace bw
