// The frame loop: input, the work other threads posted, games that ended, drawing, and the end.
#include "app/frame_loop.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/app.hpp"
#include "app/check.hpp"
#include "app/draw_frame.hpp"
#include "app/frame_test_hooks.hpp"
#include "app/jobs.hpp"

namespace bw::launcher {

namespace {

// How long the loop may wait for an event before it needs a frame anyway. Input, window events
// and posted closures (the check's results, a job's end, the folder dialog's answer) wake it at
// once; these are the changes no event announces.
constexpr int kAnimationFrameMs = 16;  // something on screen moves by itself
// A click acts while the frame is drawn, after whatever was drawn above it (a tab's underline, a
// checkbox, the row that asks to confirm): the frame that shows all of it follows at once.
constexpr int kAfterClickMs = 0;
// A job's progress, from its atomics. A bar that grows a few times a second reads as moving, and
// every frame it changes is drawn whole: without a GPU, OpenGL pays a few milliseconds of several
// cores for each.
constexpr int kJobFrameMs = 250;
constexpr int kGamePollMs = 100;  // a running game's end
constexpr int kScriptFrameMs = 33;  // a test build's scripted clicks and screenshot keep their pace
constexpr int kIdleWaitMs = 500;  // nothing moves: a frame now and then costs next to nothing

std::uint32_t wakeEventType() {
    static const std::uint32_t type = [] {
        const Uint32 registered = SDL_RegisterEvents(1);
        return registered == static_cast<Uint32>(-1) ? static_cast<Uint32>(SDL_USEREVENT) : registered;
    }();
    return type;
}

// Runs on whichever thread posted: an event, so a UI thread waiting for events wakes up.
void wakeUiThread() {
    SDL_Event event{};
    event.type = wakeEventType();
    SDL_PushEvent(&event);
}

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
        case SDL_WINDOWEVENT:
            // Shown, exposed, resized, focused: the window may have lost its picture.
            if (app.canvas) app.canvas->invalidateFrame();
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
    app.animating = false;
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
    return nextFrameWait(app);
}

int nextFrameWait(const App& app) {
    if (app.clicked) return kAfterClickMs;
    if (app.animating) return kAnimationFrameMs;
    int wait = testScriptPending() ? kScriptFrameMs : kIdleWaitMs;
    if (app.job) wait = std::min(wait, kJobFrameMs);
    if (std::any_of(app.games.begin(), app.games.end(), [](const Game& g) { return g.running; }))
        wait = std::min(wait, kGamePollMs);
    if (app.quitAt != 0) {
        const std::uint64_t now = SDL_GetTicks64();
        const std::uint64_t left = app.quitAt >= now ? app.quitAt - now + 1 : 1;
        wait = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(wait), left));
    }
    return wait;
}

void runLoop(App& app) {
    app.posts->setWakeUp(&wakeUiThread);
    for (;;) {
        const int wait = runFrame(app);
        if (app.quit) break;
        SDL_WaitEventTimeout(nullptr, wait);  // leaves the event for the next frame to take
    }
}

void shutDown(App& app) {
    // A check thread may still post; from here on it no longer touches SDL.
    app.posts->setWakeUp(nullptr);
    stopJob(app);
    stopCheck(app);
    logLine("closed");
    app.canvas.reset();
    app.window.reset();
}

}  // namespace bw::launcher
