// Opening the window and its renderer.
#include "render/window.hpp"

#include "render/sdl_adapter.hpp"

namespace bw {

// Creation and teardown of the SDL pair. The deleters serve the Window's smart pointers, which
// take over only once both handles exist; until then createWindow holds raw pointers and cleans up
// itself.
void Window::DestroyWindow::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void Window::DestroyRenderer::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }

WindowOpening createWindow(std::string_view title, int width, int height, std::string_view driver, bool highDensity) {
    WindowOpening out;
    // The view need not end in a null byte, so it is copied into a string for SDL.
    SDL_Window* window = sdl::createWindow(std::string(title).c_str(), width, height, highDensity);
    if (!window) {
        out.error = std::string("SDL_CreateWindow: ") + SDL_GetError();
        return out;
    }
    SDL_Renderer* renderer = sdl::createRenderer(window, std::string(driver).c_str());
    if (!renderer) {
        // The message is copied before the window is destroyed, as later SDL calls may replace it.
        out.error = std::string("SDL_CreateRenderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return out;
    }
    sdl::setRenderVSync(renderer, 1);  // tearing is cosmetic; a driver without vsync still draws
    out.window = std::make_unique<Window>(window, renderer);
    return out;
}

}  // namespace bw
