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

// One turn of the loop without its wait; answers how long the loop may wait for an event (ms).
int runFrame(App& app);

// How long the loop may wait for an event before the picture may have changed without one: a
// click's effect on what was drawn before it, an animation on screen, a job's progress, a running game's end, the quit deadline, a test build's
// script.
int nextFrameWait(const App& app);

// Frames until `quit`, each drawn only when it differs from the one shown, waiting for events in
// between; then the job is stopped, the check thread joined and "closed" logged.
void runLoop(App& app);
void shutDown(App& app);

}  // namespace bw::launcher
