// The map a reference in content leads to, for the checks that look inside it.
#pragma once

#include <string_view>

#include "engine/content/db/content_db.hpp"

namespace bw {

// None for an empty reference: it names no map (an exit to the survey map, a step with only a
// label, an encounter without a place), even when a file named just ".json" filed one under the
// empty id. Otherwise the map of maps/ with that id, if there is one.
inline const MapDoc* findReferencedMap(const ContentDB& db, std::string_view id) {
    return id.empty() ? nullptr : db.findMap(id);
}

}  // namespace bw
