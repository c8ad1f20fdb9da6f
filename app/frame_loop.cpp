// The frame loop: input, the work other threads posted, games that ended, drawing, and the end.
#include "app/frame_loop.hpp"

#include <SDL.h>

#include <cstdio>

#include "app/app.hpp"
#include "app/check.hpp"
#include "app/draw_frame.hpp"

namespace bw::launcher {

namespace {

constexpr int kBusyFrameMs = 16;  // while a job or check runs, so progress moves smoothly
constexpr int kIdleFrameMs = 33;

void setMouse(App& app, int x, int y) {
    app.mouse = app.canvas ? app.canvas->windowToCanvas(static_cast<float>(x), static_cast<float>(y))
                           : PointF{static_cast<float>(x), static_cast<float>(y)};
}

std::string endedText(const std::string& title, std::uint32_t code, bool& isError) {
    isError = code != 0;
    if (code == 0) return title + " closed.";
    if (code == 126 || code == 127) return title + " couldn't start. VERIFY FILES may find why.";
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", code);
    return title + " closed unexpectedly (code " + hex + "). If it keeps happening, try VERIFY.";
}

}  // namespace

void handleEvent(App& app, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            app.quit = true;
            break;
        case SDL_MOUSEMOTION:
            setMouse(app, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            setMouse(app, event.button.x, event.button.y);
            app.clicked = true;
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE) app.confirm = -1;
            const auto n = static_cast<std::int32_t>(app.games.size());
            if (app.screen != LibraryScreen || n == 0) break;
            if (key == SDLK_UP) app.selected = (app.selected + n - 1) % n;
            if (key == SDLK_DOWN) app.selected = (app.selected + 1) % n;
            break;
        }
        default:
            break;
    }
}

void drainPosts(App& app) {
    for (Post& closure : app.posts->takeAll()) closure(app);
}

void pollGames(App& app) {
    for (Game& game : app.games) {
        if (!game.running) continue;
        const std::optional<std::uint32_t> code = platform::pollProcess(game.process);
        if (!code) continue;
        game.running = false;
        bool isError = false;
        std::string text = endedText(displayTitle(game.entry.title), *code, isError);
        setStatus(app, std::move(text), isError);
    }
}

int runFrame(App& app) {
    app.clicked = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(app, event);
    drainPosts(app);
    pollGames(app);

    bool anyRunning = false;
    for (const Game& game : app.games) anyRunning = anyRunning || game.running;
    if (!anyRunning && app.restoreAfterPlay) {
        if (app.window) SDL_RestoreWindow(app.window->sdlWindow());
        app.restoreAfterPlay = false;
    }

    if (app.canvas) drawFrame(app);
    if (app.quitAt != 0 && SDL_GetTicks64() > app.quitAt) app.quit = true;
    return app.job || app.checking ? kBusyFrameMs : kIdleFrameMs;
}

void runLoop(App& app) {
    do {
        SDL_Delay(static_cast<Uint32>(runFrame(app)));
    } while (!app.quit);
}

void shutDown(App& app) {
    stopJob(app);
    stopCheck(app);
    logLine("closed");
    app.canvas.reset();
    app.window.reset();
}

}  // namespace bw::launcher
