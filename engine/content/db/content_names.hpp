// The names players read for ids that content refers to: a record's `name`, or the id itself when
// the content has no such record, so a message never loses its subject.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/db/content_db.hpp"

namespace bw {

std::string itemName(const ContentDB& db, std::string_view item);
std::string skillName(const ContentDB& db, std::string_view skill);

}  // namespace bw
