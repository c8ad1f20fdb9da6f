// The eviction of the Renderer's small caches of made textures (tinted font images, tinted glows
// and fades): entries carry the clock of their last use, and the least recently used goes first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bw {

// Makes room for one more entry where at most `limit` are kept.
template <class Entry>
void makeRoomForOneMore(std::vector<Entry>& entries, std::size_t limit) {
    if (entries.empty() || entries.size() < limit) return;
    entries.erase(std::min_element(entries.begin(), entries.end(),
                                   [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
}

}  // namespace bw
