// The window's icon: two blocks joined in a loop, white on black.
#pragma once
struct SDL_Window;

void setWindowIcon(SDL_Window* window);
