// The bonuses of chems on a sheet (`dosed`): what working doses give and what habits without a
// dose take away, rebuilt whenever doses or habits change.
#pragma once

#include "engine/content/db/content_db.hpp"
#include "engine/state/character_sheet.hpp"

namespace bw {

// The bonuses of every working dose (in `chems` order), then the withdrawal of every habit (in
// order) that no working dose feeds, merged by id. Doses and habits of items without a chem part
// give nothing. The list is replaced only when it differs, ids, values and order.
void rebuildDosed(const ContentDB& db, CharacterSheet& sheet);

}  // namespace bw
