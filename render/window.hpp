// The program window and its SDL renderer, owned together.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace bw {

class Window {
public:
    // Takes ownership of both handles; either may be null.
    Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_.get(); }
    SDL_Renderer* sdlRenderer() const { return renderer_.get(); }

private:
    struct DestroyWindow {
        void operator()(SDL_Window* w) const;
    };
    struct DestroyRenderer {
        void operator()(SDL_Renderer* r) const;
    };
    // Members die in reverse order: the renderer goes first, then the window it draws into.
    std::unique_ptr<SDL_Window, DestroyWindow> window_;
    std::unique_ptr<SDL_Renderer, DestroyRenderer> renderer_;
};

// The window, or (window null) the reason: "SDL_CreateWindow: ..." or "SDL_CreateRenderer: ...".
struct WindowOpening {
    std::unique_ptr<Window> window;
    std::string error;
};

// A resizable window with a vsynced renderer that can draw into textures. driver names an SDL
// render driver, or is empty for SDL's choice; highDensity asks for full resolution on
// high-density screens.
WindowOpening createWindow(std::string_view title, int width, int height, std::string_view driver, bool highDensity);

}  // namespace bw
