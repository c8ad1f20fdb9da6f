// The survey-map cells the party has charted: which are, and how sight spreads around a cell.
// `charted` holds one character per cell, row after row; it only grows to the map's size and only
// gains '#'.
#include <algorithm>
#include <cstdint>

#include "engine/content/types/survey_map.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

bool GameState::isCharted(const SurveyMap& survey, TilePos cell) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= survey.width || cell.y >= survey.height) return false;
    const std::uint64_t index = std::uint64_t(cell.y) * std::uint64_t(survey.width) + std::uint64_t(cell.x);
    return index < charted.size() && charted[index] == '#';
}

void GameState::chartAround(const SurveyMap& survey, TilePos centre, std::int32_t radius) {
    const std::int64_t width = std::max(survey.width, 0);
    const std::int64_t height = std::max(survey.height, 0);
    charted.resize(std::size_t(width * height), '.');
    if (radius < 0) return;

    // Only the cells of the map are visited, whatever the radius and wherever the centre: a huge
    // radius costs no more than the map. Offsets stay within the radius, so their squares (each
    // below 2^62) and their sum fit in 64 unsigned bits.
    const std::int64_t r = radius;
    const std::int64_t cx = centre.x;
    const std::int64_t cy = centre.y;
    const std::uint64_t reach = std::uint64_t(r) * std::uint64_t(r + 1);
    const std::int64_t x0 = std::max<std::int64_t>(cx - r, 0);
    const std::int64_t x1 = std::min(cx + r, width - 1);
    const std::int64_t y0 = std::max<std::int64_t>(cy - r, 0);
    const std::int64_t y1 = std::min(cy + r, height - 1);
    const auto square = [](std::int64_t d) {
        const auto magnitude = std::uint64_t(d < 0 ? -d : d);
        return magnitude * magnitude;
    };
    for (std::int64_t y = y0; y <= y1; ++y)
        for (std::int64_t x = x0; x <= x1; ++x)
            if (square(x - cx) + square(y - cy) <= reach) charted[std::size_t(y * width + x)] = '#';
}

}  // namespace bw
