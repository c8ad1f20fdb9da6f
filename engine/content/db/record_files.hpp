// The file each record of a table was read from, for the checks that report under it.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/db/content_file.hpp"

namespace bw {

// Each record of a table in id order, with the name of its file: "<folder>/<id>.json", since a
// record is filed only under its file's stem. The name lives in one buffer, valid during the call.
template <class T, class Visit>
void forEachRecordFile(const RecordTable<T>& table, std::string_view folder, Visit visit) {
    std::string file;
    for (const auto& [id, record] : table) {
        file.assign(folder).append("/").append(id).append(".json");
        visit(record, std::string_view(file));
    }
}

}  // namespace bw
