// The App's shared small operations: status line, game list, games folder and titles.
#include <utility>

#include "app/app.hpp"
#include "platform/folders.hpp"
#include "platform/path_text.hpp"

namespace bw::launcher {

bool isCheckable(const GameEntry& entry) {
    return !entry.manifest.empty() && entry.availability != Availability::InDevelopment;
}

void setStatus(App& app, std::string text, bool isError) {
    app.status = std::move(text);
    app.statusIsError = isError;
    logLine(isError ? "[!] " + app.status : app.status);
}

Game* findGame(App& app, std::string_view id) {
    for (Game& game : app.games)
        if (game.entry.id == id) return &game;
    return nullptr;
}

void setLibrary(App& app, const Library& library) {
    std::vector<Game> fresh;
    fresh.reserve(library.games.size());
    for (const GameEntry& entry : library.games) {
        Game game;
        if (const Game* old = findGame(app, entry.id)) {
            // A game that can't be checked any more starts over as one never checked: no check
            // fetches its manifest, so a "checking" kept here would never end, and an offer kept
            // would name a build the site no longer has for this system.
            if (isCheckable(entry)) {
                game.checkState = old->checkState;
                game.offered = old->offered;
                game.checkError = old->checkError;
            }
            game.problems = old->problems;
            game.process = old->process;
            game.running = old->running;
        }
        game.entry = entry;
        if (app.store) game.receipt = app.store->installedReceipt(entry.id);
        fresh.push_back(std::move(game));
    }
    auto listed = [&fresh](const std::string& id) {
        for (const Game& g : fresh)
            if (g.entry.id == id) return true;
        return false;
    };
    // A game the site stopped listing stays while it is installed, and while it runs even when its
    // receipt went: dropping it would leave its process unwatched and never reaped.
    for (const Game& game : app.games)
        if (!listed(game.entry.id) && (game.installed() || game.running)) fresh.push_back(game);

    auto idAt = [&app](std::int32_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < app.games.size()
                   ? app.games[static_cast<std::size_t>(index)].entry.id
                   : std::string();
    };
    const std::string selectedId = idAt(app.selected);
    // A pending REMOVE follows its game too: left as a bare index, it would ask about another one.
    const std::string confirmId = idAt(app.confirm);
    app.games = std::move(fresh);
    app.selected = 0;
    app.confirm = -1;
    for (std::size_t i = 0; i < app.games.size(); ++i) {
        if (app.games[i].entry.id == selectedId) app.selected = static_cast<std::int32_t>(i);
        if (!confirmId.empty() && app.games[i].entry.id == confirmId) app.confirm = static_cast<std::int32_t>(i);
    }
}

std::string gamesRoot(const std::filesystem::path& installRoot) {
    if (installRoot.empty()) return platform::pathToUtf8(platform::dataDir() / "games");
    return platform::pathToUtf8(installRoot);
}

std::string displayTitle(std::string_view title) {
    constexpr std::string_view prefix = "BRAMWICK: ";
    if (title.starts_with(prefix)) title.remove_prefix(prefix.size());
    return std::string(title);
}

}  // namespace bw::launcher
