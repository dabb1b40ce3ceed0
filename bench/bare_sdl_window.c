/* The floor under the game's start-up: SDL alone opens a stage-sized window and a renderer, clears
   it and presents one frame (saying so on standard error, as the game does with --log), then
   quits. startup_bench runs it beside the game.

   With --draw it also draws one blended triangle and one blended texture before the present: the
   least any picture costs on a renderer that builds its drawing code on first use (Mesa's
   llvmpipe compiles or loads it then, and maps the compiler in). */
#include <SDL.h>
#include <string.h>

int main(int argc, char** argv) {
    const int draw = argc > 1 && strcmp(argv[1], "--draw") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1334, 750, SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (draw) {
        const SDL_Vertex v[3] = {{{10, 10}, {255, 0, 0, 200}, {0, 0}},
                                 {{500, 10}, {0, 255, 0, 200}, {0, 0}},
                                 {{10, 500}, {0, 0, 255, 200}, {0, 0}}};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, NULL, v, 3, NULL, 0);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return 1;
        SDL_FillRect(s, NULL, 0x80ff8000u);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (!t) return 1;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        const SDL_Rect to = {100, 100, 64, 64};
        SDL_RenderCopy(renderer, t, NULL, &to);
    }
    SDL_RenderPresent(renderer);
    SDL_Log("first frame presented, %u ms after SDL started", (unsigned)SDL_GetTicks());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
