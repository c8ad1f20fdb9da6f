// Overheard exchanges: a configured little conversation between people near a listener, a line
// each over the speaker's head. The game asks while it draws a map and remembers what was heard;
// asking changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

struct ExchangeMatch {
    std::size_t exchange = 0;             // index into the configuration's `exchanges`
    std::vector<std::uint32_t> speakers;  // the entity saying each line, in line order

    bool operator==(const ExchangeMatch&) const = default;
};

// The first exchange, in configuration order, that can play now near the listener: it has lines,
// has not been heard (unless it repeats), its condition holds for player 0, and each line has a
// speaker. A line's speaker is the first NPC or companion in entity order of the line's template
// that is neither dead nor hostile and stands within `range` tiles (Chebyshev, inclusive) of the
// listener; one entity may say several lines. All speakers must also stand within `range` of the
// first speaker, so the talk is between people near each other. None when the listener is not
// found or nothing fits.
std::optional<ExchangeMatch> findExchange(const GameState& state, const ContentDB& db, std::uint32_t listener,
                                          std::span<const std::string> heard, std::int32_t range);

}  // namespace bw
