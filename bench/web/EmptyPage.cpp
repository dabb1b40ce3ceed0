// The yardstick of the page's first frame: an empty SDL2 page built as the game is (the same
// libraries, flags and page), which opens a window and a renderer and shows a cleared frame on
// every turn of the browser. The page hears of its first frame as it hears of the game's.
#include <SDL.h>
#include <emscripten.h>

namespace {

SDL_Renderer* renderer = nullptr;
bool first = true;

void turn() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 40, 24, 48, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (first) {
        first = false;
        EM_ASM({
            if (Module.tenringFirstFrame) Module.tenringFirstFrame();
        });
    }
}

}  // namespace

int main() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window =
        SDL_CreateWindow("Empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1334, 750,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    emscripten_set_main_loop(turn, 0, 1);
}
