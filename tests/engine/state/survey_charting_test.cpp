// Charting the survey map: the shape sight spreads in, clipped to the map wherever the centre and
// however large the radius, and which cells then count as charted.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/types/survey_map.hpp"
#include "engine/state/game_state.hpp"

namespace bw {
namespace {

SurveyMap surveyOf(std::int32_t width, std::int32_t height) {
    SurveyMap survey;
    survey.width = width;
    survey.height = height;
    return survey;
}

// `charted` cut into its rows, so a failure shows the shape.
std::vector<std::string> rows(const GameState& state, std::int32_t width) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < state.charted.size(); at += std::size_t(width))
        out.push_back(state.charted.substr(at, std::size_t(width)));
    return out;
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(ChartAround, ShapesByRadiusAroundTheMiddle) {
    const SurveyMap survey = surveyOf(7, 7);
    const std::vector<std::vector<std::string>> shapes = {
        {".......", ".......", ".......", "...#...", ".......", ".......", "......."},
        {".......", ".......", "..###..", "..###..", "..###..", ".......", "......."},
        {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."},
        {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."},
    };
    for (std::int32_t radius = 0; radius < std::int32_t(shapes.size()); ++radius) {
        GameState state;
        state.chartAround(survey, {3, 3}, radius);
        EXPECT_EQ(rows(state, 7), shapes[std::size_t(radius)]) << "radius " << radius;
    }
}

TEST(ChartAround, ClipsToTheMapWhateverTheCentreAndRadius) {
    const SurveyMap survey = surveyOf(5, 4);  // not square: rows and columns can't be swapped unseen
    const std::vector<std::string> none = {".....", ".....", ".....", "....."};
    const std::vector<std::string> all = {"#####", "#####", "#####", "#####"};
    struct Case {
        const char* name;
        TilePos centre;
        std::int32_t radius;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"top-left corner", {0, 0}, 2, {"###..", "###..", "##...", "....."}},
        {"bottom-right corner", {4, 3}, 2, {".....", "...##", "..###", "..###"}},
        {"centre off the map, its disc reaching in", {-3, -3}, 4, {"#....", ".....", ".....", "....."}},
        {"centre far off the map", {1000, 1000}, 3, none},
        {"negative radius", {2, 1}, -1, none},
        {"the largest radius covers the map", {2, 1}, kMax, all},
        {"the largest radius from the far edge of int32", {kMax, 0}, kMax, all},
        {"the largest radius from the lowest corner of int32 falls just short", {kMin, kMin}, kMax, none},
        {"the largest radius from the highest corner of int32", {kMax, kMax}, kMax, none},
    };
    for (const Case& c : cases) {
        GameState state;
        state.chartAround(survey, c.centre, c.radius);
        EXPECT_EQ(rows(state, 5), c.expected) << c.name;
    }
}

TEST(ChartAround, BringsChartedToTheMapSizeAndOnlyAddsCells) {
    const SurveyMap survey = surveyOf(5, 4);
    GameState state;
    state.charted = "#";  // shorter than the map: filled up with dots
    state.chartAround(survey, {4, 3}, 0);
    EXPECT_EQ(rows(state, 5), (std::vector<std::string>{"#....", ".....", ".....", "....#"}));

    state.charted += "#####";  // longer than the map: cut
    state.chartAround(survey, {2, 1}, -1);
    EXPECT_EQ(state.charted.size(), 20u);
    EXPECT_EQ(rows(state, 5), (std::vector<std::string>{"#....", ".....", ".....", "....#"}));

    GameState flat;
    flat.chartAround(surveyOf(-5, 4), {0, 0}, 3);  // a negative dimension counts as 0
    EXPECT_EQ(flat.charted, "");
}

TEST(IsCharted, OnlyCellsOfTheMapMarkedInCharted) {
    const SurveyMap survey = surveyOf(5, 4);
    GameState state;
    for (const TilePos cell : {TilePos{0, 0}, TilePos{4, 3}, TilePos{2, 1}})
        EXPECT_FALSE(state.isCharted(survey, cell)) << "a new game has charted nothing";

    state.charted = "#.#.##";  // shorter than the map: the cells past its end are not charted
    struct Case {
        TilePos cell;
        bool charted;
    };
    const std::vector<Case> cases = {
        {{0, 0}, true}, {{1, 0}, false}, {{4, 0}, true}, {{0, 1}, true},  // row after row
        {{1, 1}, false},   // past the end of `charted`
        {{5, 0}, false},   // past the row's end, though index 5 is '#'
        {{-1, 1}, false},  // index 4 lies inside, the cell does not
        {{0, -1}, false}, {{0, 4}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(state.isCharted(survey, c.cell), c.charted) << c.cell.x << "," << c.cell.y;
}

}  // namespace
}  // namespace bw
