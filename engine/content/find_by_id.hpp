// The lookup of a record by id in a list kept in file order (placements, zones, overlays): the
// first with the id wins, as everywhere a list may repeat one.
#pragma once

#include <string_view>
#include <vector>

namespace bw {

template <class T>
const T* findById(const std::vector<T>& list, std::string_view id) {
    for (const T& record : list)
        if (record.id == id) return &record;
    return nullptr;
}

}  // namespace bw
