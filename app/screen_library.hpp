// The library screen: one card per game, the selected game's details and its row of actions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bw::launcher {

struct App;
struct Game;

// What a game's card says about it under its title, and in which colour.
struct Badge {
    std::string text;
    std::uint32_t colour = 0;
    bool operator==(const Badge&) const = default;
};

Badge gameBadge(const App& app, const Game& game);

// The detail pane's facts: length, installed version, the version on offer and its size.
std::string factsLine(const Game& game);

// Whether the site offers a version newer than the installed one.
bool updateOffered(const Game& game);

// Starts the installed game and reports it in the status line; `minimise` steps the window aside
// when the settings ask for it.
void playGame(App& app, Game& game, std::string_view runningText, std::string_view failureEnding, bool minimise);

void drawLibraryScreen(App& app);

}  // namespace bw::launcher
