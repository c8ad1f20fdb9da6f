// One frame of the launcher: input, posted work, ended games, drawing; and the loop around it.
#pragma once

#include <functional>

union SDL_Event;

namespace bw::launcher {

struct App;

// Acts on one SDL event: quit, mouse motion, left-button presses, Escape, Up and Down.
void handleEvent(App& app, const SDL_Event& event);

// Runs every closure posted so far, oldest first.
void drainPosts(App& app);

// Reports games that ended since the last frame.
void pollGames(App& app);

// One turn of the loop without its sleep; answers how long to sleep (ms).
int runFrame(App& app);

// Frames until `quit`; then the job is stopped, the check thread joined and "closed" logged.
void runLoop(App& app);
void shutDown(App& app);

}  // namespace bw::launcher
