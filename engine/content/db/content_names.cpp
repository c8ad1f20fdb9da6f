// Names of items and skills for messages.
#include "engine/content/db/content_names.hpp"

namespace bw {

std::string itemName(const ContentDB& db, std::string_view item) {
    const ItemDef* def = db.findItem(item);
    return def ? def->name : std::string(item);
}

std::string skillName(const ContentDB& db, std::string_view skill) {
    const StatDef* def = findStatDef(db.stats.skills, skill);
    return def ? def->name : std::string(skill);
}

}  // namespace bw
