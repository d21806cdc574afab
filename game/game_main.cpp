#include "game/game_main.h"

double GameMain() { return 0; }
