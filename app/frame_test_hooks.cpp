// Scripted clicks and a screenshot for a launcher started by a test or by run.sh on a virtual display.
#include "app/frame_test_hooks.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.hpp"

namespace bw::launcher {

PointF canvasToWindow(const Renderer& canvas, PointF point) {
    const RectF r = canvas.canvasRect();
    const IntSize size = canvas.canvasSize();
    // The middle of the canvas pixel, so the point maps back to the same pixel.
    return {r.x + (point.x + 0.5f) * r.w / static_cast<float>(size.w),
            r.y + (point.y + 0.5f) * r.h / static_cast<float>(size.h)};
}

#ifdef BW_TEST_HOOKS

namespace {

constexpr int kFirstClickFrame = 5;
constexpr int kFramesPerClick = 5;

// A click at a canvas point, made only while its screen is shown: a launcher this one starts
// inherits the script and never clicks on a screen it wasn't meant for.
struct Click {
    int screen = 0;
    PointF at;
};

struct Script {
    std::vector<Click> clicks;
    std::string screenshot;
    int screenshotFrame = 10;
    int frame = 0;
    std::size_t nextClick = 0;
};

Script readScript() {
    Script script;
    if (const char* text = std::getenv("BW_TEST_CLICKS")) {
        std::string rest = text;
        while (!rest.empty()) {
            const std::size_t end = rest.find(';');
            const std::string one = rest.substr(0, end);
            rest = end == std::string::npos ? "" : rest.substr(end + 1);
            Click click;
            if (std::sscanf(one.c_str(), "%d:%f,%f", &click.screen, &click.at.x, &click.at.y) == 3)
                script.clicks.push_back(click);
        }
    }
    if (const char* path = std::getenv("BW_TEST_SCREENSHOT")) script.screenshot = path;
    if (const char* frame = std::getenv("BW_TEST_SCREENSHOT_FRAME")) script.screenshotFrame = std::atoi(frame);
    return script;
}

void pushClick(const Renderer& canvas, PointF at) {
    const PointF w = canvasToWindow(canvas, at);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = static_cast<Sint32>(w.x);
    motion.motion.y = static_cast<Sint32>(w.y);
    SDL_PushEvent(&motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = motion.motion.x;
    press.button.y = motion.motion.y;
    SDL_PushEvent(&press);
}

Script& script() {
    static Script s = readScript();
    return s;
}

}  // namespace

bool testScriptPending() {
    const Script& s = script();
    return s.nextClick < s.clicks.size() || (!s.screenshot.empty() && s.frame < s.screenshotFrame);
}

void frameTestHooks(App& app) {
    Script& script = bw::launcher::script();
    ++script.frame;
    if (!script.screenshot.empty() && script.frame == script.screenshotFrame) {
        app.canvas->saveScreenshot(script.screenshot);
        app.quit = true;
    }
    if (script.nextClick < script.clicks.size() && script.clicks[script.nextClick].screen == app.screen &&
        script.frame >= kFirstClickFrame && (script.frame - kFirstClickFrame) % kFramesPerClick == 0)
        pushClick(*app.canvas, script.clicks[script.nextClick++].at);
}

#else

void frameTestHooks(App&) {}
bool testScriptPending() { return false; }

#endif

}  // namespace bw::launcher
