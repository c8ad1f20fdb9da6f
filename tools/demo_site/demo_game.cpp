// The program inside every game of the local demo site: a small window in the game's own colours
// that closes by itself after a few seconds (or at once on a key, a click or the close button) and
// ends with code 0, so the launcher's PLAY, RUNNING and "closed." can be tried on any machine.
// The title and version it shows come from data/title.txt beside it (two lines).
#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;
constexpr Uint32 kOpenMs = 4000;

struct GameText {
    std::string title = "BRAMWICK demo game";
    std::string version;
};

GameText readGameText() {
    GameText text;
    std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    std::ifstream in(std::string(base ? base.get() : "") + "data/title.txt");
    std::string line;
    if (std::getline(in, line) && !line.empty()) text.title = line;
    if (std::getline(in, line)) text.version = line;
    return text;
}

// FNV-1a of the title: each game gets its own sky and ground.
std::uint32_t titleHash(const std::string& title) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : title) hash = (hash ^ c) * 16777619u;
    return hash;
}

void fill(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t rgb) {
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255);
    const SDL_Rect rect{x, y, w, h};
    SDL_RenderFillRect(r, &rect);
}

// Sky bands darkening towards the horizon, a sun, the ground, and a bar showing the time left.
void drawScene(SDL_Renderer* r, std::uint32_t hash, Uint32 elapsed) {
    const std::uint32_t sky = 0x203040u + (hash & 0x3f3f3fu);
    for (int band = 0; band < 8; ++band) {
        const std::uint32_t shade = sky + 0x0a0a0au * static_cast<std::uint32_t>(band);
        fill(r, 0, band * 22, kWidth, 22, shade);
    }
    const int sunX = 60 + static_cast<int>((hash >> 8) % 300);
    fill(r, sunX, 40, 36, 36, 0xf2d35eu);
    fill(r, 0, 176, kWidth, kHeight - 176, 0x2f4a1eu + ((hash >> 16) & 0x1f1f1fu));
    const int barWidth = static_cast<int>((kWidth - 40) * static_cast<std::uint64_t>(elapsed) / kOpenMs);
    fill(r, 20, kHeight - 24, kWidth - 40, 8, 0x111111u);
    fill(r, 20, kHeight - 24, barWidth, 8, 0xf2b45au);
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_Log("SDL_Init: %s", SDL_GetError());
        return 1;
    }
    const GameText text = readGameText();
    const std::string caption = text.title + (text.version.empty() ? "" : " " + text.version) + " (demo)";
    SDL_Window* window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        SDL_Log("no window: %s", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    const std::uint32_t hash = titleHash(text.title);
    const Uint32 start = SDL_GetTicks();
    for (bool open = true; open;) {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN) open = false;
        }
        const Uint32 elapsed = SDL_GetTicks() - start;
        if (elapsed >= kOpenMs) open = false;
        drawScene(renderer, hash, elapsed < kOpenMs ? elapsed : kOpenMs);
        SDL_RenderPresent(renderer);
        SDL_Delay(16);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
