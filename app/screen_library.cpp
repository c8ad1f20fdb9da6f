// The library screen: game cards on the left, the selected game's art, texts and actions on the right.
#include "app/screen_library.hpp"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "app/app.hpp"
#include "app/check.hpp"
#include "app/jobs.hpp"
#include "app/screen_parts.hpp"
#include "launcher/rules.hpp"
#include "platform/open_external.hpp"
#include "platform/path_text.hpp"
#include "platform/process.hpp"

namespace bw::launcher {

namespace {

constexpr float kCardTop = 42;
constexpr float kCardStep = 74;
constexpr float kCardH = 70;
constexpr float kBadgeX = 116;
constexpr float kBadgeTop = 42;  // a one-line badge, below the title's second line
constexpr int kBadgeW = 98;
// The lowest baseline a badge's line may have: its letters end two rows above the card's frame.
constexpr float kBadgeLowestBaseline = kCardH - 4;
constexpr float kCanvasHeight = 360;
constexpr float kRowY = 304;
constexpr float kRowH = 24;
constexpr float kRowStart = 330;  // the first secondary button, right of the primary one
constexpr RectF kPrimary{232, kRowY, 92, kRowH};
// Where SITE goes when a message shares the row with it: at the row's right end, the message
// taking what is left between the primary button and SITE.
constexpr float kRowEnd = 624;
constexpr float kSiteW = 52;

bool jobRunsFor(const App& app, const Game& game) { return app.job && app.jobGameId == game.entry.id; }

bool hasText(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// The row of actions under the detail pane, with the running x from which secondary buttons go.
class ActionRow {
public:
    explicit ActionRow(App& app) : app_(app) {}

    bool button(std::string_view label, bool enabled, float width) {
        const bool clicked = launcher::button(app_, {x, kRowY, width, kRowH}, label, enabled);
        x += width + 4;
        return clicked;
    }

    float x = kRowStart;

private:
    App& app_;
};

// A badge that wraps keeps the font's line spacing and starts higher, as far as its last line
// needs to end inside the card: from the one-line place its second line would run over the card's
// bottom rim and out of it.
void drawBadge(App& app, float cardY, const Badge& badge) {
    const Font& font = uiFont(app);
    const std::vector<std::string> lines = wrapText(font, badge.text, kBadgeW, 2);
    const float step = static_cast<float>(font.lineHeight);
    float lineY = cardY + kBadgeTop;
    if (lines.size() > 1) {
        const float lastTop = cardY + kBadgeLowestBaseline - static_cast<float>(font.ascent);
        lineY = std::min(lineY, lastTop - step * static_cast<float>(lines.size() - 1));
    }
    for (const std::string& line : lines) {
        drawLine(app, kBadgeX, lineY, line, badge.colour);
        lineY += step;
    }
}

void drawCards(App& app) {
    Renderer& canvas = *app.canvas;
    for (std::size_t i = 0; i < app.games.size(); ++i) {
        const Game& game = app.games[i];
        const float y = kCardTop + kCardStep * static_cast<float>(i);
        const RectF area{8, y, 208, kCardH};
        const bool hovered = area.contains(app.mouse.x, app.mouse.y);
        const bool selected = static_cast<std::int32_t>(i) == app.selected;
        if (selected || hovered) canvas.drawPanel(app.theme, area, selected ? colours::selectionGrey : colours::panelBlack);
        if (selected) canvas.fillRect(8, y, 2, kCardH, colours::amber);
        drawArt(app, game.entry.cover, 14, y + 11);
        canvas.outlineRect(13, y + 10, 98, 50, selected ? colours::teal : scaleColour(colours::teal, 50));
        float lineY = y + 8;
        // Every line of the title, as far as the canvas goes: lines below its bottom show nothing.
        const int linesOnCanvas = static_cast<int>((kCanvasHeight - lineY) / 15) + 1;
        for (const std::string& line : wrapText(uiFont(app), displayTitle(game.entry.title), 100, linesOnCanvas)) {
            drawLine(app, 116, lineY, line, selected ? colours::cream : colours::amber);
            lineY += 15;
        }
        drawBadge(app, y, gameBadge(app, game));
        if (hovered && app.clicked) {
            app.selected = static_cast<std::int32_t>(i);
            app.confirm = -1;
        }
    }
}

void drawDetails(App& app, const Game& game) {
    Renderer& canvas = *app.canvas;
    canvas.fillRect(224, 40, 408, 120, colours::selectionGrey);
    drawArt(app, game.entry.art, 224, 40);
    for (int r = 0; r < 24; ++r)
        canvas.fillRect(224, 136 + static_cast<float>(r), 408, 1,
                        withAlpha(colours::panelBlack, static_cast<std::uint8_t>(r * 255 / 24)));
    canvas.outlineRect(224, 40, 408, 120, scaleColour(colours::teal, 60));
    drawLine(app, 232, 162, game.entry.title, colours::cream);
    drawLine(app, 232, 178, fitText(app, game.entry.tagline, 392, false), colours::dimAmber());
    drawWrapped(app, 232, 198, 392, game.entry.description, colours::amber, 5);
    drawLine(app, 232, 282, fitText(app, factsLine(game), 392, false), colours::cyan);
}

// A job runs for this game: its progress, and CANCEL unless it is a removal.
void drawJobRow(App& app) {
    drawProgress(app, {232, kRowY, 320, kRowH});
    if (button(app, {558, kRowY, 66, kRowH}, "CANCEL", app.jobKind != JobKind::Uninstall) && app.job)
        app.job->cancel = true;
}

void drawConfirmRow(App& app, const Game& game) {
    drawWrapped(app, 232, 300, 220, "Remove it? Saves and settings stay.", colours::rust, 2);
    if (button(app, {464, kRowY, 76, kRowH}, "REMOVE", true)) {
        app.confirm = -1;
        startJob(app, JobKind::Uninstall, game.entry.id);
    }
    if (button(app, {546, kRowY, 76, kRowH}, "KEEP IT", true)) app.confirm = -1;
}

void drawInstalledRow(App& app, Game& game, ActionRow& row) {
    const bool noJob = !app.job;
    const bool offered = game.checkState == Offered;
    if (game.running) {
        drawPlainPanel(app, kPrimary, "RUNNING");
    } else if (game.problems.empty()) {
        if (updateOffered(game)) {
            if (button(app, kPrimary, "UPDATE", noJob)) startJob(app, JobKind::Update, game.entry.id);
        } else if (button(app, kPrimary, "PLAY", true)) {
            playGame(app, game, " is running.", ". VERIFY FILES may find why.", true);
        }
    } else if (button(app, kPrimary, "REPAIR", noJob && offered)) {
        startJob(app, JobKind::Repair, game.entry.id);
    }

    if (row.button("VERIFY", noJob && !game.running, 72)) startJob(app, JobKind::Verify, game.entry.id);
    if (game.problems.empty() && updateOffered(game)) {
        if (row.button("PLAY", !game.running, 72))
            playGame(app, game, " is running (the update can wait).", ".", false);
    } else if (row.button("REMOVE", noJob && !game.running, 72)) {
        app.confirm = app.selected;
    }
    if (row.button("FOLDER", true, 72) && game.receipt) platform::openFolder(game.receipt->dir);
}

// The primary button of a game that isn't installed; answers the message that goes beside it.
std::string drawOfferRow(App& app, const Game& game) {
    switch (game.checkState) {
        case CheckFailed:
            if (button(app, kPrimary, "RETRY", !app.checking)) checkAll(app, false);
            return hasText(game.checkError, "said") ? "Not available to download yet."
                                                    : "Offline: " + game.checkError + ".";
        case Offered:
            if (button(app, kPrimary, "INSTALL", !app.job)) startJob(app, JobKind::Install, game.entry.id);
            return {};
        case Unchecked:
            if (button(app, kPrimary, "LOOK", !app.checking)) checkAll(app, true);
            return "Not looked at the site yet (Settings).";
        default:
            button(app, kPrimary, "CHECKING", false);
            return {};
    }
}

void drawActions(App& app, Game& game) {
    if (jobRunsFor(app, game)) return drawJobRow(app);
    if (app.confirm == app.selected) return drawConfirmRow(app, game);

    ActionRow row(app);
    std::string message;
    if (game.entry.availability == Availability::InDevelopment) {
        drawLine(app, 232, 308, "In development: not out yet.", colours::dimAmber());
        row.x = 452;
    } else if (game.installed()) {
        drawInstalledRow(app, game, row);
    } else {
        message = drawOfferRow(app, game);
    }

    const bool hasPage = !game.entry.page.empty();
    if (!message.empty()) {
        // SITE moves to the row's end, so the message never lies under it.
        const float end = hasPage ? kRowEnd - kSiteW - 8 : kRowEnd;
        drawWrapped(app, row.x, 300, static_cast<int>(end - row.x), message, colours::dimAmber(), 2);
        if (hasPage) row.x = kRowEnd - kSiteW;
    }
    if (hasPage && row.button("SITE", true, kSiteW)) platform::openUrl(game.entry.page);
}

}  // namespace

bool updateOffered(const Game& game) {
    return game.installed() && game.checkState == Offered &&
           compareVersions(game.offered.version, game.receipt->version) > 0;
}

Badge gameBadge(const App& app, const Game& game) {
    const std::uint32_t dim = colours::dimAmber();
    if (game.entry.availability == Availability::InDevelopment) return {"IN DEVELOPMENT", dim};
    if (game.running) return {"RUNNING", colours::cyan};
    if (jobRunsFor(app, game)) {
        std::string text(phaseName(app.job->phase));
        if (const std::uint64_t total = app.job->total; total != 0) {
            // The same figure as the progress bar's label, from the same arithmetic.
            text += ' ';
            text += std::to_string(progressPercent(app.job->done, total));
            text += '%';
        }
        return {std::move(text), colours::amber};
    }
    if (game.installed()) {
        if (!game.problems.empty()) return {"NEEDS REPAIR", colours::rust};
        if (updateOffered(game)) return {"UPDATE READY", colours::amber};
        return {"INSTALLED", colours::cyan};
    }
    if (game.entry.manifest.empty()) return {"NOT FOR THIS SYSTEM", dim};
    switch (game.checkState) {
        case Unchecked:
            return {"NOT CHECKED", dim};
        case Checking:
            return {"CHECKING...", dim};
        case Offered:
            return {game.offered.size == 0 ? "FREE" : "FREE  " + formatBytes(game.offered.size), colours::amber};
        case CheckFailed:
            return {hasText(game.checkError, "said") ? "NOT AVAILABLE YET" : "OFFLINE", dim};
        default:
            return {"", dim};
    }
}

std::string factsLine(const Game& game) {
    std::string line = game.entry.length;
    auto add = [&line](const std::string& part) {
        if (!line.empty()) line += "   ";
        line += part;
    };
    if (game.installed()) add("INSTALLED: " + game.receipt->version);
    if (game.checkState == Offered && !(game.installed() && game.offered.version == game.receipt->version)) {
        std::string part = (game.installed() ? "NEW: " : "VERSION ") + game.offered.version;
        if (game.offered.size != 0) part += " (" + formatBytes(game.offered.size) + ")";
        add(part);
    }
    return line;
}

void playGame(App& app, Game& game, std::string_view runningText, std::string_view failureEnding, bool minimise) {
    if (!game.receipt) return;
    const Receipt& receipt = *game.receipt;
    const std::string title = displayTitle(game.entry.title);
    Result<platform::ProcessHandle> started =
        platform::startGame(receipt.dir / platform::utf8ToPath(receipt.exe), receipt.dir);
    if (!started) {
        setStatus(app, title + " didn't start: " + started.error() + std::string(failureEnding), true);
        return;
    }
    game.process = *started;
    game.running = true;
    setStatus(app, title + std::string(runningText), false);
    if (minimise && app.settings.minimizeWhilePlaying) {
        if (app.window) SDL_MinimizeWindow(app.window->sdlWindow());
        app.restoreAfterPlay = true;
    }
}

void drawLibraryScreen(App& app) {
    drawCards(app);
    if (app.games.empty() || app.selected < 0 || static_cast<std::size_t>(app.selected) >= app.games.size()) return;
    Game& game = app.games[static_cast<std::size_t>(app.selected)];
    drawDetails(app, game);
    drawActions(app, game);
}

}  // namespace bw::launcher
