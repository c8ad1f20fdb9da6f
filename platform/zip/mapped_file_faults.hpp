// Reading a mapped file that another process may cut shorter meanwhile: the pages past its new end
// read as zeros and the reader is told, instead of the program being killed with SIGBUS.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>

namespace bw::platform {

// A mapped range watched on the thread that reads it. Once a page of it is found gone, that page
// and every one after it to `end` read as zeros, and `zeroedFrom` holds the offset (from `begin`)
// of the first such page.
struct MappedRangeWatch {
    const unsigned char* begin = nullptr;
    const unsigned char* end = nullptr;
    std::atomic<std::uint64_t> zeroedFrom{std::numeric_limits<std::uint64_t>::max()};
    MappedRangeWatch* outer = nullptr;  // the next watch of the same thread
};

// Watches `watch` on the calling thread until `unwatchMappedRange`; only reads made on this thread
// are caught. A SIGBUS anywhere else goes to the handler that was there before (or ends the program
// as it would have without one).
void watchMappedRange(MappedRangeWatch& watch);
void unwatchMappedRange(MappedRangeWatch& watch);

}  // namespace bw::platform
